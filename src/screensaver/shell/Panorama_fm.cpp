/*
 * Runs the screen saver's window through its modes: preview, run, configuration and password. The
 * constructor prepares the parts of the chosen mode, ShowForMode puts the window on the screen,
 * and the Qt event handlers pass input on according to the mode. In a run the scroll engine
 * prepares pictures and calls back into this class for the title, which is drawn over saved pixels
 * and later taken out again. Closing goes through FormCloseQuery and then FormHide, which stops
 * the timers and writes what the mode has to keep. Engine, panel and help exist only in modes that
 * create them, so shared code checks the mode or the pointer first.
 */
#include "screensaver/shell/Panorama_fm.h"

#include <cstdlib>
#include <filesystem>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/PictureLoader.h"
#include "platform/RegularFiles.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/BubblesGroup.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/config/ListEditorLink.h"
#include "screensaver/config/TitleLogoGroup.h"
#include "screensaver/engine/SaverScrollEngine.h"
#include "screensaver/engine/TitleLayout.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/shell/HostWindowArgument.h"
#include "screensaver/shell/MessageDialogScr_fm.h"
#include "screensaver/shell/PlainMessage.h"
#include "screensaver/shell/PreviewStrip.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/VersionSubKey.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPreviewPositionValue = "PositionInImageForPreview";
// In milliseconds. The question shows it to the user divided by 1000, as 10 seconds, so use whole
// seconds.
constexpr int kMissingImagesTimeOut = 10000;
constexpr int kFourCornersInterval = 10000;

// The logo a user may drop beside the pictures, in the first form that exists.
std::string DroppedLogoFile() {
    // The order is the precedence: with both a .bmp and a .jpg present, the .bmp is taken.
    for (const char* extension : {".bmp", ".jpg", ".jpeg", ".jpe"}) {
        const fs::path candidate = ProductFolder() / (std::string("VexoLogo") + extension);
        if (IsRegularFile(candidate.string())) return candidate.string();
    }
    // An empty name makes PrepareLogo skip loading and fall back to the built-in logo.
    return {};
}

// The program's own logo: the product name on a dark plate.
Bitmap32 BuiltInLogo() {
    QImage image(240, 64, QImage::Format_RGB32);
    image.fill(QColor(16, 24, 48));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 204, 0), 3));
    // The pen is 3 wide and reaches 1.5 beyond the rectangle on each side. The frame thus covers 1
    // to 239 of the 240 columns and 1 to 63 of the 64 rows, so none of it is cut off.
    painter.drawRoundedRect(QRectF(2.5, 2.5, 235, 59), 10, 10);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Lumivista"));
    // Ends painting before the image is read for the conversion.
    painter.end();
    return Bitmap32::FromImage(image);
}

// The timer is returned stopped and unconnected. It belongs to owner, which deletes it, so callers
// keep a plain pointer.
QTimer* MakeTimer(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

}  // namespace

// Only prepares; showing is left to ShowForMode. A run can return early from CreateExecute without
// being marked as started, so a constructed window does not mean a started run.
TfrmScreenSaver::TfrmScreenSaver(TScreenSaverStartup startup) : Run_(std::move(startup)) {
    setObjectName("frmScreenSaver");
    FormCreateCommon();
    switch (Run_.ChosenMode()) {
        case smPreview: CreatePreview(); break;
        case smExecute: CreateExecute(); break;
        case smParameters: CreateParameters(); break;
        case smPassword: CreatePassword(); break;
        case smNone: break;
    }
}

// The display mode and the system's screen saver come back with their owners.
TfrmScreenSaver::~TfrmScreenSaver() = default;

void TfrmScreenSaver::FormCreateCommon() {
    // Never shown: it only holds the pixmap that paintEvent draws in the preview.
    imgPreview = new QLabel(this);
    imgPreview->setObjectName("imgPreview");
    imgPreview->hide();
}

