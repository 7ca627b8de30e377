// The control panel's hand on the scroll: direction, increment and timer
// buttons with their press-and-hold repeat, the read-outs that open the value
// strips, the auto-scroll switch, and the small scroll and direct-display
// commands of the menus. The plain options of the advanced-options menu, the
// internet mode, the new-version signalling, the reset and the restart, what
// viewer debug changes in the window, and the openers of the small option
// dialogs: each places its dialog over the picture, greys the commands while
// it shows, hands it the values and takes them back on OK. The Help menu's
// about and version-history commands, and where the splash is shown and
// remembered. The orientation, mirror and stretch-filter commands: each
// changes how the current picture is prepared and rebuilds it.
#include "viewer/options/OptionCommands.h"

#include <QCheckBox>
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include "platform/Bitmap32.h"
#include "platform/Image32View.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/ColourChoice.h"
#include "shared/DesktopFunctions.h"
#include "shared/MessageDialog_fm.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/app/ControlPanel.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/display/PositionBar.h"
#include "viewer/display/PositionNumbers.h"
#include "viewer/display/ScrollControls.h"
#include "viewer/display/Scrolling.h"
#include "viewer/display/ViewerThreads.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/help/ViewerHelp.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/options/About_fm.h"
#include "viewer/options/AutoReverseOptions_fm.h"
#include "viewer/options/DefaultValues_fm.h"
#include "viewer/options/DisableScreenSaverDebugOptions_fm.h"
#include "viewer/options/ExifParameters_fm.h"
#include "viewer/options/GlobalIncrementOptions_fm.h"
#include "viewer/options/GlobalMapParameters_fm.h"
#include "viewer/options/GlobalTimerOptions_fm.h"
#include "viewer/options/GlobalValueDialog.h"
#include "viewer/options/History_fm.h"
#include "viewer/options/Increment_fm.h"
#include "viewer/options/LogoRatioOptions_fm.h"
#include "viewer/options/SplashPlacement.h"
#include "viewer/options/StillImageDisplayOptions_fm.h"
#include "viewer/options/Timer_fm.h"
#include "viewer/options/TitleOptions_fm.h"
#include "viewer/overview/CompleteImageOverview.h"
#include "viewer/picture/FileOpening.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/picture/Waiting_fm.h"
#include "viewer/saverlink/ScreenSaverLink.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/web/PictureInformation.h"
#include "viewer/web/VersionCheck.h"
#include "viewer/window/DialogPlacement.h"
#include "viewer/window/ViewerDialogs.h"
#include "viewer/window/WindowLayout.h"
#include "viewer/window/WindowPlacement.h"

