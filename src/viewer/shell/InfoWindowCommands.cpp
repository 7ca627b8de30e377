// The Help menu's about and version-history commands, and where the splash
// is shown and remembered.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/Image32View.h"
#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/DialogPlacement.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/SplashPlacement.h"
#include "viewer/texts/InfoWindows_fm.h"

#include <QAction>
#include <QPushButton>

namespace lmv {

void TfrmLumivista::MnuAboutClick() {
    if (CheckContextHelp("lblHelp720")) return;
    if (frmAbout.IsVisible()) return;
    frmAbout->setWindowTitle(DialogCaptionFromMenu(Action("MnuAbout")->text()));
    QPoint point;
    Dialogs_.PlaceDialogOverImage(*frmAbout, nullptr, point, true);
    const QMargins frame = WindowFrameMargins(*frmAbout, *this);
    const QPushButton* ok = frmAbout->OkButton();
    // Puts the cursor on the OK button. The frame's top margin is added because the button's y
    // counts from below the title bar: with the dialog at y 60, a margin of 30 and the button at
    // 200, the cursor goes to 60 + 200 + 30 + 10 = 300.
    QCursor::setPos(point + QPoint(ok->x() + 43, ok->y() + frame.top() + 10));
    frmAbout->SetLanguage(Language);
    // Decided once, so that commands are unlocked after the dialog exactly when they were locked
    // before it.
    const bool lockCommands = !Overview_.Visible();
    if (lockCommands) EnableCommands(false);
    frmAbout->SetPictureScrolling(true);
    ExecModal(*frmAbout, {"about", frmAbout->windowTitle().toStdString(), {}, {}, frmAbout});
    // ExecModal returns when the dialog has ended; only then are the cursor position and the
    // scroll flag collected.
    CursorRestPoint = QCursor::pos();
    ScrollInAboutPanel = frmAbout->ScrollFlag();
    frmAbout->SetPictureScrolling(false);
    if (lockCommands) EnableCommands(true);
    if (DirectDisplay) Engine_.DisplayAtPosition(PositionInImage, false);
}

void TfrmLumivista::mnuVersionHistoryClick() {
    if (CheckContextHelp("lblHelp725")) return;
    EnableCommands(false);
    frmHistory->setWindowTitle(DialogCaptionFromMenu(Action("mnuVersionHistory")->text()));
    frmHistory->SetResizingAllowed(true);
    // As high as the work area; from its top to the primary monitor's bottom
    // when dialogs go to the primary monitor of a virtual screen.
    const QRect area = GetWorkArea();
    // With dialogs sent to the primary monitor, a work area starting at 40 and a monitor 1080 high
    // give a height of 1040.
    int top = area.top();
    int height = area.height();
    if (frmVirtualScreen->IsVirtualScreenActive() && frmVirtualScreen->OpenPopupsInFirstScreen())
        height = PrimaryScreenSize().height() - top;
    const int width = std::min(640, area.width());
    const QMargins frame = WindowFrameMargins(*frmHistory, *this);
    // resize() sets the size without the frame, so the margins come off first: 640 wide with 8 on
    // each side leaves 624. Resizing is allowed only around this step and the placement.
    frmHistory->resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
    QPoint point;
    Dialogs_.PlaceDialogOverImage(*frmHistory, nullptr, point, false);
    // Only the x of the placement over the image is kept; the window starts at the top of the work
    // area because its height was worked out from there.
    frmHistory->move(point.x(), top);
    frmHistory->SetResizingAllowed(false);
    frmHistory->LoadHistoryText(Language);
    ExecModal(*frmHistory, {"version-history", frmHistory->windowTitle().toStdString(), {}, {}, frmHistory});
    EnableCommands(true);
    if (DirectDisplay && !ImageFileName.empty()) Engine_.DisplayAtPosition(PositionInImage, false);
}

void TfrmLumivista::PlaceSplash() {
    TfrmAbout* about = frmAbout.IfMade();
    if (!about) return;  // placed when it is made
    // The picture's rectangle is converted to screen coordinates, since a top-level window is
    // moved in those.
    const QRect picture(ImageAffichee->mapToGlobal(QPoint(0, 0)), ImageAffichee->size());
    about->move(SplashTopLeft(SplashXPosition, SplashYPosition, picture, about->size(), GetWorkArea()));
}

// Derives the splash position from where the about dialog would stand over the image, lowered by a
// fixed drop, and not from where the splash is now. It works without creating the window.
void TfrmLumivista::StoreSplashPosition() {
    QPoint point;
    if (TfrmAbout* about = frmAbout.IfMade()) {
        Dialogs_.PlaceDialogOverImage(*about, nullptr, point, false);
    } else {
        // Where it would stand, at the size it would have now, framed as a window not yet shown is.
        const QSize size = StartedAfterSplash_ ? TfrmAbout::AboutDialogSize() : TfrmAbout::SplashSize();
        // The frame is added to the size before placing: 400 by 300 with margins of 8 left, right
        // and below and 30 above counts as 416 by 338.
        point = Layout_.DialogOverImageTopLeft(size.grownBy(WindowFrameMargins(*this, *this)));
    }
    SplashXPosition = point.x();
    SplashYPosition = point.y() + kSplashDropBelowDialog;
}

}  // namespace lmv