// The callbacks capture this and use members without checking them. What they touch has to exist
// before the engine can call: preparationStarts stops tmrTitle, so CreateExecute makes that timer
// before it loads the first picture.
void TfrmScreenSaver::MakeEngine() {
    Engine_ = std::make_unique<TSaverScrollEngine>(Services(), Run_, Changes_, ShowListLoading_, Sound_, RunBubbles_);
    Engine_->Connect({
        .previewTick =
            [this] {
                PreviewPosition = NextPreviewPosition(PreviewPosition);
                update();
            },
        .preparationStarts = [this] { tmrTitle->stop(); },
        .describePicture =
            [this] {
                // Measures the title and saves no pixels yet; that waits until drawTitle is called
                // with a buffer.
                PrepareTitle();
                DescriptionText = InfoPanelDescription(PictureDescription(), ImageFileName);
            },
        .renewInfoPanel = [this] { RenewInfoPanel(); },
        .titleArea = [this] { return TitleArea(); },
        .drawTitle = [this](Bitmap32& buffer, QPoint at) { DrawTitleInto(buffer, at); },
        .takeTitleOut = [this](Bitmap32& buffer, QPoint at) { TakeTitleOut(buffer, at); },
        .showTickFigures = [this](const QString& figures, int width) { ShowTickFigures(figures, width); },
    });
}

// During a run the engine holds the live position. Without an engine, as in the configuration, the
// value read from the settings is handed back unchanged.
int TfrmScreenSaver::PositionToStore() const { return Engine_ ? Engine_->ScrollState().position : PositionInImage; }

int TfrmScreenSaver::DirectionToStore() const { return Engine_ ? Engine_->ScrollState().direction : ScrollDirection; }

// The opposite direction of PositionToStore and DirectionToStore. CreateExecute makes the engine
// before it reads the settings, so the place read can be passed on to it.
void TfrmScreenSaver::PlaceReadIntoSettings() {
    if (Engine_) Engine_->TakePlace(PositionInImage, ScrollDirection);
}

void TfrmScreenSaver::RedrawFrame() {
    if (Engine_) Engine_->RedrawFrame();
}

void TfrmScreenSaver::CreateExecute() {
    Run_.SetSaverMode(smExecute);
    MakeEngine();
    const auto host =
        HostWindowArgument(smExecute, Run_.PanoramaShowMode(), Run_.Arguments(), std::getenv("XSCREENSAVER_WINDOW"));
    // No size is given, so the window takes the full size of its host. If attaching fails the
    // start is reported as failed and nothing further is set up.
    if (host && !AttachToHostWindow(host->id, std::nullopt)) {
        Run_.FailStart();
        return;
    }
    // Every frame paints the whole window: no background fill before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer stays hidden for the run; AskRemoveMissingImages shows it while its question is
    // open and hides it again.
    setCursor(Qt::BlankCursor);
    VirtualDisplay_.SetDisplayContext(Run_.PanoramaShowMode() ? TDisplayContext::PanoramaShow
                                                             : TDisplayContext::ScreenSaver);
    // The system's screen saver that shows the run in its window is not held off.
    if (!host) SystemSaver_.DisableSystemScreenSaver();
    CreateMessageDialog();
    VirtualDisplay_.OpenVirtualDisplaySettings(Run_.ProgramName());
    ReadScreenSaverSettings();
    if (ShowListEmpty) return;  // the reader asked to end

    StoreCurrentImageParameters(ImageFileName);
    Changes_.SelectNextImage(false, false, false);
    // A hosted window got its flags and geometry in EmbedInHostWindow. Setting them here would
    // replace those, including the one that lets input pass through.
    if (!host) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setGeometry(VirtualDisplay_.DisplayRect());
    }
    QTimer& animation = Engine_->AnimationTimer();
    animation.setInterval(Changes_.ScrollTickInterval());
    animation.setTimerType(Qt::PreciseTimer);
    const int pictures = int(Changes_.WorkingList().size());
    // An incomplete mode record gives height 0, and the height from the settings is then not
    // consulted.
    DisplayModes_.SetHeight(
        ViewerModeRecordIncomplete(*this) ? 0 : DisplayHeightToUse(*this, Run_.PanoramaShowMode(), pictures));
    DisplayModes_.SwitchDisplayMode(true, false);
    // In the four-corner mode TitleDisplay is not itself a corner, so the walk starts at the top
    // left. Otherwise its value is used directly as the corner.
    TitleCorner = TitleDisplay == kFourCorners ? kTopLeft : TitleDisplay;
    Changes_.Connect(*this,
                     {.setTickInterval = [this](int interval) { Engine_->AnimationTimer().setInterval(interval); },
                      .prepareChosenPicture = [this] { Engine_->LoadAndPrepareImage(false); }});
    Engine_->CreateEngineControls();
    tmrTitle = MakeTimer(this, "tmrTitle", 10000);
    connect(tmrTitle, &QTimer::timeout, this, &TfrmScreenSaver::tmrTitleTimer);
    CreateShowControls();
    Engine_->LoadAndPrepareImage(true);
    ShowListLoading_.Close();
    // Reached only when neither the host window nor an empty show list ended the start above.
    Run_.MarkStarted();
}

