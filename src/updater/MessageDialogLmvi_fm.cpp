/*
 * Gives the updater its own form of the shared message dialog, with fewer buttons and a place over
 * the owning window. A request enters through ShowMessageDialogLmvi, which looks up the one dialog
 * instance and passes the arguments to Execute. Execute sets the placement for this message and
 * leaves showing it and the time-out to the base class. The captions are set apart from that, by a
 * function that needs no dialog.
 */
#include "updater/MessageDialogLmvi_fm.h"

#include <QKeyEvent>
#include <QPushButton>

#include "shared/VirtualScreen_fm.h"
#include "updater/WindowPlacement.h"

namespace lmv {

TfrmMessageDialogLmvi::TfrmMessageDialogLmvi(QWidget* owner) : TfrmMessageDialog(owner) {
    setObjectName("frmMessageDialogLmvi");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

TMessageResult TfrmMessageDialogLmvi::Execute(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                                              TMessageResult timeoutResult, int timeoutMs, bool alternativeOk,
                                              int topOffset) {
    // Set anew for each message, because the lambda holds this call's topOffset.
    SetMessageDialogPlacement([this, topOffset](QWidget&) { PlaceOverOwner(topOffset); });
    // The mask drops every button bit but OK and Cancel, whatever the caller passes.
    return TfrmMessageDialog::Execute(text, kind, buttons & (kMessageButtonOk | kMessageButtonCancel),
                                      TMessageOptions{.yesCaption = alternativeOk,
                                                      .noCaption = alternativeOk,
                                                      .timeOutMs = timeoutMs,
                                                      .timeOutResult = timeoutResult});
}

void TfrmMessageDialogLmvi::PlaceOverOwner(int topOffset) {
    const QSize size = frameGeometry().size();
    QPoint position = CentredOnScreen(size, PrimaryScreenSize());
    // With an owner at left 100, 800 wide, and a dialog 300 wide, left becomes 100 + 250 = 350.
    // Without an owner the screen's centre stands.
    if (const QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        position = {frame.left() + (frame.width() - size.width()) / 2,
                    frame.top() + (frame.height() - size.height()) / 2};
    }
    // The offset is added before the clamping, so a large one cannot push the dialog off the
    // screen.
    move(ClampedIntoScreen(position + QPoint(0, topOffset), size, PrimaryScreenSize()));
}

void TfrmMessageDialogLmvi::keyPressEvent(QKeyEvent* event) {
    // Enter belongs to the focused button; without buttons it does nothing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && btnOk->isHidden() &&
        btnCancel->isHidden())
        return;
    TfrmMessageDialog::keyPressEvent(event);
}

void SetMessageDialogLmviCaptions() {
    SetMessageDialogCaptions("", "", "");
    SetMessageDialogButtonCaptions("Ok", "", "", "", "");
}

TMessageResult ShowMessageDialogLmvi(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                                     TMessageResult timeoutResult, int timeoutMs, bool alternativeOk,
                                     int topOffset) {
    // The cast also gives null when the instance is a dialog of another class, which then counts
    // as no dialog.
    auto* dialog = qobject_cast<TfrmMessageDialogLmvi*>(TfrmMessageDialog::Instance());
    if (dialog == nullptr) return kMessageResultCancel;
    return dialog->Execute(text, kind, buttons, timeoutResult, timeoutMs, alternativeOk, topOffset);
}

}  // namespace lmv
