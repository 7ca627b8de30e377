/*
 * Drives the window's life from creation through painting and input to its end. The constructor
 * builds what the modes share, then what the chosen mode needs; ShowForMode later puts the window
 * on the screen. One timer, tmrAnimation, moves the preview, the scrolling picture or the
 * no-picture display, and paintEvent draws the preview or the run's frame from the state it finds.
 * A close goes through closeEvent, which asks FormCloseQuery, lets FormHide stop the timers and
 * save, and then queues the program's quit. The destructor gives back the display mode and the
 * system's screen saver if they are still held.
 */
#include "screensaver/Panorama_fm.h"

#include <cstdlib>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "platform/DisplayModes.h"
#include "platform/Registry.h"
#include "platform/ScreenSaverControl.h"
#include "screensaver/BubblesGroup.h"
#include "screensaver/HostWindowArgument.h"
#include "screensaver/LoadingList_fm.h"
#include "screensaver/MessageDialogScr_fm.h"
#include "screensaver/PlainMessage.h"
#include "screensaver/ScreenSaverTexts.h"
#include "screensaver/help/ScreenSaverHelp.h"
#include "screensaver/PreviewStrip.h"
#include "screensaver/TitleLayout.h"
#include "screensaver/TitleLogoGroup.h"
#include "platform/Sound.h"
#include "shared/Gradient.h"
#include "shared/VersionSubKey.h"

