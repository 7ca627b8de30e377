// The updater's message dialog: the suite's message window with OK and
// Cancel only, an optional time-out, always on top, placed over the main
// window.
#pragma once

#include <string>

#include "shared/MessageDialog_fm.h"

namespace lmv {

class TfrmMessageDialogLmvi : public TfrmMessageDialog {
    Q_OBJECT
public:
    // owner: the main window the dialog is centred over.
    explicit TfrmMessageDialogLmvi(QWidget* owner);

    // timeoutMs < 0: no time-out; otherwise the dialog ends after that long
    // with timeoutResult. alternativeOk gives OK its alternative (empty)
    // caption; Cancel's alternative caption is its caption, both empty.
    // topOffset moves the dialog down from the owner's centre.
    TMessageResult Execute(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                           TMessageResult timeoutResult, int timeoutMs, bool alternativeOk, int topOffset);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceOverOwner(int topOffset);
};

// The captions of the updater's dialog: "Ok", every other one empty.
void SetMessageDialogLmviCaptions();

// 2 (Cancel) at once when the dialog does not exist.
TMessageResult ShowMessageDialogLmvi(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                                     TMessageResult timeoutResult = kMessageResultCancel, int timeoutMs = -1,
                                     bool alternativeOk = false, int topOffset = 0);

}  // namespace lmv
