// The control panel's hand on the scroll: direction, increment and timer
// buttons with their press-and-hold repeat, the read-outs that open the value
// strips, the auto-scroll switch, and the small scroll and direct-display
// commands of the menus.
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "platform/Image32View.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/PositionNumbers.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/texts/DialogControls.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {

// Presses of the direction buttons do the manual stepping, while their clicks set the direction of
// auto scroll, so both signals are bound. Run this once: a second call would connect the handlers
// again and one press would step twice.
void TfrmLumivista::BindScrollControls() {
    // With inverted keys the two direction buttons carry each other's handlers.
    connect(sbtASLeft, &QToolButton::pressed, this,
            [this] { ScrollDirectionKeysInverted ? sbtASRightMouseDown() : sbtASLeftMouseDown(); });
    // The inversion flag is read inside the lambda at the moment of the press, so switching the
    // option needs no new connections.
    connect(sbtASRight, &QToolButton::pressed, this,
            [this] { ScrollDirectionKeysInverted ? sbtASLeftMouseDown() : sbtASRightMouseDown(); });
    // Qt toggles a checkable button before it emits clicked, so the click handlers have to set the
    // state of both buttons themselves.
    connect(sbtASLeft, &QToolButton::clicked, this,
            [this] { ScrollDirectionKeysInverted ? sbtASRightClick() : sbtASLeftClick(); });
    connect(sbtASRight, &QToolButton::clicked, this,
            [this] { ScrollDirectionKeysInverted ? sbtASLeftClick() : sbtASRightClick(); });
    connect(sbtMoins, &QToolButton::pressed, this, &TfrmLumivista::sbtMoinsMouseDown);
    connect(sbtPlus, &QToolButton::pressed, this, &TfrmLumivista::sbtPlusMouseDown);
    connect(sbtTimerMoins, &QToolButton::pressed, this, &TfrmLumivista::sbtTimerMoinsMouseDown);
    connect(sbtTimerPlus, &QToolButton::pressed, this, &TfrmLumivista::sbtTimerPlusMouseDown);
    // One release handler serves the six buttons, because stopping the hold does not depend on
    // which button began it.
    for (QToolButton* button : {sbtASLeft, sbtASRight, sbtMoins, sbtPlus, sbtTimerMoins, sbtTimerPlus})
        connect(button, &QToolButton::released, this, &TfrmLumivista::sbtMouseUp);
    connect(sbtResetPosition, &QToolButton::clicked, this, &TfrmLumivista::sbtResetPositionClick);
    // Labels and progress bars have no clicked signal, so their mouse events reach the form
    // through its event filter.
    for (QWidget* readOut : {static_cast<QWidget*>(lblScrollIncrement), static_cast<QWidget*>(lblScrollTimer),
                             static_cast<QWidget*>(lblImagesPerSecond), static_cast<QWidget*>(prbAccuracy)})
        readOut->installEventFilter(this);
    // The markers take the mouse, the rest of the position bar lets it through.
    for (QWidget* marker : {pnlPosInImage->shpScope1, pnlPosInImage->shpScope2})
        marker->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    for (QWidget* surface : {static_cast<QWidget*>(lblNoPicture), static_cast<QWidget*>(pnlPosInImage->shpScope1),
                             static_cast<QWidget*>(pnlPosInImage->shpScope2), static_cast<QWidget*>(ToolBar)})
        surface->installEventFilter(this);
    // Moves without a button serve the hidden cursor of the full-screen window.
    ImageAffichee->setMouseTracking(true);
    ClientArea->setMouseTracking(true);
    tmrCursor.setParent(this);  // found by its name
    tmrCursor.setObjectName("tmrCursor");
    // Five seconds between timeouts. The timer is only set up here, not started.
    tmrCursor.setInterval(5000);
    connect(&tmrCursor, &QTimer::timeout, this, &TfrmLumivista::tmrCursorTimer);
}

// ---- direction buttons

void TfrmLumivista::sbtASLeftClick() {
    // Direction 0 is left and 1 is right. Without auto scroll the press has already done the step,
    // so the click leaves ScrollDirection alone.
    if (Scrolling_.IsAutoScrollActive()) ScrollDirection = 0;
    // With auto scroll off this raises both buttons again, which undoes the toggle the click
    // itself made.
    SetDirectionButtonsGrouped(Scrolling_.IsAutoScrollActive());
}

void TfrmLumivista::sbtASRightClick() {
    if (Scrolling_.IsAutoScrollActive()) ScrollDirection = 1;
    SetDirectionButtonsGrouped(Scrolling_.IsAutoScrollActive());
}