void TfrmScreenSaver::CreatePassword() {
    // Linux has no screen-saver password service: the path of systems
    // without one, which only marks the mode while it runs.
    Run_.SetSaverMode(smPassword);
    SystemSaver_.DisableSystemScreenSaver();
    Run_.PublishRunningFlag();
    Run_.ClearRunningFlag();
}

void TfrmScreenSaver::ShowForMode() {
    switch (Run_.SaverMode()) {
        case smPreview:
            show();
            // windowHandle() is null until the widget has a native window, so show() has to come
            // first.
            windowHandle()->raise();
            break;
        case smExecute:
            show();
            ShowListLoading_.Close();  // the show's list is read
            // A hosted window is only raised among the windows of its host. It takes no input, so
            // activating it or giving it the focus would serve nothing.
            if (HostWindow_) {
                windowHandle()->raise();
            } else {
                raise();
                activateWindow();
                setFocus();
            }
            RunBubbles_.StartRunBubbles();
            break;
        case smParameters:
            show();
            Panel_->pnlParameters->setFocus();
            break;
        default: break;
    }
}

void TfrmScreenSaver::ReadPreviewPosition() {
    Registry registry;
    const std::int32_t stored =
        registry.ReadInteger(ScreenSaverKey(Run_.ProgramName()), kPreviewPositionValue).value_or(0);
    // Asked separately because a value that is merely absent also reads as 0. Only an unreadable
    // store withholds writes, and the flag is then not published either.
    if (!registry.IsReadable()) {
        // The preview's own values must not go into a store it could not read.
        registry.WithholdWrites();
        ShowPlainMessage("Impossible to read registry");
        PreviewPosition = 0;
        return;
    }
    // A stored position must lie within one period, from 0 to kPreviewPeriod - 1. Anything else
    // starts at 0, so paintEvent never gets an offset outside the strip.
    PreviewPosition = stored >= 0 && stored < kPreviewPeriod ? stored : 0;
    Run_.PublishRunningFlag();
}

void TfrmScreenSaver::WritePreviewPosition() {
    Registry registry;
    // This is a new Registry object, yet it sees the withholding that ReadPreviewPosition asked
    // for through another one.
    if (registry.WritesWithheld()) return;  // said when it could not be read
    if (!registry.WriteInteger(ScreenSaverKey(Run_.ProgramName()), kPreviewPositionValue, PreviewPosition))
        ShowPlainMessage("Impossible to write registry");
}

// The run's end writes the whole key; the next run starts where this one left.
void TfrmScreenSaver::WriteSettingsAfterRun() {
    // Stores the parameters under the current name before the selection below can change which
    // picture is current.
    if (!ImageFileName.empty()) StoreCurrentImageParameters(ImageFileName);
    Changes_.SelectNextImage(true, false, true);
    // A recorded failed name replaces the one just selected. This has to precede the write, which
    // stores ImageFileName with the rest.
    if (!Changes_.FailedImageFileName().empty()) ImageFileName = Changes_.FailedImageFileName();
    WriteScreenSaverSettings(TSaverSettingsWrite::All);
}

void TfrmScreenSaver::CreateMessageDialog() {
    // Passes a function and not a rectangle, because CreateExecute makes the dialog before the
    // virtual display settings are read. The area is worked out when the dialog asks for it.
    frmMessageDialogScr = std::make_unique<TfrmMessageDialogScr>(this, [this] { return VirtualDisplay_.WorkArea(); });
}

