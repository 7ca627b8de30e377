// Creation, the start, shut-down, the mouse and keys and the message table of
// the main window; which handler each menu item and tool button runs.
#include "viewer/app/Lumivista_fm.h"

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "platform/Image32View.h"
#include "platform/PaintsOnly.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/Threads.h"
#include "shared/DisplayModeRecord.h"
#include "shared/ExifData.h"
#include "shared/FileVersionInfo.h"
#include "shared/Gradient.h"
#include "shared/MessageDialog_fm.h"
#include "shared/PixelFontLabels.h"
#include "shared/RGBHSV.h"
#include "shared/SuiteIcons.h"
#include "shared/VirtualScreen_fm.h"
#include "shared/help/HelpExport_fm.h"
#include "viewer/capture/Movie_fm.h"
#include "viewer/desktop/FileAssociations_fm.h"
#include "viewer/display/FrameRateMeter.h"
#include "viewer/display/PositionBar.h"
#include "viewer/display/ViewerThreads.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/menus/MainMenuTable.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/options/About_fm.h"
#include "viewer/options/AutoReverseOptions_fm.h"
#include "viewer/options/DefaultValues_fm.h"
#include "viewer/options/DisableScreenSaverDebugOptions_fm.h"
#include "viewer/options/ExifParameters_fm.h"
#include "viewer/options/GlobalIncrementOptions_fm.h"
#include "viewer/options/GlobalMapParameters_fm.h"
#include "viewer/options/GlobalTimerOptions_fm.h"
#include "viewer/options/History_fm.h"
#include "viewer/options/Increment_fm.h"
#include "viewer/options/LogoRatioOptions_fm.h"
#include "viewer/options/StillImageDisplayOptions_fm.h"
#include "viewer/options/Timer_fm.h"
#include "viewer/options/TitleOptions_fm.h"
#include "viewer/overview/CompleteImage_fm.h"
#include "viewer/overview/SlideShow_fm.h"
#include "viewer/picture/FileNames.h"
#include "viewer/picture/Waiting_fm.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"
#include "viewer/saverlink/ScreensaverExport_fm.h"
#include "viewer/saverlink/SiblingPrograms.h"
#include "viewer/texts/ApplicationMessage_fm.h"
#include "viewer/texts/DialogControls.h"
#include "viewer/web/WarningSign.h"
#include "viewer/window/Dimensions_fm.h"

namespace lmv {
namespace {

// Base of the caption; the program name and the pre-release mark are added to it.
const QString kProductCaption = QStringLiteral("Lumivista");

bool SameVersion(const FileVersionNumbers& a, const FileVersionNumbers& b) {
    return a.major == b.major && a.minor == b.minor;
}

}  // namespace

TfrmLumivista::TfrmLumivista(const TViewerStartup& startup)
    : QMainWindow(nullptr),
      ProgramName_(startup.programName),
      StartupArgument_(startup.argument),
      StartedForRestart_(startup.restart),
      Preparation_(*this, *this, Menus_, Scrolling_, Layout_, FullScreenMode_, FileOpening_, PictureHistory_, Capture_,
                   Engine_, Overview_, startup.maxBufferLength) {
    setObjectName("frmLumivista");
    setWindowTitle(kProductCaption);
    ClientArea = new QWidget(this);
    ClientArea->setObjectName("ClientArea");
    ClientArea->installEventFilter(this);
    ClientArea->setAutoFillBackground(true);
    setCentralWidget(ClientArea);
    grdBackground = new TGradient(ClientArea);
    grdBackground->setObjectName("grdBackground");
    setAcceptDrops(true);
    Menus_.Build();
    BindMenuHandlers();
    BuildToolBar();
    ImageAffichee = new Image32View(ClientArea);
    ImageAffichee->setObjectName("ImageAffichee");
    ImageAffichee->installEventFilter(this);
    lblNoPicture = new QLabel(tr("No picture selected"), ClientArea);
    lblNoPicture->setObjectName("lblNoPicture");
    lblNoPicture->setTextFormat(Qt::PlainText);
    // Its font is loaded when it first shows and takes its size (CentreNoPictureLabel).
    lblNoPicture->setFont(ArialPixels(16, true));
    lblNoPicture->hide();
    shpBorder1 = new QFrame(ClientArea);
    shpBorder1->setObjectName("shpBorder1");
    shpBorder2 = new QFrame(ClientArea);
    shpBorder2->setObjectName("shpBorder2");
    shpBorder1->hide();
    shpBorder2->hide();
    BuildControlPanel();
    VersionCheck_.Connect(*pnlControl->imgWarning);
    Web_.Connect({.networkSettingsClosed = [this] { VersionCheck_.CheckNewVersionQuietly(); }});
    ScreenSaverLink_.Connect({.pnlScroll = pnlControl->pnlScroll,
                              .grdBackground = grdBackground,
                              .ImageAffichee = ImageAffichee,
                              .ToolBar = ToolBar,
                              .frmApplicationMessage = &frmApplicationMessage},
                             {.importQuestion = [this] { return ImportQuestion; }});
    SettingsIO_.Connect({.ImageAffichee = ImageAffichee,
                         .frmAbout = &frmAbout,
                         .frmApplicationMessage = &frmApplicationMessage},
                        {.startedForRestart = [this] { return StartedForRestart(); },
                         .settingsApplied = [this] { RunStartupSequence(); }});
    ConnectLanguages();
    // The bar last: what the toolkit needs to make it has been read meanwhile.
    Menus_.PlaceInMenuBar();
    Layout_.Arrange({menuBar(), ClientArea, ToolBar, ImageAffichee, lblNoPicture, pnlControl, pnlControl->pnlScroll,
                     shpBorder1, shpBorder2});
    Placement_.Arrange(*ToolBar, *ImageAffichee);
    BorderDrag_.Arrange(*ClientArea);
    Layout_.LayOutScrollPanel(false);
    // The background colour is the picture's surround, not the panels'.
    QPalette panels = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button})
        panels.setColor(role, panels.color(role));
    ToolBar->setPalette(panels);
    pnlControl->setPalette(panels);
    tmrStartup.setObjectName("tmrStartup");
    tmrStartup.setSingleShot(true);
    tmrStartup.setInterval(1);
    connect(&tmrStartup, &QTimer::timeout, this, &TfrmLumivista::tmrStartupTimer);
    FormCreate();
}

TfrmLumivista::~TfrmLumivista() {
    Engine_.FreeThreads();
    // The system screen saver is given back at the latest here.
    ScreenSaverLink_.SetScreenSaverSuppression(true);
    // The cursor belongs to the whole application.
    FullScreenMode_.ShowCursorAgain();
}

void TfrmLumivista::FormCreate() {
    // The message dialog comes first: every later step may report through it.
    Dialogs_.MakeMessageDialog();
    ImportQuestion = SetMessageDialogLanguage(ProgramName_) == 1
                         ? QStringLiteral(" Etes-vous sûr que vous voulez remplacer\rla liste des panoramas de "
                                          "l'écran de veille?")
                         : QStringLiteral("Are you sure you want to overwrite\r  the screensaver panorama list?");
    MakeDialogsOnUse();
    // An export file on the command line runs the import instead of the viewer.
    // Checked once: the start opens what it found (OpenStartupArgument).
    if (!StartupArgument_.empty()) StartupFile_ = FileOpening_.CheckFileName(StartupArgument_, 0);
    if (StartupFile_.kind == TFileKind::Export)
        FormCreateImportMode(StartupFile_.path);
    else
        FormCreateNormalMode();
}