// With inverted keys the right button carries this handler.
void TfrmLumivista::sbtASLeftMouseDown() {
    // While auto scroll runs a press neither steps nor repeats; the click that follows sets the
    // direction instead.
    if (Scrolling_.IsAutoScrollActive()) return;
    // The repeat is tied to the button under the mouse, not to the one in the handler's name. With
    // inverted keys a press on sbtASRight arrives here, starts RepeatStepRight on sbtASRight, and
    // that method then scrolls in direction 0, the same as the first step below.
    StartRepeat(ScrollDirectionKeysInverted ? sbtASRight : sbtASLeft, ScrollDirectionKeysInverted ? &TfrmLumivista::RepeatStepRight
                                                        : &TfrmLumivista::RepeatStepLeft);
    ScrollStep(0, ScrollIncrement, false, true);
}

void TfrmLumivista::sbtASRightMouseDown() {
    if (Scrolling_.IsAutoScrollActive()) return;
    // Mirror image of the left handler: with inverted keys the mouse is on sbtASLeft, and
    // RepeatStepLeft then scrolls in direction 1.
    StartRepeat(ScrollDirectionKeysInverted ? sbtASLeft : sbtASRight, ScrollDirectionKeysInverted ? &TfrmLumivista::RepeatStepLeft
                                                         : &TfrmLumivista::RepeatStepRight);
    ScrollStep(1, ScrollIncrement, false, true);
}

// The two buttons act as a radio group while auto scroll is on; they are no
// exclusive group of the toolkit, so the other one is raised here.
void TfrmLumivista::SwapDirectionButtons() {
    // Only the left button is looked at, so one of the two should be down beforehand; from both
    // raised the left one would go down. ScrollDirection is not changed here and stays the
    // caller's business.
    const bool leftWasDown = sbtASLeft->isChecked();
    sbtASLeft->setChecked(!leftWasDown);
    sbtASRight->setChecked(leftWasDown);
}

void TfrmLumivista::ShowReversalStops(bool shown) {
    pnlPosInImage->shpLeftStop->setVisible(shown);
    pnlPosInImage->shpRightStop->setVisible(shown);
}

bool TfrmLumivista::MarkersShowWholePicture() const {
    // The state is read off the width of the first marker instead of a separate flag, so code that
    // sizes the markers also decides this answer.
    return pnlPosInImage->shpScope1->width() == TPositionBar::kNoPictureMarkerWidth;
}

// Qt's repaint draws at once, where update would wait for the event loop.
void TfrmLumivista::RepaintPositionBar() { pnlPosInImage->repaint(); }

void TfrmLumivista::SetScrollDirectionKeysInverted(bool value) {
    if (value == ScrollDirectionKeysInverted) return;
    // The flag has to be stored before the buttons are regrouped, since SetDirectionButtonsGrouped
    // reads it to choose the lit one.
    ScrollDirectionKeysInverted = value;
    SetMenuChecked("mnuInvertscrolldirectionkeys", value);
    // The lit button follows its new handler; the direction stays.
    if (Scrolling_.IsAutoScrollActive()) SetDirectionButtonsGrouped(true);
}

void TfrmLumivista::mnuInvertscrolldirectionkeysClick() {
    // A true answer means the click was spent on showing help, so the command must leave its state
    // untouched. The other menu handlers here begin with the same test.
    if (CheckContextHelp("lblHelp661")) return;
    SetScrollDirectionKeysInverted(!ScrollDirectionKeysInverted);
}

// ---- increment and timer buttons

void TfrmLumivista::sbtMoinsMouseDown() {
    // The increment stops at 1: pressing at 1 changes nothing but still starts the repeat.
    if (ScrollIncrement > 1) --ScrollIncrement;
    ShowScrollIncrement();
    StartRepeat(sbtMoins, &TfrmLumivista::RepeatIncrementDown);
}

void TfrmLumivista::sbtPlusMouseDown() {
    if (ScrollIncrement < kMaxScrollIncrement) ++ScrollIncrement;
    ShowScrollIncrement();
    StartRepeat(sbtPlus, &TfrmLumivista::RepeatIncrementUp);
}

