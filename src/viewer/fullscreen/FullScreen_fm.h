// The full-screen window: black, borderless, on top, covering the (virtual)
// screen. It holds the picture control and the scroll controls while full
// screen lasts, shows its three panels, and hands its keys, clicks and mouse
// to the handlers the main window gives it once.
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "viewer/display/KeyTable.h"
#include "viewer/fullscreen/WindowsOverFullScreen.h"

class QLabel;
class QToolButton;

namespace lmv {

class TfrmVirtualScreen;

class TfrmFullScreen : public QWidget {
    Q_OBJECT
public:
    TfrmFullScreen(QWidget* owner, const TfrmVirtualScreen& virtualScreen);

    // Set by the preparation: false when it starts and true when it ends.
    bool PanelHidden = false;
    bool Hiding = false;
    // A copy of ImageDraggingWhileCompleteImageVisible: the C key then does nothing.
    bool CompleteImageKeyBlocked = false;
    int DisableScreenSaverMode = 0;

    using Handler = std::function<void()>;
    void SetFullScreenCloseHandler(Handler handler) { CloseHandler = std::move(handler); }
    void SetFullScreenClickHandler(Handler handler) { ClickHandler = std::move(handler); }
    void SetPanelHiddenHandler(Handler handler) { PanelHiddenHandler = std::move(handler); }
    void SetFullScreenToggleScrollHandler(Handler handler) { ToggleScrollHandler = std::move(handler); }
    void SetFullScreenReverseHandler(Handler handler) { ReverseHandler = std::move(handler); }
    void SetFullScreenGoToStartHandler(Handler handler) { GoToStartHandler = std::move(handler); }
    void SetFullScreenGoToEndHandler(Handler handler) { GoToEndHandler = std::move(handler); }
    void SetFullScreenIncrementKeyHandler(std::function<void(QChar)> handler) { IncrementKeyHandler = std::move(handler); }
    void SetFullScreenPageStepHandler(std::function<void(int)> handler) { PageStepHandler = std::move(handler); }
    void SetLoadImageHandler(Handler handler) { LoadImageHandler = std::move(handler); }
    // The system screen saver's suppression: true lets it run again.
    void SetScreenSaverHandler(std::function<void(bool)> handler) { ScreenSaverHandler = std::move(handler); }
    // The main window's side of the other keys: the state they depend on and
    // the commands it runs (picture information, overview, search ...).
    void SetKeyCommandHandler(std::function<TKeyContext()> context,
                              std::function<void(const TKeyAction&, QChar)> command);
    // The cursor the window hides and shows.
    void SetCursorHandlers(Handler hide, Handler show);
    void SetColourWords(const QString& colours, const QString& colours24, const QString& trueColours);

    void SetFullScreenPanelLocation(int location);
    void PlaceFullScreenPanel(bool recentre);
    void ToggleFullScreenPanel();
    void ShowFullScreenModeInfo();
    bool ControlPanelVisible() const;
    // The pointer 25 pixels below the control panel's centre.
    void PutCursorOnControlPanel();

    // The picture control lives here while full screen lasts.
    void TakeImageControl(QWidget* control);
    // The scroll controls, at their place in the control panel.
    void TakeScrollPanel(QWidget* scrollPanel, int panelWidth);
    // Before another picture is loaded here: no file name, a black screen and
    // the scroll controls back at their place, wherever the window's layout put them.
    void ClearForNextPicture();
    void PlaceButtonPanel();
    void HidePanels();
    void HideControlPanel();

    void ClearDimensionLabels();
    void ShowLoadingLabel(bool visible);
    void SetLoadingText(const QString& text);
    void CenterLoadingLabel(bool onPrimaryScreen);
    void SetFileLabel(const QString& text);
    void SetBufferSize(int width, int height);
    void EnableButtons(bool enabled);
    QSize BufferSize() const { return bufferSize_; }

    // Leaves full screen as a click on the picture does.
    void FormClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormKeyDown(int key);
    void FormKeyPress(QChar key);
    void RunKey(const TKeyAction& action, QChar key);
    void sbtFullImageClick() { ToggleFullScreenPanel(); }
    void sbtWindowClick();
    void sbtExitClick() { close(); }
    void sbtLoadImageClick();
    QToolButton* Button(const char* name) const;

    const TfrmVirtualScreen& VirtualScreen;
    int PanelLocation = 0;
    QWidget* ImageControl = nullptr;
    QWidget* ScrollPanel = nullptr;
    QString ColourWords = QStringLiteral("colors");
    QString ColourWords24 = QStringLiteral("colors");
    QString TrueColourWords = QStringLiteral("True colors");

    Handler CloseHandler;
    Handler ClickHandler;
    Handler PanelHiddenHandler;
    Handler ToggleScrollHandler;
    Handler ReverseHandler;
    Handler GoToStartHandler;
    Handler GoToEndHandler;
    std::function<void(QChar)> IncrementKeyHandler;
    std::function<void(int)> PageStepHandler;
    Handler LoadImageHandler;
    std::function<void(bool)> ScreenSaverHandler;
    std::function<TKeyContext()> KeyContextHandler;
    std::function<void(const TKeyAction&, QChar)> KeyCommandHandler;
    Handler HideCursorHandler;
    Handler ShowCursorHandler;

    QLabel* lblLoadingFullScreen;
    QWidget* pnlButtons;
    QWidget* pnlDimensions;
    QLabel* lblDimensions;
    QLabel* lblDepth;
    QWidget* pnlFullScreenControlPanel;
    QLabel* lblFullScreenFilename;
    QSize bufferSize_;
    // The picture's background, while the window stays black for the next picture.
    std::optional<QPalette> PaletteAfterLoading_;
    // The dialogs opened from full screen show above it.
    TWindowsOverFullScreen DialogsAbove{*this};
};

}  // namespace lmv