void TfrmLumivista::FormCreateImportMode(const std::string& exportFile) {
    // The window is never shown.
    Start_.ImportMode = true;
    if (!ScreenSaverLink_.ImportWindowVisible() &&
        Dialogs_.Message(ImportQuestion, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) == kMessageResultOk) {
        // The settings are not read in this mode: only the automatic selection is.
        ScreenSaverLink_.SetAutoSelectScreenSaver(
            Registry().ReadBool(ProductKey(ProgramName_), "AutoSelectScreenSaver").value_or(true));
        RunExportFileImport(ScreenSaverLink_.ImportWindow(), ProgramName_,
                            ScreenSaverLink_.LocateAndSelectScreenSaver(Settings_.AutoSelectScreenSaver), exportFile);
    }
    // The message loop ends at once.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TfrmLumivista::FormCreateNormalMode() {
    Scrolling_.CancelReverseDelay();
    FileVersionNumbers own;
    GetFileVersionString(ExecutablePath(), 0, false, own);
    ScreenSaverLink_.SetVersionMismatch(false);
    VersionCheck_.InfoToolVersionChecked(false);
    // The information updater beside the viewer.
    const std::filesystem::path folder = ExecutableFolder();
    const std::filesystem::path updater = LocateInfoUpdater();
    if (updater.empty()) {
        Action("mnuUpdateLmvInfo")->setVisible(false);
    } else {
        FileVersionNumbers version;
        GetFileVersionString(updater, 0, false, version);
        const bool same = SameVersion(version, own);
        Action("mnuUpdateLmvInfo")->setVisible(same);
        VersionCheck_.InfoToolVersionChecked(!same);
    }
    // Windows keep their 96-dpi sizes: the toolkit does not scale them.
    DisplayModes_.BuildDisplayModeMenu();
    // Caption: the pre-release marker and, under another file name, the program name.
    const QString marker = own.prerelease ? QStringLiteral(" <beta 0>") : QString();
    const QString program = QString::fromStdString(ProgramName_);
    BaseCaption_ = program.compare(kProductCaption, Qt::CaseInsensitive) != 0
                      ? kProductCaption + marker + QStringLiteral(" (") + program + QStringLiteral(")")
                      : kProductCaption + marker;
    setWindowTitle(BaseCaption_);
    // The working folder becomes the viewer's folder.
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
    // The screen saver.
    const std::string screenSaver = LocateScreenSaver(ProgramName_);
    if (screenSaver.empty()) {
        Action("mnuScreenSaver")->setVisible(false);
        Action("mnuShow")->setVisible(false);
    } else {
        FileVersionNumbers version;
        GetFileVersionString(screenSaver, 0, false, version);
        const bool same = SameVersion(version, own);
        Action("mnuScreenSaver")->setVisible(same);
        Action("mnuShow")->setVisible(same);
        ScreenSaverLink_.SetVersionMismatch(!same);
    }
    Action("mnuEnglish")->setVisible(true);
    Action("mnuFrancais")->setVisible(true);
    ResetOnExit_ = false;
    frmVirtualScreen = new TfrmVirtualScreen(this);
    frmVirtualScreen->SetRegistryKeyName(ProgramName_);
    frmVirtualScreen->SetDisplayContext(TDisplayContext::WindowedViewer);
    SetMenuChecked("mnuVirtualScreen", frmVirtualScreen->IsVirtualScreenActive());
    Action("mnuDisplayModeForFullScreen")->setEnabled(false);
    Action("mnuDisplayFrequencySettings")->setEnabled(!frmVirtualScreen->IsVirtualScreenActive());
    CreateDialogs();
    ConnectPreparation();
    ConnectEngine();
    pnlControl->prbAccuracy->setMaximum(FrameRateMeter::kSeconds);
    Layout_.FitWindowToDimensions();
}

void TfrmLumivista::CreateDialogs() {
    Layout_.MakeDimensionsDialog(ProgramName_);
    Help_.Connect({ToolBar, ImageAffichee, pnlControl, pnlControl->pnlScroll},
                  {.mirrorButtonDown = [this] { return Options_.MirrorButtonDown(); },
                   .contextHelpAvailable =
                       [this](bool available) { Options_.DefaultValuesWindow()->SetContextHelpAvailable(available); }});
    Preparation_.MakeWindowsOnUse();
    ConnectOverview();
    TfrmFullScreen& fullScreen =
        FullScreenMode_.MakeWindow({.aboutWindowIfMade = [this]() -> const QWidget* { return frmAbout.IfMade(); }});
    fullScreen.installEventFilter(this);
    // In direct display the picture is drawn on the window itself: its moves
    // without a button bring the hidden cursor back.
    fullScreen.setMouseTracking(true);
    ConnectFullScreen();
}

void TfrmLumivista::ConnectEngine() {
    Engine_.Connect(
        {ClientArea, ImageAffichee, shpBorder1, shpBorder2, pnlControl->pnlPosition, pnlControl->pnlPosInImage,
         pnlControl->imgDD, pnlControl->lblImagesPerSecond, pnlControl->prbAccuracy, pnlControl->lblScrollIncrement,
         pnlControl->sbtASLeft, pnlControl->sbtASRight, pnlControl->sbtResetPosition, pnlOnScreenIncrementDisplay,
         lblOnScreenIncrementDisplay},
        [this] { SplashTimer(); });
}

void TfrmLumivista::ConnectOverview() {
    Overview_.Connect(
        *ToolBar,
        {.keys =
             [this](TfrmCompleteImage::Handlers& h) {
                 // Its scroll keys act on the main window's picture as there.
                 h.goToStart = [this] { Options_.sbtResetPositionClick(); };
                 h.goToEnd = [this] { Options_.GoToEnd(); };
                 h.pageStep = [this](int direction) { Options_.PageStep(direction); };
                 h.toggleScrollDirection = [this] { Options_.ToggleScrollDirection(); };
                 h.toggleAutoScroll = [this] { Options_.ToggleAutoScroll(); };
                 h.incrementKey = [this](QChar key) { Options_.ApplyIncrementKey(key); };
                 h.imageInfo = [this] { PictureInformation_.mnuImageInfoClick(); };
                 h.imageMap = [this] { PictureInformation_.ShowImageMap(); };
                 // Called directly: the overview keeps the commands disabled, and a disabled action ignores trigger().
                 h.about = [this] { Options_.MnuAboutClick(); };
             },
         .cursorRests = [this](QPoint point) { FullScreenMode_.CursorRestsAt(point); }});
}

void TfrmLumivista::ConnectLanguages() {
    Languages_.Connect(
        {ToolBar, pnlControl->imgWarning, pnlControl->lblImagesPerSecond, &Options_.ExifParametersWindow(),
         &Options_.GlobalMapParametersWindow(), &Options_.TitleOptionsWindow(), &Options_.LogoRatioOptionsWindow(),
         &Options_.DefaultValuesWindow(), &frmAbout},
        {.stretchFilterMenu = [this] { Options_.UpdateStretchFilterMenu(); }});
}