void TfrmLumivista::sbtTimerMoinsMouseDown() {
    // A timer press drops a pending reverse delay, changes the value by exactly one, applies it,
    // and then asks for the next tick to be skipped. Larger steps come from the repeat.
    Scrolling_.CancelReverseDelay();
    // The lower bound is asked for at each press instead of being a constant. With a minimum of
    // 10, a timer of 10 gives max(9, 10) and stays at 10.
    ScrollTimer = std::max(ScrollTimer - 1, MinimumScrollTimer());
    ApplyScrollTimerChange();
    StartRepeat(sbtTimerMoins, &TfrmLumivista::RepeatTimerDown);
    Scrolling_.SetNextTickSkipped(true);
}

void TfrmLumivista::sbtTimerPlusMouseDown() {
    Scrolling_.CancelReverseDelay();
    ScrollTimer = std::min(ScrollTimer + 1, kMaxScrollTimer);
    ApplyScrollTimerChange();
    StartRepeat(sbtTimerPlus, &TfrmLumivista::RepeatTimerUp);
    Scrolling_.SetNextTickSkipped(true);
}

void TfrmLumivista::sbtMouseUp() { Engine_.PressAndHold().Stop(); }

void TfrmLumivista::StartRepeat(QWidget* button, void (TfrmLumivista::*action)()) {
    // The member pointer is wrapped together with this, so the hold must be stopped before the
    // form goes away.
    Engine_.PressAndHold().Start(button, [this, action] { (this->*action)(); });
}

void TfrmLumivista::RepeatStepLeft() {
    // The method is named after its button, not its direction: with inverted keys it scrolls in
    // direction 1. The flag is read anew at each repeat.
    if (Engine_.PressAndHold().MayAct()) ScrollStep(ScrollDirectionKeysInverted ? 1 : 0, ScrollIncrement, false, true);
}

void TfrmLumivista::RepeatStepRight() {
    if (Engine_.PressAndHold().MayAct()) ScrollStep(ScrollDirectionKeysInverted ? 0 : 1, ScrollIncrement, false, true);
}

void TfrmLumivista::RepeatIncrementDown() {
    // The test comes before NextMultiplier is called, so a refused repeat does not ask for a
    // multiplier.
    if (!Engine_.PressAndHold().MayAct()) return;
    // The step is worked out from the current increment and the multiplier of the hold, so a long
    // press can move faster than single presses, which change the value by one.
    ScrollIncrement = LowerIncrement(ScrollIncrement,
                                     IncrementRepeatStep(ScrollIncrement, Engine_.PressAndHold().NextMultiplier()));
    ShowScrollIncrement();
}

void TfrmLumivista::RepeatIncrementUp() {
    if (!Engine_.PressAndHold().MayAct()) return;
    ScrollIncrement = RaiseIncrement(ScrollIncrement,
                                     IncrementRepeatStep(ScrollIncrement, Engine_.PressAndHold().NextMultiplier()));
    ShowScrollIncrement();
}

void TfrmLumivista::RepeatTimerDown() {
    if (Engine_.PressAndHold().MayAct()) {
        Scrolling_.CancelReverseDelay();
        // The minimum is passed in because it is worked out at run time; raising the timer needs
        // no such argument.
        ScrollTimer = LowerTimer(ScrollTimer, TimerRepeatStep(ScrollTimer, Engine_.PressAndHold().NextMultiplier()),
                                 MinimumScrollTimer());
        ApplyScrollTimerChange();
    }
    // This stands outside the test on purpose of order: even a repeat that may not act renews the
    // skip, so it stays requested while the button is held.
    Scrolling_.SetNextTickSkipped(true);
}

void TfrmLumivista::RepeatTimerUp() {
    if (Engine_.PressAndHold().MayAct()) {
        Scrolling_.CancelReverseDelay();
        ScrollTimer = RaiseTimer(ScrollTimer, TimerRepeatStep(ScrollTimer, Engine_.PressAndHold().NextMultiplier()));
        ApplyScrollTimerChange();
    }
    Scrolling_.SetNextTickSkipped(true);
}

// Every change of the timer: the label, the new period at once, the
// automatic direct display and a fresh frame rate.
void TfrmLumivista::ApplyScrollTimerChange() {
    // Callers have already written the new value to the field; the setter is what carries it
    // further.
    SetScrollTimer(ScrollTimer);
    // This must follow the new value, because automatic direct display depends on the timer being
    // below 200.
    Engine_.UpdateAutoDirectDisplay();
    Engine_.ResetFrameRate();
}

void TfrmLumivista::ShowScrollIncrement() { lblScrollIncrement->setText(QString::number(ScrollIncrement)); }

// ---- read-outs

