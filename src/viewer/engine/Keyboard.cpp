// The keys of the main window and the commands of the key table that the
// main window runs for itself and for the full-screen and complete-image
// windows; the on-screen increment and context-help mode.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "platform/Image32View.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

// A key press is the key-down and, for a key that types a character, the
// key-press of that character.
void TfrmLumivista::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (event->key() == Qt::Key_VolumeDown || event->key() == Qt::Key_VolumeUp) return;
    FormKeyDown(event->key());
    if (!event->text().isEmpty()) FormKeyPress(event->text().at(0));
}

bool TfrmLumivista::FormKeyDown(int key) {
    if (CheckContextHelp("lblHelp850")) return true;
    KeyDownSeen = true;
    if (Settings_.ContextHelp) Help_.SetViewerContextHelpMode(false);
    const TKeyAction action = KeyDownAction(TKeyWindow::Main, key, KeyContext());
    RunKeyCommand(TKeyWindow::Main, action, QChar());
    return action.consumed;
}

// A character whose key-down went to another window (the Enter that closed a
// dialog) does nothing here.
void TfrmLumivista::FormKeyPress(QChar key) {
    const bool keyDownSeen = KeyDownSeen;
    KeyDownSeen = false;
    if (!keyDownSeen || Overview_.Visible()) return;
    RunKeyCommand(TKeyWindow::Main, KeyPressAction(TKeyWindow::Main, key, KeyContext()), key);
}

TKeyContext TfrmLumivista::KeyContext() const {
    TKeyContext context;
    context.internetFull = Settings_.InternetConnection == icFull;
    context.contextHelpAllowed = Settings_.ContextHelp;
    context.virtualScreenActive = frmVirtualScreen->IsVirtualScreenActive();
    context.draggingWhileCompleteImage = Settings_.ImageDraggingWhileCompleteImageVisible;
    return context;
}

// The commands that the full-screen and complete-image windows carry out on
// their own (their panel, closing, the frames, the display location) are not
// run here.
void TfrmLumivista::RunKeyCommand(TKeyWindow from, const TKeyAction& action, QChar key) {
    auto menu = [this](const char* item) { Action(item)->trigger(); };
    // In full screen a command that opens a window shows the cursor meanwhile
    // (the map too: a map is for the mouse), and hides it afterwards unless
    // the panel shows, even when a move had shown it before.
    bool cursorMeanwhile = false;
    switch (action.command) {
        case TKeyCommand::CompleteImage:
        case TKeyCommand::PictureInformation:
        case TKeyCommand::About:
        case TKeyCommand::LoadPicture:
        case TKeyCommand::PictureSearch:
        case TKeyCommand::PictureMap:
            cursorMeanwhile = from == TKeyWindow::FullScreen;
            if (cursorMeanwhile) FullScreenMode_.ShowCursorAgain();
            break;
        default: break;
    }
    switch (action.command) {
        case TKeyCommand::GoToStart: Options_.sbtResetPositionClick(); break;
        case TKeyCommand::GoToEnd: Options_.GoToEnd(); break;
        case TKeyCommand::PageStep: Options_.PageStep(action.direction); break;
        case TKeyCommand::ToggleScrollDirection: Options_.ToggleScrollDirection(); break;
        case TKeyCommand::Help: ToolBar->Button("tlbHelp")->click(); break;
        case TKeyCommand::PictureSearch: menu("mnuSearchforimage"); break;
        case TKeyCommand::IncrementKey: Options_.ApplyIncrementKey(key); break;
        case TKeyCommand::ToggleAutoScroll: Options_.ToggleAutoScroll(); break;
        case TKeyCommand::EnterFullScreen: menu("mnuFullScreen"); break;
        case TKeyCommand::CompleteImage: menu("mnuCompleteImage"); break;
        case TKeyCommand::PictureInformation: menu("mnuImageInfo"); break;
        case TKeyCommand::PictureMap: Web_.ShowImageMap(); break;
        case TKeyCommand::About: menu("MnuAbout"); break;
        case TKeyCommand::LoadPicture: menu("MnuLoadimage"); break;
        case TKeyCommand::ContextHelpOn: Help_.SetViewerContextHelpMode(true); break;
        case TKeyCommand::MoveToOrigin:
            MoveWindowToOrigin(from == TKeyWindow::FullScreen ? static_cast<QWidget*>(FullScreenWindow()) : this);
            break;
        default: break;
    }
    if (cursorMeanwhile && FullScreenWindow()->isVisible() && !FullScreenWindow()->ControlPanelVisible())
        FullScreenMode_.HideCursor();
}

// The full-screen window's keys, its load button, its panel and its hold on
// the system screen saver run the main window's commands.
void TfrmLumivista::ConnectFullScreen() {
    TfrmFullScreen& fullScreen = *FullScreenWindow();
    fullScreen.SetPanelHiddenHandler([this] { ResetCursorTracking(); });
    fullScreen.SetFullScreenToggleScrollHandler([this] { Options_.ToggleAutoScroll(); });
    fullScreen.SetFullScreenReverseHandler([this] { Options_.ToggleScrollDirection(); });
    fullScreen.SetFullScreenGoToStartHandler([this] { Options_.sbtResetPositionClick(); });
    fullScreen.SetFullScreenGoToEndHandler([this] { Options_.GoToEnd(); });
    fullScreen.SetFullScreenIncrementKeyHandler([this](QChar key) { Options_.ApplyIncrementKey(key); });
    fullScreen.SetFullScreenPageStepHandler([this](int direction) { Options_.PageStep(direction); });
    fullScreen.SetLoadImageHandler([this] { FileOpening_.MnuLoadimageClick(); });
    fullScreen.SetKeyCommandHandler([this] { return KeyContext(); },
                                    [this](const TKeyAction& action, QChar key) {
                                        RunKeyCommand(TKeyWindow::FullScreen, action, key);
                                    });
    fullScreen.SetScreenSaverHandler([this](bool enable) { ScreenSaverLink_.SetScreenSaverSuppression(enable); });
}

// The placement ignores the taskbar, so that the window really reaches 0, 0.
void TfrmLumivista::MoveWindowToOrigin(QWidget* window) {
    if (!frmVirtualScreen->IsVirtualScreenActive()) return;
    const bool ignoreTaskbar = frmVirtualScreen->IgnoreTaskbar();
    frmVirtualScreen->SetIgnoreTaskbar(true);
    window->move(0, 0);
    if (window == this) Layout_.KeepWindowOnWorkArea();
    frmVirtualScreen->SetIgnoreTaskbar(ignoreTaskbar);
}

void TfrmLumivista::ToolBarMouseUp(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) CheckContextHelp(nullptr);
}

}  // namespace lmv
