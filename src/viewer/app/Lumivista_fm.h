// The viewer's main window: it holds the settings and the concerns that do the
// viewer's work (the picture's preparation, the display engine, the commands),
// builds the controls and menus they work, and routes the window's events and
// the start to them.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QTimer>

#include "platform/Bitmap32.h"
#include "platform/MadeOnUse.h"
#include "platform/SingleInstance.h"
#include "shared/AfterFirstFrame.h"
#include "viewer/app/CommandEnabling.h"
#include "viewer/app/ControlPanel.h"
#include "viewer/app/DebugMode.h"
#include "viewer/app/StartState.h"
#include "viewer/app/ViewerSettingsIO.h"
#include "viewer/app/ViewerStartup.h"
#include "viewer/capture/Capture.h"
#include "viewer/desktop/FileAssociations.h"
#include "viewer/desktop/ViewerSound.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/display/KeyTable.h"
#include "viewer/display/ScrollControls.h"
#include "viewer/display/Scrolling.h"
#include "viewer/fullscreen/FullScreenDisplayModes.h"
#include "viewer/fullscreen/FullScreenMode.h"
#include "viewer/help/ViewerHelp.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/options/Languages.h"
#include "viewer/options/OptionCommands.h"
#include "viewer/overview/CompleteImageOverview.h"
#include "viewer/overview/SlideShow.h"
#include "viewer/picture/FileOpening.h"
#include "viewer/picture/ParameterFile.h"
#include "viewer/picture/PictureHistory.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/saverlink/ScreenSaverLink.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/web/PictureInformation.h"
#include "viewer/web/VersionCheck.h"
#include "viewer/web/WebServices.h"
#include "viewer/window/BorderDrag.h"
#include "viewer/window/ScreenChanges.h"
#include "viewer/window/ViewerDialogs.h"
#include "viewer/window/WindowLayout.h"
#include "viewer/window/WindowPlacement.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QToolButton;