void TfrmLumivista::ConnectPreparation() {
    Preparation_.Connect(
        {ToolBar, ImageAffichee, lblNoPicture, grdBackground, shpBorder1, shpBorder2, pnlControl->pnlPosInImage,
         pnlControl->pnlPosition, pnlControl->lblZoom, pnlControl->lblScrollIncrement, pnlControl->imgDD},
        {.pictureLeaving = [this] { PictureInformation_.PictureLeft(); },
         .settled =
             [this] {
                 if (!Sound_.KeepsWhilePictureUnloaded() && !Start_.ListShowPending && !Dimensions()->InCaptureMode())
                     Sound_.UpdateSoundPlayer();
             },
         // The start's first picture, in a window that shows already, is put on
         // the screen first and stored right after (InitializeAfterCreate): a
         // failure's message follows it.
         .storeSettings =
             [this](bool havePicture) {
                 if (havePicture && !Start_.FirstFramePainted && (isVisible() || FullScreenWindow()->isVisible()))
                     Start_.StartWriteWaitsForFrame = true;
                 else
                     SettingsIO_.WriteParametersToRegistry(TSettingsWrite::FullSet);
             },
         // The loop ends at its next turn without asking the windows. A quit
         // queued before the loop runs is used up by this preparation's own
         // event processing, so the entry also looks at the flag.
         .endProgram =
             [this] {
                 Start_.EndProgramRequested = true;
                 QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
             },
         .contextHelpOn = [this] { Help_.SetViewerContextHelpMode(true); },
         .writeApplicationTitle = [this](const QString& title) { WriteApplicationTitle(title); },
         .splashCovers = [this] { return Settings_.SplashDisplay && !StartedForRestart(); },
         .baseCaption = [this] { return BaseCaption_; },
         .lockedPosition = [this] { return Engine_.LockedPosition(); }});
}

// Each window is made at its first use and gets then what it would have had
// from the start: its handlers, the values read at start and the interface language.
void TfrmLumivista::MakeDialogsOnUse() {
    const auto madeBy = [this]<class T>(TMadeOnUse<T>& window, std::function<T*()> maker, std::function<void(T&)> setUp) {
        MakeOnUse(Windows(), window, std::move(maker), std::move(setUp));
    };
    const auto plain = [this, &madeBy]<class T>(TMadeOnUse<T>& window) {
        madeBy(window, std::function<T*()>([this] { return new T(this); }), std::function<void(T&)>());
    };
    ScreenSaverLink_.MakeWindowsOnUse();
    // The about window serves as the splash first; a start without splash never makes it.
    madeBy(frmAbout, std::function<TfrmAbout*()>([this] {
               return new TfrmAbout(this, [this](const std::string& address) { Web_.OpenInBrowser(address); });
           }),
           std::function<void(TfrmAbout&)>([this](TfrmAbout& made) {
               made.PrepareAsSplash();
               made.SetScrollFlag(Settings_.ScrollInAboutPanel);
               if (Start_.StartedAfterSplash) made.BecomeAboutDialog();
               Options_.PlaceSplash();
           }));
    Web_.MakeWindowsOnUse();
    VersionCheck_.MakeWindowsOnUse();
    PictureInformation_.MakeWindowsOnUse();
    Help_.MakeWindowsOnUse();
    SlideShow_.MakeWindowsOnUse();
    FileAssociations_.MakeWindowsOnUse();
    plain(frmHistory);
    plain(frmApplicationMessage);
    DisplayModes_.MakeWindowsOnUse();
    Capture_.MakeWindowsOnUse();
    Options_.MakeWindowsOnUse();
}

QWidget* TfrmLumivista::OwnedWindow(const std::string& name) {
    const auto made = WindowsMadeOnUse_.find(name);
    return made != WindowsMadeOnUse_.end() ? made->second() : findChild<QWidget*>(QString::fromStdString(name));
}

void TfrmLumivista::MakeEveryOwnedWindow() {
    for (const auto& [name, make] : WindowsMadeOnUse_) make();
}

// The menus' and the tool bar's texts and buttons, as the concerns ask for them.
QString TfrmLumivista::MenuCaption(const char* item) const { return Action(QString::fromLatin1(item))->text(); }

QString TfrmLumivista::ToolButtonHint(const char* button) const {
    return ToolBar->Button(QString::fromLatin1(button))->toolTip();
}

QToolButton* TfrmLumivista::ToolButton(const QString& name) const { return ToolBar->Button(name); }

// What a second viewer's hand-over finds in this one.
bool TfrmLumivista::RefusesHandOver() const {
    return Capture_.Running() || FullScreenWindow()->isVisible() || frmApplicationMessage.IsVisible() ||
           ScreenSaverLink_.ImportWindowVisible();
}

std::vector<std::pair<QWidget*, bool>> TfrmLumivista::SecondaryWindows() {
    // The overview is modal unless the picture may be dragged while it shows.
    const bool completeImageModal = !Settings_.ImageDraggingWhileCompleteImageVisible;
    return {{Preparation_.WaitingWindowIfMade(), true},
            {frmAbout.IfMade(), true},
            {PictureInformation_.ImageInfoWindow(), true},
            {PictureInformation_.MapWindow(), true},
            {Overview_.WindowIfMade(), completeImageModal},
            {SlideShow_.SlideShowWindow(), true},
            {Options_.TitleOptionsWindow().IfMade(), true},
            {frmVirtualScreen, true},
            {Dimensions(), true},
            {Options_.AutoReverseOptionsWindow().IfMade(), true},
            {Help_.HelpDisplayOptionsIfMade(), true},
            {frmHistory.IfMade(), true},
            {Options_.ExifParametersWindow().IfMade(), true},
            {Options_.GlobalMapParametersWindow().IfMade(), true},
            {Help_.HelpExportIfMade(), true},
            {DisplayModes_.FrequencyWindow(), true},
            {DisplayModes_.TestWindow(), true},
            {Capture_.MovieWindow(), true},
            {Options_.IncrementWindow().IfMade(), true},
            {Options_.TimerWindow().IfMade(), true},
            {Options_.LogoRatioOptionsWindow().IfMade(), true},
            {Options_.GlobalTimerOptionsWindow().IfMade(), true},
            {Options_.GlobalIncrementOptionsWindow().IfMade(), true},
            {Options_.StillImageDisplayOptionsWindow().IfMade(), true},
            {Options_.DisableScreenSaverDebugOptionsWindow().IfMade(), true},
            {Options_.DefaultValuesWindow().IfMade(), true},
            {FileAssociations_.DialogWindow(), true},
            {Dialogs_.MessageDialog(), true}};
}

void TfrmLumivista::InitializeAfterCreate() {
    if (Start_.ImportMode) {
        Start_.AfterCreateDone = true;
        return;
    }
    // Old help-text exports of the viewer's own folder (never the working folder).
    for (const char* name : {"History.txt", "Historique.txt"}) {
        std::error_code ignored;
        std::filesystem::remove(ExecutableFolder() / name, ignored);
    }
    // The fit-to-desktop button shows the stored auto sizes.
    Placement_.ConnectFitToDesktop();
    Action("mnuImageInfo")->setVisible(true);
    Engine_.CreateThreads(*this);
    // Colours of the position bar, from the button face.
    Start_.Initialising = true;
    const QColor face = palette().color(QPalette::Button);
    Preparation_.SetPositionBarColours(ScaleColorValue(face, 0.66), ScaleColorValue(face, 0.59));
    pnlControl->pnlPosInImage->shpMiroir->SetBrushColor(ScaleColorValue(face, 0.74));
    // Reading the settings ends with the start-up sequence.
    SettingsIO_.ReadParametersFromRegistry();
    // A window shown already (no splash) is put on the screen now, running
    // nothing else meanwhile; its picture's settings are stored at once.
    PaintFirstFrame();
    // Before the loop runs: keys, clicks and a close wait until both are done.
    FileAssociations_.CheckFileAssociations();
    if (!Start_.ListShowPending) Sound_.UpdateSoundPlayer();
    // Linux timers keep their milliseconds without a raised resolution.
    Start_.Initialising = false;
    // The after-splash start runs now when the splash ended during the first preparation, else at its end or a click.
    if (Start_.SplashOver)
        StartAfterSplash();
    else if (frmAbout.IsVisible())
        Start_.StartPending = true;
    tmrStartup.start();
    AfterStart.Add([] { QApplication::setWindowIcon(SuiteIcon(TSuiteIcon::Viewer)); });
    // The first frame is the full-screen window's when the picture went straight there.
    TfrmFullScreen& fullScreen = *FullScreenWindow();
    AfterStart.StartAfterNextFrameOf(fullScreen.isVisible() ? static_cast<QWidget&>(fullScreen) : *this);
    Start_.AfterCreateDone = true;
}

