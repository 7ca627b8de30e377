// The control panel's hand on the scroll: direction, increment and timer
// buttons with their press-and-hold repeat, the read-outs that open the value
// strips, the auto-scroll switch, and the small scroll and direct-display
// commands of the menus.
#include "viewer/shell/OptionCommands.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QToolButton>

#include "platform/Bitmap32.h"
#include "platform/Image32View.h"
#include "shared/ColourChoice.h"
#include "viewer/engine/CompleteImageOverview.h"
#include "viewer/engine/DisplayEngine.h"
#include "viewer/engine/PicturePreparation.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/PositionNumbers.h"
#include "viewer/engine/ScrollControls.h"
#include "viewer/engine/Scrolling.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/engine/WindowLayout.h"
#include "viewer/shell/FileOpening.h"
#include "viewer/shell/ViewerDialogs.h"
#include "viewer/shell/ViewerMenus.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {

// Everything but optionDialogs_ is kept as a reference, so those objects must outlive this one.
// settings_ is taken from services at once, which therefore has to be ready. The methods that
// touch controls_ need Connect to have run.
TOptionCommands::TOptionCommands(QWidget& window, TViewerServices& services, TViewerMenus& menus, TScrolling& scrolling,
                                 TWindowLayout& layout, TPicturePreparation& preparation, TDisplayEngine& engine,
                                 TFileOpening& fileOpening, TCompleteImageOverview& overview, TViewerDialogs& dialogs,
                                 TOptionDialogs optionDialogs)
    : window_(window),
      services_(services),
      settings_(services.Settings()),
      menus_(menus),
      scrolling_(scrolling),
      layout_(layout),
      preparation_(preparation),
      engine_(engine),
      fileOpening_(fileOpening),
      overview_(overview),
      dialogs_(dialogs),
      optionDialogs_(optionDialogs) {}

// Keeps the control pointers and window hooks and wires the buttons. Call it once: the lambdas
// cannot be connected uniquely, so a second call would run each handler twice. window_ is the
// context object, so the connections end with the window, but until then they use this object. The
// inverted setting is read at each press and not here, so changing it needs no new wiring.
void TOptionCommands::Connect(const TOptionControls& controls, TOptionWindow window) {
    controls_ = controls;
    windowHooks_ = std::move(window);
    // With inverted keys the two direction buttons carry each other's handlers.
    QObject::connect(controls_.sbtASLeft, &QToolButton::pressed, &window_,
                     [this] { settings_.ScrollDirectionKeysInverted ? sbtASRightMouseDown() : sbtASLeftMouseDown(); });
    QObject::connect(controls_.sbtASRight, &QToolButton::pressed, &window_,
                     [this] { settings_.ScrollDirectionKeysInverted ? sbtASLeftMouseDown() : sbtASRightMouseDown(); });
    // For a full press Qt emits pressed, released, then clicked. pressed does the single step and
    // starts the repeat when auto scroll is off; clicked sets the direction when it is on, and in
    // both cases puts the checked state of the two buttons right.
    QObject::connect(controls_.sbtASLeft, &QToolButton::clicked, &window_,
                     [this] { settings_.ScrollDirectionKeysInverted ? sbtASRightClick() : sbtASLeftClick(); });
    QObject::connect(controls_.sbtASRight, &QToolButton::clicked, &window_,
                     [this] { settings_.ScrollDirectionKeysInverted ? sbtASLeftClick() : sbtASRightClick(); });
    QObject::connect(controls_.sbtMoins, &QToolButton::pressed, &window_, [this] { sbtMoinsMouseDown(); });
    QObject::connect(controls_.sbtPlus, &QToolButton::pressed, &window_, [this] { sbtPlusMouseDown(); });
    QObject::connect(controls_.sbtTimerMoins, &QToolButton::pressed, &window_, [this] { sbtTimerMoinsMouseDown(); });
    QObject::connect(controls_.sbtTimerPlus, &QToolButton::pressed, &window_, [this] { sbtTimerPlusMouseDown(); });
    // One release handler serves all six, whichever repeat is running. Qt also emits released when
    // the held mouse slides off the button, so a repeat stops there too.
    for (QToolButton* button : {controls_.sbtASLeft, controls_.sbtASRight, controls_.sbtMoins, controls_.sbtPlus,
                                controls_.sbtTimerMoins, controls_.sbtTimerPlus})
        QObject::connect(button, &QToolButton::released, &window_, [this] { sbtMouseUp(); });
    QObject::connect(controls_.sbtResetPosition, &QToolButton::clicked, &window_, [this] { sbtResetPositionClick(); });
    // toggled and not clicked, because SetAutoScrollChecked changes the box from code and counts
    // on the handler running then too.
    QObject::connect(controls_.chbAutoScroll, &QCheckBox::toggled, &window_, [this] { chbAutoScrollClick(); });
}