// Asks whether to drop missing pictures from the list. Only OK leads to a write, and then of the
// list alone. The configuration waits without limit, with its controls disabled; a run adds the
// time limit to the text and passes Cancel as the result for no answer, which keeps the pictures.
void TfrmScreenSaver::AskRemoveMissingImages() {
    if (Run_.SaverMode() != smExecute && Run_.SaverMode() != smParameters) return;
    if (Run_.Hidden()) return;  // it ended before it could ask
    if (MissingImagesFound && !Run_.PanoramaShowMode()) {
        const TScreenSaverTexts& texts = Texts();
        const bool one = MissingImagesCount == 1;
        QString text = QString::number(MissingImagesCount) + (one ? texts.txtMissingFile : texts.txtMissingFiles);
        int timeOut = -1;
        if (Run_.SaverMode() == smParameters) {
            Panel_->EnableConfigurationControls(false);
            text += one ? texts.txtMissingWarningOne : texts.txtMissingWarningSeveral;
        } else {
            unsetCursor();
            text += texts.txtNoAnswerWithin + QString::number(kMissingImagesTimeOut / 1000) + QStringLiteral(" ") +
                    texts.txtSecond + QStringLiteral("s, ") + texts.txtPanoramasKept;
            timeOut = kMissingImagesTimeOut;
        }
        const int answer = ShowMessageDialogScr(text.toStdString(), kMessageWarning,
                                                kMessageButtonOk | kMessageButtonCancel, true, true, timeOut,
                                                kMessageResultCancel);
        if (answer == kMessageResultOk) {
            // Cleared before the write, so that an earlier wish to skip saving does not hold back
            // the removal just agreed to.
            SkipSettingsSave = false;
            WriteScreenSaverSettings(TSaverSettingsWrite::ListOnly);
        }
        if (Run_.SaverMode() == smExecute) setCursor(Qt::BlankCursor);
    }
    // Stands outside the block above because CreateParameters disabled the controls in any case;
    // they must come back even when nothing was missing.
    if (Run_.SaverMode() == smParameters) Panel_->EnableConfigurationControls(true);
}

void TfrmScreenSaver::ApplyLanguage(int languageCode) {
    // Codes 2 to 6 become 0, so a stored 4 gives 0 while 1 stays 1. AppliedLanguage_ is then
    // reduced to 0 or 1, which selects the interface texts and must be set before Texts() is
    // called.
    Language = languageCode >= 2 && languageCode <= 6 ? 0 : languageCode;
    AppliedLanguage_ = Language == 1 ? 1 : 0;
    const TScreenSaverTexts& texts = Texts();
    SetMessageDialogButtonCaptions(texts.txtButtonOk.toStdString(), texts.txtButtonCancel.toStdString(),
                                   texts.txtButtonYes.toStdString(), texts.txtButtonNo.toStdString(), "");
    // The dialog's button captions above are needed in a run too, but the panel, help and list
    // editor exist only in the configuration.
    if (Run_.SaverMode() != smParameters) {
        SetMessageDialogCaptions("", "", "");
        return;
    }
    Panel_->ApplyLanguage(texts);
    Help_->ApplyInterfaceLanguage(AppliedLanguage_);
    ListEditor_->ApplyLanguage(texts);
}

const TScreenSaverTexts& TfrmScreenSaver::Texts() const { return ScreenSaverTextsFor(AppliedLanguage_); }

void TfrmScreenSaver::WriteVersionSubKey() {
    Registry registry;
    if (registry.WritesWithheld()) return;  // said when it could not be read
    // The qualifier reaches the free function of the same name; without it the member would hide
    // that function.
    if (!lmv::WriteVersionSubKey(registry, ScreenSaverKey(Run_.ProgramName()), RunningProgramVersion()))
        ShowPlainMessage("Impossible to write registry");
}

void TfrmScreenSaver::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (Run_.SaverMode()) {
        // The strip is shifted to the left by the position: at 120, its column 120 stands at the
        // window's left edge.
        case smPreview: painter.drawPixmap(-PreviewPosition, 0, imgPreview->pixmap()); break;
        case smExecute:
            // The window is marked as painting itself completely, so Qt clears nothing. Until the
            // first frame is ready the black fill has to do it.
            if (Engine_->Frame().DisplayBuffer.Empty()) painter.fillRect(rect(), Qt::black);
            else Engine_->PaintFrame(painter);
            break;
        default: break;
    }
}