namespace lmv {
namespace {

constexpr int kDisableScreenSaverInterval = 30000;
constexpr std::int32_t kNtMaxBufferLength = 200000;
constexpr const char* kPreviewPositionValue = "PositionInImageForPreview";
constexpr int kMissingImagesTimeOut = 10000;

QTimer* MakeTimer(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

}  // namespace

// FormCreateCommon has to come first: the mode's own routine uses the timers it makes and replaces
// the smNone it sets. A missing host window in CreateExecute is not thrown; it leaves a mark that
// the caller asks for through StartFailed.
TfrmScreenSaver::TfrmScreenSaver(TScreenSaverStartup startup)
    : ProgramName(std::move(startup.programName)),
      Arguments_(std::move(startup.arguments)),
      RunningFlag_(std::move(startup.start.runningFlag)) {
    setObjectName("frmScreenSaver");
    FormCreateCommon(startup.start.flags);
    switch (startup.start.mode) {
        case smPreview: CreatePreview(); break;
        case smExecute: CreateExecute(); break;
        case smParameters: CreateParameters(); break;
        case smPassword: CreatePassword(); break;
        case smNone: break;
    }
}

TfrmScreenSaver::~TfrmScreenSaver() {
    // However the run ended, the display gets its mode back.
    if (DisplayModeSwitched) {
        std::string error;
        SystemDisplayModes().RestoreMode(error);
    }
    RestoreSystemScreenSaver();
}

void TfrmScreenSaver::FormCreateCommon(const TCommandLineFlags& flags) {
    SaverMode = smNone;
    KeepForegroundEnabled = flags.KeepForegroundEnabled;
    PanoramaShowMode = flags.PanoramaShowMode;
    ShowLoop = flags.ShowLoop;
    ShowRandom = flags.ShowRandom;
    ShowSequentialRandom = flags.ShowSequentialRandom;
    ShowSound = flags.ShowSound;
    imgPreview = new QLabel(this);
    imgPreview->setObjectName("imgPreview");
    imgPreview->hide();
    tmrAnimation = MakeTimer(this, "tmrAnimation", 40);
    connect(tmrAnimation, &QTimer::timeout, this, &TfrmScreenSaver::tmrAnimationTimer);
    tmrDisableScreenSaver = MakeTimer(this, "tmrDisableScreenSaver", kDisableScreenSaverInterval);
    connect(tmrDisableScreenSaver, &QTimer::timeout, this,
            [] { SystemScreenSaverControl().SetSystemScreenSaverActive(false); });
}

void TfrmScreenSaver::CreateExecute() {
    SaverMode = smExecute;
    const auto host = HostWindowArgument(smExecute, PanoramaShowMode, Arguments_, std::getenv("XSCREENSAVER_WINDOW"));
    // Without its host window the run cannot go on; it leaves here before the settings are read or
    // the display mode is switched.
    if (host && !AttachToHostWindow(host->id, std::nullopt)) {
        StartFailed_ = true;
        return;
    }
    // Every frame paints the whole window: no background fill before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    VirtualDisplay.SetDisplayContext(PanoramaShowMode ? TDisplayContext::PanoramaShow : TDisplayContext::ScreenSaver);
    // The system's screen saver that shows the run in its window is not held off.
    if (!host) DisableSystemScreenSaver();
    CreateMessageDialog();
    VirtualDisplay.OpenVirtualDisplaySettings(ProgramName);
    ReadScreenSaverSettings();
    if (ShowListEmpty) return;  // the reader asked to end

    StoreCurrentImageParameters(ImageFileName);
    SelectNextImage(false, false, false);
    if (!host) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setGeometry(VirtualDisplay.DisplayRect());
    }
    tmrAnimation->setInterval(ScrollTickInterval());
    tmrAnimation->setTimerType(Qt::PreciseTimer);
    MaxBufferLength = kNtMaxBufferLength;
    DisplayModeHeight = ViewerModeRecordIncomplete(*this)
                            ? 0
                            : DisplayHeightToUse(*this, PanoramaShowMode, int(WorkingList.size()));
    SwitchDisplayMode(true, false);
    TitleCorner = TitleDisplay == kFourCorners ? kTopLeft : TitleDisplay;
    // These controls must exist before LoadAndPrepareImage: with no picture to show, it turns to
    // the no-picture display, which uses grdNoPicture and lblNoPicture without testing them for
    // null.
    CreateEngineControls();
    CreateShowControls();
    LoadAndPrepareImage(true);
    frmLoadingList.reset();
    StartTime = QDateTime::currentDateTime();
}

// A white text over the black run window.
QLabel* TfrmScreenSaver::MakeRunLabel(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(24);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // Qt shows child widgets along with their parent unless they were hidden explicitly, so the
    // label would otherwise appear with the run window.
    label->hide();
    return label;
}

void TfrmScreenSaver::CreateEngineControls() {
    grdNoPicture = new TGradient(this);
    grdNoPicture->setObjectName("grdNoPicture");
    grdNoPicture->hide();
    lblLoadingImage = MakeRunLabel("lblLoadingImage");
    lblNoPicture = MakeRunLabel("lblNoPicture");
    tmrReverseDelay = MakeTimer(this, "tmrReverseDelay", 0);
    tmrReverseDelay->setSingleShot(true);
    connect(tmrReverseDelay, &QTimer::timeout, this, &TfrmScreenSaver::EndReverseDelay);
    tmrTitle = MakeTimer(this, "tmrTitle", 10000);
    connect(tmrTitle, &QTimer::timeout, this, &TfrmScreenSaver::tmrTitleTimer);
    // The 0 is a placeholder. A repeating timer of 0 ms fires on every pass of the event loop, so
    // a real interval must be set before it starts.
    tmrImageChange = MakeTimer(this, "tmrImageChange", 0);
    connect(tmrImageChange, &QTimer::timeout, this, &TfrmScreenSaver::tmrImageChangeTimer);
}

void TfrmScreenSaver::CreatePassword() {
    // Linux has no screen-saver password service: the path of systems
    // without one, which only marks the mode while it runs.
    SaverMode = smPassword;
    DisableSystemScreenSaver();
    if (RunningFlag_) RunningFlag_->Clear();
}

void TfrmScreenSaver::ShowForMode() {
    switch (SaverMode) {
        case smPreview:
            show();
            // windowHandle() is null until show() has made the native window, so the order
            // matters.
            windowHandle()->raise();
            break;
        case smExecute:
            show();
            frmLoadingList.reset();  // the show's list is read
            // Inside a host the window is only raised; just a window of its own asks for
            // activation and the keyboard focus.
            if (HostWindow_) {
                windowHandle()->raise();
            } else {
                raise();
                activateWindow();
                setFocus();
            }
            StartRunBubbles();
            break;
        case smParameters:
            show();
            pnlParameters->setFocus();
            break;
        default: break;
    }
}

// Turns the system's screen saver off at once and again every 30 seconds through
// tmrDisableScreenSaver, so the hold lasts even if something else turns it on meanwhile.
void TfrmScreenSaver::DisableSystemScreenSaver() {
    SystemScreenSaverControl().SetSystemScreenSaverActive(false);
    SystemSaverSuppressed = true;
    tmrDisableScreenSaver->start();
}

void TfrmScreenSaver::RestoreSystemScreenSaver() {
    if (!SystemSaverSuppressed) return;
    // Stopped first, so that no later tick turns the system's screen saver off again.
    tmrDisableScreenSaver->stop();
    SystemScreenSaverControl().SetSystemScreenSaverActive(true);
    SystemSaverSuppressed = false;
}

void TfrmScreenSaver::ReadPreviewPosition() {
    const Registry registry;
    if (!registry.IsReadable()) {
        ShowPlainMessage("Impossible to read registry");
        PreviewPosition = 0;
        return;
    }
    const std::int32_t stored = registry.ReadInteger(ScreenSaverKey(ProgramName), kPreviewPositionValue).value_or(0);
    // A stored position outside 0 to kPreviewPeriod - 1 falls back to 0, as a missing value does:
    // both -5 and kPreviewPeriod itself start the preview at the left end of its strip.
    PreviewPosition = stored >= 0 && stored < kPreviewPeriod ? stored : 0;
}

void TfrmScreenSaver::WritePreviewPosition() {
    if (!Registry().WriteInteger(ScreenSaverKey(ProgramName), kPreviewPositionValue, PreviewPosition))
        ShowPlainMessage("Impossible to write registry");
}

// The run's end writes the whole key; the next run starts where this one left.
void TfrmScreenSaver::WriteSettingsAfterRun() {
    if (!ImageFileName.empty()) StoreCurrentImageParameters(ImageFileName);
    // Moves on only after the values of the picture just shown are stored under its own name.
    SelectNextImage(true, false, true);
    // A picture that failed takes precedence over the one just selected, so this has to stand
    // between the selection and the write.
    if (!FailedImageFileName.empty()) ImageFileName = FailedImageFileName;
    WriteScreenSaverSettings(TSaverSettingsWrite::All);
}

void TfrmScreenSaver::CreateMessageDialog() {
    frmMessageDialogScr = std::make_unique<TfrmMessageDialogScr>(this, [this] { return VirtualDisplay.WorkArea(); });
}

// Asks only when missing files were found, and not in the panorama show. Only OK rewrites the
// stored list; any other result leaves it as it is.
void TfrmScreenSaver::AskRemoveMissingImages() {
    if (SaverMode != smExecute && SaverMode != smParameters) return;
    if (Hidden_) return;  // it ended before it could ask
    if (MissingImagesFound && !PanoramaShowMode) {
        const TScreenSaverTexts& texts = Texts();
        const bool one = MissingImagesCount == 1;
        QString text = QString::number(MissingImagesCount) + (one ? texts.txtMissingFile : texts.txtMissingFiles);
        int timeOut = -1;
        if (SaverMode == smParameters) {
            EnableConfigurationControls(false);
            text += one ? texts.txtMissingWarningOne : texts.txtMissingWarningSeveral;
        } else {
            // A run hides the mouse pointer, and the reader needs it to answer; it is hidden again
            // after the dialog.
            unsetCursor();
            text += texts.txtNoAnswerWithin + QString::number(kMissingImagesTimeOut / 1000) + QStringLiteral(" ") +
                    texts.txtSecond + QStringLiteral("s, ") + texts.txtPanoramasKept;
            // 10000 ms, which the text names as 10 seconds. In the configuration timeOut stays -1
            // and the text names no limit.
            timeOut = kMissingImagesTimeOut;
        }
        const int answer = ShowMessageDialogScr(text.toStdString(), kMessageWarning,
                                                kMessageButtonOk | kMessageButtonCancel, true, true, timeOut,
                                                kMessageResultCancel);
        if (answer == kMessageResultOk) {
            SkipSettingsSave = false;
            WriteScreenSaverSettings(TSaverSettingsWrite::ListOnly);
        }
        if (SaverMode == smExecute) setCursor(Qt::BlankCursor);
    }
    if (SaverMode == smParameters) EnableConfigurationControls(true);
}

void TfrmScreenSaver::WriteVersionSubKey() {
    Registry registry;
    // The lmv:: is needed: inside the class the plain name finds this method, which takes no
    // arguments and hides the free function.
    if (!lmv::WriteVersionSubKey(registry, ScreenSaverKey(ProgramName), RunningProgramVersion()))
        ShowPlainMessage("Impossible to write registry");
}

// The order of the tests decides who gets the tick. A prepared picture comes before the no-picture
// display; with neither, the tick does nothing, so the timer may run on while there is nothing to
// move.
void TfrmScreenSaver::tmrAnimationTimer() {
    if (SaverMode == smPreview) {
        PreviewPosition = NextPreviewPosition(PreviewPosition);
        update();
    } else if (!ImageFileName.empty() && !DisplayBuffer.Empty()) {
        AdvanceScrollPosition();
    } else if (NoPictureShowing_) {
        NoPictureTick();
    }
}

void TfrmScreenSaver::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (SaverMode) {
        // Position 120 draws the strip from x = -120, which puts its column 120 at the window's
        // left edge. tmrAnimationTimer moves the position and asks for the repaint.
        case smPreview: painter.drawPixmap(-PreviewPosition, 0, imgPreview->pixmap()); break;
        case smExecute:
            // WA_OpaquePaintEvent tells Qt not to clear the window first, so without a frame the
            // black must be painted here.
            if (DisplayBuffer.Empty()) painter.fillRect(rect(), Qt::black);
            else PaintFrame(painter);
            break;
        default: break;
    }
}