void TfrmLumivista::PaintFirstFrame() {
    TfrmFullScreen& fullScreen = *FullScreenWindow();
    if (fullScreen.isVisible())
        PaintNow(fullScreen);
    else if (isVisible())
        PaintNow(*this);
    Start_.FirstFramePainted = true;
    if (!Start_.StartWriteWaitsForFrame) return;
    Start_.StartWriteWaitsForFrame = false;
    if (!Start_.ClosedBeforeRun) SettingsIO_.WriteParametersToRegistry(TSettingsWrite::FullSet);
}

// ---- the start after the settings are read: the first-run question, the splash,
// the command-line argument and the after-splash start

bool TfrmLumivista::StartedForRestart() const { return StartedForRestart_; }

void TfrmLumivista::RunStartupSequence() {
    // First-run question about new-version signalling.
    if (Settings_.InternetConnection == 1 && Settings_.SignalNewVersion == 0) VersionCheck_.AskSignalNewVersion();
    Options_.SetSignalNewVersionChecks();
    VersionCheck_.CheckNewVersionQuietly();
    // The splash, or the after-splash start at once.
    const bool restart = StartedForRestart();
    if (Settings_.SplashDisplay && !restart) {
        frmAbout->show();
        Engine_.StartSplashTimer(*this);
    } else {
        CommandEnabling_.EnableCommands(false, false);
        StartAfterSplash();
    }
    const bool splashShowing = frmAbout.IsVisible();
    // Start with no panorama: the last picture goes to the history.
    if (StartupArgument_.empty() && Settings_.StartWithNoPanorama && !Settings_.ImageFileName.empty()) {
        PictureHistory_.AddToHistory(Settings_.ImageFileName);
        Settings_.ImageFileName.clear();
    }
    OpenStartupArgument();
    // Without splash, the commands greyed above come back.
    if (!splashShowing) CommandEnabling_.EnableCommands(true, false);
    Placement_.ShowFitToDesktopPressed(Dimensions()->AutoWidth && Dimensions()->AutoHeight);
    Start_.SettingsLoading = false;
    if (Settings_.ImageFileName.empty()) Settings_.SoundFilename.clear();
    CommandEnabling_.EnableCommands(true, true);
    Preparation_.SetRebuildAllowed(true);
    // Hand-overs that came during the start run now (or after the first picture's preparation).
    FileOpening_.ScheduleQueuedHandOver();
}

// Shown under the full-screen window, it would take the keyboard from it.
void TfrmLumivista::ShowOnceStarted() {
    if (!Start_.ListShowPending && !FullScreenWindow()->isVisible()) show();
}

void TfrmLumivista::ShowMainWindowUnlessSplash() {
    if (!frmAbout.IsVisible()) show();
}

void TfrmLumivista::StartAfterSplash() {
    Start_.StartPending = false;
    Start_.StartedAfterSplash = true;
    if (TfrmAbout* about = frmAbout.IfMade()) about->hide();
    // A list given on the command line: the show runs and the viewer closes.
    if (Start_.ListShowPending) {
        if (ScreenSaverLink_.ImageListHasImages()) ScreenSaverLink_.StartScreenSaver(true, true);
        close();
        return;
    }
    if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
    if (TfrmAbout* about = frmAbout.IfMade()) about->BecomeAboutDialog();
    VersionCheck_.TellVersionMismatchOnce(ScreenSaverLink_.VersionMismatch(), true);
    VersionCheck_.OfferNewVersion();
}

void TfrmLumivista::SplashTimer() {
    Start_.SplashOver = true;
    if (Start_.StartPending) StartAfterSplash();
}

void TfrmLumivista::ImageAfficheeClick() {
    if (Settings_.FullScreen && FullScreenWindow()->PanelHidden) {
        FullScreenMode_.LeaveFullScreen();
    } else if (Start_.StartPending) {
        StartAfterSplash();
    }
}

void TfrmLumivista::tmrStartupTimer() {
    tmrStartup.stop();
    if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
    if (FullScreenWindow()->isVisible() && !FullScreenWindow()->hasFocus()) FullScreenWindow()->setFocus();
}

void TfrmLumivista::OpenStartupArgument() {
    // The argument as the window's creation found it; a missing picture is told now.
    FileOpening_.ReportMissingPicture(StartupFile_, 1);
    const std::string& path = StartupFile_.path;
    const TFileKind kind = StartupFile_.kind;
    if (kind == TFileKind::List || kind == TFileKind::SimplifiedList) {
        // A list: the show runs (after the splash when it shows); the main window is never shown.
        Settings_.CurrentImageListFilename = path;
        SettingsIO_.WriteParametersToRegistry(TSettingsWrite::ShowSubset);
        Start_.ListShowPending = true;
        if (!frmAbout.IsVisible()) {
            if (ScreenSaverLink_.ImageListHasImages()) ScreenSaverLink_.StartScreenSaver(true, true);
            close();
        }
        return;
    }
    if (kind == TFileKind::Sound && Sound_.OpenSoundFile(path)) {
        // A sound becomes the current sound; the stored picture opens as usual.
        ShowMainWindowUnlessSplash();
        ShowStoredPictureAtStart();
        return;
    }
    if (kind == TFileKind::Picture) {
        // A picture, or the picture of a parameter file.
        ShowMainWindowUnlessSplash();
        FileOpening_.OpenPicture(path, true);
        return;
    }
    // No argument, or a refused one: the stored picture.
    ShowMainWindowUnlessSplash();
    ShowStoredPictureAtStart();
}

void TfrmLumivista::ShowStoredPictureAtStart() {
    if (Settings_.FullScreen || Settings_.FullScreenLoading)
        FullScreenMode_.mnuFullScreenClick();
    else
        Preparation_.LoadAndDisplayImage(TPictureRequest::CurrentPicture(Settings_, Settings_.PositionInImage, Preparation_.EffectiveStretchFilter(), true));
}


// The desktop changed under the viewer (another resolution, a monitor
// less): the window comes back on the work area, full screen lays itself out
// for the new size, and the complete image takes its place on the new desktop.
void TfrmLumivista::DesktopChanged() {
    if (!Start_.AfterCreateDone) return;
    if (Preparation_.Busy() || BorderDrag_.BorderDragRunning()) {
        QTimer::singleShot(100, this, [this] { DesktopChanged(); });
        return;
    }
    if (FullScreenWindow() && FullScreenWindow()->isVisible()) {
        FullScreenMode_.DesktopChanged();
    } else if (isVisible()) {
        Layout_.FitWindowToDimensions();
        Layout_.KeepWindowOnWorkArea();
        if (!Settings_.ImageFileName.empty()) Preparation_.RebuildCurrentPicture(Settings_.PositionInImage);
    }
    if (Overview_.Visible()) {
        TfrmCompleteImage& overview = Overview_.Window();
        overview.SetDisplayLocation(overview.DisplayLocation);
    }
}