// ---- direction buttons

void TOptionCommands::sbtASLeftClick() {
    if (scrolling_.IsAutoScrollActive()) settings_.ScrollDirection = 0;
    // The click has toggled the button itself. Without this call a click on the lit button would
    // leave both raised during auto scroll, and a click with auto scroll off would leave one down.
    SetDirectionButtonsGrouped(scrolling_.IsAutoScrollActive());
}

void TOptionCommands::sbtASRightClick() {
    if (scrolling_.IsAutoScrollActive()) settings_.ScrollDirection = 1;
    SetDirectionButtonsGrouped(scrolling_.IsAutoScrollActive());
}

// With inverted keys the right button carries this handler.
void TOptionCommands::sbtASLeftMouseDown() {
    // While auto scroll runs the press does nothing; the direction changes on the click that
    // follows.
    if (scrolling_.IsAutoScrollActive()) return;
    // The repeat watches the button that is really held, and its action swaps once more. Inverted,
    // the right button is held and RepeatStepRight runs, which then scrolls with direction 0, the
    // same as the first step below. Change the choice here and in RepeatStepRight together, or the
    // held button would turn round after its first step.
    StartRepeat(
        settings_.ScrollDirectionKeysInverted ? controls_.sbtASRight : controls_.sbtASLeft,
        settings_.ScrollDirectionKeysInverted ? &TOptionCommands::RepeatStepRight : &TOptionCommands::RepeatStepLeft);
    scrolling_.ScrollStep(0, settings_.ScrollIncrement, false, true);
}

void TOptionCommands::sbtASRightMouseDown() {
    if (scrolling_.IsAutoScrollActive()) return;
    StartRepeat(
        settings_.ScrollDirectionKeysInverted ? controls_.sbtASLeft : controls_.sbtASRight,
        settings_.ScrollDirectionKeysInverted ? &TOptionCommands::RepeatStepLeft : &TOptionCommands::RepeatStepRight);
    scrolling_.ScrollStep(1, settings_.ScrollIncrement, false, true);
}

// The two buttons act as a radio group while auto scroll is on; they are no
// exclusive group of the toolkit, so the other one is raised here.
void TOptionCommands::SwapDirectionButtons() {
    // Only the left button is read, so the result is one button down and one raised whatever the
    // state was: with both raised, the left goes down. The scroll direction is not touched.
    const bool leftWasDown = controls_.sbtASLeft->isChecked();
    controls_.sbtASLeft->setChecked(!leftWasDown);
    controls_.sbtASRight->setChecked(leftWasDown);
}

void TOptionCommands::ShowReversalStops(bool shown) {
    controls_.pnlPosInImage->shpLeftStop->setVisible(shown);
    controls_.pnlPosInImage->shpRightStop->setVisible(shown);
}

bool TOptionCommands::MarkersShowWholePicture() const {
    // Judged by the marker's present width, so the answer is only as fresh as the bar's last
    // layout.
    return controls_.pnlPosInImage->shpScope1->width() == TPositionBar::kNoPictureMarkerWidth;
}

