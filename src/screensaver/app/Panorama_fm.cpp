/*
 * Drives the screen saver's window from creation to end, in the mode the startup chose. The
 * constructor makes the parts that mode needs and leaves the pointers to the others null, which
 * later code relies on or tests for. ShowForMode then puts the window up, and events go to the
 * part in charge of the mode. Closing passes through FormCloseQuery, which may refuse it, and then
 * FormHide, which stops timers and sound before a run's display mode is switched back and its
 * settings are written. Several creation steps hand on pointers made by earlier ones, so their
 * order counts.
 */
#include "screensaver/app/Panorama_fm.h"

#include <cstdlib>

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "platform/Registry.h"
#include "screensaver/config/BubblesGroup.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/config/ListEditorLink.h"
#include "screensaver/config/TitleLogoGroup.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/settings/HostWindowArgument.h"
#include "screensaver/show/SaverScrollEngine.h"
#include "screensaver/show/TitleLayout.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "screensaver/texts/PlainMessage.h"
#include "screensaver/texts/ScreenSaverTexts.h"

namespace lmv {
namespace {

// In milliseconds; the question's text shows it divided by 1000, as 10.
constexpr int kMissingImagesTimeOut = 10000;

}  // namespace

TfrmScreenSaver::TfrmScreenSaver(TScreenSaverStartup startup) : Run_(std::move(startup)) {
    setObjectName("frmScreenSaver");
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

void TfrmScreenSaver::MakeEngine() {
    Engine_ =
        std::make_unique<TSaverScrollEngine>(Services(), Run_, Changes_, Title_, ShowListLoading_, Sound_, RunBubbles_);
    Engine_->Connect({
        .describePicture =
            [this] {
                Controls_.SetDescriptionText(
                    InfoPanelDescription(Title_.PictureDescription(), Settings_.ImageFileName));
            },
        .renewInfoPanel = [this] { Controls_.RenewInfoPanel(); },
    });
}

void TfrmScreenSaver::RedrawFrame() {
    if (Engine_) Engine_->RedrawFrame();
}

void TfrmScreenSaver::CreatePreview() {
    Run_.SetSaverMode(smPreview);
    const THostWindowArgument host =
        HostWindowArgument(smPreview, false, Run_.Arguments(), std::getenv("XSCREENSAVER_WINDOW"))
            .value_or(THostWindowArgument{});
    // Drawn for the system's screen saver, which is not held off: that would
    // work against the screen saver that shows it.
    if (!host.fromSystemScreenSaver) SystemSaver_.DisableSystemScreenSaver();
    if (!PreviewHost_.StartPreview(host.id)) Run_.FailStart();
}

void TfrmScreenSaver::CreateExecute() {
    Run_.SetSaverMode(smExecute);
    // The engine comes before ConnectSettingsIO, which passes on Engine_.get(); the other way
    // round SettingsIO_ would be given a null engine.
    MakeEngine();
    ConnectSettingsIO();
    const auto host =
        HostWindowArgument(smExecute, Run_.PanoramaShowMode(), Run_.Arguments(), std::getenv("XSCREENSAVER_WINDOW"));
    // Having no host is normal and means a window of its own; a host that can't be attached to
    // fails the start.
    if (host && !PreviewHost_.AttachToHostWindow(host->id, std::nullopt)) {
        Run_.FailStart();
        return;
    }
    // Every frame paints the whole window: no background fill before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    VirtualDisplay_.SetDisplayContext(Run_.PanoramaShowMode() ? TDisplayContext::PanoramaShow
                                                             : TDisplayContext::ScreenSaver);
    // The system's screen saver that shows the run in its window is not held off.
    if (!host) SystemSaver_.DisableSystemScreenSaver();
    CreateMessageDialog();
    VirtualDisplay_.OpenVirtualDisplaySettings(Run_.ProgramName());
    SettingsIO_.ReadScreenSaverSettings();
    if (SettingsIO_.ShowListEmpty()) return;  // the reader asked to end

    SettingsIO_.StoreCurrentImageParameters(Settings_.ImageFileName);
    Changes_.SelectNextImage(false, false, false);
    if (!host) {
        // Changing window flags hides a widget that is already shown, so this is done before
        // ShowForMode calls show(). A hosted window gets neither flags nor geometry here.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setGeometry(VirtualDisplay_.DisplayRect());
    }
    QTimer& animation = Engine_->AnimationTimer();
    animation.setInterval(Changes_.ScrollTickInterval());
    // Qt's default coarse timer may stray from the interval by about 5 percent; the precise one
    // aims at the millisecond.
    animation.setTimerType(Qt::PreciseTimer);
    const int pictures = int(Changes_.WorkingList().size());
    DisplayModes_.SetHeight(
        ViewerModeRecordIncomplete(Settings_) ? 0 : DisplayHeightToUse(Settings_, Run_.PanoramaShowMode(), pictures));
    DisplayModes_.SwitchDisplayMode(true, false);
    Title_.Connect(*this, Engine_->Frame());
    Changes_.Connect(*this,
                     {.setTickInterval = [this](int interval) { Engine_->AnimationTimer().setInterval(interval); },
                      .prepareChosenPicture = [this] { Engine_->LoadAndPrepareImage(false); }});
    Engine_->CreateEngineControls();
    Controls_.CreateShowControls(*Engine_);
    Engine_->LoadAndPrepareImage(true);
    ShowListLoading_.Close();
    Run_.MarkStarted();
}

void TfrmScreenSaver::CreateParameters() {
    Panel_ = std::make_unique<TConfigurationPanel>(Services());
    TConfigurationPanel& panel = *Panel_;
    panel.BuildParameterPanel();
    // The three buttons are dereferenced here, so BuildParameterPanel has to have made them.
    Help_ = std::make_unique<TConfigurationHelp>(Services(), *panel.sbtHelp, *panel.sbtExportHelp,
                                                 *panel.sbtContextHelp);
    // From here on eventFilter can run, and it uses Panel_ and Help_ without a null test; both are
    // made by now.
    panel.pnlParameters->installEventFilter(this);
    panel.EnableConfigurationControls(false);  // until the missing-pictures question is over
    Run_.SetSaverMode(smParameters);
    SystemSaver_.DisableSystemScreenSaver();
    panel.cbxLanguage->addItem(QStringLiteral("Français"));

    VirtualDisplay_.SetDisplayContext(TDisplayContext::WindowedViewer);
    VirtualDisplay_.OpenVirtualDisplaySettings(Run_.ProgramName());
    // The window in front stays usable: Linux lets no program disable another's window.

    CreateMessageDialog();
    // ApplyLanguage uses Panel_, Help_ and ListEditor_ without a null test in this mode, so all
    // three have to exist before anything applies a language.
    ListEditor_ = std::make_unique<TListEditorLink>(Services());
    panel.Dialogs().MakeDialogs();
    ConnectSettingsIO();
    SettingsIO_.ReadScreenSaverSettings();
    ListEditor_->ApplySettings();
    panel.States().ShowSettingsInPanel();
    panel.tmrGlobalStretchFilter->start();

    panel.PlaceConfigurationControls();
    panel.UpdateImageListHint();
    panel.sbtHomePage->setVisible(Settings_.InternetConnection == 1);
    if (!Settings_.ImageFileName.empty()) SettingsIO_.StoreCurrentImageParameters(Settings_.ImageFileName);
    panel.PlaceParameterWindow();
    Help_->CreateHelp(TSaverScrollEngine::kMaxBufferLength, ScreenSaverDebug_);
    panel.TitleGroup().Fold();
    panel.BubblesGroup().Fold();
    // Taken last: a snapshot made earlier would miss what the steps above still change.
    panel.States().TakeSettingsSnapshot();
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
            // windowHandle() can be null until the native window exists, so show() comes first.
            windowHandle()->raise();
            break;
        case smExecute:
            show();
            ShowListLoading_.Close();  // the show's list is read
            // Inside another program's window only the stacking changes; a window of its own also
            // asks for activation and keyboard focus, so that keys reach keyPressEvent.
            if (PreviewHost_.Hosted()) {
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

// The pointers are taken at the time of the call, so it has to follow the making of Panel_ or
// Engine_. A run passes a null panel, the configuration a null engine.
void TfrmScreenSaver::ConnectSettingsIO() {
    SettingsIO_.Connect({.panel = Panel_.get(), .engine = Engine_.get()},
                        {.debugModeRead = [this](bool on) { ScreenSaverDebug_ = on; }});
}

void TfrmScreenSaver::CreateMessageDialog() {
    // The work area goes in as a callback, not a value, because in a run the dialog is made before
    // OpenVirtualDisplaySettings is called.
    frmMessageDialogScr = std::make_unique<TfrmMessageDialogScr>(this, [this] { return VirtualDisplay_.WorkArea(); });
}

// A panorama show does not ask. Only OK rewrites the stored list; another answer leaves it as it
// is. A run passes a time limit, so that a screen saver nobody is watching can go on, while the
// configuration passes -1.
void TfrmScreenSaver::AskRemoveMissingImages() {
    if (Run_.SaverMode() != smExecute && Run_.SaverMode() != smParameters) return;
    if (Run_.Hidden()) return;  // it ended before it could ask
    if (SettingsIO_.MissingImagesFound() && !Run_.PanoramaShowMode()) {
        const TScreenSaverTexts& texts = Texts();
        const int missing = SettingsIO_.MissingImagesCount();
        const bool one = missing == 1;
        QString text = QString::number(missing) + (one ? texts.txtMissingFile : texts.txtMissingFiles);
        int timeOut = -1;
        if (Run_.SaverMode() == smParameters) {
            Panel_->EnableConfigurationControls(false);
            text += one ? texts.txtMissingWarningOne : texts.txtMissingWarningSeveral;
        } else {
            // The run's cursor is blank, and the buttons need a visible one; it is blanked again
            // after the answer.
            unsetCursor();
            text += texts.txtNoAnswerWithin + QString::number(kMissingImagesTimeOut / 1000) + QStringLiteral(" ") +
                    texts.txtSecond + QStringLiteral("s, ") + texts.txtPanoramasKept;
            timeOut = kMissingImagesTimeOut;
        }
        const int answer = ShowMessageDialogScr(text.toStdString(), kMessageWarning,
                                                kMessageButtonOk | kMessageButtonCancel, true, true, timeOut,
                                                kMessageResultCancel);
        if (answer == kMessageResultOk) {
            SettingsIO_.SetSkipSettingsSave(false);
            SettingsIO_.WriteScreenSaverSettings(TSaverSettingsWrite::ListOnly);
        }
        if (Run_.SaverMode() == smExecute) setCursor(Qt::BlankCursor);
    }
    // Outside the block above, because CreateParameters disabled the controls and they have to
    // come back even when no picture is missing.
    if (Run_.SaverMode() == smParameters) Panel_->EnableConfigurationControls(true);
}

// Codes 2 to 6 are stored as 0. The stored and the applied language can still differ: 1 gives 1
// for both and 4 gives 0 for both, but 7 stays 7 in Settings_.Language while AppliedLanguage_
// becomes 0.
void TfrmScreenSaver::ApplyLanguage(int languageCode) {
    Settings_.Language = languageCode >= 2 && languageCode <= 6 ? 0 : languageCode;
    AppliedLanguage_ = Settings_.Language == 1 ? 1 : 0;
    const TScreenSaverTexts& texts = Texts();
    SetMessageDialogButtonCaptions(texts.txtButtonOk.toStdString(), texts.txtButtonCancel.toStdString(),
                                   texts.txtButtonYes.toStdString(), texts.txtButtonNo.toStdString(), "");
    if (Run_.SaverMode() != smParameters) {
        SetMessageDialogCaptions("", "", "");
        return;
    }
    Panel_->ApplyLanguage(texts);
    Help_->ApplyInterfaceLanguage(AppliedLanguage_);
    ListEditor_->ApplyLanguage(texts);
}

const TScreenSaverTexts& TfrmScreenSaver::Texts() const { return ScreenSaverTextsFor(AppliedLanguage_); }

// Goes by the stored language, not the applied one, so it can be asked for codes that Texts() does
// not get from ApplyLanguage.
const TShowTexts& TfrmScreenSaver::ShowTexts() const { return ShowTextsFor(Settings_.Language); }

void TfrmScreenSaver::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (Run_.SaverMode()) {
        case smPreview: PreviewHost_.PaintPreview(painter); break;
        case smExecute:
            // A run's window has no background fill, so until the first frame is ready it has to
            // be painted black here, or stale pixels could show.
            if (Engine_->Frame().DisplayBuffer.Empty()) painter.fillRect(rect(), Qt::black);
            else Engine_->PaintFrame(painter);
            break;
        default: break;
    }
}

void TfrmScreenSaver::RequestExit() {
    Run_.AllowExit();
    close();
}

void TfrmScreenSaver::EndNow() {
    // An open question ends unanswered.
    if (frmMessageDialogScr && frmMessageDialogScr->isVisible()) frmMessageDialogScr->reject();
    // FormCloseQuery tests ExitAllowed in a run and EndingWithoutQuestion in the configuration, so
    // both are set before close() to end either mode.
    Run_.AllowExit();
    Run_.EndWithoutQuestion();
    close();
}

bool TfrmScreenSaver::FormCloseQuery() {
    switch (Run_.SaverMode()) {
        case smExecute: return Run_.ExitAllowed();
        case smParameters:
            if (Help_->ContextHelpActive()) Help_->SetContextHelpMode(false);
            // The order of the tests matters: when the end is forced, ParametersMayClose isn't
            // called and can't refuse the close.
            return Run_.EndingWithoutQuestion() || Panel_->ParametersMayClose();
        default: return true;
    }
}

void TfrmScreenSaver::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The clean-up is done before the program ends, since quit is queued and runs only after
    // control returns to the event loop.
    FormHide();
    event->accept();
    // A preview is no top-level window of its own: the end of the program
    // cannot wait for the last window to close.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TfrmScreenSaver::FormHide() {
    // Goes on only if Hide() returns true, which keeps a repeated close from restoring and writing
    // a second time.
    if (!Run_.Hide()) return;
    // Panel_ and Engine_ are null in the modes that don't make them; the parts stopped below are
    // plain members, present in every mode.
    if (Panel_) Panel_->tmrGlobalStretchFilter->stop();
    if (Engine_) Engine_->AnimationTimer().stop();
    Changes_.StopImageChange();
    Controls_.StopIncrementDisplay();
    Sound_.StopShowSound();
    RunBubbles_.StopRunBubbles();
    switch (Run_.SaverMode()) {
        case smExecute:
            DisplayModes_.SwitchDisplayMode(false, false);
            SettingsIO_.WriteSettingsAfterRun();
            break;
        case smPreview:
            PreviewHost_.StopPreview();
            SettingsIO_.WriteVersionSubKey();
            PreviewHost_.WritePreviewPosition();
            break;
        default: break;
    }
    Run_.ClearRunningFlag();
}

void TfrmScreenSaver::keyPressEvent(QKeyEvent* event) {
    if (Run_.SaverMode() == smExecute) {
        Controls_.FormKeyDown(event);
        return;
    }
    // The panel gets the key first and help sees only what it doesn't take; what neither takes
    // goes to the base class.
    if (Run_.SaverMode() == smParameters && Panel_->ParametersKey(event)) return;
    if (Run_.SaverMode() == smParameters && Help_->Help()) {
        TConfigurationHelp& help = *Help_;
        if (event->key() == Qt::Key_F1) return help.sbtHelpClick();
        // Compared as text, so it works whatever keys type a question mark on the keyboard layout.
        if (event->text() == u"?") return help.SetContextHelpMode(!help.ContextHelpActive());
    }
    QWidget::keyPressEvent(event);
}

void TfrmScreenSaver::mousePressEvent(QMouseEvent* event) {
    if (Run_.SaverMode() == smExecute) {
        Controls_.FormMouseDown(event);
        return;
    }
    QWidget::mousePressEvent(event);
}

// Qt sends this in place of the second press, so FormMouseDown sees only the first click of the
// pair.
void TfrmScreenSaver::mouseDoubleClickEvent(QMouseEvent* event) {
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

// Controls_ gets screen coordinates, not the window's own. Unlike a press during a run, the move
// also goes on to the base class.
void TfrmScreenSaver::mouseMoveEvent(QMouseEvent* event) {
    if (Run_.SaverMode() == smExecute) Controls_.FormMouseMove(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

}  // namespace lmv
