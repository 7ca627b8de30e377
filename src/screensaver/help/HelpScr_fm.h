// The screen saver's help window: one panel with the help on the
// configuration panel and, on a coloured background at its end, the
// questions and answers.
#pragma once

#include <string>

#include "shared/help/HelpWindow.h"

namespace lmv {

class TfrmHelpScr final : public THelpWindow {
    Q_OBJECT
public:
    TfrmHelpScr(QWidget* owner, std::string programName);

    QWidget* pnlHelp() const { return Panel(0); }
    QWidget* shpFaq;
    // True while the stored step is being shown, so that showing it does not store it again.
    bool WheelStepLoading = false;
    void SetMouseWheelIncrement(int step);
    // Writes the chosen step to the screen saver's key at once.
    void SaveMouseWheelIncrement();

protected:
    int FaqPosition() const override;
    bool MayWrapBackward(int position, int endPosition) const override;

private:
    std::string ProgramName_;
};

}  // namespace lmv