void TOptionCommands::RepaintPositionBar() { controls_.pnlPosInImage->repaint(); }

void TOptionCommands::SetScrollDirectionKeysInverted(bool value) {
    if (value == settings_.ScrollDirectionKeysInverted) return;
    // Stored before the buttons are regrouped, since SetDirectionButtonsGrouped reads it. With
    // ScrollDirection 1, switching inversion on moves the lit button from right to left.
    settings_.ScrollDirectionKeysInverted = value;
    menus_.SetMenuChecked("mnuInvertscrolldirectionkeys", value);
    // The lit button follows its new handler; the direction stays.
    if (scrolling_.IsAutoScrollActive()) SetDirectionButtonsGrouped(true);
}

void TOptionCommands::mnuInvertscrolldirectionkeysClick() {
    if (services_.Menus().CheckContextHelp("lblHelp661")) return;
    SetScrollDirectionKeysInverted(!settings_.ScrollDirectionKeysInverted);
}

// ---- increment and timer buttons

void TOptionCommands::sbtMoinsMouseDown() {
    // The press itself changes the increment by one, never below 1; larger steps can come only
    // from the repeat.
    if (settings_.ScrollIncrement > 1) --settings_.ScrollIncrement;
    ShowScrollIncrement();
    StartRepeat(controls_.sbtMoins, &TOptionCommands::RepeatIncrementDown);
}

void TOptionCommands::sbtPlusMouseDown() {
    if (settings_.ScrollIncrement < kMaxScrollIncrement) ++settings_.ScrollIncrement;
    ShowScrollIncrement();
    StartRepeat(controls_.sbtPlus, &TOptionCommands::RepeatIncrementUp);
}

void TOptionCommands::sbtTimerMoinsMouseDown() {
    scrolling_.CancelReverseDelay();
    // The lower limit is asked for at each use because it is a function's answer, not a constant
    // like kMaxScrollTimer. With a limit of 10, a timer of 11 becomes 10 and one of 10 stays
    // there.
    settings_.ScrollTimer = std::max(settings_.ScrollTimer - 1, MinimumScrollTimer());
    ApplyScrollTimerChange();
    StartRepeat(controls_.sbtTimerMoins, &TOptionCommands::RepeatTimerDown);
    scrolling_.SetNextTickSkipped(true);
}

void TOptionCommands::sbtTimerPlusMouseDown() {
    scrolling_.CancelReverseDelay();
    settings_.ScrollTimer = std::min(settings_.ScrollTimer + 1, kMaxScrollTimer);
    ApplyScrollTimerChange();
    StartRepeat(controls_.sbtTimerPlus, &TOptionCommands::RepeatTimerUp);
    scrolling_.SetNextTickSkipped(true);
}

void TOptionCommands::sbtMouseUp() { engine_.PressAndHold().Stop(); }

// The press-and-hold object takes a plain callable, so the member pointer is bound to this object
// here. The buttons share the engine's press-and-hold, which is why a single release handler can
// stop them.
void TOptionCommands::StartRepeat(QWidget* button, void (TOptionCommands::*action)()) {
    engine_.PressAndHold().Start(button, [this, action] { (this->*action)(); });
}

void TOptionCommands::RepeatStepLeft() {
    // A refused turn makes no step. Inverted, this action is the one sbtASRightMouseDown starts,
    // hence direction 1.
    if (engine_.PressAndHold().MayAct())
        scrolling_.ScrollStep(settings_.ScrollDirectionKeysInverted ? 1 : 0, settings_.ScrollIncrement, false, true);
}

void TOptionCommands::RepeatStepRight() {
    if (engine_.PressAndHold().MayAct())
        scrolling_.ScrollStep(settings_.ScrollDirectionKeysInverted ? 0 : 1, settings_.ScrollIncrement, false, true);
}