// The permission comes before close(), since FormCloseQuery refuses to end a run without it. The
// configuration may still ask the user and stay open.
void TfrmScreenSaver::RequestExit() {
    Run_.AllowExit();
    close();
}

// The forced end, used when the host window has gone. Both marks are set before close(), so
// neither the run nor the configuration can refuse it.
void TfrmScreenSaver::EndNow() {
    // An open question ends unanswered.
    if (frmMessageDialogScr && frmMessageDialogScr->isVisible()) frmMessageDialogScr->reject();
    Run_.AllowExit();
    Run_.EndWithoutQuestion();
    close();
}

bool TfrmScreenSaver::FormCloseQuery() {
    switch (Run_.SaverMode()) {
        // A close that comes from elsewhere, such as the window manager, is ignored until
        // RequestExit or EndNow has given permission.
        case smExecute: return Run_.ExitAllowed();
        case smParameters:
            if (Help_->ContextHelpActive()) Help_->SetContextHelpMode(false);
            // Order matters: when the end is forced, ParametersMayClose is not called and so
            // cannot ask anything.
            return Run_.EndingWithoutQuestion() || Panel_->ParametersMayClose();
        default: return true;
    }
}

void TfrmScreenSaver::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Settings are written before the event is accepted and before the queued quit can end the
    // event loop.
    FormHide();
    event->accept();
    // A preview is no top-level window of its own: the end of the program
    // cannot wait for the last window to close.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TfrmScreenSaver::FormHide() {
    // Run_.Hide() decides whether the rest happens, which keeps a second close from stopping and
    // writing everything again.
    if (!Run_.Hide()) return;
    if (Panel_) Panel_->tmrGlobalStretchFilter->stop();
    if (Engine_) Engine_->AnimationTimer().stop();
    Changes_.StopImageChange();
    if (tmrIncrementDisplay) tmrIncrementDisplay->stop();
    Sound_.StopShowSound();
    RunBubbles_.StopRunBubbles();
    switch (Run_.SaverMode()) {
        case smExecute:
            // The display mode goes back before the settings are written, the counterpart of the
            // switch in CreateExecute.
            DisplayModes_.SwitchDisplayMode(false, false);
            WriteSettingsAfterRun();
            break;
        case smPreview:
            WriteVersionSubKey();
            WritePreviewPosition();
            break;
        default: break;
    }
    // Cleared last, so the flag still stands while the values above are being written.
    Run_.ClearRunningFlag();
}

void TfrmScreenSaver::keyPressEvent(QKeyEvent* event) {
    if (Run_.SaverMode() == smExecute) {
        FormKeyDown(event);
        return;
    }
    // The panel sees a key first, and what it handles goes no further. F1 and the question mark
    // are tried after it, and only when Help() gives something.
    if (Run_.SaverMode() == smParameters && Panel_->ParametersKey(event)) return;
    if (Run_.SaverMode() == smParameters && Help_->Help()) {
        TConfigurationHelp& help = *Help_;
        if (event->key() == Qt::Key_F1) return help.sbtHelpClick();
        // Compares the text and not the key code, because the keys that produce a question mark
        // differ between keyboard layouts.
        if (event->text() == u"?") return help.SetContextHelpMode(!help.ContextHelpActive());
    }
    QWidget::keyPressEvent(event);
}

void TfrmScreenSaver::mousePressEvent(QMouseEvent* event) {
    if (Run_.SaverMode() == smExecute) {
        FormMouseDown(event);
        return;
    }
    QWidget::mousePressEvent(event);
}