// FormCloseQuery refuses to close a run until ExitAllowed is set, so close() alone would be
// ignored.
void TfrmScreenSaver::RequestExit() {
    ExitAllowed = true;
    close();
}

void TfrmScreenSaver::EndNow() {
    // An open question ends unanswered.
    if (frmMessageDialogScr && frmMessageDialogScr->isVisible()) frmMessageDialogScr->reject();
    // The two flags serve different modes: ExitAllowed lets a run close, EndingWithoutQuestion_
    // the configuration.
    ExitAllowed = true;
    EndingWithoutQuestion_ = true;
    close();
}

bool TfrmScreenSaver::FormCloseQuery() {
    switch (SaverMode) {
        case smExecute: return ExitAllowed;
        case smParameters:
            if (ContextHelpActive) SetContextHelpMode(false);
            return EndingWithoutQuestion_ || ParametersMayClose();
        default: return true;
    }
}

void TfrmScreenSaver::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormHide();
    event->accept();
    // A preview is no top-level window of its own: the end of the program
    // cannot wait for the last window to close.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TfrmScreenSaver::FormHide() {
    // A second close must not go through the end again: a run would select yet another picture and
    // write the settings a second time.
    if (Hidden_) return;
    Hidden_ = true;
    if (tmrGlobalStretchFilter) tmrGlobalStretchFilter->stop();
    tmrAnimation->stop();
    if (tmrImageChange) tmrImageChange->stop();
    if (tmrIncrementDisplay) tmrIncrementDisplay->stop();
    StopShowSound();
    StopRunBubbles();
    switch (SaverMode) {
        case smExecute:
            SwitchDisplayMode(false, false);
            WriteSettingsAfterRun();
            break;
        case smPreview:
            WriteVersionSubKey();
            WritePreviewPosition();
            break;
        default: break;
    }
    if (RunningFlag_) RunningFlag_->Clear();
}