void TfrmLumivista::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        Start_.ClosedBeforeRun = true;
        event->accept();
        // The toolkit ends its loop when the last visible window closes; a
        // window that never showed (a list show) ends it itself. Outside any
        // loop there is nothing to end: the toolkit's quit flag would stay
        // set, and every later loop, a modal window's too, would end at once.
        if (!isVisible() && QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
    } else {
        event->ignore();
    }
}

bool TfrmLumivista::FormCloseQuery() {
    if (Start_.ImportMode) return true;
    // A preparation closes the window itself when it ends.
    if (Preparation_.Busy()) {
        Preparation_.SetCloseRequested(true);
        return false;
    }
    DisplayModes_.SwitchFullScreenDisplayMode(false);
    Scrolling_.CancelReverseDelay();
    Engine_.FreeThreads();
    // A list show writes nothing at its end: it only ran the show.
    if (ResetOnExit_)
        SettingsIO_.ClearParametersFromRegistry();
    else if (!Start_.ListShowPending)
        SettingsIO_.WriteParametersToRegistry(TSettingsWrite::FullSet, true);
    return true;
}


void TfrmLumivista::WriteApplicationTitle(const QString& title) {
    Registry().WriteString(ProductKey(ProgramName_), "ApplicationTitle", title.toStdString());
}

bool TfrmLumivista::event(QEvent* event) {
    switch (int(event->type()) - int(QEvent::User)) {
        case kMsgScrollTick: Engine_.WMScrollTick(); return true;
        case kMsgSampleBackgroundTick: Engine_.WMSampleBackgroundTick(*Options_.TitleOptionsWindow()->imgSampleBackground); return true;
        case kMsgSecondTick: Engine_.WMSecondTick(); return true;
        case kMsgSplashEnd: Engine_.WMSplashEnd(); return true;
        case kMsgRepeatKey: Engine_.WMRepeatKey(); return true;
        case kMsgHideIncrementDisplay: Engine_.WMHideIncrementDisplay(); return true;
        case kMsgMaximizeToFullScreen: BorderDrag_.WMMaximizeToFullScreen(); return true;
        default: return QMainWindow::event(event);
    }
}

void TfrmLumivista::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    BorderDrag_.WindowResized(event->oldSize(), event->size());
}

void TfrmLumivista::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        BorderDrag_.WindowStateChanged();
        Engine_.HoldThreadsWhileIconified();
    }
}

void TfrmLumivista::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmLumivista::dropEvent(QDropEvent* event) {
    // Only the first dropped file counts.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    const std::string name = urls.first().toLocalFile().toStdString();
    if (Overview_.Visible()) Overview_.Window().close();
    FileOpening_.OpenFile(name);
}

bool TfrmLumivista::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClientArea && event->type() == QEvent::Resize) Layout_.LayoutClientArea();
    if (watched == ClientArea && event->type() == QEvent::Paint && Settings_.DirectDisplay)
        Engine_.PaintDirectDisplay(ClientArea, QPoint(ImageAffichee->x(), Settings_.HideToolbar ? 0 : Layout_.ToolBarHeight()),
                           static_cast<QPaintEvent*>(event)->region());
    if (watched == FullScreenWindow() && event->type() == QEvent::Paint && Settings_.DirectDisplay)
        Engine_.PaintDirectDisplay(FullScreenWindow(), QPoint(DisplayGeometry().SlideOffsetX, DisplayGeometry().SlideOffsetY),
                           static_cast<QPaintEvent*>(event)->region());
    // A click is the left button's, as on the full-screen window; the right one toggles panels.
    if (watched == FullScreenWindow() && (event->type() == QEvent::WindowStateChange ||
                                          event->type() == QEvent::Show || event->type() == QEvent::Hide))
        Engine_.HoldThreadsWhileIconified();
    if (watched == ImageAffichee && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ImageAfficheeClick();
    // The client area sends its resizes before the panel is built.
    if (pnlControl && watched == pnlControl->imgWarning && event->type() == QEvent::MouseButtonRelease)
        Web_.mnuNetworkSettingsClick();
    return RouteMouseEvent(watched, event) || QMainWindow::eventFilter(watched, event);
}

// ---- the mouse on the picture and on the position bar: dragging the picture or
// the position marker, and the right-button commands

bool TfrmLumivista::IsMarker(QWidget* widget) const {
    return pnlControl &&
           (widget == pnlControl->pnlPosInImage->shpScope1 || widget == pnlControl->pnlPosInImage->shpScope2);
}

// The picture, its surround, the no-picture label and the two markers send
// their mouse events to the main window's handlers; the full-screen window
// only its left-button releases.
bool TfrmLumivista::RouteMouseEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* sender = static_cast<QWidget*>(watched);
    if (watched == ToolBar) {
        if (type == QEvent::MouseButtonRelease) ToolBarMouseUp(mouse);
        return false;
    }
    if (!pnlControl) return false;
    if (watched == pnlControl->lblImagesPerSecond || watched == pnlControl->prbAccuracy) {
        if (type == QEvent::MouseButtonPress) Options_.AskForReset();
        return type == QEvent::MouseButtonPress;
    }
    if (watched == pnlControl->lblScrollIncrement || watched == pnlControl->lblScrollTimer) {
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            watched == pnlControl->lblScrollIncrement ? Options_.lblScrollIncrementClick()
                                                      : Options_.lblScrollTimerClick();
        return false;
    }
    // The full-screen window's own click (leaving full screen) follows.
    if (watched == FullScreenWindow()) {
        if (type == QEvent::MouseButtonPress)
            FormMouseDown(sender, mouse);
        else if (type == QEvent::MouseMove)
            FormMouseMove(sender, mouse);
        else if (mouse->button() == Qt::LeftButton)
            FormMouseUp(sender, mouse);
        return false;
    }
    // The client area takes what falls on itself (the picture in direct
    // display), not what its panels and labels pass up.
    if (watched == ClientArea) {
        const bool ownDrag = Scrolling_.IsDragSurface(ClientArea) && mouse->button() != Qt::RightButton;
        if (!ownDrag && (type == QEvent::MouseMove || ClientArea->childAt(mouse->position().toPoint()))) return false;
    }
    if (watched != ImageAffichee && watched != ClientArea && watched != lblNoPicture && !IsMarker(sender))
        return false;
    if (type == QEvent::MouseButtonPress)
        FormMouseDown(sender, mouse);
    else if (type == QEvent::MouseMove)
        FormMouseMove(sender, mouse);
    else
        FormMouseUp(sender, mouse);
    return true;
}

void TfrmLumivista::FormMouseDown(QWidget* sender, QMouseEvent* event) {
    if (event->button() == Qt::RightButton && FullScreenWindow()->isVisible()) {
        FullScreenWindow()->ToggleFullScreenPanel();
        if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
        return;
    }
    if (event->button() != Qt::LeftButton || !FullScreenMode_.IsCursorVisible() || Help_.ContextHelpActive()) return;
    if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
    using Hold = TScrolling::TDragHold;
    const Hold hold = sender == pnlControl->pnlPosInImage->shpScope1   ? Hold::FirstMarker
                      : sender == pnlControl->pnlPosInImage->shpScope2 ? Hold::SecondMarker
                                                                       : Hold::Picture;
    Scrolling_.BeginDrag(*sender, hold, event->position().toPoint());
}