void TfrmLumivista::lblScrollIncrementClick() {
    // The minus button's enabled state decides whether the increment may be edited; the label's
    // own state is not consulted.
    if (!sbtMoins->isEnabled()) return;
    // The offset is given within the panel and mapped to the screen, since the strip is a window
    // of its own.
    frmIncrement->move(pnlIncrementHorloge->mapToGlobal(QPoint(74, 5)));
    frmIncrement->SetScrollIncrement(ScrollIncrement);
    if (Dialogs_.ShowDialogModal(*frmIncrement, "increment") == QDialog::Accepted) {
        ScrollIncrement = frmIncrement->ScrollIncrement;
        ShowScrollIncrement();
    }
}

void TfrmLumivista::lblScrollTimerClick() {
    if (!lblScrollTimer->isEnabled()) return;
    frmTimer->move(pnlIncrementHorloge->mapToGlobal(QPoint(74, 34)));
    // The minimum is handed over before the value at each opening, as it may have changed since
    // the last one.
    frmTimer->Minimum = MinimumScrollTimer();
    frmTimer->SetScrollTimer(ScrollTimer);
    // Accepting an unchanged timer does nothing, so the frame rate measurement goes on
    // undisturbed.
    if (Dialogs_.ShowDialogModal(*frmTimer, "timer") == QDialog::Accepted && frmTimer->ScrollTimer != ScrollTimer) {
        ScrollTimer = frmTimer->ScrollTimer;
        ApplyScrollTimerChange();
    }
}

void TfrmLumivista::AskForReset() {
    if (CheckContextHelp("lblHelp200")) return;
    Engine_.ResetFrameRate();
}

// ---- position commands

void TfrmLumivista::sbtResetPositionClick() {
    // With a running scroll thread, the next tick is skipped and the delay is set again, so that
    // auto scroll does not move the picture off its start right after the jump. The thread may be
    // absent, hence the first test.
    if (Engine_.ScrollThread() && !Engine_.ScrollThread()->Suspended()) {
        Scrolling_.SetNextTickSkipped(true);
        Engine_.ScrollThread()->SetScrollDelay(ScrollTimer);
    }
    PositionInImage = 0;
    Engine_.DisplayAtPosition(0, false);
}

void TfrmLumivista::GoToEnd() {
    if (Engine_.ScrollThread() && !Engine_.ScrollThread()->Suspended()) {
        Scrolling_.SetNextTickSkipped(true);
        Engine_.ScrollThread()->SetScrollDelay(ScrollTimer);
    }
    // A picture narrower than the control has no end to go to.
    const TDisplayGeometry& g = DisplayGeometry();
    // The last position is the scaled size less the size of the control along the scroll axis,
    // where 2 means vertical. A width of 3000 in a control of 1200 gives 1800; a width of 800
    // gives -400, which becomes 0.
    PositionInImage = std::max(0, g.ScrollAxis == 2 ? g.ScaledHeight - ImageAffichee->height()
                                                    : g.ScaledWidth - ImageAffichee->width());
    Engine_.DisplayAtPosition(PositionInImage, false);
}

// Steps by the plain increment like a direction button, but without the test that stops those
// while auto scroll is on.
void TfrmLumivista::PageStep(int direction) { ScrollStep(direction, ScrollIncrement, false, true); }

// The reset button gives way to the position panel beside it.
void TfrmLumivista::SetPositionDisplayMode(TPositionDisplay mode) {
    PositionInImageDisplay = mode;
    LayOutScrollPanel(Layout_.NarrowScrollPanel());
    static const char* const kItems[] = {"mnuDisplayPositionInImageNone", "mnuDisplayPositionInImagePixels",
                                         "mnuDisplayPositionInImageFrame"};
    // The mode serves as index into the items, and the limit keeps a higher one inside the array:
    // mode 3 would mark the last item.
    SetMenuChecked(kItems[std::min<int>(mode, 2)], true);
    SetMenuChecked("mnuPositioninimagedisplay", mode != pdNone);
    pnlPosition->setVisible(mode != pdNone);
    // Without a picture there are no numbers to show, so the panel stays visible but empty unless
    // the mode is pdNone.
    if (mode == pdNone || ImageFileName.empty()) {
        pnlPosition->clear();
        return;
    }
    int number = 0, total = -1;
    Engine_.GetPositionNumbers(PositionInImage, number, total);
    pnlPosition->setText(PositionPanelText({number, total}, Engine_.PositionSeparator(), mode, IncrementFromWidth,
                                           SynchronizeOnFrame, true));
}