void TOptionCommands::RepeatIncrementDown() {
    if (!engine_.PressAndHold().MayAct()) return;
    settings_.ScrollIncrement =
        LowerIncrement(settings_.ScrollIncrement,
                       IncrementRepeatStep(settings_.ScrollIncrement, engine_.PressAndHold().NextMultiplier()));
    ShowScrollIncrement();
}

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
        settings_.ScrollTimer = LowerTimer(
            settings_.ScrollTimer, TimerRepeatStep(settings_.ScrollTimer, engine_.PressAndHold().NextMultiplier()),
            MinimumScrollTimer());
        ApplyScrollTimerChange();
    }
    // Set on refused turns as well, so the skip is renewed for as long as the button is held.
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
    // Callers put the new value into settings_.ScrollTimer first; it is read from there. The label
    // and the thread come before the direct display and the meter, so those two follow the new
    // timer.
    SetScrollTimer(settings_.ScrollTimer);
    engine_.UpdateAutoDirectDisplay();
    engine_.ResetFrameRate();
}

// Takes the value as it is, so callers must keep it in range. Without a scroll thread only the
// setting and the label change.
void TOptionCommands::SetScrollTimer(int milliseconds) {
    settings_.ScrollTimer = milliseconds;
    controls_.lblScrollTimer->setText(TimerLabel(settings_.ScrollTimer));
    if (engine_.ScrollThread()) engine_.ScrollThread()->SetScrollDelay(settings_.ScrollTimer);
}

void TOptionCommands::EnableIncrementButtons(bool enabled) {
    controls_.sbtMoins->setEnabled(enabled);
    controls_.sbtPlus->setEnabled(enabled);
}

void TOptionCommands::HoldAutoScroll(bool hold) {
    // settings_.AutoScroll is left alone, so ending the hold brings back what the user had chosen:
    // with the option off, HoldAutoScroll(false) starts nothing.
    scrolling_.SetAutoScrollActive(!hold && settings_.AutoScroll);
    scrolling_.SetNextTickSkipped(hold);
}

void TOptionCommands::SetAutoReverseCommand(TAutoReverseMode mode) { scrolling_.SetAutoReverseCommand(mode); }

void TOptionCommands::ShowScrollIncrement() {
    controls_.lblScrollIncrement->setText(QString::number(settings_.ScrollIncrement));
}

// ---- read-outs

void TOptionCommands::lblScrollIncrementClick() {
    // EnableIncrementButtons switches only the two buttons and not this label, so the state of
    // sbtMoins answers for it.
    if (!controls_.sbtMoins->isEnabled()) return;
    optionDialogs_.frmIncrement->move(controls_.pnlIncrementHorloge->mapToGlobal(QPoint(74, 5)));
    optionDialogs_.frmIncrement->SetScrollIncrement(settings_.ScrollIncrement);
    if (dialogs_.ShowDialogModal(*optionDialogs_.frmIncrement, "increment") == QDialog::Accepted) {
        settings_.ScrollIncrement = optionDialogs_.frmIncrement->ScrollIncrement;
        ShowScrollIncrement();
    }
}

void TOptionCommands::lblScrollTimerClick() {
    if (!controls_.lblScrollTimer->isEnabled()) return;
    optionDialogs_.frmTimer->move(controls_.pnlIncrementHorloge->mapToGlobal(QPoint(74, 34)));
    // The same dialog is used again each time, so its limit and value are renewed before it is
    // shown.
    optionDialogs_.frmTimer->Minimum = MinimumScrollTimer();
    optionDialogs_.frmTimer->SetScrollTimer(settings_.ScrollTimer);
    if (dialogs_.ShowDialogModal(*optionDialogs_.frmTimer, "timer") == QDialog::Accepted &&
        optionDialogs_.frmTimer->ScrollTimer != settings_.ScrollTimer) {
        settings_.ScrollTimer = optionDialogs_.frmTimer->ScrollTimer;
        ApplyScrollTimerChange();
    }
}

void TOptionCommands::AskForReset() {
    if (services_.Menus().CheckContextHelp("lblHelp200")) return;
    engine_.ResetFrameRate();
}