void TfrmLumivista::FormMouseMove(QWidget* /*sender*/, QMouseEvent* event) {
    FullScreenMode_.FullScreenCursorMove();
    Scrolling_.DragTo(event->position().toPoint());
}

void TfrmLumivista::FormMouseUp(QWidget* /*sender*/, QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (!FullScreenWindow()->isVisible() && !Settings_.ImageFileName.empty()) Layout_.ToggleControlPanelAndToolbar();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    if (Scrolling_.EndDrag()) {
        FullScreenMode_.PictureDragEnded();
        Engine_.ResetFrameRate();
    }
    CheckContextHelp("lblHelp210");
}

// ---- the keys of the main window, and the key table's commands it runs for
// itself and for the full-screen and complete-image windows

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
        case TKeyCommand::PictureMap: PictureInformation_.ShowImageMap(); break;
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

// Which handler each menu item and tool button runs: the concern that handles it, or the window.
void TfrmLumivista::BindMenuHandlers() {
    Menus_.Bind({
        {"MnuLoadimage", [this] { FileOpening_.MnuLoadimageClick(); }},
        {"MnuDiscardimage", [this] { FileOpening_.MnuDiscardimageClick(); }},
        {"mnuRefreshimage", [this] { FileOpening_.mnuRefreshimageClick(); }},
        {"mnuApplydefaultparameters", [this] { FileOpening_.mnuApplydefaultparametersClick(); }},
        {"mnuRestoreImageParameters", [this] { FileOpening_.mnuRestoreImageParametersClick(); }},
        {"mnuUnloadimageforscreensaverpreview", [this] { FileOpening_.mnuUnloadimageforscreensaverpreviewClick(); }},
        {"mnu360Coefficientdisplay", [this] { FileOpening_.mnu360CoefficientdisplayClick(); }},
        {"mnuSaveparameters", [this] { SettingsIO_.mnuSaveparametersClick(); }},
        {"mnuUpdateLmvInfo", [this] { Help_.mnuUpdateLmvInfoClick(); }},
        {"MnuExit", [this] { MnuExitClick(); }},
        {"mnuEnglish", [this] { Languages_.mnuEnglishClick(); }},
        {"mnuFrancais", [this] { Languages_.mnuFrancaisClick(); }},
        {"mnuImagepreviewwhenloading", [this] { Options_.mnuImagepreviewwhenloadingClick(); }},
        {"mnuSplashDisplay", [this] { Options_.mnuSplashDisplayClick(); }},
        {"mnuStartWithNoPanorama", [this] { Options_.mnuStartWithNoPanoramaClick(); }},
        {"mnuShowWaitMessage", [this] { Options_.mnuShowWaitMessageClick(); }},
        {"MnuExitAndResetParameters", [this] { Options_.mnuRegistryClick(); }},
        {"mnuViewerDebugEnabled", [this] { Debug_.mnuViewerDebugEnabledClick(); }},
        {"mnuScreenSaverDebugEnabled", [this] { Debug_.mnuScreenSaverDebugEnabledClick(); }},
        {"mnuLmvInfoDebugEnabled", [this] { Debug_.mnuLmvInfoDebugEnabledClick(); }},
        {"mnuDisplaySpeedBuffer", [this] { Debug_.mnuDisplaySpeedBufferClick(); }},
        {"mnuCancelDebug", [this] { Debug_.mnuCancelDebugClick(); }},
        {"mnuWebmasterMode", [this] { Debug_.mnuWebmasterModeClick(); }},
        {"mnuUseScreensaverInViewerFolder", [this] { Debug_.mnuUseScreensaverInViewerFolderClick(); }},
        {"mnuGlobalTimer", [this] { Options_.mnuGlobalTimerClick(); }},
        {"mnuGlobalIncrement", [this] { Options_.mnuGlobalIncrementClick(); }},
        {"mnuStillimagedisplayduration", [this] { Options_.mnuStillimagedisplaydurationClick(); }},
        {"mnuDebugScreenSaverDisableInterval", [this] { Options_.mnuDebugScreenSaverDisableIntervalClick(); }},
        {"mnuExifCoordinates", [this] { Options_.mnuExifCoordinatesClick(); }},
        {"mnuTitle", [this] { Options_.mnuTitleClick(); }},
        {"mnuDefaultValues", [this] { Options_.mnuDefaultValuesClick(); }},
        {"mnuLogo", [this] { Options_.mnuLogoClick(); }},
        {"mnuGlobalMapParameters", [this] { Options_.mnuGlobalMapParametersClick(); }},
        {"MnuClearHistory", [this] { PictureHistory_.MnuClearHistoryClick(); }},
        {"mnuOrientationAuto", [this] { Options_.mnuOrientationAutoClick(); }},
        {"mnuOrientationHorizontal", [this] { Options_.mnuOrientationHorizontalClick(); }},
        {"mnuOrientationVertical", [this] { Options_.mnuOrientationVerticalClick(); }},
        {"mnuAddmirrorimage", [this] { Options_.mnuAddmirrorimageClick(); }},
        {"mnuRemoveMirrorImage", [this] { Options_.mnuRemoveMirrorImageClick(); }},
        {"mnuStretchFilterNearest", [this] { Options_.mnuStretchFilterNearestClick(); }},
        {"mnuStretchFilterDraft", [this] { Options_.mnuStretchFilterDraftClick(); }},
        {"mnuStretchFilterLinear", [this] { Options_.mnuStretchFilterLinearClick(); }},
        {"mnuStretchFilterCosine", [this] { Options_.mnuStretchFilterCosineClick(); }},
        {"mnuStretchFilterSpline", [this] { Options_.mnuStretchFilterSplineClick(); }},
        {"mnuStretchFilterLanczos", [this] { Options_.mnuStretchFilterLanczosClick(); }},
        {"mnuStretchFilterMitchell", [this] { Options_.mnuStretchFilterMitchellClick(); }},
        {"mnuStretchFilterGlobal", [this] { Options_.mnuStretchFilterGlobalClick(); }},
        {"mnuAutoReverseAuto", [this] { Scrolling_.mnuAutoReverseAutoClick(); }},
        {"mnuAutoReverseOff", [this] { Scrolling_.mnuAutoReverseOffClick(); }},
        {"mnuAutoReverseOn", [this] { Scrolling_.mnuAutoReverseOnClick(); }},
        {"mnuDirectDisplayAuto", [this] { Options_.mnuDirectDisplayAutoClick(); }},
        {"mnuDirectdisplayOff", [this] { Options_.mnuDirectDisplayOffClick(); }},
        {"mnuDirectDisplayOn", [this] { Options_.MnuDirectDisplayOnClick(); }},
        {"mnuFullScreen", [this] { FullScreenMode_.mnuFullScreenClick(); }},
        {"mnuFullScreenLoading", [this] { FullScreenMode_.mnuFullScreenLoadingClick(); }},
        {"mnuGlobal", [this] { DisplayModes_.mnuGlobalClick(); }},
        {"mnuDisplayFrequencySettings", [this] { DisplayModes_.mnuDisplayFrequencySettingsClick(); }},
        {"mnuCompleteImage", [this] { Overview_.mnuCompleteImageClick(); }},
        {"mnuShowPositionNo", [this] { Overview_.mnuShowPositionNoClick(); }},
        {"mnuShowPositionYes", [this] { Overview_.mnuShowPositionYesClick(); }},
        {"mnuShowPositionDoubleBuffer", [this] { Overview_.mnuShowPositionDoubleBufferClick(); }},
        {"mnuSlideShow", [this] { SlideShow_.mnuSlideShowClick(); }},
        {"mnuIncrementfromImageWidth", [this] { SlideShow_.mnuIncrementfromImageWidthClick(); }},
        {"mnuAutoScrollOff", [this] { SlideShow_.mnuAutoScrollOffClick(); }},
        {"mnuInvertscrolldirectionkeys", [this] { Options_.mnuInvertscrolldirectionkeysClick(); }},
        {"mnuDisplayPositionInImageNone", [this] { Options_.mnuDisplayPositionInImageNoneClick(); }},
        {"mnuDisplayPositionInImagePixels", [this] { Options_.mnuDisplayPositionInImagePixelsClick(); }},
        {"mnuDisplayPositionInImageFrame", [this] { Options_.mnuDisplayPositionInImageFrameClick(); }},
        {"mnuSynchronizeOnFrame", [this] { Options_.mnuSynchronizeOnFrameClick(); }},
        {"mnuAdaptWindowsTimer", [this] { Options_.mnuAdaptWindowsTimerClick(); }},
        {"mnuAllowimagedragginginfullscreen", [this] { Options_.mnuAllowimagedragginginfullscreenClick(); }},
        {"mnuNoBorders", [this] { Layout_.mnuNoBordersClick(); }},
        {"mnuAllowDragToResize", [this] { Layout_.mnuAllowDragToResizeClick(); }},
        {"mnuAllowDraggingWhileCompleteImageVisible", [this] { Options_.mnuAllowDraggingWhileCompleteImageVisibleClick(); }},
        {"mnuLinkMirrorToAutoReverse", [this] { Options_.mnuLinkMirrorToAutoReverseClick(); }},
        {"mnuReverseDelay", [this] { Options_.mnuReverseDelayClick(); }},
        {"mnuBackgroundcolor", [this] { Options_.mnuBackgroundcolorClick(); }},
        {"mnuCaptureMultipleImages", [this] { Capture_.mnuCaptureMultipleImagesClick(); }},
        {"mnuMakeAviFile", [this] { Capture_.mnuMakeAviFileClick(); }},
        {"MnuAbout", [this] { Options_.MnuAboutClick(); }},
        {"mnuVersionHistory", [this] { Options_.mnuVersionHistoryClick(); }},
        {"mnuHlpHelp", [this] { Help_.mnuHlpHelpClick(); }},
        {"mnuFaq", [this] { Help_.mnuFaqClick(); }},
        {"mnuKeyboardControls", [this] { Help_.mnuKeyboardControlsClick(); }},
        {"mnuCommandLine", [this] { Help_.mnuCommandLineClick(); }},
        {"mnuHelpDisplayWidth", [this] { Help_.mnuHelpDisplayWidthClick(); }},
        {"mnuHlpExportHelp", [this] { Help_.mnuHlpExportHelpClick(); }},
        {"mnuContextHelpEnabled", [this] { Help_.mnuContextHelpEnabledClick(); }},
        {"mnuFileAssociations", [this] { FileAssociations_.mnuFileAssociationsClick(); }},
        {"mnuVirtualScreen", [this] { Placement_.mnuVirtualScreenClick(); }},
        {"mnuHideControlPanel", [this] { Layout_.mnuHideControlPanelClick(); }},
        {"mnuShowControlPanel", [this] { Layout_.mnuShowControlPanelClick(); }},
        {"mnuHideToolbar", [this] { Layout_.mnuHideToolbarClick(); }},
        {"mnuShowToolbar", [this] { Layout_.mnuShowToolbarClick(); }},
        {"mnuDesktopCenter", [this] { Placement_.mnuDesktopCenterClick(); }},
        {"mnuTopLeft", [this] { Placement_.mnuTopLeftClick(); }},
        {"mnuTopRight", [this] { Placement_.mnuTopRightClick(); }},
        {"mnuBottomLeft", [this] { Placement_.mnuBottomLeftClick(); }},
        {"mnuBottomRight", [this] { Placement_.mnuBottomRightClick(); }},
        {"mnuFitToScreen", [this] { Placement_.mnuFitToScreenClick(); }},
        {"mnuSetimagedimensions", [this] { Layout_.mnuSetImageDimensionsClick(); }},
        {"mnuGlobalsound", [this] { Sound_.mnuGlobalsoundClick(); }},
        {"mnuSoundFilename", [this] { Sound_.mnuSoundFilenameClick(); }},
        {"mnuRemovesoundfilename", [this] { Sound_.mnuRemovesoundfilenameClick(); }},
        {"mnuSoundEnabled", [this] { Sound_.mnuSoundEnabledClick(); }},
        {"mnuSoundCardAutoDetect", [this] { Sound_.mnuSoundCardAutoDetectClick(); }},
        {"mnuSoundCardOff", [this] { Sound_.mnuSoundCardOffClick(); }},
        {"mnuSoundCardOn", [this] { Sound_.mnuSoundCardOnClick(); }},
        {"mnuPSGlobalSoundEnabled", [this] { Sound_.mnuPSGlobalSoundEnabledClick(); }},
        {"mnuPSSoundFilename", [this] { Sound_.mnuPSSoundFilenameClick(); }},
        {"mnuPSRemoveSoundFilename", [this] { Sound_.mnuPSRemoveSoundFilenameClick(); }},
        {"mnuImageInfo", [this] { PictureInformation_.mnuImageInfoClick(); }},
        {"mnuSearchforimage", [this] { Web_.mnuSearchforimageClick(); }},
        {"mnuNetworkSettings", [this] { Web_.mnuNetworkSettingsClick(); }},
        {"mnuCheckNewVersion", [this] { VersionCheck_.mnuCheckNewVersionClick(); }},
        {"mnuHomepage", [this] { Web_.mnuHomepageClick(); }},
        {"mnuCheckWebForUpdate", [this] { Web_.mnuCheckWebForUpdateClick(); }},
        {"mnuExportToScreenSaver", [this] { ScreenSaverLink_.mnuExportToScreenSaverClick(); }},
        {"mnuConfigureScreenSaver", [this] { ScreenSaverLink_.mnuConfigureScreenSaverClick(); }},
        {"mnuPreviewScreenSaver", [this] { ScreenSaverLink_.mnuPreviewScreenSaverClick(); }},
        {"mnuAutoselectScreenSaver", [this] { ScreenSaverLink_.mnuAutoselectScreenSaverClick(); }},
        {"mnuPanoramaShow", [this] { ScreenSaverLink_.mnuPanoramaShowClick(); }},
        {"mnuSelectImageList", [this] { ScreenSaverLink_.mnuSelectImageListClick(); }},
        {"mnuShow360", [this] { ScreenSaverLink_.mnuShow360Click(); }},
        {"mnuBackAndForthForNon360", [this] { ScreenSaverLink_.mnuBackAndForthForNon360Click(); }},
        {"mnuRunInALoop", [this] { ScreenSaverLink_.mnuRunInALoopClick(); }},
        {"mnuAskForListName", [this] { ScreenSaverLink_.mnuAskForListNameClick(); }},
    });
    for (const char* item : {"mnuMapEnabled", "mnuMapEnabledOff", "mnuMapEnabledLumivistaWindow",
                             "mnuMapEnabledUseWebBrowser", "mnuMapEnabledForceLumivistaWindow",
                             "mnuMapEnabledForceUseWebBrowser"})
        Menus_.Bind(QString::fromLatin1(item), [this] { PictureInformation_.mnuMapEnabledClick(); });
    for (int n = 1; n <= 10; ++n)
        Menus_.Bind(QStringLiteral("mnuFile%1").arg(n), [this, n] { PictureHistory_.mnuFileClick(n); });
    // The four items of each slide option carry their value.
    const char* const exactItems[] = {"mnuExactAspectRatioOff", "mnuExactAspectRatioWindow",
                                      "mnuExactAspectRatioFullScreen", "mnuExactAspectRatioAlways"};
    const char* const edgeItems[] = {"mnuHideSlidesEdgesOff", "mnuHideSlidesEdgesWindow",
                                     "mnuHideSlidesEdgesFullScreen", "mnuHideSlidesEdgesAlways"};
    const char* const disableItems[] = {"mnuDisableScreenSaverPanoramaShow",
                                        "mnuDisableScreenSaverPanoramaShowFullScreen", "mnuDisableScreenSaverAlways"};
    const char* const titleItems[] = {"mnuTitleDisplayNone",        "mnuTitleDisplayTopLeft",
                                      "mnuTitleDisplayTopCenter",   "mnuTitleDisplayTopRight",
                                      "mnuTitleDisplayBottomLeft",  "mnuTitleDisplayBottomCenter",
                                      "mnuTitleDisplayBottomRight", "mnuTitleDisplay4Corners"};
    for (int position = 0; position < 8; ++position)
        Menus_.Bind(titleItems[position], [this, position] { ScreenSaverLink_.mnuTitleDisplayClick(position); });
    const char* const randomItems[] = {"mnuRandomNo", "mnuRandomYes", "mnuRandomSequential"};
    for (int value = 0; value < 3; ++value)
        Menus_.Bind(randomItems[value], [this, value] { ScreenSaverLink_.mnuRandomClick(value); });
    for (int mode = 1; mode <= 3; ++mode)
        Menus_.Bind(disableItems[mode - 1], [this, mode] { ScreenSaverLink_.mnuDisableScreenSaverClick(mode); });
    // The items of the mode menus carry their mode.
    const std::pair<const char*, int> internetItems[] = {
        {"mnuInternetConnectionNone", 0}, {"mnuInternetConnectionNoLumivistaWebsite", 2}, {"mnuInternetConnectionAll", 1}};
    for (const auto& [name, mode] : internetItems)
        Menus_.Bind(name, [this, mode] { Options_.ChooseInternetConnectionMode(mode); });
    const char* const signalItems[] = {"mnuSignalNewVersionUndefined", "mnuSignalNewVersionOff",
                                       "mnuSignalNewVersionFinal", "mnuSignalNewVersionBeta"};
    for (int mode = 0; mode < 4; ++mode)
        Menus_.Bind(signalItems[mode], [this, mode] { Options_.mnuSignalNewVersionClick(mode); });
    for (int location = 0; location < 3; ++location)
        Menus_.Bind(kControlPanelLocationItems[location], [this, location] { Layout_.SetControlPanelLocation(location); });
    for (int value = 0; value < 4; ++value) {
        Menus_.Bind(exactItems[value], [this, value] { SlideShow_.mnuExactAspectRatioClick(value); });
        Menus_.Bind(edgeItems[value], [this, value] { SlideShow_.mnuHideSlidesEdgesClick(value); });
    }
}