void TfrmLumivista::mnuDisplayPositionInImageNoneClick() {
    // The help test comes first, so help can be had even for the mode that is already active.
    if (CheckContextHelp("lblHelp667") || PositionInImageDisplay == pdNone) return;
    SetPositionDisplayMode(pdNone);
}

void TfrmLumivista::mnuDisplayPositionInImagePixelsClick() {
    if (CheckContextHelp("lblHelp667") || PositionInImageDisplay == pdPixels) return;
    SetPositionDisplayMode(pdPixels);
}

void TfrmLumivista::mnuDisplayPositionInImageFrameClick() {
    if (CheckContextHelp("lblHelp667") || PositionInImageDisplay == pdFrameNumber) return;
    SetPositionDisplayMode(pdFrameNumber);
}

void TfrmLumivista::mnuSynchronizeOnFrameClick() {
    if (CheckContextHelp("lblHelp668")) return;
    SynchronizeOnFrame = !SynchronizeOnFrame;
    SetMenuChecked("mnuSynchronizeOnFrame", SynchronizeOnFrame);
    // Switching on takes one step in the current direction at once; switching off leaves the
    // position as it is.
    if (SynchronizeOnFrame) ScrollStep(ScrollDirection, ScrollIncrement, false, false);
}

// ---- options of the menus

// Linux timers already keep milliseconds: the option only restarts the meter.
void TfrmLumivista::mnuAdaptWindowsTimerClick() {
    if (CheckContextHelp("lblHelp673")) return;
    AdaptWindowsTimer = !AdaptWindowsTimer;
    SetMenuChecked("mnuAdaptWindowsTimer", AdaptWindowsTimer);
    Engine_.ResetFrameRate();
}

void TfrmLumivista::mnuAllowimagedragginginfullscreenClick() {
    if (CheckContextHelp("lblHelp674")) return;
    ImageDraggingInFullScreen = !ImageDraggingInFullScreen;
    SetMenuChecked("mnuAllowimagedragginginfullscreen", ImageDraggingInFullScreen);
}

void TfrmLumivista::mnuAllowDraggingWhileCompleteImageVisibleClick() {
    if (CheckContextHelp("lblHelp698")) return;
    ImageDraggingWhileCompleteImageVisible = !ImageDraggingWhileCompleteImageVisible;
    SetMenuChecked("mnuAllowDraggingWhileCompleteImageVisible", ImageDraggingWhileCompleteImageVisible);
}

void TfrmLumivista::mnuLinkMirrorToAutoReverseClick() {
    if (CheckContextHelp("lblHelp662")) return;
    LinkMirrorToAutoReverse = !LinkMirrorToAutoReverse;
    SetMenuChecked("mnuLinkMirrorToAutoReverse", LinkMirrorToAutoReverse);
}

void TfrmLumivista::mnuReverseDelayClick() {
    if (CheckContextHelp("lblHelp657")) return;
    QPoint point;
    Dialogs_.PlaceDialogOverImage(*frmAutoReverseOptions, nullptr, point, true);
    frmAutoReverseOptions->SetReverseDelay(ReverseDelay);
    if (Dialogs_.ShowDialogModal(*frmAutoReverseOptions, "reverse-delay") == QDialog::Accepted &&
        frmAutoReverseOptions->ReverseDelay != ReverseDelay) {
        // A pending delay was begun with the old length, so a new value cancels it. Accepting the
        // same value leaves it running.
        ReverseDelay = frmAutoReverseOptions->ReverseDelay;
        Scrolling_.CancelReverseDelay();
    }
}

void TfrmLumivista::mnuBackgroundcolorClick() {
    if (CheckContextHelp("lblHelp652")) return;
    EnableCommands(false);
    FileOpening_.ColourDialogShown(true);
    const QColor chosen = ChooseColour(this, BackgroundQColor());
    FileOpening_.ColourDialogShown(false);
    // An invalid colour means no choice was made and keeps the old background. There is no early
    // return, so the commands are enabled again either way.
    if (chosen.isValid()) SetBackgroundColor(StoredFromColour(chosen));
    EnableCommands(true);
    if (DirectDisplay) Engine_.DisplayAtPosition(PositionInImage, false);
}

// ---- direct display