// ---- position commands

void TOptionCommands::sbtResetPositionClick() {
    // Only for a running thread: the next tick is skipped and the delay set anew, so that a tick
    // already due does not at once scroll off the new position. A missing or suspended thread has
    // no tick to hold back.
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
    // The last position still fills the control: a picture 5000 wide in a control of 800 ends at
    // 4200. One of 600 would give -200 and is held at 0. With ScrollAxis 2 the heights count
    // instead.
    settings_.PositionInImage = std::max(0, g.ScrollAxis == 2 ? g.ScaledHeight - controls_.ImageAffichee->height()
                                                              : g.ScaledWidth - controls_.ImageAffichee->width());
    engine_.DisplayAtPosition(settings_.PositionInImage, false);
}

void TOptionCommands::PageStep(int direction) {
    scrolling_.ScrollStep(direction, settings_.ScrollIncrement, false, true);
}

// The reset button gives way to the position panel beside it.
void TOptionCommands::SetPositionDisplayMode(TPositionDisplay mode) {
    settings_.PositionInImageDisplay = mode;
    layout_.LayOutScrollPanel(layout_.NarrowScrollPanel());
    static const char* const kItems[] = {"mnuDisplayPositionInImageNone", "mnuDisplayPositionInImagePixels",
                                         "mnuDisplayPositionInImageFrame"};
    // The mode is the index here, so pdNone, pdPixels and pdFrameNumber must keep the values 0, 1
    // and 2; a higher mode would tick the frame item.
    menus_.SetMenuChecked(kItems[std::min<int>(mode, 2)], true);
    menus_.SetMenuChecked("mnuPositioninimagedisplay", mode != pdNone);
    controls_.pnlPosition->setVisible(mode != pdNone);
    if (mode == pdNone || settings_.ImageFileName.empty()) {
        controls_.pnlPosition->clear();
        return;
    }
    int number = 0, total = -1;
    engine_.GetPositionNumbers(settings_.PositionInImage, number, total);
    controls_.pnlPosition->setText(PositionPanelText({number, total}, engine_.PositionSeparator(), mode,
                                                     settings_.IncrementFromWidth, settings_.SynchronizeOnFrame, true));
}

void TOptionCommands::mnuDisplayPositionInImageNoneClick() {
    // The help check stands first, so that help also opens for the mode already in use.
    if (services_.Menus().CheckContextHelp("lblHelp667") || settings_.PositionInImageDisplay == pdNone) return;
    SetPositionDisplayMode(pdNone);
}

void TOptionCommands::mnuDisplayPositionInImagePixelsClick() {
    if (services_.Menus().CheckContextHelp("lblHelp667") || settings_.PositionInImageDisplay == pdPixels) return;
    SetPositionDisplayMode(pdPixels);
}

void TOptionCommands::mnuDisplayPositionInImageFrameClick() {
    if (services_.Menus().CheckContextHelp("lblHelp667") || settings_.PositionInImageDisplay == pdFrameNumber) return;
    SetPositionDisplayMode(pdFrameNumber);
}

void TOptionCommands::mnuSynchronizeOnFrameClick() {
    if (services_.Menus().CheckContextHelp("lblHelp668")) return;
    settings_.SynchronizeOnFrame = !settings_.SynchronizeOnFrame;
    menus_.SetMenuChecked("mnuSynchronizeOnFrame", settings_.SynchronizeOnFrame);
    // Switching on makes one scroll step at once in the present direction; switching off moves
    // nothing. The last argument is false here, unlike in the steps the buttons make.
    if (settings_.SynchronizeOnFrame)
        scrolling_.ScrollStep(settings_.ScrollDirection, settings_.ScrollIncrement, false, false);
}

// ---- options of the menus

// Linux timers already keep milliseconds: the option only restarts the meter.
void TOptionCommands::mnuAdaptWindowsTimerClick() {
    if (services_.Menus().CheckContextHelp("lblHelp673")) return;
    settings_.AdaptWindowsTimer = !settings_.AdaptWindowsTimer;
    menus_.SetMenuChecked("mnuAdaptWindowsTimer", settings_.AdaptWindowsTimer);
    engine_.ResetFrameRate();
}