void TfrmScreenSaver::keyPressEvent(QKeyEvent* event) {
    if (SaverMode == smExecute) {
        FormKeyDown(event);
        return;
    }
    // ParametersKey gets the key first and ends the handling by returning true. F1 and the
    // question mark are looked at only after that, and only if Help is there.
    if (SaverMode == smParameters && ParametersKey(event)) return;
    if (SaverMode == smParameters && Help) {
        if (event->key() == Qt::Key_F1) return sbtHelpClick();
        // Compares the typed character, not the key, so it works wherever the keyboard layout puts
        // the question mark. Typing it again leaves the context help.
        if (event->text() == u"?") return SetContextHelpMode(!ContextHelpActive);
    }
    QWidget::keyPressEvent(event);
}

void TfrmScreenSaver::mousePressEvent(QMouseEvent* event) {
    if (SaverMode == smExecute) {
        FormMouseDown(event);
        return;
    }
    QWidget::mousePressEvent(event);
}

// Qt sends a double click in place of the second press, so FormMouseDown does not get that press;
// in a run it asks for the exit here.
void TfrmScreenSaver::mouseDoubleClickEvent(QMouseEvent* event) {
    if (SaverMode == smExecute) {
        RequestExit();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TfrmScreenSaver::mouseMoveEvent(QMouseEvent* event) {
    if (SaverMode == smExecute) FormMouseMove(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

}  // namespace lmv