void TfrmScreenSaver::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the first press of a double click as an ordinary press, so FormMouseDown has
    // already seen it.
    if (Run_.SaverMode() == smExecute) {
        RequestExit();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// In context-help mode the controls rest and their clicks reach the parameters panel.
bool TfrmScreenSaver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Panel_->pnlParameters && Help_->ContextHelpActive()) {
            // Returning true ends the event here, so the panel itself does not also react to the
            // click.
            Help_->pnlParametersClick(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        if (watched == Panel_->lblMapMark) {
            Panel_->lblMapMarkClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmScreenSaver::mouseMoveEvent(QMouseEvent* event) {
    // Screen coordinates, so a move of the window itself does not look like a move of the mouse.
    if (Run_.SaverMode() == smExecute) FormMouseMove(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TfrmScreenSaver::PrepareTitle() {
    // Size zero means no title: TitleArea then returns an empty rectangle. The bitmap keeps this
    // size if the title is off or its text is empty.
    TitleBitmap.SetSize(0, 0);
    if (TitleDisplay == 0) return;
    const TSaverFrame& frame = Engine_->Frame();
    const int shortSide = std::min(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().height()
                                                                   : height(),
                                   frame.PictureArea.height());
    const TTitleScale scale = TitleScaleFor(shortSide, TitleFontSize, TitleShadow);
    ShadowOffset = scale.shadowOffset;
    if (LogoDisplay) {
        PrepareLogo();
        // TitleBitmap does not hold the logo. It takes the pixels that the logo will cover, so it
        // needs the same size.
        TitleBitmap.SetSize(LogoBitmap.Width(), LogoBitmap.Height());
    } else {
        TitleFont = QFont(QStringLiteral("Liberation Sans"));
        TitleFont.setPixelSize(std::max(1, scale.fontHeight));
        TitleFont.setBold(true);
        const QFontMetrics metrics(TitleFont);
        // The bands reduce the width only for a picture that is not vertical. An area 1920 wide
        // with bands of 20 leaves 1920 - 40 - 8 = 1872 for the text.
        const int bx = frame.VerticalPicture ? 0 : frame.BandThickness;
        TitleText = FitTitleText(PictureTitleSource(PictureDescription(), ImageFileName),
                                 frame.PictureArea.width() - 2 * bx - 8, ShadowOffset,
                                 [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
        if (TitleShow360 && frame.ReverseAtEnds && !TitleText.isEmpty())
            TitleText = QStringLiteral("| ") + TitleText + QStringLiteral(" |");
        if (!TitleText.isEmpty())
            TitleBitmap.SetSize(metrics.horizontalAdvance(TitleText) + ShadowOffset, metrics.height() + ShadowOffset);
    }
    // "4 corners" goes on from the corner it reached: each picture shows the next one.
    if (TitleDisplay == kFourCorners) tmrTitle->start(kFourCornersInterval);
    else TitleCorner = TitleDisplay;
    // Called directly so that the title has its place at once and does not wait for the timer. In
    // the four-corner mode this also moves on to the next corner.
    tmrTitleTimer();
}

void TfrmScreenSaver::PrepareLogo() {
    const QSize area = Engine_->Frame().PictureArea.size();
    // The logo is kept while the area is unchanged, and also in a new area if it is not sized
    // automatically. Only an automatic logo is loaded and scaled again when the area changes.
    if (area == LogoAreaSize_ || (!LogoAutoSize && !LogoBitmap.Empty())) return;
    LogoAreaSize_ = area;
    Bitmap32 logo;
    const std::string file = IsRegularFile(LogoFilename) ? LogoFilename : DroppedLogoFile();
    try {
        if (!file.empty()) LoadPicture(file, logo);
    } catch (const PictureLoadError&) {
        // Dropping whatever the failed load left makes the built-in logo take over below, so an
        // unreadable file does not end the run.
        logo.SetSize(0, 0);
    }
    if (logo.Empty()) logo = BuiltInLogo();
    if (!LogoAutoSize) {
        LogoBitmap = std::move(logo);
        return;
    }
    const QSize sized = LogoSizeFor(area, QSize(logo.Width(), logo.Height()), LogoRatio);
    // At least one pixel each way, so a very small area or ratio cannot give an empty logo.
    LogoBitmap.SetSize(std::max(1, sized.width()), std::max(1, sized.height()));
    logo.StretchFilter = Engine_->CurrentStretchFilter();
    LogoBitmap.Draw(QRect(0, 0, LogoBitmap.Width(), LogoBitmap.Height()), QRect(0, 0, logo.Width(), logo.Height()),
                    logo);
}

std::string TfrmScreenSaver::PictureDescription() const {
    switch (Language) {
        case 1: return PictureInfo.PictureDescriptionF;
        case 2: return PictureInfo.PictureDescriptionG;
        case 3: return PictureInfo.PictureDescriptionD;
        case 4: return PictureInfo.PictureDescriptionSw;
        case 5: return PictureInfo.PictureDescriptionI;
        case 6: return PictureInfo.PictureDescriptionSp;
        default: return PictureInfo.PictureDescriptionE;
    }
}

void TfrmScreenSaver::tmrTitleTimer() {
    const TSaverFrame& frame = Engine_->Frame();
    const QSize title(TitleBitmap.Width(), TitleBitmap.Height());
    // The bands lie at the sides or at top and bottom, depending on the picture, so at most one of
    // bx and by is not zero.
    const int bx = frame.VerticalPicture ? 0 : frame.BandThickness;
    const int by = frame.VerticalPicture ? frame.BandThickness : 0;
    const QSize area = frame.PictureArea.size();
    TitleOrigin = LogoDisplay ? LogoOrigin(TitleCorner, area, title, bx, by, LogoXMargin, LogoYMargin)
                              : TitleTextOrigin(TitleCorner, area, title, bx, by);
    // Advanced after the origin is set: in this mode TitleCorner names the corner to use next, not
    // the one on show.
    if (TitleDisplay == kFourCorners) TitleCorner = NextTitleCorner(TitleCorner);
}

QRect TfrmScreenSaver::TitleArea() const {
    if (TitleDisplay == 0 || TitleBitmap.Empty()) return {};
    return QRect(TitleOrigin, QSize(TitleBitmap.Width(), TitleBitmap.Height()));
}

// The pixels under the title are saved before anything is drawn. TakeTitleOut puts them back, and
// must be given the same buffer and position, before the next save overwrites them.
void TfrmScreenSaver::DrawTitleInto(Bitmap32& buffer, QPoint at) {
    TitleBitmap.CopyBlock(0, 0, buffer, QRect(at, QSize(TitleBitmap.Width(), TitleBitmap.Height())));
    const bool vertical = Engine_->Frame().VerticalPicture;
    if (LogoDisplay) {
        // The logo is drawn here only while scrolling is active or the picture is vertical; the
        // pixels are saved in either case, so taking the title out still works.
        if (Changes_.AutoScrollActive() || vertical)
            buffer.CopyBlock(at.x(), at.y(), LogoBitmap, QRect(0, 0, LogoBitmap.Width(), LogoBitmap.Height()));
    } else {
        const Color32 colour = Color32FromStored(std::uint32_t(TitleColor));
        // The shadow goes first, so that the text lies on top where the two overlap.
        if (ShadowOffset > 0)
            buffer.TextOut(at.x() + ShadowOffset, at.y() + ShadowOffset, TitleText, TitleFont,
                           TitleShadowColour(std::uint32_t(TitleColor), vertical));
        buffer.TextOut(at.x(), at.y(), TitleText, TitleFont, colour);
    }
}

void TfrmScreenSaver::TakeTitleOut(Bitmap32& buffer, QPoint at) {
    buffer.CopyBlock(at.x(), at.y(), TitleBitmap, QRect(0, 0, TitleBitmap.Width(), TitleBitmap.Height()));
}

// Cut to the title's width, so that nothing is drawn outside the pixels put back.
void TfrmScreenSaver::ShowTickFigures(const QString& figures, int width) {
    const QFontMetrics metrics(TitleFont);
    // The shadow takes its share of the width, and at least 1 is left for the text: 200 with an
    // offset of 2 leaves 198.
    TitleText = metrics.elidedText(figures, Qt::ElideRight, std::max(1, width - ShadowOffset));
    const int height = metrics.height() + ShadowOffset;
    // Resized only when the measurements differ, since figures that change on every tick mostly
    // need the same block.
    if (TitleBitmap.Width() != width || TitleBitmap.Height() != height) TitleBitmap.SetSize(width, height);
    TitleOrigin = QPoint(10, 10);
}

}  // namespace lmv