void TOptionCommands::mnuAllowimagedragginginfullscreenClick() {
    if (services_.Menus().CheckContextHelp("lblHelp674")) return;
    settings_.ImageDraggingInFullScreen = !settings_.ImageDraggingInFullScreen;
    menus_.SetMenuChecked("mnuAllowimagedragginginfullscreen", settings_.ImageDraggingInFullScreen);
}

void TOptionCommands::mnuAllowDraggingWhileCompleteImageVisibleClick() {
    if (services_.Menus().CheckContextHelp("lblHelp698")) return;
    settings_.ImageDraggingWhileCompleteImageVisible = !settings_.ImageDraggingWhileCompleteImageVisible;
    menus_.SetMenuChecked("mnuAllowDraggingWhileCompleteImageVisible",
                          settings_.ImageDraggingWhileCompleteImageVisible);
}

void TOptionCommands::mnuLinkMirrorToAutoReverseClick() {
    if (services_.Menus().CheckContextHelp("lblHelp662")) return;
    settings_.LinkMirrorToAutoReverse = !settings_.LinkMirrorToAutoReverse;
    menus_.SetMenuChecked("mnuLinkMirrorToAutoReverse", settings_.LinkMirrorToAutoReverse);
}

void TOptionCommands::mnuReverseDelayClick() {
    if (services_.Menus().CheckContextHelp("lblHelp657")) return;
    QPoint point;
    dialogs_.PlaceDialogOverImage(*optionDialogs_.frmAutoReverseOptions, nullptr, point, true);
    optionDialogs_.frmAutoReverseOptions->SetReverseDelay(settings_.ReverseDelay);
    // A delay under way is cancelled only when the value changed; cancelling the dialog or
    // accepting the same value leaves it running.
    if (dialogs_.ShowDialogModal(*optionDialogs_.frmAutoReverseOptions, "reverse-delay") == QDialog::Accepted &&
        optionDialogs_.frmAutoReverseOptions->ReverseDelay != settings_.ReverseDelay) {
        settings_.ReverseDelay = optionDialogs_.frmAutoReverseOptions->ReverseDelay;
        scrolling_.CancelReverseDelay();
    }
}

void TOptionCommands::mnuBackgroundcolorClick() {
    if (services_.Menus().CheckContextHelp("lblHelp652")) return;
    // The commands and the colour-dialog mark are set before the modal chooser and undone after it
    // whether or not a colour was picked, so no return may be placed between them.
    services_.Commands().EnableCommands(false, false);
    fileOpening_.ColourDialogShown(true);
    const QColor chosen = ChooseColour(&window_, QColorFromStored(settings_.BackgroundColor));
    fileOpening_.ColourDialogShown(false);
    // An invalid QColor means nothing was chosen, and the background stays. The hook is called
    // without a test, so Connect must have supplied setBackgroundColor.
    if (chosen.isValid()) windowHooks_.setBackgroundColor(StoredFromColour(chosen));
    services_.Commands().EnableCommands(true, false);
    if (settings_.DirectDisplay) engine_.DisplayAtPosition(settings_.PositionInImage, false);
}

// ---- direct display

