/*
 * Places the screen saver's messages and offers one function to show them. Constructing the dialog
 * makes it the current instance and registers its Place method as the placement for message
 * dialogs; ShowMessageDialogScr then runs that instance. The dialog must therefore exist before a
 * message is asked for, else the answer is Cancel at once.
 */
#include "screensaver/texts/MessageDialogScr_fm.h"

#include <QFont>

namespace lmv {
namespace {

TfrmMessageDialogScr* g_instance = nullptr;

// The start edge is checked last and so wins. In an area from 0 to 1000, size 300 at 900 moves to
// 700; size 1200 would go to -200 and ends at 0.
int KeptInside(int position, int size, int areaStart, int areaSize) {
    if (position + size > areaStart + areaSize) position = areaStart + areaSize - size;
    if (position < areaStart) position = areaStart;
    return position;
}

}  // namespace

TfrmMessageDialogScr::TfrmMessageDialogScr(QWidget* mainWindow, std::function<QRect()> workArea)
    : mainWindow_(mainWindow), workArea_(std::move(workArea)) {
    setObjectName("frmMessageDialogScr");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    setFont(font);
    g_instance = this;
    // The placement function holds this object's pointer, so it must not outlive the dialog; the
    // destructor takes it back.
    SetMessageDialogPlacement([this](QWidget& dialog) { Place(dialog); });
}

TfrmMessageDialogScr::~TfrmMessageDialogScr() {
    // When a newer dialog has taken over, destroying the older one must leave the newer one's
    // instance and placement alone.
    if (g_instance == this) {
        g_instance = nullptr;
        SetMessageDialogPlacement(nullptr);
    }
}

TfrmMessageDialogScr* TfrmMessageDialogScr::Instance() { return g_instance; }

QPoint MessageDialogScrPosition(const QRect& mainWindow, const QSize& dialog, const QRect& workArea) {
    const int left = (mainWindow.width() - dialog.width() + 1) / 2 + mainWindow.left();
    const int top = (mainWindow.height() - dialog.height() + 1) / 2 + mainWindow.top();
    return {KeptInside(left, dialog.width(), workArea.left(), workArea.width()),
            KeptInside(top, dialog.height(), workArea.top(), workArea.height())};
}

void TfrmMessageDialogScr::Place(QWidget& dialog) const {
    // Without a main window the message is centred in the work area, which is asked for anew at
    // each placement.
    const QRect main = mainWindow_ != nullptr ? mainWindow_->frameGeometry() : workArea_();
    dialog.move(MessageDialogScrPosition(main, dialog.frameGeometry().size(), workArea_()));
}

int ShowMessageDialogScr(const std::string& text, TMessageKind kind, TMessageButtons buttons, bool yesCaption,
                         bool noCaption, int timeOutMs, int timeOutResult) {
    TfrmMessageDialogScr* dialog = TfrmMessageDialogScr::Instance();
    // Other button flags are dropped before the test, so a set holding only those returns Cancel
    // too.
    buttons &= kMessageButtonOk | kMessageButtonCancel;
    if (dialog == nullptr || buttons == 0) return kMessageResultCancel;
    return dialog->Execute(text, kind, buttons,
                           TMessageOptions{.yesCaption = yesCaption,
                                           .noCaption = noCaption,
                                           .timeOutMs = timeOutMs,
                                           .timeOutResult = timeOutResult});
}

}  // namespace lmv