void TfrmLumivista::SetDirectDisplayCommand(int mode) {
    if (CheckContextHelp("lblHelp663")) return;
    static const char* const kItems[] = {"mnuDirectDisplayAuto", "mnuDirectdisplayOff", "mnuDirectDisplayOn"};
    // Mode 0 is automatic, 1 off and 2 on, matching the order of the items. Choosing the marked
    // item again changes nothing.
    if (MenuChecked(kItems[mode])) return;
    const bool before = DirectDisplay;
    if (mode == 0) {
        // Automatic mode needs a running engine, active auto scroll, a picture and a timer below
        // 200: 150 switches direct display on, 200 leaves it off.
        Engine_.SetDirectDisplay(!Engine_.Suspended() && Scrolling_.IsAutoScrollActive() && ScrollTimer < 200 && !ImageFileName.empty());
        AutoDirectDisplay = true;
    } else {
        Engine_.SetDirectDisplay(mode == 2);
        AutoDirectDisplay = false;
    }
    SetMenuChecked(kItems[mode], true);
    // The parent item is marked for automatic as well as for on, even when automatic has direct
    // display switched off at the moment.
    SetMenuChecked("mnuDirectdisplay", mode != 1);
    if (Scrolling_.IsAutoScrollActive() && before != DirectDisplay) Engine_.ResetFrameRate();
}

void TfrmLumivista::mnuDirectDisplayAutoClick() { SetDirectDisplayCommand(0); }
void TfrmLumivista::mnuDirectDisplayOffClick() { SetDirectDisplayCommand(1); }
void TfrmLumivista::MnuDirectDisplayOnClick() { SetDirectDisplayCommand(2); }

// ---- the auto-scroll switch

void TfrmLumivista::SetAutoScrollChecked(bool checked) {
    // A request for the present state ends here, so the thread, direct display and frame rate are
    // left alone.
    if (chbAutoScroll->isChecked() == checked) return;
    chbAutoScroll->setChecked(checked);  // runs chbAutoScrollClick
}

void TfrmLumivista::chbAutoScrollClick() {
    // In context-help mode the click only shows the help and the box goes back.
    if (CheckContextHelp("lblHelp200")) {
        // The click has already toggled the box. Blocking its signals lets it be set back without
        // running this handler again.
        const QSignalBlocker blocker(chbAutoScroll);
        chbAutoScroll->setChecked(!chbAutoScroll->isChecked());
        return;
    }
    const bool scrolling = AutoScroll = chbAutoScroll->isChecked();
    Scrolling_.SetAutoScrollActive(scrolling);
    const bool picture = !ImageFileName.empty();
    // The scroll thread runs exactly while auto scroll is on with a picture.
    if (scrolling) {
        // With a timer of 200 or more direct display is left as it is, not switched off.
        if (AutoDirectDisplay && ScrollTimer < 200 && picture) Engine_.SetDirectDisplay(true);
        if (picture) {
            // A skip left over from an earlier button press is cleared before the thread resumes,
            // so that its first tick counts.
            Scrolling_.SetNextTickSkipped(false);
            ResumeIfSuspended(Engine_.ScrollThread());
        }
    } else {
        if (AutoDirectDisplay) Engine_.SetDirectDisplay(false);
        SuspendIfRunning(Engine_.ScrollThread());
    }
    // The timer controls serve only while scrolling.
    SetDirectionButtonsGrouped(scrolling);
    // While the overview is visible the timer controls are not enabled, but they are not disabled
    // either. Switching auto scroll off disables them in any case.
    const bool timerControls = scrolling && !Overview_.Visible();
    if (scrolling) {
        if (timerControls)
            for (QWidget* w : TimerControls()) w->setEnabled(true);
    } else {
        for (QWidget* w : TimerControls()) w->setEnabled(false);
    }
    Engine_.ResetFrameRate();
    Scrolling_.CancelReverseDelay();
}

std::array<QWidget*, 4> TfrmLumivista::TimerControls() const {
    return {lblTimer, sbtTimerPlus, sbtTimerMoins, lblScrollTimer};
}

// While auto scroll is on, one of the two direction buttons is always down:
// the one whose handler scrolls in ScrollDirection.
void TfrmLumivista::SetDirectionButtonsGrouped(bool grouped) {
    if (grouped) {
        // The inequality flips the button when the keys are inverted. Direction 1 lights the right
        // button normally and the left one when inverted; direction 0 does the reverse.
        const bool right = (ScrollDirection == 1) != ScrollDirectionKeysInverted;
        sbtASRight->setChecked(right);
        sbtASLeft->setChecked(!right);
    } else {
        sbtASLeft->setChecked(false);
        sbtASRight->setChecked(false);
    }
}

}  // namespace lmv