void TOptionCommands::SetDirectDisplayCommand(int mode) {
    if (services_.Menus().CheckContextHelp("lblHelp663")) return;
    static const char* const kItems[] = {"mnuDirectDisplayAuto", "mnuDirectdisplayOff", "mnuDirectDisplayOn"};
    if (menus_.MenuChecked(kItems[mode])) return;
    // Kept because SetDirectDisplay can change the setting; the meter restarts at the end only
    // when it really changed.
    const bool before = settings_.DirectDisplay;
    if (mode == 0) {
        // Auto decides at once from the present state and leaves later changes to
        // AutoDirectDisplay. All four conditions must hold: a timer of 199 can switch it on, one
        // of 200 cannot.
        engine_.SetDirectDisplay(!engine_.Suspended() && scrolling_.IsAutoScrollActive() &&
                                 settings_.ScrollTimer < 200 && !settings_.ImageFileName.empty());
        settings_.AutoDirectDisplay = true;
    } else {
        engine_.SetDirectDisplay(mode == 2);
        settings_.AutoDirectDisplay = false;
    }
    menus_.SetMenuChecked(kItems[mode], true);
    menus_.SetMenuChecked("mnuDirectdisplay", mode != 1);
    if (scrolling_.IsAutoScrollActive() && before != settings_.DirectDisplay) engine_.ResetFrameRate();
}

void TOptionCommands::mnuDirectDisplayAutoClick() { SetDirectDisplayCommand(0); }
void TOptionCommands::mnuDirectDisplayOffClick() { SetDirectDisplayCommand(1); }
void TOptionCommands::MnuDirectDisplayOnClick() { SetDirectDisplayCommand(2); }

// ---- the auto-scroll switch

void TOptionCommands::SetAutoScrollChecked(bool checked) {
    // Works through the box so that the whole switch runs in chbAutoScrollClick; setting
    // AutoScroll directly would leave the thread and the buttons behind.
    if (controls_.chbAutoScroll->isChecked() == checked) return;
    controls_.chbAutoScroll->setChecked(checked);  // runs chbAutoScrollClick
}

void TOptionCommands::chbAutoScrollClick() {
    // In context-help mode the click only shows the help and the box goes back.
    if (services_.Menus().CheckContextHelp("lblHelp200")) {
        // The box has already changed when this runs. Without the blocker, putting it back would
        // emit toggled again and enter this method a second time.
        const QSignalBlocker blocker(controls_.chbAutoScroll);
        controls_.chbAutoScroll->setChecked(!controls_.chbAutoScroll->isChecked());
        return;
    }
    const bool scrolling = settings_.AutoScroll = controls_.chbAutoScroll->isChecked();
    scrolling_.SetAutoScrollActive(scrolling);
    const bool picture = !settings_.ImageFileName.empty();
    // The scroll thread runs exactly while auto scroll is on with a picture.
    if (scrolling) {
        if (settings_.AutoDirectDisplay && settings_.ScrollTimer < 200 && picture) engine_.SetDirectDisplay(true);
        if (picture) {
            scrolling_.SetNextTickSkipped(false);
            ResumeIfSuspended(engine_.ScrollThread());
        }
    } else {
        if (settings_.AutoDirectDisplay) engine_.SetDirectDisplay(false);
        SuspendIfRunning(engine_.ScrollThread());
    }
    // The timer controls serve only while scrolling.
    SetDirectionButtonsGrouped(scrolling);
    // With the overview open the timer controls keep the state they have when scrolling starts;
    // stopping disables them in either case.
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
    // The read-out is in the list too, and lblScrollTimerClick tests its enabled state, so
    // disabling these also shuts the timer dialog.
    return {controls_.lblTimer, controls_.sbtTimerPlus, controls_.sbtTimerMoins, controls_.lblScrollTimer};
}

// While auto scroll is on, one of the two direction buttons is always down:
// the one whose handler scrolls in settings_.ScrollDirection.
void TOptionCommands::SetDirectionButtonsGrouped(bool grouped) {
    if (grouped) {
        // The comparison works as an exclusive or. Direction 1 lights the right button normally
        // and the left one when inverted; direction 0 inverted gives false != true, so the right
        // one is lit.
        const bool right = (settings_.ScrollDirection == 1) != settings_.ScrollDirectionKeysInverted;
        controls_.sbtASRight->setChecked(right);
        controls_.sbtASLeft->setChecked(!right);
    } else {
        controls_.sbtASLeft->setChecked(false);
        controls_.sbtASRight->setChecked(false);
    }
}

}  // namespace lmv