void TfrmLumivista::BuildToolBar() {
    ToolBar = new TToolBarPanel(ClientArea);
    // A button runs what its menu item runs; the mirror button has a handler of its own.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"tlbOpen", Menus_.Handler("MnuLoadimage")},
        {"tlbCompleteImage", Menus_.Handler("mnuCompleteImage")},
        {"tlbMirror", [this] { Options_.tlbMirrorClick(); }},
        {"tlbFullScreen", Menus_.Handler("mnuFullScreen")},
        {"tlbSoundEnabled", Menus_.Handler("mnuSoundEnabled")},
        {"tlbImageInfo", Menus_.Handler("mnuImageInfo")},
        {"tlbShow", Menus_.Handler("mnuPanoramaShow")},
        {"tlbCenter", Menus_.Handler("mnuDesktopCenter")},
        {"tlbTopLeft", Menus_.Handler("mnuTopLeft")},
        {"tlbTopRight", Menus_.Handler("mnuTopRight")},
        {"tlbBottomLeft", Menus_.Handler("mnuBottomLeft")},
        {"tlbBottomRight", Menus_.Handler("mnuBottomRight")},
        {"tlbFitToScreen", Menus_.Handler("mnuFitToScreen")},
        {"tlbDimIm", Menus_.Handler("mnuSetimagedimensions")},
    };
    for (const auto& [name, handler] : buttons) {
        QToolButton* button = ToolBar->Button(QString::fromLatin1(name));
        connect(button, &QToolButton::clicked, this, [this, button, handler] {
            // A checkable button shows what the handler decides, not the click.
            if (button->isCheckable()) button->setChecked(!button->isChecked());
            handler();
        });
    }
}