namespace lmv {

class Image32View;
class TGradient;
class TToolBarPanel;
class TfrmAbout;
class TfrmApplicationMessage;
class TfrmDimensions;
class TfrmFullScreen;
class TfrmHistory;
class TfrmVirtualScreen;

// The window provides the services its concerns need until a concern owns one.
class TfrmLumivista final : public QMainWindow,
                            private TViewerServices,
                            private TMenuServices,
                            private TWindowServices,
                            private THandOverServices,
                            private TProgramServices {
    Q_OBJECT
public:
    // The viewer's settings: read at the start, written at its end and whenever a command stores them.
    ViewerSettings& Settings() override { return Settings_; }
    const ViewerSettings& Settings() const { return Settings_; }
    explicit TfrmLumivista(const TViewerStartup& startup);
    ~TfrmLumivista() override;

    void InitializeAfterCreate();
    bool ImportMode() const { return Start_.ImportMode; }
    // The window was closed before the message loop ran (a list show at start).
    bool ClosedBeforeRun() const override { return Start_.ClosedBeforeRun; }
    // Shows the window with the message loop, unless a list show runs
    // without it or the picture went straight to full screen.
    void ShowOnceStarted();
    // What the start left until the first frame has been done too (every owned window made).
    bool StartFinished() const { return AfterStart.Done(); }
    // The owned window of that object name, made now when it is made on use
    // and not made yet; null when there is none.
    QWidget* OwnedWindow(const std::string& name);
    void MakeEveryOwnedWindow();

    const std::string& ProgramName() const override { return ProgramName_; }
    void WriteApplicationTitle(const QString& title);

    // ---- the complete-image overview's marker
    void UpdateCompleteImageMarker(bool withSize) override { Overview_.UpdateCompleteImageMarker(withSize); }

    // ---- keyboard and mouse: the full-screen and complete-image windows hand theirs here
    void RunKeyCommand(TKeyWindow from, const TKeyAction& action, QChar key);
    void FormMouseDown(QWidget* sender, QMouseEvent* event);
    void FormMouseMove(QWidget* sender, QMouseEvent* event);
    void FormMouseUp(QWidget* sender, QMouseEvent* event);

    // ---- the concerns, for tests and the program's entry
    TScrolling& Scroll() { return Scrolling_; }
    TFileOpening& FileOpening() { return FileOpening_; }
    TPictureHistory& PictureHistory() { return PictureHistory_; }
    TViewerSettingsIO& SettingsIO() { return SettingsIO_; }
    TCommandEnabling& CommandEnabling() { return CommandEnabling_; }
    const TDebugMode& DebugMode() const { return Debug_; }
    TLanguages& Languages() { return Languages_; }
    TViewerHelp& ViewerHelp() { return Help_; }

    // ---- state read by tests and the other windows
    Image32View* PictureControl() const { return ImageAffichee; }
    QAction* Action(const QString& name) const { return Menus_.Action(name); }
    bool MenuChecked(const QString& name) const { return Menus_.MenuChecked(name); }
    const TViewerTexts& Texts() const override { return Languages_.Texts(); }
    const TCapture& Capture() const { return Capture_; }
    const TFullScreenDisplayModes& DisplayModes() const { return DisplayModes_; }
    TWindowLayout& Layout() { return Layout_; }
    TWindowPlacement& Placement() { return Placement_; }
    TBorderDrag& BorderDrag() { return BorderDrag_; }
    TfrmDimensions* Dimensions() const { return Layout_.DimensionsDialog(); }
    TfrmFullScreen* FullScreenWindow() const override { return FullScreenMode_.Window(); }
    const TViewerSound& ViewerSound() const { return Sound_; }

    TPicturePreparation& Preparation() { return Preparation_; }
    const TPicturePreparation& Preparation() const { return Preparation_; }
    // What the preparation worked out for the picture shown.
    const TDisplayGeometry& DisplayGeometry() const { return Preparation_.State().Geometry(); }
    bool DisplayReady() const { return Preparation_.State().DisplayReady(); }

    TDisplayEngine& Engine() { return Engine_; }
    TScreenSaverLink& ScreenSaverLink() { return ScreenSaverLink_; }
    TOptionCommands& Options() { return Options_; }
    const TStartState& StartState() const { return Start_; }
    // The close clears the settings instead of writing them.
    bool ResetsOnExit() const { return ResetOnExit_; }
    void SetResetOnExit(bool reset) { ResetOnExit_ = reset; }
    // The caption without the picture's name.
    const QString& BaseCaption() const { return BaseCaption_; }
    void SetBaseCaption(const QString& caption) { BaseCaption_ = caption; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // ---- creation and shut-down (Lumivista_fm.cpp)
    void FormCreate();
    void FormCreateImportMode(const std::string& exportFile);
    void FormCreateNormalMode();
    void CreateDialogs();
    void MakeDialogsOnUse();
    // The start's first frame on the screen, then the settings of its picture.
    void PaintFirstFrame();
    bool FormCloseQuery();

    // ---- start-up sequence
    void RunStartupSequence();
    void StartAfterSplash();
    void SplashTimer();
    void ImageAfficheeClick();
    void tmrStartupTimer();
    bool StartedForRestart() const;
    void ShowMainWindowUnlessSplash();
    void OpenStartupArgument();
    void ShowStoredPictureAtStart();

    // ---- the window's parts (Lumivista_fm.cpp); the menus (Menus_)
    void BindMenuHandlers();
    void SetMenuChecked(const QString& name, bool checked) { Menus_.SetMenuChecked(name, checked); }
    void BuildToolBar();
    void BuildControlPanel();
    // The scroll controls to the option commands, and their mouse routing.
    void BindScrollControls();
    // The preparation's controls, engine verbs and notifications, once its dialogs are made.
    void ConnectOverview();
    void ConnectPreparation();
    void ConnectEngine();
    void ConnectLanguages();

    // ---- the desktop changing under the viewer (Lumivista_fm.cpp)
    void DesktopChanged();

    // ---- keyboard and mouse
    bool FormKeyDown(int key);
    void FormKeyPress(QChar key);
    TKeyContext KeyContext() const;
    void MoveWindowToOrigin(QWidget* window);
    void ToolBarMouseUp(QMouseEvent* event);
    bool RouteMouseEvent(QObject* watched, QEvent* event);
    bool IsMarker(QWidget* widget) const;

    // ---- closing from the menu (Lumivista_fm.cpp)
    void MnuExitClick();

    // ---- services to the concerns: the concern that answers each, or the
    // window's own routing (Lumivista_fm.cpp)
    TCommandServices& Commands() override { return CommandEnabling_; }
    TMenuServices& Menus() override { return *this; }
    TWindowServices& Windows() override { return *this; }
    TDialogServices& Dialogs() override { return Dialogs_; }
    TDisplayServices& Display() override { return Engine_; }
    TDimensionServices& ImageDimensions() override { return Layout_; }
    TScrollServices& Scrolling() override { return Engine_; }
    TLayoutServices& WindowLayout() override { return Layout_; }
    TPlacementServices& WindowPlacement() override { return Placement_; }
    TSoundServices& Sound() override { return Sound_; }
    TFullScreenServices& FullScreenMode() override { return FullScreenMode_; }
    TSettingsStoreServices& SettingsStore() override { return SettingsIO_; }
    TDisplayModeServices& DisplayModeSwitch() override { return DisplayModes_; }
    THelpServices& Help() override { return Help_; }
    TScrollSettingServices& ScrollSettings() override { return Options_; }
    bool ReadingSettingsAtStart() const override { return Start_.Initialising; }
    TPictureParameterServices& PictureParameters() override { return SettingsIO_; }
    THandOverServices& HandOvers() override { return *this; }
    TScreenSaverServices& ScreenSaver() override { return ScreenSaverLink_; }
    TFileDialogServices& FileDialogs() override { return FileOpening_; }
    TProgramServices& Program() override { return *this; }
    TOptionServices& OptionCommands() override { return Options_; }
    bool IsViewerDebug() const override { return Debug_.IsViewerDebug(); }
    TScrollIndicatorServices& ScrollIndicators() override { return Options_; }
    QString MenuCaption(const char* item) const override;
    QString ToolButtonHint(const char* button) const override;
    QToolButton* ToolButton(const QString& name) const override;
    QWidget& MainWindow() override { return *this; }
    void WindowMade(QWidget& window) override { Languages_.ApplyDialogTexts(&window); }
    void WindowMadeOnUse(const char* name, std::function<QWidget*()> make) override {
        WindowsMadeOnUse_[name] = std::move(make);
    }
    QWidget& ScrollPanel() override { return *pnlControl->pnlScroll; }
    TfrmVirtualScreen& VirtualScreen() override { return *frmVirtualScreen; }
    bool IsCompleteImageVisible() const override { return Overview_.Visible(); }
    bool HandOversWait() const override { return Start_.SettingsLoading || Preparation_.Busy(); }
    bool RefusesHandOver() const override;
    std::vector<std::pair<QWidget*, bool>> SecondaryWindows() override;
    bool IsSettingsLoading() const override { return Start_.SettingsLoading; }
    bool IsAfterCreateDone() const override { return Start_.AfterCreateDone; }


    // ---- context help: the check every command makes first is the help's
    bool CheckContextHelp(const char* helpLabel) override { return Help_.CheckContextHelp(helpLabel); }

    // ---- full screen: the full-screen window's keys and buttons run the window's commands
    void ConnectFullScreen();

    // ---- state
    ViewerSettings Settings_;
    std::string ProgramName_;
    // The command line's first argument at the start, and whether it was "restart".
    const std::string StartupArgument_;
    const bool StartedForRestart_;
    TCheckedFile StartupFile_;  // the argument checked
    TStartState Start_;
    bool ResetOnExit_ = false;
    QString BaseCaption_;
    QString ImportQuestion;
    std::map<std::string, std::function<QWidget*()>> WindowsMadeOnUse_;
    bool KeyDownSeen = false;

    // The menu bar, its check marks and the handler of each item.
    TViewerMenus Menus_{*this};

    // The interface language and its message texts; before the concerns, which read the texts.
    TLanguages Languages_{*this, Menus_, DisplayModes_, Layout_, Capture_, SlideShow_, Web_, VersionCheck_,
                          PictureInformation_, Sound_, Preparation_, Engine_, ScreenSaverLink_, Help_};

    // Client area and its controls.
    QWidget* ClientArea = nullptr;
    TToolBarPanel* ToolBar = nullptr;
    Image32View* ImageAffichee = nullptr;
    QLabel* lblNoPicture = nullptr;
    // The client area's background, shown while there is no picture.
    TGradient* grdBackground = nullptr;
    QFrame* shpBorder1 = nullptr;
    QFrame* shpBorder2 = nullptr;
    TControlPanel* pnlControl = nullptr;
    QWidget* pnlOnScreenIncrementDisplay = nullptr;
    QLabel* lblOnScreenIncrementDisplay = nullptr;

    QTimer tmrStartup;

    // Concerns, each owning its state and its windows. Made with the window;
    // they use their services once FormCreate has arranged their windows.
    TPicturePreparation Preparation_;
    TCapture Capture_{*this};
    TCommandEnabling CommandEnabling_{*this, Menus_};
    TFullScreenDisplayModes DisplayModes_{*this, Menus_, Preparation_};
    TFullScreenMode FullScreenMode_{*this, Menus_, Preparation_, Scrolling_, Overview_, Web_, VersionCheck_,
                                    PictureInformation_, FileOpening_};
    // The ten-picture history and its menu.
    TPictureHistory PictureHistory_{*this, Menus_, Preparation_};
    TFileOpening FileOpening_{*this, Preparation_, PictureHistory_};
    TViewerSound Sound_{*this, Menus_};
    TFileAssociations FileAssociations_{*this, Menus_};
    TSlideShow SlideShow_{*this, Menus_};
    TScrolling Scrolling_{*this, Menus_, Preparation_};
    TWindowLayout Layout_{*this, Menus_, Preparation_, DisplayModes_};
    TWindowPlacement Placement_{*this, Menus_, Layout_, Preparation_};
    TBorderDrag BorderDrag_{*this, Layout_, Preparation_};
    TDebugMode Debug_{*this, Menus_};
    TWebServices Web_{*this, Menus_};
    TVersionCheck VersionCheck_{*this, Web_};
    TPictureInformation PictureInformation_{*this, Menus_, Web_};
    // The worker threads, their messages, press-and-hold and the frame rate.
    TDisplayEngine Engine_{*this, Scrolling_, Layout_, BorderDrag_, Preparation_, Overview_};
    TCompleteImageOverview Overview_{*this, *this, Menus_, Preparation_, Engine_, Scrolling_, FileOpening_};
    // The message dialog, and dialogs shown modally over the picture.
    TViewerDialogs Dialogs_{*this, *this, Placement_, Engine_};
    // The screen-saver and Show menus, the screen saver's runs and the system screen saver held off.
    TScreenSaverLink ScreenSaverLink_{*this, *this, Menus_, Scrolling_, Engine_, Preparation_, FileOpening_,
                                      PictureHistory_, Sound_, VersionCheck_};
    // The help window, its commands and context help.
    TViewerHelp Help_{*this, Menus_, Preparation_, Engine_, Placement_, Dialogs_, CommandEnabling_,
                      Sound_, Capture_, DisplayModes_, Web_};
    // The scroll controls, and the option commands of the menus.
    TOptionCommands Options_{*this,
                             *this,
                             Menus_,
                             Scrolling_,
                             Layout_,
                             Placement_,
                             Preparation_,
                             Engine_,
                             FileOpening_,
                             PictureInformation_,
                             VersionCheck_,
                             Help_,
                             ScreenSaverLink_,
                             Overview_,
                             Dialogs_,
                             {frmAbout, frmHistory}};
    // The settings store read and applied, written, handed to a restart and
    // reset; the picture's parameter file.
    TViewerSettingsIO SettingsIO_{*this, *this, Menus_, Dialogs_, Debug_, FileAssociations_, FileOpening_,
                                  PictureHistory_, Preparation_, Engine_, Scrolling_, Layout_, FullScreenMode_,
                                  DisplayModes_, Capture_, SlideShow_, ScreenSaverLink_, Sound_, PictureInformation_,
                                  Help_, Languages_, Options_};

    // Owned windows: the ones the start-up needs are made with the main
    // window, the others at their first use or after the first frame.
    TAfterFirstFrame AfterStart;
    TfrmVirtualScreen* frmVirtualScreen = nullptr;
    TMadeOnUse<TfrmAbout> frmAbout{"frmAbout"};
    TMadeOnUse<TfrmHistory> frmHistory{"frmHistory"};
    TMadeOnUse<TfrmApplicationMessage> frmApplicationMessage{"frmApplicationMessage"};

    TScreenChanges ScreenChanges_{[this] { DesktopChanged(); }};
};

}  // namespace lmv