namespace lmv {
namespace {

// QWidget::windowHandle() is null until the widget has a native window, and winId() forces that
// window to be made. Both calls must come before setTransientParent, or the last line would go
// through a null handle for a window that has not been shown yet.
void SetTransientOwner(QWidget& window, QWidget* owner) {
    window.winId();
    owner->winId();
    window.windowHandle()->setTransientParent(owner->windowHandle());
}

// The index is the filter number that SetStretchFilterCommand takes, so the order here and the
// numbers in the click handlers must stay in step: 0 is the nearest item, 5 the Lanczos item, 6
// the Mitchell item. UpdateStretchFilterMenu looks the item to check up by the same number.
constexpr const char* kFilterItems[kStretchFilterCount] = {
    "mnuStretchFilterNearest", "mnuStretchFilterDraft",   "mnuStretchFilterLinear",  "mnuStretchFilterCosine",
    "mnuStretchFilterSpline",  "mnuStretchFilterLanczos", "mnuStretchFilterMitchell"};

}  // namespace

// Stores its collaborators and touches no widget. controls_ and windowHooks_ are filled by
// Connect, so Connect has to run before a method that reads the control panel, the picture control
// or the window hooks.
TOptionCommands::TOptionCommands(QWidget& window, TViewerServices& services, TViewerMenus& menus, TScrolling& scrolling,
                                 TWindowLayout& layout, TWindowPlacement& placement, TPicturePreparation& preparation,
                                 TDisplayEngine& engine, TFileOpening& fileOpening,
                                 TPictureInformation& pictureInformation, TVersionCheck& versionCheck,
                                 TViewerHelp& help, TScreenSaverLink& screenSaverLink, TCompleteImageOverview& overview,
                                 TViewerDialogs& dialogs, TOptionInfoWindows infoWindows)
    : window_(window),
      services_(services),
      settings_(services.Settings()),
      menus_(menus),
      scrolling_(scrolling),
      layout_(layout),
      placement_(placement),
      preparation_(preparation),
      engine_(engine),
      fileOpening_(fileOpening),
      pictureInformation_(pictureInformation),
      versionCheck_(versionCheck),
      help_(help),
      screenSaverLink_(screenSaverLink),
      overview_(overview),
      dialogs_(dialogs),
      infoWindows_(infoWindows) {}

// Hands over a factory for each option dialog instead of building the dialogs here. The factories
// capture this and give window_ to the dialog as its owner, so both must still exist when a dialog
// is first needed.
void TOptionCommands::MakeWindowsOnUse() {
    const auto plain = [this]<class T>(TMadeOnUse<T>& window) {
        MakeOnUse(services_.Windows(), window, std::function<T*()>([this] { return new T(&window_); }),
                  std::function<void(T&)>());
    };
    plain(frmAutoReverseOptions);
    plain(frmGlobalTimerOptions);
    plain(frmGlobalIncrementOptions);
    plain(frmTitleOptions);
    plain(frmLogoRatioOptions);
    plain(frmStillImageDisplayOptions);
    plain(frmDisableScreenSaverDebugOptions);
    plain(frmExifParameters);
    plain(frmGlobalMapParameters);
    plain(frmIncrement);
    plain(frmTimer);
    // This dialog needs more than its constructor: its setup function passes on whether context
    // help is available. The setting is read when the setup runs, not when it is registered here.
    MakeOnUse(services_.Windows(), frmDefaultValues,
              std::function<TfrmDefaultValues*()>([this] { return new TfrmDefaultValues(&window_); }),
              std::function<void(TfrmDefaultValues&)>(
                  [this](TfrmDefaultValues& made) { made.SetContextHelpAvailable(settings_.ContextHelp); }));
}

// The connections use window_ as context object, so Qt drops them when the window is destroyed.
// The lambdas hold this, which therefore has to live as long as the window can send clicks. The
// inverted-keys setting is read inside the lambdas at each signal, so changing it needs no
// reconnecting.
void TOptionCommands::Connect(const TOptionControls& controls, TOptionWindow window) {
    controls_ = controls;
    windowHooks_ = std::move(window);
    // With inverted keys the two direction buttons carry each other's handlers.
    QObject::connect(controls_.panel->sbtASLeft, &QToolButton::pressed, &window_,
                     [this] { settings_.ScrollDirectionKeysInverted ? sbtASRightMouseDown() : sbtASLeftMouseDown(); });
    QObject::connect(controls_.panel->sbtASRight, &QToolButton::pressed, &window_,
                     [this] { settings_.ScrollDirectionKeysInverted ? sbtASLeftMouseDown() : sbtASRightMouseDown(); });
    // One mouse click on a direction button sends pressed and later clicked, and the two handlers
    // share the work. With auto scroll off, pressed moves the picture and starts the repeat, and
    // clicked merely raises the buttons again. With auto scroll on, pressed returns at once and
    // clicked changes the direction.
    QObject::connect(controls_.panel->sbtASLeft, &QToolButton::clicked, &window_,
                     [this] { settings_.ScrollDirectionKeysInverted ? sbtASRightClick() : sbtASLeftClick(); });
    QObject::connect(controls_.panel->sbtASRight, &QToolButton::clicked, &window_,
                     [this] { settings_.ScrollDirectionKeysInverted ? sbtASLeftClick() : sbtASRightClick(); });
    // The increment and timer buttons work on pressed alone: the first change comes at once and
    // the repeat carries on from there. A clicked handler as well would count one press twice.
    QObject::connect(controls_.panel->sbtMoins, &QToolButton::pressed, &window_, [this] { sbtMoinsMouseDown(); });
    QObject::connect(controls_.panel->sbtPlus, &QToolButton::pressed, &window_, [this] { sbtPlusMouseDown(); });
    QObject::connect(controls_.panel->sbtTimerMoins, &QToolButton::pressed, &window_, [this] { sbtTimerMoinsMouseDown(); });
    QObject::connect(controls_.panel->sbtTimerPlus, &QToolButton::pressed, &window_, [this] { sbtTimerPlusMouseDown(); });
    // The press-and-hold repeat is a single object in the engine, whichever button started it, so
    // the six buttons can share one release handler. A new button that calls StartRepeat must be
    // added to this list, or its repeat would not be stopped on release.
    for (QToolButton* button : {controls_.panel->sbtASLeft, controls_.panel->sbtASRight, controls_.panel->sbtMoins, controls_.panel->sbtPlus,
                                controls_.panel->sbtTimerMoins, controls_.panel->sbtTimerPlus})
        QObject::connect(button, &QToolButton::released, &window_, [this] { sbtMouseUp(); });
    QObject::connect(controls_.panel->sbtResetPosition, &QToolButton::clicked, &window_, [this] { sbtResetPositionClick(); });
    // toggled, not clicked, is used because it is also sent when code changes the box.
    // ToggleAutoScroll and SetAutoScrollChecked rely on this: they set the box and leave the rest
    // to chbAutoScrollClick.
    QObject::connect(controls_.panel->chbAutoScroll, &QCheckBox::toggled, &window_, [this] { chbAutoScrollClick(); });
}

// ---- direction buttons

void TOptionCommands::sbtASLeftClick() {
    // A checkable button has already flipped itself when clicked arrives, so the next line sets
    // both buttons afresh in either case. Clicking the lit button during auto scroll would
    // otherwise leave both up, and a click without auto scroll would leave one down.
    if (scrolling_.IsAutoScrollActive()) settings_.ScrollDirection = 0;
    SetDirectionButtonsGrouped(scrolling_.IsAutoScrollActive());
}

void TOptionCommands::sbtASRightClick() {
    if (scrolling_.IsAutoScrollActive()) settings_.ScrollDirection = 1;
    SetDirectionButtonsGrouped(scrolling_.IsAutoScrollActive());
}

// With inverted keys the right button carries this handler.
void TOptionCommands::sbtASLeftMouseDown() {
    if (scrolling_.IsAutoScrollActive()) return;
    // The repeat must watch the button really held, and its action undoes the swap. With inverted
    // keys the right button runs this handler, the repeat is RepeatStepRight, and that one scrolls
    // in direction 0 when keys are inverted, the same direction as the first step below.
    StartRepeat(
        settings_.ScrollDirectionKeysInverted ? controls_.panel->sbtASRight : controls_.panel->sbtASLeft,
        settings_.ScrollDirectionKeysInverted ? &TOptionCommands::RepeatStepRight : &TOptionCommands::RepeatStepLeft);
    // The first step is made directly, so a short press moves the picture by one increment without
    // waiting for the repeat. Direction 0 is fixed here; the key inversion has been dealt with by
    // choosing which handler runs.
    scrolling_.ScrollStep(0, settings_.ScrollIncrement, false, true);
}

void TOptionCommands::sbtASRightMouseDown() {
    if (scrolling_.IsAutoScrollActive()) return;
    // Mirror image of sbtASLeftMouseDown for direction 1. With inverted keys the left button is
    // held, and RepeatStepLeft then scrolls in direction 1, so the first step and the repeats
    // agree.
    StartRepeat(
        settings_.ScrollDirectionKeysInverted ? controls_.panel->sbtASLeft : controls_.panel->sbtASRight,
        settings_.ScrollDirectionKeysInverted ? &TOptionCommands::RepeatStepLeft : &TOptionCommands::RepeatStepRight);
    scrolling_.ScrollStep(1, settings_.ScrollIncrement, false, true);
}

// The two buttons act as a radio group while auto scroll is on; they are no
// exclusive group of the toolkit, so the other one is raised here.
void TOptionCommands::SwapDirectionButtons() {
    // The state of the left button alone decides, so afterwards exactly one button is down even if
    // both were up before: left up gives left down and right up. settings_.ScrollDirection is not
    // changed; the caller has to keep it in step.
    const bool leftWasDown = controls_.panel->sbtASLeft->isChecked();
    controls_.panel->sbtASLeft->setChecked(!leftWasDown);
    controls_.panel->sbtASRight->setChecked(leftWasDown);
}

void TOptionCommands::ShowReversalStops(bool shown) {
    controls_.panel->pnlPosInImage->shpLeftStop->setVisible(shown);
    controls_.panel->pnlPosInImage->shpRightStop->setVisible(shown);
}

// The state is read back from the width of the marker itself, there being no separate flag. Code
// that resizes shpScope1 therefore also changes this answer.
bool TOptionCommands::MarkersShowWholePicture() const {
    return controls_.panel->pnlPosInImage->shpScope1->width() == TPositionBar::kNoPictureMarkerWidth;
}

void TOptionCommands::RepaintPositionBar() { controls_.panel->pnlPosInImage->repaint(); }

// The setting must be stored before the buttons are regrouped, because SetDirectionButtonsGrouped
// reads it. With direction 1 the right button is lit under normal keys; after inverting, the left
// one is lit and the picture goes on moving the same way.
void TOptionCommands::SetScrollDirectionKeysInverted(bool value) {
    if (value == settings_.ScrollDirectionKeysInverted) return;
    settings_.ScrollDirectionKeysInverted = value;
    menus_.SetMenuChecked("mnuInvertscrolldirectionkeys", value);
    // The lit button follows its new handler; the direction stays.
    if (scrolling_.IsAutoScrollActive()) SetDirectionButtonsGrouped(true);
}

void TOptionCommands::mnuInvertscrolldirectionkeysClick() {
    // A true result means that the click was used up by context help, so the command ends before
    // it changes a setting. The menu commands below start with the same test, and it has to stay
    // ahead of their first side effect.
    if (help_.CheckContextHelp("lblHelp661")) return;
    SetScrollDirectionKeysInverted(!settings_.ScrollDirectionKeysInverted);
}

// ---- increment and timer buttons

void TOptionCommands::sbtMoinsMouseDown() {
    // A press changes the increment by exactly one and stops at 1; the larger steps come from
    // RepeatIncrementDown while the button is held. The label is written even at the limit, which
    // does no harm.
    if (settings_.ScrollIncrement > 1) --settings_.ScrollIncrement;
    ShowScrollIncrement();
    StartRepeat(controls_.panel->sbtMoins, &TOptionCommands::RepeatIncrementDown);
}

void TOptionCommands::sbtPlusMouseDown() {
    if (settings_.ScrollIncrement < kMaxScrollIncrement) ++settings_.ScrollIncrement;
    ShowScrollIncrement();
    StartRepeat(controls_.panel->sbtPlus, &TOptionCommands::RepeatIncrementUp);
}

// The new period is lowered by one and then raised to the minimum if needed: with a minimum of 1,
// a timer of 5 becomes 4 and a timer of 1 stays 1. A pending reverse delay is cancelled first,
// before the period it was started under changes.
void TOptionCommands::sbtTimerMoinsMouseDown() {
    scrolling_.CancelReverseDelay();
    settings_.ScrollTimer = std::max(settings_.ScrollTimer - 1, MinimumScrollTimer());
    ApplyScrollTimerChange();
    StartRepeat(controls_.panel->sbtTimerMoins, &TOptionCommands::RepeatTimerDown);
    scrolling_.SetNextTickSkipped(true);
}

void TOptionCommands::sbtTimerPlusMouseDown() {
    scrolling_.CancelReverseDelay();
    // The upper limit is applied here for the single step. At kMaxScrollTimer the value stays put,
    // but the label, the thread's delay and the frame rate are still refreshed by
    // ApplyScrollTimerChange.
    settings_.ScrollTimer = std::min(settings_.ScrollTimer + 1, kMaxScrollTimer);
    ApplyScrollTimerChange();
    StartRepeat(controls_.panel->sbtTimerPlus, &TOptionCommands::RepeatTimerUp);
    scrolling_.SetNextTickSkipped(true);
}

void TOptionCommands::sbtMouseUp() { engine_.PressAndHold().Stop(); }

// Wraps a member function in a lambda so that the engine's press-and-hold object needs to know
// nothing of this class. The button is passed along with the action, so callers must name the one
// under the pointer, which with inverted keys is the opposite direction button.
void TOptionCommands::StartRepeat(QWidget* button, void (TOptionCommands::*action)()) {
    engine_.PressAndHold().Start(button, [this, action] { (this->*action)(); });
}

// Named after the button that is held, not after the direction of travel: with inverted keys the
// left button scrolls in direction 1. MayAct() is asked at each repeat, and a refusal drops that
// repeat without moving the picture.
void TOptionCommands::RepeatStepLeft() {
    if (engine_.PressAndHold().MayAct())
        scrolling_.ScrollStep(settings_.ScrollDirectionKeysInverted ? 1 : 0, settings_.ScrollIncrement, false, true);
}

void TOptionCommands::RepeatStepRight() {
    if (engine_.PressAndHold().MayAct())
        scrolling_.ScrollStep(settings_.ScrollDirectionKeysInverted ? 0 : 1, settings_.ScrollIncrement, false, true);
}

void TOptionCommands::RepeatIncrementDown() {
    // This test comes before NextMultiplier() is asked for, so a repeat that may not act does not
    // take a multiplier. The size of the step then depends on the current increment and on the
    // multiplier, which lets a long press cover ground that single presses would not.
    if (!engine_.PressAndHold().MayAct()) return;
    settings_.ScrollIncrement =
        LowerIncrement(settings_.ScrollIncrement,
                       IncrementRepeatStep(settings_.ScrollIncrement, engine_.PressAndHold().NextMultiplier()));
    ShowScrollIncrement();
}

// Same course as RepeatIncrementDown, but upwards. No limit is passed from here, unlike in
// sbtPlusMouseDown, so the upper bound of a held press is the business of RaiseIncrement.
void TOptionCommands::RepeatIncrementUp() {
    if (!engine_.PressAndHold().MayAct()) return;
    settings_.ScrollIncrement =
        RaiseIncrement(settings_.ScrollIncrement,
                       IncrementRepeatStep(settings_.ScrollIncrement, engine_.PressAndHold().NextMultiplier()));
    ShowScrollIncrement();
}

void TOptionCommands::RepeatTimerDown() {
    if (engine_.PressAndHold().MayAct()) {
        scrolling_.CancelReverseDelay();
        // The lower limit is passed in because it is not a constant: MinimumScrollTimer() is asked
        // anew at each acting repeat. RaiseTimer in the next method gets no limit from here.
        settings_.ScrollTimer = LowerTimer(
            settings_.ScrollTimer, TimerRepeatStep(settings_.ScrollTimer, engine_.PressAndHold().NextMultiplier()),
            MinimumScrollTimer());
        ApplyScrollTimerChange();
    }
    // Stands outside the test on purpose: the request to skip a tick is renewed at each repeat,
    // acting or not, for as long as the button is held.
    scrolling_.SetNextTickSkipped(true);
}

void TOptionCommands::RepeatTimerUp() {
    if (engine_.PressAndHold().MayAct()) {
        scrolling_.CancelReverseDelay();
        settings_.ScrollTimer = RaiseTimer(
            settings_.ScrollTimer, TimerRepeatStep(settings_.ScrollTimer, engine_.PressAndHold().NextMultiplier()));
        ApplyScrollTimerChange();
    }
    scrolling_.SetNextTickSkipped(true);
}

// Every change of the timer: the label, the new period at once, the
// automatic direct display and a fresh frame rate.
void TOptionCommands::ApplyScrollTimerChange() {
    // Callers have already stored the new value in settings_.ScrollTimer, so passing it to
    // SetScrollTimer stores the same number again; what counts is that the label and the scroll
    // thread get it. The automatic direct display is updated after that, as it depends on the
    // timer.
    SetScrollTimer(settings_.ScrollTimer);
    engine_.UpdateAutoDirectDisplay();
    engine_.ResetFrameRate();
}

// Does no range check and does not restart the frame rate; callers see to both. The thread is
// tested because the timer can be set while there is none, and then just the setting and the label
// change.
void TOptionCommands::SetScrollTimer(int milliseconds) {
    settings_.ScrollTimer = milliseconds;
    controls_.panel->lblScrollTimer->setText(TimerLabel(settings_.ScrollTimer));
    if (engine_.ScrollThread()) engine_.ScrollThread()->SetScrollDelay(settings_.ScrollTimer);
}

// This also locks the read-out: lblScrollIncrementClick takes the enabled state of the minus
// button as its permission to open the value strip.
void TOptionCommands::EnableIncrementButtons(bool enabled) {
    controls_.panel->sbtMoins->setEnabled(enabled);
    controls_.panel->sbtPlus->setEnabled(enabled);
}

// Pauses the scroll without touching the user's choice in settings_.AutoScroll. Letting go brings
// back that choice: if auto scroll was off before the hold, HoldAutoScroll(false) leaves it off.
// The skip flag follows the hold in both directions.
void TOptionCommands::HoldAutoScroll(bool hold) {
    scrolling_.SetAutoScrollActive(!hold && settings_.AutoScroll);
    scrolling_.SetNextTickSkipped(hold);
}

void TOptionCommands::SetAutoReverseCommand(TAutoReverseMode mode) { scrolling_.SetAutoReverseCommand(mode); }

void TOptionCommands::ShowScrollIncrement() {
    controls_.panel->lblScrollIncrement->setText(QString::number(settings_.ScrollIncrement));
}

// ---- read-outs

void TOptionCommands::lblScrollIncrementClick() {
    // The label has no enabled test of its own here, so the minus button stands in for the pair.
    // EnableIncrementButtons(false) thus also keeps the strip from opening.
    if (!controls_.panel->sbtMoins->isEnabled()) return;
    // The offset is counted from the top left corner of pnlIncrementHorloge and turned into screen
    // coordinates, since the strip is moved as a window of its own. The timer strip uses the same
    // 74 across but 34 down, which puts it 29 pixels lower.
    frmIncrement->move(controls_.panel->pnlIncrementHorloge->mapToGlobal(QPoint(74, 5)));
    frmIncrement->SetScrollIncrement(settings_.ScrollIncrement);
    if (dialogs_.ShowDialogModal(*frmIncrement, "increment") == QDialog::Accepted) {
        settings_.ScrollIncrement = frmIncrement->ScrollIncrement;
        ShowScrollIncrement();
    }
}

void TOptionCommands::lblScrollTimerClick() {
    // The read-out is one of the TimerControls, which chbAutoScrollClick disables when auto scroll
    // stops, so the strip cannot be opened then.
    if (!controls_.panel->lblScrollTimer->isEnabled()) return;
    frmTimer->move(controls_.panel->pnlIncrementHorloge->mapToGlobal(QPoint(74, 34)));
    frmTimer->Minimum = MinimumScrollTimer();
    frmTimer->SetScrollTimer(settings_.ScrollTimer);
    // An OK with the same number counts as no change. This spares the frame rate a restart, which
    // ApplyScrollTimerChange would otherwise cause.
    if (dialogs_.ShowDialogModal(*frmTimer, "timer") == QDialog::Accepted &&
        frmTimer->ScrollTimer != settings_.ScrollTimer) {
        settings_.ScrollTimer = frmTimer->ScrollTimer;
        ApplyScrollTimerChange();
    }
}

// Despite the name there is no question and no setting is reset: outside context help it just
// restarts the frame-rate measurement.
void TOptionCommands::AskForReset() {
    if (help_.CheckContextHelp("lblHelp200")) return;
    engine_.ResetFrameRate();
}

// ---- position commands

void TOptionCommands::sbtResetPositionClick() {
    // A running scroll thread is told to skip a tick, and its delay is set afresh, before the
    // position changes under it. With no thread, or a suspended one, there is nothing to hold
    // back, and the position is set and shown just the same.
    if (engine_.ScrollThread() && !engine_.ScrollThread()->Suspended()) {
        scrolling_.SetNextTickSkipped(true);
        engine_.ScrollThread()->SetScrollDelay(settings_.ScrollTimer);
    }
    settings_.PositionInImage = 0;
    engine_.DisplayAtPosition(0, false);
}

void TOptionCommands::GoToEnd() {
    if (engine_.ScrollThread() && !engine_.ScrollThread()->Suspended()) {
        scrolling_.SetNextTickSkipped(true);
        engine_.ScrollThread()->SetScrollDelay(settings_.ScrollTimer);
    }
    // A picture narrower than the control has no end to go to.
    const TDisplayGeometry& g = preparation_.State().Geometry();
    // The end is the picture's length along the scroll axis less what the control shows. A picture
    // 5000 wide in a control 1200 wide gives 3800; one 800 wide gives -400, which becomes 0. Axis
    // 2 is the vertical one and uses the heights instead.
    settings_.PositionInImage = std::max(0, g.ScrollAxis == 2 ? g.ScaledHeight - controls_.ImageAffichee->height()
                                                              : g.ScaledWidth - controls_.ImageAffichee->width());
    engine_.DisplayAtPosition(settings_.PositionInImage, false);
}

// The distance is the current scroll increment, not a screenful. It is the same single step that a
// press on a direction button makes, with 0 or 1 as the direction.
void TOptionCommands::PageStep(int direction) {
    scrolling_.ScrollStep(direction, settings_.ScrollIncrement, false, true);
}

void TOptionCommands::ApplyIncrementKey(QChar key) {
    settings_.ScrollIncrement = IncrementAfterKey(settings_.ScrollIncrement, key);
    ShowScrollIncrement();
    const TfrmFullScreen& window = *services_.Windows().FullScreenWindow();
    const bool fullScreen = window.isVisible();
    // The increment is drawn on the picture when its label in the control panel cannot be seen.
    // Full screen and the normal window keep separate flags for a hidden panel, so the one that
    // belongs to the visible window is asked.
    if ((fullScreen && window.PanelHidden) || (!fullScreen && settings_.HideControlPanel))
        engine_.ShowOnScreenIncrement();
}

// Flips the box rather than the setting. The toggled signal then runs chbAutoScrollClick, which
// handles the thread, the direct display and the buttons, and which puts the box back in
// context-help mode.
void TOptionCommands::ToggleAutoScroll() { controls_.panel->chbAutoScroll->setChecked(!controls_.panel->chbAutoScroll->isChecked()); }

void TOptionCommands::ToggleScrollDirection() {
    // With auto scroll off neither direction button is lit and there is no running direction to
    // turn round, so the key does nothing and the stored direction is kept.
    if (!controls_.panel->chbAutoScroll->isChecked()) return;
    settings_.ScrollDirection = settings_.ScrollDirection == 1 ? 0 : 1;
    SetDirectionButtonsGrouped(true);
}

// The reset button gives way to the position panel beside it.
void TOptionCommands::SetPositionDisplayMode(TPositionDisplay mode) {
    settings_.PositionInImageDisplay = mode;
    layout_.LayOutScrollPanel(layout_.NarrowScrollPanel());
    static const char* const kItems[] = {"mnuDisplayPositionInImageNone", "mnuDisplayPositionInImagePixels",
                                         "mnuDisplayPositionInImageFrame"};
    // The mode is the index of its menu item. The limit of 2 keeps a larger stored value inside
    // the table, where it shares the frame item.
    menus_.SetMenuChecked(kItems[std::min<int>(mode, 2)], true);
    menus_.SetMenuChecked("mnuPositioninimagedisplay", mode != pdNone);
    controls_.panel->pnlPosition->setVisible(mode != pdNone);
    // Without a picture there are no numbers to show. The panel is emptied rather than left with
    // the text of an earlier picture or mode, and the engine is not asked.
    if (mode == pdNone || settings_.ImageFileName.empty()) {
        controls_.panel->pnlPosition->clear();
        return;
    }
    int number = 0, total = -1;
    engine_.GetPositionNumbers(settings_.PositionInImage, number, total);
    controls_.panel->pnlPosition->setText(PositionPanelText({number, total}, engine_.PositionSeparator(), mode,
                                                     settings_.IncrementFromWidth, settings_.SynchronizeOnFrame, true));
}

void TOptionCommands::mnuDisplayPositionInImageNoneClick() {
    // The help test stands first in the condition, so in context-help mode a click on the item
    // already chosen still shows its help. In the other order it would simply be ignored.
    if (help_.CheckContextHelp("lblHelp667") || settings_.PositionInImageDisplay == pdNone) return;
    SetPositionDisplayMode(pdNone);
}

void TOptionCommands::mnuDisplayPositionInImagePixelsClick() {
    if (help_.CheckContextHelp("lblHelp667") || settings_.PositionInImageDisplay == pdPixels) return;
    SetPositionDisplayMode(pdPixels);
}

void TOptionCommands::mnuDisplayPositionInImageFrameClick() {
    if (help_.CheckContextHelp("lblHelp667") || settings_.PositionInImageDisplay == pdFrameNumber) return;
    SetPositionDisplayMode(pdFrameNumber);
}

void TOptionCommands::mnuSynchronizeOnFrameClick() {
    if (help_.CheckContextHelp("lblHelp668")) return;
    settings_.SynchronizeOnFrame = !settings_.SynchronizeOnFrame;
    menus_.SetMenuChecked("mnuSynchronizeOnFrame", settings_.SynchronizeOnFrame);
    // Switching the option on makes one step at once in the stored direction. Switching it off
    // leaves the picture where it stands.
    if (settings_.SynchronizeOnFrame)
        scrolling_.ScrollStep(settings_.ScrollDirection, settings_.ScrollIncrement, false, false);
}

// ---- options of the menus

// Linux timers already keep milliseconds: the option only restarts the meter.
void TOptionCommands::mnuAdaptWindowsTimerClick() {
    if (help_.CheckContextHelp("lblHelp673")) return;
    settings_.AdaptWindowsTimer = !settings_.AdaptWindowsTimer;
    menus_.SetMenuChecked("mnuAdaptWindowsTimer", settings_.AdaptWindowsTimer);
    engine_.ResetFrameRate();
}

void TOptionCommands::mnuAllowimagedragginginfullscreenClick() {
    if (help_.CheckContextHelp("lblHelp674")) return;
    settings_.ImageDraggingInFullScreen = !settings_.ImageDraggingInFullScreen;
    menus_.SetMenuChecked("mnuAllowimagedragginginfullscreen", settings_.ImageDraggingInFullScreen);
}

void TOptionCommands::mnuAllowDraggingWhileCompleteImageVisibleClick() {
    if (help_.CheckContextHelp("lblHelp698")) return;
    settings_.ImageDraggingWhileCompleteImageVisible = !settings_.ImageDraggingWhileCompleteImageVisible;
    menus_.SetMenuChecked("mnuAllowDraggingWhileCompleteImageVisible",
                          settings_.ImageDraggingWhileCompleteImageVisible);
}

void TOptionCommands::mnuLinkMirrorToAutoReverseClick() {
    if (help_.CheckContextHelp("lblHelp662")) return;
    settings_.LinkMirrorToAutoReverse = !settings_.LinkMirrorToAutoReverse;
    menus_.SetMenuChecked("mnuLinkMirrorToAutoReverse", settings_.LinkMirrorToAutoReverse);
}

void TOptionCommands::mnuReverseDelayClick() {
    if (help_.CheckContextHelp("lblHelp657")) return;
    QPoint point;
    dialogs_.PlaceDialogOverImage(*frmAutoReverseOptions, nullptr, point, true);
    frmAutoReverseOptions->SetReverseDelay(settings_.ReverseDelay);
    // The delay is replaced only on OK with a different number. A delay already pending is then
    // cancelled, as it was started with the old value.
    if (dialogs_.ShowDialogModal(*frmAutoReverseOptions, "reverse-delay") == QDialog::Accepted &&
        frmAutoReverseOptions->ReverseDelay != settings_.ReverseDelay) {
        settings_.ReverseDelay = frmAutoReverseOptions->ReverseDelay;
        scrolling_.CancelReverseDelay();
    }
}

void TOptionCommands::mnuBackgroundcolorClick() {
    if (help_.CheckContextHelp("lblHelp652")) return;
    // The commands stay disabled, and the file-opening part knows that a colour dialog is up, for
    // exactly as long as the dialog shows. The two pairs are nested, so a new early return between
    // them would leave the commands disabled.
    services_.Commands().EnableCommands(false, false);
    fileOpening_.ColourDialogShown(true);
    const QColor chosen = ChooseColour(&window_, layout_.BackgroundQColor());
    fileOpening_.ColourDialogShown(false);
    // An invalid QColor means that no choice was made, and the background then stays as it was.
    // The clean-up and the redraw below run in both cases.
    if (chosen.isValid()) layout_.SetBackgroundColor(StoredFromColour(chosen));
    services_.Commands().EnableCommands(true, false);
    if (settings_.DirectDisplay) engine_.DisplayAtPosition(settings_.PositionInImage, false);
}

// ---- direct display

void TOptionCommands::SetDirectDisplayCommand(int mode) {
    // The mode is 0 for automatic, 1 for off and 2 for on, and is the index into kItems without a
    // bounds check. The checked menu item serves as the record of the present mode, so choosing it
    // again ends the command before anything is recomputed.
    if (help_.CheckContextHelp("lblHelp663")) return;
    static const char* const kItems[] = {"mnuDirectDisplayAuto", "mnuDirectdisplayOff", "mnuDirectDisplayOn"};
    if (menus_.MenuChecked(kItems[mode])) return;
    const bool before = settings_.DirectDisplay;
    if (mode == 0) {
        // Automatic mode turns direct display on at once only if the picture is moving quickly:
        // auto scroll active, nothing suspended, a picture loaded and a timer under 200. A timer
        // of 199 qualifies and 200 does not. chbAutoScrollClick uses the same bound.
        engine_.SetDirectDisplay(!engine_.Suspended() && scrolling_.IsAutoScrollActive() &&
                                 settings_.ScrollTimer < 200 && !settings_.ImageFileName.empty());
        settings_.AutoDirectDisplay = true;
    } else {
        engine_.SetDirectDisplay(mode == 2);
        settings_.AutoDirectDisplay = false;
    }
    menus_.SetMenuChecked(kItems[mode], true);
    menus_.SetMenuChecked("mnuDirectdisplay", mode != 1);
    // before was taken ahead of the change. The frame-rate measurement restarts only if the way of
    // drawing really switched during a scroll; a mere change from automatic to on, with direct
    // display already on, leaves it running.
    if (scrolling_.IsAutoScrollActive() && before != settings_.DirectDisplay) engine_.ResetFrameRate();
}

void TOptionCommands::mnuDirectDisplayAutoClick() { SetDirectDisplayCommand(0); }
void TOptionCommands::mnuDirectDisplayOffClick() { SetDirectDisplayCommand(1); }
void TOptionCommands::MnuDirectDisplayOnClick() { SetDirectDisplayCommand(2); }

// ---- the auto-scroll switch

void TOptionCommands::SetAutoScrollChecked(bool checked) {
    if (controls_.panel->chbAutoScroll->isChecked() == checked) return;
    controls_.panel->chbAutoScroll->setChecked(checked);  // runs chbAutoScrollClick
}

void TOptionCommands::chbAutoScrollClick() {
    // In context-help mode the click only shows the help and the box goes back.
    if (help_.CheckContextHelp("lblHelp200")) {
        // Without the blocker, putting the box back would send toggled and run this handler a
        // second time from inside itself.
        const QSignalBlocker blocker(controls_.panel->chbAutoScroll);
        controls_.panel->chbAutoScroll->setChecked(!controls_.panel->chbAutoScroll->isChecked());
        return;
    }
    // The box is the source here: its state goes to the setting and to the scrolling object
    // together. HoldAutoScroll later relies on the setting to know what to return to after a
    // pause.
    const bool scrolling = settings_.AutoScroll = controls_.panel->chbAutoScroll->isChecked();
    scrolling_.SetAutoScrollActive(scrolling);
    const bool picture = !settings_.ImageFileName.empty();
    // The scroll thread runs exactly while auto scroll is on with a picture.
    if (scrolling) {
        if (settings_.AutoDirectDisplay && settings_.ScrollTimer < 200 && picture) engine_.SetDirectDisplay(true);
        if (picture) {
            // The skip flag is cleared before the thread is woken, so a request left from an
            // earlier key or button press does not cost the new scroll its first tick.
            scrolling_.SetNextTickSkipped(false);
            ResumeIfSuspended(engine_.ScrollThread());
        }
    } else {
        // Direct display is taken away only if it was automatic; a user who fixed it to on in the
        // menu keeps it. The thread is suspended even when no picture is loaded.
        if (settings_.AutoDirectDisplay) engine_.SetDirectDisplay(false);
        SuspendIfRunning(engine_.ScrollThread());
    }
    // The timer controls serve only while scrolling.
    SetDirectionButtonsGrouped(scrolling);
    // While the overview is visible, starting the scroll leaves the timer controls as they are
    // instead of enabling them. Stopping it disables them whether or not the overview shows.
    const bool timerControls = scrolling && !overview_.Visible();
    if (scrolling) {
        if (timerControls)
            for (QWidget* w : TimerControls()) w->setEnabled(true);
    } else {
        for (QWidget* w : TimerControls()) w->setEnabled(false);
    }
    engine_.ResetFrameRate();
    scrolling_.CancelReverseDelay();
}

std::array<QWidget*, 4> TOptionCommands::TimerControls() const {
    return {controls_.panel->lblTimer, controls_.panel->sbtTimerPlus, controls_.panel->sbtTimerMoins, controls_.panel->lblScrollTimer};
}

// While auto scroll is on, one of the two direction buttons is always down:
// the one whose handler scrolls in settings_.ScrollDirection.
void TOptionCommands::SetDirectionButtonsGrouped(bool grouped) {
    if (grouped) {
        // The two conditions cancel out when both hold. Direction 1 with normal keys lights the
        // right button; direction 1 with inverted keys gives true != true, so the left one is lit;
        // direction 0 with inverted keys lights the right one again.
        const bool right = (settings_.ScrollDirection == 1) != settings_.ScrollDirectionKeysInverted;
        controls_.panel->sbtASRight->setChecked(right);
        controls_.panel->sbtASLeft->setChecked(!right);
    } else {
        controls_.panel->sbtASLeft->setChecked(false);
        controls_.panel->sbtASRight->setChecked(false);
    }
}

// ---- option menus, internet mode and restart

void TOptionCommands::ToggleOption(const char* helpLabel, bool& option, const char* item) {
    if (help_.CheckContextHelp(helpLabel)) return;
    option = !option;
    menus_.SetMenuChecked(item, option);
}

void TOptionCommands::mnuImagepreviewwhenloadingClick() {
    ToggleOption("lblHelp669", settings_.ImagePreview, "mnuImagepreviewwhenloading");
}
void TOptionCommands::mnuSplashDisplayClick() {
    ToggleOption("lblHelp677", settings_.SplashDisplay, "mnuSplashDisplay");
}
void TOptionCommands::mnuStartWithNoPanoramaClick() {
    ToggleOption("lblHelp688", settings_.StartWithNoPanorama, "mnuStartWithNoPanorama");
}

void TOptionCommands::mnuShowWaitMessageClick() {
    if (help_.CheckContextHelp("lblHelp689")) return;
    settings_.ShowWaitMessage = !settings_.ShowWaitMessage;
    menus_.SetMenuChecked("mnuShowWaitMessage", settings_.ShowWaitMessage);
    // The texts that may already be on show are refreshed after the option has changed. The
    // waiting window is asked for only if it exists, so that this command does not create it, and
    // the full-screen label is found by its object name, which must therefore not be renamed.
    if (TfrmWaiting* waiting = preparation_.WaitingWindowIfMade()) waiting->SetWaitText(preparation_.WaitText());
    if (auto* loading =
            services_.Windows().FullScreenWindow()->findChild<QLabel*>(QStringLiteral("lblLoadingFullScreen")))
        loading->setText(preparation_.WaitText());
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

// Applies a mode to the menus and the help window but does not write the settings or look for a
// new version. ViewerDebugApplied can therefore call it with the unchanged mode just to work out
// the visible items again.
void TOptionCommands::SetInternetConnectionMode(int mode) {
    settings_.InternetConnection = TInternetConnectionMode(mode);
    menus_.SetMenuChecked("mnuInternetconnection", mode == 1 || mode == 2);
    menus_.SetMenuChecked("mnuInternetConnectionNone", mode == 0);
    menus_.SetMenuChecked("mnuInternetConnectionNoLumivistaWebsite", mode == 2);
    menus_.SetMenuChecked("mnuInternetConnectionAll", mode == 1);
    // Modes: 0 is no connection, 1 everything, 2 everything but the program's own website. The
    // items in this list need mode 1, while the map items further down are also shown in mode 2.
    for (const char* name : {"mnuSearchforimage", "mnuNetworkSettings", "mnuSignalNewVersion", "mnuHomepage",
                             "mnuCheckWebForUpdate", "mnuKeyboardControlsSeparator"})
        menus_.Action(name)->setVisible(mode == 1);
    menus_.Action("mnuCheckNewVersion")->setVisible(mode == 1 && services_.Program().IsViewerDebug());
    const bool map = mode == 1 || mode == 2;
    menus_.Action("mnuGlobalMapParameters")->setVisible(map);
    // The two map items exclude each other by viewer debug, so at most one is visible. Outside
    // modes 1 and 2 both are hidden.
    menus_.Action("mnuMapEnabled")->setVisible(map && !services_.Program().IsViewerDebug());
    menus_.Action("mnuMapEnabledDebug")->setVisible(map && services_.Program().IsViewerDebug());
    if (TfrmHelp* help = help_.HelpWindowIfMade()) help->UpdateLinkLabels(mode);
}

void TOptionCommands::ChooseInternetConnectionMode(int mode) {
    if (help_.CheckContextHelp("lblHelp684_0")) return;
    // The mode is applied and saved before the version check is started, so that check already
    // finds the new mode in the settings.
    SetInternetConnectionMode(mode);
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    versionCheck_.CheckNewVersionQuietly();
}

void TOptionCommands::SetSignalNewVersionChecks() {
    // Values 2 and 3, final and beta, count as signalling; 0 is undefined and 1 is off. The manual
    // check command is enabled by the same test, so it is greyed as long as the user has not
    // chosen one of the two.
    const bool signalling = settings_.SignalNewVersion == 2 || settings_.SignalNewVersion == 3;
    menus_.SetMenuChecked("mnuSignalNewVersion", signalling);
    static const char* const kItems[] = {"mnuSignalNewVersionUndefined", "mnuSignalNewVersionOff",
                                         "mnuSignalNewVersionFinal", "mnuSignalNewVersionBeta"};
    for (int mode = 0; mode < 4; ++mode) menus_.SetMenuChecked(kItems[mode], settings_.SignalNewVersion == mode);
    menus_.Action("mnuCheckNewVersion")->setEnabled(signalling);
}

void TOptionCommands::mnuSignalNewVersionClick(int mode) {
    if (help_.CheckContextHelp("lblHelp695")) return;
    settings_.SignalNewVersion = TSignalNewVersionMode(mode);
    SetSignalNewVersionChecks();
    versionCheck_.OfferNewVersion();
}

void TOptionCommands::mnuRegistryClick() {
    if (help_.CheckContextHelp("lblHelp665")) return;
    const int answer = services_.Program().IsViewerDebug()
                           ? dialogs_.Message(services_.Texts().txtDebugNoReset, kMessageInformation,
                                              kMessageButtonOk | kMessageButtonCancel)
                           : dialogs_.Message(services_.Texts().txtResetAllQuestion, kMessageWarning,
                                              kMessageButtonOk | kMessageButtonCancel);
    // Both questions lead to the same hook on OK; viewer debug changes the wording and the icon,
    // not the path taken here. After any other answer the picture is drawn again if direct display
    // is on.
    if (answer == kMessageResultOk) {
        windowHooks_.exitAndReset();
    } else if (settings_.DirectDisplay) {
        engine_.DisplayAtPosition(settings_.PositionInImage, false);
    }
}

// Returns true once the new copy has started and this window has been told to close, and false if
// the program goes on as before. The order matters: settings are written, the window is moved
// away, the copy is started, writes are withheld, and only then does the window close.
bool TOptionCommands::RestartApplication() {
    TMessageOptions notice;
    // The notice needs no answer: it has a time limit and its result is not looked at, so the
    // restart goes on either way.
    notice.timeOutMs = kRestartNoticeMs;
    notice.timeOutResult = kMessageResultOk;
    dialogs_.MessageDialog()->Execute(services_.Texts().txtRestartNotice.toStdString(), kMessageWarning, 0, notice);
    // Must come before StartProgram, because the new copy reads the settings when it starts. After
    // a successful start this copy withholds its registry writes.
    windowHooks_.writeSettingsForRestart();
    const QPoint place = window_.pos();
    const bool helpShown = help_.HelpWindowVisible();
    // The window is moved far off the screen rather than hidden, so that a failed start can bring
    // it back with a single move. The old place is remembered above for that and for the closing.
    window_.move(-32768, -32768);
    if (helpShown) help_.HelpWindow()->hide();
    window_.repaint();
    if (!StartProgram(ExecutablePath().string(), {"Restart"})) {
        // This copy goes on; the user is told that nothing restarted.
        window_.move(place);
        if (helpShown) help_.HelpWindow()->show();
        dialogs_.Message(services_.Texts().txtRestartFailed, kMessageError, kMessageButtonOk);
        return false;
    }
    // The new copy holds the settings from now on: this one, closing, must not write over them.
    Registry().WithholdWrites();
    window_.hide();
    window_.repaint();
    // The window is already hidden when it goes back to its real place. What reads the window
    // position during close() then finds that place and not -32768.
    window_.move(place);
    window_.close();
    return true;
}

void TOptionCommands::ViewerDebugApplied(bool speedBuffer) {
    const bool viewerDebug = services_.Program().IsViewerDebug();
    // The internet and map items depend on the viewer debug too.
    SetInternetConnectionMode(settings_.InternetConnection);
    // The position bar and the accuracy bar take turns: speedBuffer decides which of the two is
    // visible, and it is independent of the viewer-debug flag.
    controls_.panel->pnlPosInImage->setVisible(!speedBuffer);
    controls_.panel->prbAccuracy->setVisible(speedBuffer);
    // Some help paragraphs show only in viewer debug.
    if (help_.HelpColoursApplied()) {
        // The language is saved and the setting moved to another code before SetHelpLanguage is
        // called with the saved one. The call is then a change of language instead of a request
        // for the one already set, and the paragraphs are built again.
        const int help = settings_.HelpLanguage;
        settings_.HelpLanguage = TLanguageCode(7);
        help_.SetHelpLanguage(help);
    }
    // The debug read-out and the re-assertion period follow the viewer debug.
    screenSaverLink_.ViewerDebugApplied(viewerDebug);
    if (!viewerDebug) LeaveViewerDebugValues();
    if (help_.HelpColoursApplied()) help_.DimensionHelp();
}

// Values only viewer debug allows are brought back into range.
void TOptionCommands::LeaveViewerDebugValues() {
    // The map mode itself does not change. It is passed through SetMapMode once more so that it is
    // applied under the new viewer-debug state.
    pictureInformation_.SetMapMode(settings_.MapEnabled);
    // A fixed direct display falls back to automatic by way of the menu command, which also
    // recomputes whether direct display should be on at this moment.
    if (menus_.MenuChecked("mnuDirectDisplayOn")) mnuDirectDisplayAutoClick();
    menus_.SetMenuChecked("mnuDirectdisplay",
                          menus_.MenuChecked("mnuDirectDisplayAuto") || menus_.MenuChecked("mnuDirectDisplayOn"));
    // A timer of 0 is allowed in viewer debug alone, so it becomes 1 here. SetScrollTimer does not
    // restart the frame rate, hence the extra call.
    if (settings_.ScrollTimer == 0) {
        SetScrollTimer(1);
        engine_.ResetFrameRate();
    }
}

// ---- option dialogs

int TOptionCommands::RunOptionDialog(QDialog& dialog, const char* kind) {
    services_.Commands().EnableCommands(false, false);
    const int result = ExecModal(dialog, {kind, dialog.windowTitle().toStdString(), {}, {}, &dialog});
    services_.Commands().EnableCommands(true, false);
    if (settings_.DirectDisplay) engine_.DisplayAtPosition(settings_.PositionInImage, false);
    return result;
}

// A one-value dialog gets the pointer just under the middle of its value.
void TOptionCommands::PlaceValueDialog(TValueDialog& dialog) {
    QPoint place;
    dialogs_.PlaceDialogOverImage(dialog, nullptr, place, true);
    const QRect edit = dialog.Edit()->geometry();
    // place was filled in by the call above with the dialog's position. For an edit at left 40,
    // top 20, 60 wide and 22 high, the pointer goes to place + (70, 47): half the width across,
    // and five pixels below the lower edge.
    QCursor::setPos(place + QPoint(edit.left() + edit.width() / 2, edit.top() + edit.height() + 5));
}

// The global timer and the global increment: a switch and its value, taken
// back only on OK.
bool TOptionCommands::RunGlobalValueDialog(TGlobalValueDialog& dialog, const char* kind, bool& enabled, int& value) {
    PlaceValueDialog(dialog);
    // The Given fields keep what the dialog was opened with, beside the values being edited. They
    // must be set at each opening, or the dialog would compare with the values of an earlier one.
    dialog.GivenEnabled = enabled;
    dialog.GivenValue = value;
    dialog.SetEnabledValue(enabled);
    dialog.SetValue(value);
    if (RunOptionDialog(dialog, kind) != QDialog::Accepted) return false;
    enabled = dialog.Enabled;
    value = dialog.Value;
    return true;
}

void TOptionCommands::mnuGlobalTimerClick() {
    if (help_.CheckContextHelp("lblHelp574")) return;
    // The menu check and the saving happen on OK alone. The check shows whether the global timer
    // is switched on, not how long it is.
    if (RunGlobalValueDialog(*frmGlobalTimerOptions, "global-timer", settings_.GlobalTimer,
                             settings_.GlobalTimerValue)) {
        menus_.SetMenuChecked("mnuGlobalTimer", settings_.GlobalTimer);
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
}

void TOptionCommands::mnuGlobalIncrementClick() {
    if (help_.CheckContextHelp("lblHelp576")) return;
    if (RunGlobalValueDialog(*frmGlobalIncrementOptions, "global-increment", settings_.GlobalIncrement,
                             settings_.GlobalIncrementValue)) {
        menus_.SetMenuChecked("mnuGlobalIncrement", settings_.GlobalIncrement);
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
}

void TOptionCommands::mnuStillimagedisplaydurationClick() {
    if (help_.CheckContextHelp("lblHelp583")) return;
    TfrmStillImageDisplayOptions& dialog = *frmStillImageDisplayOptions;
    PlaceValueDialog(dialog);
    dialog.SetStillImageDisplayDuration(settings_.StillImageDisplayDuration);
    // The duration is stored and saved only if OK brought a different number, which avoids a
    // needless write of the settings.
    if (RunOptionDialog(dialog, "still-image-duration") == QDialog::Accepted &&
        dialog.Value != settings_.StillImageDisplayDuration) {
        settings_.StillImageDisplayDuration = dialog.Value;
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
}

void TOptionCommands::mnuDebugScreenSaverDisableIntervalClick() {
    // No help label is named for this command, but the test is still made so that context-help
    // mode keeps the dialog from opening.
    if (help_.CheckContextHelp(nullptr)) return;
    TfrmDisableScreenSaverDebugOptions& dialog = *frmDisableScreenSaverDebugOptions;
    PlaceValueDialog(dialog);
    dialog.SetDebugDisableInterval(settings_.DebugDisableScreenSaverInterval);
    if (RunOptionDialog(dialog, "debug-interval") == QDialog::Accepted &&
        dialog.Value != settings_.DebugDisableScreenSaverInterval) {
        settings_.DebugDisableScreenSaverInterval = dialog.Value;
        // This one value is written straight to the registry under the program's key instead of
        // through the settings store. If the write fails the user is told, and the new interval
        // still holds for the running program.
        if (!Registry().WriteInteger(ProductKey(services_.Program().ProgramName()), "DebugDisableScreenSaverInterval",
                                     settings_.DebugDisableScreenSaverInterval))
            dialogs_.Message(services_.Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
        // The running re-assertion takes the new period at once.
        screenSaverLink_.ReapplySuppression();
    }
}

void TOptionCommands::mnuTitleClick() {
    if (help_.CheckContextHelp("lblHelp584")) return;
    TfrmTitleOptions& dialog = *frmTitleOptions;
    QPoint place;
    // The OK button is found by its object name and passed along for the placement. findChild
    // gives null if the name does not match, which is also what the value dialogs pass on purpose.
    dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    dialog.GivenTitleFontSize = settings_.TitleFontSize;
    dialog.GivenTitleColor = settings_.TitleColor;
    dialog.GivenTitleShadow = settings_.TitleShadow;
    dialog.SetTitleFontSize(settings_.TitleFontSize);
    dialog.SetTitleColor(settings_.TitleColor);
    dialog.SetTitleShadow(settings_.TitleShadow);
    // The sample shows the moving picture behind it.
    if (!settings_.ImageFileName.empty()) ResumeIfSuspended(engine_.SampleThread());
    const int result = RunOptionDialog(dialog, "title-options");
    SuspendIfRunning(engine_.SampleThread());
    if (result == QDialog::Accepted) {
        // Confirming the title options turns the show-logo state off, and confirming the logo
        // options in mnuLogoClick turns it on. Both happen on OK even if no value was changed.
        screenSaverLink_.SetShowLogo(false);
        settings_.TitleFontSize = dialog.TitleFontSize();
        settings_.TitleColor = dialog.TitleColor();
        settings_.TitleShadow = dialog.TitleShadow();
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
}

void TOptionCommands::mnuLogoClick() {
    if (help_.CheckContextHelp("lblHelp581")) return;
    TfrmLogoRatioOptions& dialog = *frmLogoRatioOptions;
    QPoint place;
    // The dialog is placed before its values are handed over. place receives the position but is
    // not needed afterwards, as the pointer is not moved from here.
    dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    dialog.DefaultLogoFolder = ProductFolder().string();
    dialog.LastLogoPath = settings_.LastLogoPath;
    // The Given copies are what ValuesChanged and RestoreGivenValues have to go back to, so they
    // are set along with the edited values below. A new logo setting needs three entries here: its
    // Given copy, its setter and its line in the OK branch.
    dialog.GivenLogoFilename = settings_.LogoFilename;
    dialog.GivenLogoAutoSize = settings_.LogoAutoSize;
    dialog.GivenLogoRatio = settings_.LogoRatio;
    dialog.GivenLogoXMargin = settings_.LogoXMargin;
    dialog.GivenLogoYMargin = settings_.LogoYMargin;
    dialog.SetLogoFilename(settings_.LogoFilename);
    dialog.SetLogoAutoSizeChecked(settings_.LogoAutoSize);
    dialog.SetLogoRatioValue(settings_.LogoRatio);
    // Margins travel in tenths of a percent while the ratio is in whole percent: a margin of 3
    // means 0.3 percent, a ratio of 10 means 10 percent.
    dialog.SetLogoXMarginValue(settings_.LogoXMargin);
    dialog.SetLogoYMarginValue(settings_.LogoYMargin);
    if (RunOptionDialog(dialog, "logo-options") == QDialog::Accepted) {
        screenSaverLink_.SetShowLogo(true);
        // The last logo folder is taken back with the other values, so a folder visited before
        // Cancel is not remembered.
        settings_.LastLogoPath = dialog.LastLogoPath;
        settings_.LogoFilename = dialog.LogoFilename;
        settings_.LogoAutoSize = dialog.LogoAutoSize;
        settings_.LogoRatio = dialog.LogoRatio;
        settings_.LogoXMargin = dialog.LogoXMargin;
        settings_.LogoYMargin = dialog.LogoYMargin;
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
}

void TOptionCommands::mnuExifCoordinatesClick() {
    if (help_.CheckContextHelp("lblHelp687")) return;
    TfrmExifParameters& dialog = *frmExifParameters;
    // The choice of map types depends on the internet mode, so it is refreshed at each opening. It
    // comes before the placement, so that a change it makes to the dialog's shape is already in
    // effect.
    dialog.ShowMapTypeChoice(settings_.InternetConnection);
    QPoint place;
    dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    dialog.GivenUseExifCoordinates = settings_.UseExifCoordinates;
    dialog.GivenNoExifInfoIfCoordinatesZero = settings_.NoExifInfoIfCoordinatesZero;
    dialog.GivenExifMapType = settings_.ExifMapType;
    dialog.GivenExifZoomLevel = settings_.ExifZoomLevel;
    dialog.GivenExifMarker = settings_.ExifMarker;
    dialog.SetExifCoordinatesEnabled(settings_.UseExifCoordinates);
    dialog.SetNoInfoIfCoordinatesZero(settings_.NoExifInfoIfCoordinatesZero);
    dialog.SetExifMapType(settings_.ExifMapType);
    dialog.SetExifZoomLevel(settings_.ExifZoomLevel);
    dialog.SetExifMarker(settings_.ExifMarker);
    // OK alone is not enough: without a change reported by the dialog nothing is copied, checked
    // or saved. The same rule holds for the global map parameters below.
    if (RunOptionDialog(dialog, "exif-coordinates") == QDialog::Accepted && dialog.Changed) {
        settings_.UseExifCoordinates = dialog.UseExifCoordinates();
        settings_.NoExifInfoIfCoordinatesZero = dialog.NoExifInfoIfCoordinatesZero();
        settings_.ExifMapType = dialog.ExifMapType();
        settings_.ExifZoomLevel = dialog.ExifZoomLevel();
        settings_.ExifMarker = dialog.ExifMarker();
        menus_.SetMenuChecked("mnuExifCoordinates", settings_.UseExifCoordinates);
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
}

void TOptionCommands::mnuGlobalMapParametersClick() {
    if (help_.CheckContextHelp("lblHelp696")) return;
    TfrmGlobalMapParameters& dialog = *frmGlobalMapParameters;
    QPoint place;
    dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    dialog.GivenGlobalMapTypeEnabled = settings_.GlobalMapTypeEnabled;
    dialog.GivenGlobalZoomLevelEnabled = settings_.GlobalZoomLevelEnabled;
    dialog.GivenGlobalShowMarkerEnabled = settings_.GlobalShowMarkerEnabled;
    dialog.GivenGlobalMapTypeValue = settings_.GlobalMapTypeValue;
    dialog.GivenGlobalZoomLevelValue = settings_.GlobalZoomLevelValue;
    dialog.GivenGlobalShowMarkerValue = settings_.GlobalShowMarkerValue;
    dialog.SetGlobalMapTypeEnabled(settings_.GlobalMapTypeEnabled);
    dialog.SetGlobalZoomLevelEnabled(settings_.GlobalZoomLevelEnabled);
    dialog.SetGlobalShowMarkerEnabled(settings_.GlobalShowMarkerEnabled);
    dialog.SetGlobalMapTypeValue(settings_.GlobalMapTypeValue);
    dialog.SetGlobalZoomLevelValue(settings_.GlobalZoomLevelValue);
    dialog.SetGlobalShowMarkerValue(settings_.GlobalShowMarkerValue);
    if (RunOptionDialog(dialog, "global-map-parameters") == QDialog::Accepted && dialog.Changed) {
        settings_.GlobalMapTypeEnabled = dialog.GlobalMapTypeEnabled();
        settings_.GlobalZoomLevelEnabled = dialog.GlobalZoomLevelEnabled();
        settings_.GlobalShowMarkerEnabled = dialog.GlobalShowMarkerEnabled();
        settings_.GlobalMapTypeValue = dialog.GlobalMapTypeValue();
        settings_.GlobalZoomLevelValue = dialog.GlobalZoomLevelValue();
        settings_.GlobalShowMarkerValue = dialog.GlobalShowMarkerValue();
        // The parent item is checked if at least one of the three switches is on. With just the
        // global zoom level enabled it is checked; with all three off it is cleared, even though
        // their values are kept.
        menus_.SetMenuChecked("mnuGlobalMapParameters", settings_.GlobalMapTypeEnabled ||
                                                            settings_.GlobalZoomLevelEnabled ||
                                                            settings_.GlobalShowMarkerEnabled);
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
}

// Copies the default settings into the dialog's own structure. TakeDefaultValues is the way back,
// field for field, so a new default has to be added to both, or it would be shown and then lost on
// OK.
TDefaultPictureValues TOptionCommands::CurrentDefaultValues() const {
    TDefaultPictureValues v;
    v.AutoScroll = settings_.DefaultAutoScroll;
    v.ScrollDirection = settings_.DefaultScrollDirection;
    v.ScrollIncrement = settings_.DefaultScrollIncrement;
    v.ScrollTimer = settings_.DefaultScrollTimer;
    v.SlideShowTimer = settings_.DefaultSlideShowTimer;
    v.HideControlPanel = settings_.DefaultHideControlPanel;
    v.HideToolbar = settings_.DefaultHideToolbar;
    v.AddMirrorImage = settings_.DefaultAddMirrorImage;
    v.BackgroundColor = settings_.DefaultBackgroundColor;
    v.AutoReverse = settings_.DefaultAutoReverse;
    v.ReverseDelay = settings_.DefaultReverseDelay;
    v.ImageWidth = settings_.DefaultImageWidth;
    v.ImageHeight = settings_.DefaultImageHeight;
    v.AutoWidth = settings_.DefaultAutoWidth;
    v.AutoHeight = settings_.DefaultAutoHeight;
    v.OriginalWidth = settings_.DefaultOriginalWidth;
    v.OriginalHeight = settings_.DefaultOriginalHeight;
    v.FullScreenLoading = settings_.DefaultFullScreenLoading;
    v.SynchronizeOnFrame = settings_.DefaultSynchronizeOnFrame;
    v.IncrementFromWidth = settings_.DefaultIncrementFromWidth;
    v.Orientation = settings_.DefaultOrientation;
    v.PosInImageDisplay = settings_.DefaultPosInImageDisplay;
    v.StretchFilter = settings_.DefaultStretchFilter;
    return v;
}

void TOptionCommands::TakeDefaultValues(const TDefaultPictureValues& v) {
    settings_.DefaultAutoScroll = v.AutoScroll;
    settings_.DefaultScrollDirection = v.ScrollDirection;
    settings_.DefaultScrollIncrement = v.ScrollIncrement;
    settings_.DefaultScrollTimer = v.ScrollTimer;
    settings_.DefaultSlideShowTimer = v.SlideShowTimer;
    settings_.DefaultHideControlPanel = v.HideControlPanel;
    settings_.DefaultHideToolbar = v.HideToolbar;
    settings_.DefaultAddMirrorImage = v.AddMirrorImage;
    settings_.DefaultBackgroundColor = v.BackgroundColor;
    // The mode fields need a cast to return to the enumerations of the settings. The cast checks
    // no range, so a value outside the enumeration would be stored as it is.
    settings_.DefaultAutoReverse = TAutoReverseMode(v.AutoReverse);
    settings_.DefaultReverseDelay = v.ReverseDelay;
    settings_.DefaultImageWidth = v.ImageWidth;
    settings_.DefaultImageHeight = v.ImageHeight;
    settings_.DefaultAutoWidth = v.AutoWidth;
    settings_.DefaultAutoHeight = v.AutoHeight;
    settings_.DefaultOriginalWidth = v.OriginalWidth;
    settings_.DefaultOriginalHeight = v.OriginalHeight;
    settings_.DefaultFullScreenLoading = v.FullScreenLoading;
    settings_.DefaultSynchronizeOnFrame = v.SynchronizeOnFrame;
    settings_.DefaultIncrementFromWidth = v.IncrementFromWidth;
    settings_.DefaultOrientation = TOrientationMode(v.Orientation);
    settings_.DefaultPosInImageDisplay = TPositionDisplay(v.PosInImageDisplay);
    settings_.DefaultStretchFilter = v.StretchFilter;
}

void TOptionCommands::mnuDefaultValuesClick() {
    if (help_.CheckContextHelp("lblHelp680")) return;
    TfrmDefaultValues& dialog = *frmDefaultValues;
    QPoint place;
    dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    // The dialog also gets the size of the whole virtual screen, asked for at each opening because
    // the monitor arrangement can change while the program runs.
    dialog.SetDefaultValues(CurrentDefaultValues(), QSize(services_.Windows().VirtualScreen().GetVirtualWidth(),
                                                          services_.Windows().VirtualScreen().GetVirtualHeight()));
    // The dialog shows help through this callback and so needs no knowledge of the help window.
    // The lambda holds this, which has to outlive the dialog's use of it.
    dialog.ShowHelp = [this](const char* helpLabel) { help_.ShowHelpLabel(helpLabel); };
    if (help_.HelpWindowVisible()) help_.HelpWindow()->close();
    // The help the dialog opens belongs to it while it shows, so that the
    // modal dialog leaves it usable and the desktop keeps it above.
    SetTransientOwner(*help_.HelpWindow(), &dialog);
    const int result = RunOptionDialog(dialog, "default-values");
    // The help window must go back to the main window right after the dialog, whatever the result.
    // Otherwise it would stay tied to a dialog that is no longer shown.
    SetTransientOwner(*help_.HelpWindow(), &window_);
    if (result == QDialog::Accepted) {
        TakeDefaultValues(dialog.DefaultValues());
        // The defaults need the full write; the other option dialogs make do with the smaller
        // ShowSubset. There is no test for changes, so OK always writes.
        services_.SettingsStore().WriteSettings(TSettingsWrite::FullSet);
    }
}

// ---- about, version history and splash

void TOptionCommands::MnuAboutClick() {
    if (help_.CheckContextHelp("lblHelp720")) return;
    // The question goes to the made-on-use wrapper, not to the window behind it. A dialog already
    // on show is left alone instead of being run a second time.
    if (infoWindows_.frmAbout.IsVisible()) return;
    infoWindows_.frmAbout->setWindowTitle(DialogCaptionFromMenu(menus_.Action("MnuAbout")->text()));
    QPoint point;
    dialogs_.PlaceDialogOverImage(*infoWindows_.frmAbout, nullptr, point, true);
    const QMargins frame = WindowFrameMargins(*infoWindows_.frmAbout, window_);
    const QPushButton* ok = infoWindows_.frmAbout->OkButton();
    // Puts the pointer on the OK button. The button's y counts from below the title bar while
    // point is the outer corner, so the frame's top is added: a button at (150, 200) with a top
    // frame of 30 gives point + (193, 240).
    QCursor::setPos(point + QPoint(ok->x() + 43, ok->y() + frame.top() + 10));
    infoWindows_.frmAbout->SetLanguage(settings_.Language);
    // The answer is kept in a variable so that enabling afterwards matches disabling before, even
    // if the overview changes while the dialog is open. With the overview visible the commands are
    // left as they are.
    const bool lockCommands = !overview_.Visible();
    if (lockCommands) services_.Commands().EnableCommands(false, false);
    infoWindows_.frmAbout->SetPictureScrolling(true);
    ExecModal(*infoWindows_.frmAbout,
              {"about", infoWindows_.frmAbout->windowTitle().toStdString(), {}, {}, infoWindows_.frmAbout});
    windowHooks_.cursorRests(QCursor::pos());
    // The choice made in the dialog is taken back however it was closed; the result of ExecModal
    // is not looked at. Nothing is saved here.
    settings_.ScrollInAboutPanel = infoWindows_.frmAbout->ScrollFlag();
    infoWindows_.frmAbout->SetPictureScrolling(false);
    if (lockCommands) services_.Commands().EnableCommands(true, false);
    if (settings_.DirectDisplay) engine_.DisplayAtPosition(settings_.PositionInImage, false);
}

void TOptionCommands::mnuVersionHistoryClick() {
    if (help_.CheckContextHelp("lblHelp725")) return;
    services_.Commands().EnableCommands(false, false);
    infoWindows_.frmHistory->setWindowTitle(DialogCaptionFromMenu(menus_.Action("mnuVersionHistory")->text()));
    // The window has a fixed size for the user. Resizing is allowed just for the resize and move
    // below and locked again before the text is loaded and the window shown.
    infoWindows_.frmHistory->SetResizingAllowed(true);
    // As high as the work area; from its top to the primary monitor's bottom
    // when dialogs go to the primary monitor of a virtual screen.
    const QRect area = GetWorkArea();
    int top = area.top();
    int height = area.height();
    // In this case the height runs down to the primary monitor's lower edge: with a work area
    // starting at 30 and a primary screen 1080 high it becomes 1050. This keeps the window from
    // reaching onto a monitor below.
    if (services_.Windows().VirtualScreen().IsVirtualScreenActive() &&
        services_.Windows().VirtualScreen().OpenPopupsInFirstScreen())
        height = PrimaryScreenSize().height() - top;
    const int width = std::min(640, area.width());
    const QMargins frame = WindowFrameMargins(*infoWindows_.frmHistory, window_);
    // width and height are outer measures, while resize() takes the size without the frame. With
    // side frames of 8 each, an outer width of 640 gives 624 here.
    infoWindows_.frmHistory->resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
    QPoint point;
    dialogs_.PlaceDialogOverImage(*infoWindows_.frmHistory, nullptr, point, false);
    // Only the horizontal place over the picture is used. The vertical one is replaced by the top
    // of the work area, because the window fills the whole height.
    infoWindows_.frmHistory->move(point.x(), top);
    infoWindows_.frmHistory->SetResizingAllowed(false);
    infoWindows_.frmHistory->LoadHistoryText(settings_.Language);
    ExecModal(
        *infoWindows_.frmHistory,
        {"version-history", infoWindows_.frmHistory->windowTitle().toStdString(), {}, {}, infoWindows_.frmHistory});
    services_.Commands().EnableCommands(true, false);
    if (settings_.DirectDisplay && !settings_.ImageFileName.empty())
        engine_.DisplayAtPosition(settings_.PositionInImage, false);
}

void TOptionCommands::PlaceSplash() {
    TfrmAbout* about = infoWindows_.frmAbout.IfMade();
    if (!about) return;  // placed when it is made
    // The picture's rectangle is needed in screen coordinates, since the splash is moved as a
    // window of its own and is compared with the work area.
    const QRect picture(controls_.ImageAffichee->mapToGlobal(QPoint(0, 0)), controls_.ImageAffichee->size());
    about->move(
        SplashTopLeft(settings_.SplashXPosition, settings_.SplashYPosition, picture, about->size(), GetWorkArea()));
}

void TOptionCommands::StoreSplashPosition() {
    QPoint point;
    // IfMade() avoids building the about window just to measure it. If it exists, the placement is
    // worked out from the real window; otherwise from the size it would have.
    if (TfrmAbout* about = infoWindows_.frmAbout.IfMade()) {
        dialogs_.PlaceDialogOverImage(*about, nullptr, point, false);
    } else {
        // Where it would stand, at the size it would have now, framed as a window not yet shown is.
        const QSize size = windowHooks_.startedAfterSplash() ? TfrmAbout::AboutDialogSize() : TfrmAbout::SplashSize();
        point = placement_.DialogOverImageTopLeft(size.grownBy(WindowFrameMargins(window_, window_)));
    }
    settings_.SplashXPosition = point.x();
    // The stored place is the dialog's place over the picture, moved down by a fixed amount; the
    // horizontal position is kept unchanged. PlaceSplash reads both numbers back.
    settings_.SplashYPosition = point.y() + kSplashDropBelowDialog;
}

// ---- orientation

void TOptionCommands::ApplyOrientationCommand(int orientation) {
    if (help_.CheckContextHelp("lblHelp659")) return;
    if (settings_.Orientation == orientation) return;
    settings_.Orientation = TOrientationMode(orientation);
    static const char* const kItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal", "mnuOrientationVertical"};
    menus_.SetMenuChecked(kItems[orientation], true);
    if (orientation == 0) {
        preparation_.ReevaluateOrientation();
    } else if (preparation_.RebuildAllowed() && !settings_.ImageFileName.empty() &&
               preparation_.State().Geometry().ScrollAxis != orientation) {
        preparation_.RebuildCurrentPicture(0);
    }
}

void TOptionCommands::mnuOrientationAutoClick() { ApplyOrientationCommand(0); }
void TOptionCommands::mnuOrientationHorizontalClick() { ApplyOrientationCommand(1); }
void TOptionCommands::mnuOrientationVerticalClick() { ApplyOrientationCommand(2); }

// ---- mirror

void TOptionCommands::SetMirrorAdded(bool value) {
    settings_.AddMirror = value;
    menus_.Action("mnuAddmirrorimage")->setVisible(!value);
    menus_.Action("mnuRemoveMirrorImage")->setVisible(value);
    QToolButton* button = controls_.ToolBar->Button("tlbMirror");
    button->setChecked(value);
    MirrorButtonDown_ = value;
    button->setToolTip(value ? services_.Texts().txtRemoveMirror : services_.Texts().txtAddMirror);
}

void TOptionCommands::ApplyMirrorCommand(bool add) {
    if (help_.CheckContextHelp("lblHelp650")) return;
    SetMirrorAdded(add);
    // The setting stands even if a rebuild is not allowed at this moment; only the work on the
    // current picture is left out.
    if (preparation_.RebuildAllowed()) preparation_.RebuildForDisplayChange();
    if (settings_.LinkMirrorToAutoReverse) {
        // When linked, the mirror and auto reverse replace each other. Adding the mirror switches
        // auto reverse off if it was 1, and removing it switches auto reverse on if it was 0;
        // other states of auto reverse are left alone.
        if (add && settings_.AutoReverse == 1) scrolling_.mnuAutoReverseOffClick();
        if (!add && settings_.AutoReverse == 0) scrolling_.mnuAutoReverseOnClick();
    }
    overview_.UpdateCompleteImageMarker(false);
}

void TOptionCommands::mnuAddmirrorimageClick() { ApplyMirrorCommand(true); }
void TOptionCommands::mnuRemoveMirrorImageClick() { ApplyMirrorCommand(false); }
// The new state comes from the setting, not from the button, which may have flipped itself on the
// click. SetMirrorAdded then brings the button into line.
void TOptionCommands::tlbMirrorClick() { ApplyMirrorCommand(!settings_.AddMirror); }

// ---- stretch filter

void TOptionCommands::UpdateStretchFilterMenu() {
    menus_.Action("mnuStretchfilter")
        ->setText(settings_.GlobalStretchFilter ? services_.Texts().txtGlobalStretchFilterMenu
                                                : services_.Texts().txtStretchFilterMenu);
    menus_.SetMenuChecked("mnuStretchFilterGlobal", settings_.GlobalStretchFilter);
    // The limit guards the table against a filter number out of range: with seven filters a value
    // of 9 checks the last item and -1 the first. The filter checked is the one in effect, global
    // or the picture's own.
    menus_.SetMenuChecked(kFilterItems[std::clamp(preparation_.EffectiveStretchFilter(), 0, kStretchFilterCount - 1)],
                          true);
}

void TOptionCommands::SetStretchFilterCommand(int filter) {
    if (help_.CheckContextHelp("lblHelp664")) return;
    // The reference decides once which setting the command is about: the global filter if that is
    // switched on, otherwise the picture's own. The test for no change and the assignment below
    // then both work on the same one.
    int& target = settings_.GlobalStretchFilter ? settings_.GlobalStretchFilterValue : settings_.StretchFilter;
    if (target == filter) return;
    target = filter;
    UpdateStretchFilterMenu();
    if (preparation_.RebuildAllowed()) preparation_.RebuildForDisplayChange();
    // The picture's own filter is saved with its parameters; the global one now.
    if (settings_.GlobalStretchFilter) services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

void TOptionCommands::mnuStretchFilterNearestClick() { SetStretchFilterCommand(0); }
void TOptionCommands::mnuStretchFilterDraftClick() { SetStretchFilterCommand(1); }
void TOptionCommands::mnuStretchFilterLinearClick() { SetStretchFilterCommand(2); }
void TOptionCommands::mnuStretchFilterCosineClick() { SetStretchFilterCommand(3); }
void TOptionCommands::mnuStretchFilterSplineClick() { SetStretchFilterCommand(4); }
void TOptionCommands::mnuStretchFilterLanczosClick() { SetStretchFilterCommand(5); }
void TOptionCommands::mnuStretchFilterMitchellClick() { SetStretchFilterCommand(6); }

void TOptionCommands::mnuStretchFilterGlobalClick() {
    if (help_.CheckContextHelp("lblHelp664")) return;
    settings_.GlobalStretchFilter = !settings_.GlobalStretchFilter;
    UpdateStretchFilterMenu();
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    // The switch changes the picture only if the two filters differ. With a global filter of 5 and
    // an own filter of 2 it is rebuilt; with 5 and 5 the result would be the same and the work is
    // spared.
    if (settings_.GlobalStretchFilterValue != settings_.StretchFilter && preparation_.RebuildAllowed())
        preparation_.RebuildForDisplayChange();
}

}  // namespace lmv