// The control panel below the picture: scroll switch, direction, increment
// and timer buttons, the position read-outs and the frame-rate meter.
void TfrmLumivista::BuildControlPanel() {
    pnlControl = new TControlPanel(ClientArea);
    // A click on the sign opens the network settings.
    pnlControl->imgWarning->installEventFilter(this);

    pnlOnScreenIncrementDisplay = new QWidget(ClientArea);
    pnlOnScreenIncrementDisplay->setObjectName("pnlOnScreenIncrementDisplay");
    pnlOnScreenIncrementDisplay->setGeometry(0, 0, 160, 30);
    pnlOnScreenIncrementDisplay->setStyleSheet(QStringLiteral("background: black; color: white;"));
    lblOnScreenIncrementDisplay = MakeLabel(pnlOnScreenIncrementDisplay, "lblOnScreenIncrementDisplay", QString(),
                                            QRect(0, 0, 160, 30), Qt::AlignCenter);
    pnlOnScreenIncrementDisplay->hide();
    BindScrollControls();
}

void TfrmLumivista::BindScrollControls() {
    TOptionWindow window;
    window.exitAndReset = [this] {
        ResetOnExit_ = true;
        close();
    };
    window.writeSettingsForRestart = [this] { SettingsIO_.WriteSettingsForRestart(); };
    window.cursorRests = [this](QPoint point) { FullScreenMode_.CursorRestsAt(point); };
    window.startedAfterSplash = [this] { return Start_.StartedAfterSplash; };
    Options_.Connect({ImageAffichee, pnlControl, ToolBar}, std::move(window));
    for (QWidget* readOut :
         {static_cast<QWidget*>(pnlControl->lblScrollIncrement), static_cast<QWidget*>(pnlControl->lblScrollTimer),
          static_cast<QWidget*>(pnlControl->lblImagesPerSecond), static_cast<QWidget*>(pnlControl->prbAccuracy)})
        readOut->installEventFilter(this);
    // The markers take the mouse, the rest of the position bar lets it through.
    for (QWidget* marker : {pnlControl->pnlPosInImage->shpScope1, pnlControl->pnlPosInImage->shpScope2})
        marker->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    for (QWidget* surface :
         {static_cast<QWidget*>(lblNoPicture), static_cast<QWidget*>(pnlControl->pnlPosInImage->shpScope1),
          static_cast<QWidget*>(pnlControl->pnlPosInImage->shpScope2), static_cast<QWidget*>(ToolBar)})
        surface->installEventFilter(this);
    // Moves without a button serve the hidden cursor of the full-screen window.
    ImageAffichee->setMouseTracking(true);
    ClientArea->setMouseTracking(true);
}

void TfrmLumivista::MnuExitClick() {
    if (!CheckContextHelp("lblHelp440")) close();
}

}  // namespace lmv
