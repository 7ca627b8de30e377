// The picture's preparation: its state, whether it runs, what waits for its
// end (a close, a command's own re-enabling), whether layout changes may
// rebuild the picture, the buffer's longest side by axis, and the lock that
// keeps input away from the window while it runs.
#pragma once

#include <array>
#include <memory>

#include "viewer/engine/PreparationState.h"

class QWidget;

namespace lmv {

class WindowInputLock;

class TPicturePreparation {
public:
    TPicturePreparation(QWidget& window, int maxBufferLength);
    ~TPicturePreparation();

    TPreparationState& State() { return State_; }
    const TPreparationState& State() const { return State_; }

    // A picture is being prepared or rebuilt: nothing may move it meanwhile.
    bool Busy() const { return Busy_; }
    void SetBusy(bool busy) { Busy_ = busy; }
    // A close asked for while busy, run when the preparation ends.
    bool CloseRequested() const { return CloseRequested_; }
    void SetCloseRequested(bool requested) { CloseRequested_ = requested; }
    // False while layout changes are folded into one rebuild.
    bool RebuildAllowed() const { return RebuildAllowed_; }
    void SetRebuildAllowed(bool allowed) { RebuildAllowed_ = allowed; }
    // A command's rebuild: the command enables the commands again after its dialog.
    bool CommandRebuildActive() const { return CommandRebuildActive_; }
    void SetCommandRebuildActive(bool active) { CommandRebuildActive_ = active; }
    // The display buffer's longest side, by axis 1, 2.
    const std::array<int, 3>& MaxBufferLength() const { return MaxBufferLength_; }
    void LockInput(bool locked);

private:
    TPreparationState State_;
    bool Busy_ = false;
    bool CloseRequested_ = false;
    bool RebuildAllowed_ = false;
    bool CommandRebuildActive_ = false;
    std::array<int, 3> MaxBufferLength_;
    std::unique_ptr<WindowInputLock> InputLock_;
};

}  // namespace lmv
