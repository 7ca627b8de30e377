// The mode this copy of the screen saver runs in, as its entry chose it: the
// mode and the switches of its first argument, the running flag it holds
// while it runs, and how its window ends (the exit a run waits for, an end
// without questions, a start that failed, the window hidden for good).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDateTime>

#include "screensaver/settings/SaverMode.h"
#include "screensaver/settings/SaverServices.h"

namespace lmv {

struct TShowOrder;

// What the program entry decided before the window exists.
struct TScreenSaverStartup {
    std::string programName;
    TSaverStart start;
    std::vector<std::string> arguments;  // the command line without the program
};

class TSaverRun final : public TRunServices {
public:
    explicit TSaverRun(TScreenSaverStartup startup);

    const std::string& ProgramName() const override { return ProgramName_; }
    TSaverMode SaverMode() const override { return SaverMode_; }
    bool PanoramaShowMode() const override { return Flags_.PanoramaShowMode; }
    bool Hidden() const override { return Hidden_; }

    // The mode a window's creation builds; none until it begins.
    TSaverMode ChosenMode() const { return ChosenMode_; }
    void SetSaverMode(TSaverMode mode) { SaverMode_ = mode; }
    // The switches of the first argument; a show's list may change its order.
    const TCommandLineFlags& Flags() const { return Flags_; }
    TCommandLineFlags& Flags() { return Flags_; }
    void SetShowOrder(const TShowOrder& order);
    const std::vector<std::string>& Arguments() const { return Arguments_; }

    // The running flag's value goes into the key once the mode has read the
    // store (not into one it could not read), and away once the mode is over.
    void PublishRunningFlag();
    void ClearRunningFlag();

    bool StartFailed() const { return StartFailed_; }
    void FailStart() { StartFailed_ = true; }
    // The end of a run's start-up.
    void MarkStarted() { StartTime_ = QDateTime::currentDateTime(); }
    // A run's window closes only once its exit is allowed.
    bool ExitAllowed() const { return ExitAllowed_; }
    void AllowExit() { ExitAllowed_ = true; }
    // An end that asks nothing more: the panel's OK or Cancel, a signal, the host's window gone.
    bool EndingWithoutQuestion() const { return EndingWithoutQuestion_; }
    void EndWithoutQuestion() { EndingWithoutQuestion_ = true; }
    // True the first time only: the window hides once.
    bool Hide();

private:
    std::string ProgramName_;
    TSaverMode ChosenMode_;
    TSaverMode SaverMode_ = smNone;
    TCommandLineFlags Flags_;
    std::vector<std::string> Arguments_;
    std::unique_ptr<RunningFlagHold> RunningFlag_;
    QDateTime StartTime_;
    bool StartFailed_ = false;
    bool ExitAllowed_ = false;
    bool EndingWithoutQuestion_ = false;
    bool Hidden_ = false;
};

}  // namespace lmv
