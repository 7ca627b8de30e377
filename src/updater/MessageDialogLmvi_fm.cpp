#include "updater/MessageDialogLmvi_fm.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "shared/VirtualScreen_fm.h"
#include "updater/WindowPlacement.h"

namespace lmv {

TfrmMessageDialogLmvi::TfrmMessageDialogLmvi(QWidget* owner) : TfrmMessageDialog(owner) {
    setObjectName("frmMessageDialogLmvi");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    tmrTimeOut = new QTimer(this);
    tmrTimeOut->setObjectName("tmrTimeOut");
    tmrTimeOut->setSingleShot(true);
}

TMessageResult TfrmMessageDialogLmvi::Execute(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                                              TMessageResult timeoutResult, int timeoutMs, bool alternativeOk,
                                              int topOffset) {
    SetMessageDialogPlacement([this, topOffset](QWidget&) { PlaceOverOwner(topOffset); });
    tmrTimeOut->disconnect();
    connect(tmrTimeOut, &QTimer::timeout, this, [this, timeoutResult] { done(timeoutResult); });
    if (timeoutMs >= 0) tmrTimeOut->start(timeoutMs);
    const TMessageResult result = TfrmMessageDialog::Execute(
        text, kind, buttons & (kMessageButtonOk | kMessageButtonCancel), alternativeOk);
    tmrTimeOut->stop();
    return result;
}

void TfrmMessageDialogLmvi::PlaceOverOwner(int topOffset) {
    const QSize size = frameGeometry().size();
    QPoint position = CentredOnScreen(size, PrimaryScreenSize());
    if (const QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        position = {frame.left() + (frame.width() - size.width()) / 2,
                    frame.top() + (frame.height() - size.height()) / 2};
    }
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
    auto* dialog = qobject_cast<TfrmMessageDialogLmvi*>(TfrmMessageDialog::Instance());
    if (dialog == nullptr) return kMessageResultCancel;
    return dialog->Execute(text, kind, buttons, timeoutResult, timeoutMs, alternativeOk, topOffset);
}

}  // namespace lmv
