// The user's hand on the scroll in the window: the increment, timer and
// direction buttons with their press-and-hold repeat, the keys of the main
// window, dragging the picture and the position marker, the value strips
// shown for real, and the hidden cursor of the full-screen window.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "EventPump.h"
#include "platform/Image32View.h"
#include "platform/Shape.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/options/AutoReverseOptions_fm.h"
#include "viewer/options/Increment_fm.h"
#include "viewer/options/Timer_fm.h"

namespace lmv::test {
namespace {

// The tests store their settings, start the viewer and then act on it with QTest clicks and keys,
// with Mouse for drags and with Repeat for the message of a held button. Control and Repeat go
// through the fixture's window, so a test starts the viewer before it uses them.
class ControlsWindow : public ViewerWindowTest {
protected:
    // A partial panorama 1000 long in a 300-wide control, still unless asked.
    TfrmLumivista& StartWithPicture(bool autoScroll = false, int increment = 10, int scrollTimer = 60000) {
        // Everything is stored before Start, so the viewer comes up with these values. At 1000
        // long in a 300-wide control, the last full view begins at 1000 - 300 = 700, the end
        // position several tests expect.
        StoreString("ImageFileName", WritePicture("Partial.bmp", 1000, 100).string());
        StoreInteger("ImageWidth", 300);
        StoreInteger("ImageHeight", 100);
        StoreInteger("AutoScroll", autoScroll ? 1 : 0);
        StoreInteger("AutoReverse", 0);
        StoreInteger("ScrollIncrement", increment);
        // In milliseconds. The default of 60000 puts a tick a minute away, so a test that turns on
        // scrolling can still compare exact positions.
        StoreInteger("ScrollTimer", scrollTimer);
        StoreInteger("PositionInImage", 0);
        TfrmLumivista& viewer = Start();
        // An EXPECT and not an ASSERT, because the ASSERT macros need a function that returns void
        // and this one returns the viewer.
        EXPECT_TRUE(WaitFor([&] { return viewer.DisplayReady(); }));
        PumpFor(50);
        return viewer;
    }

    template <class T = QToolButton>
    T* Control(const char* name) {
        // The search is by type as well as by name, so a label asked for as the default
        // QToolButton yields null. The failure message then carries the name.
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // The pointer over a control, as the repeat checks it.
    static void PointAt(QWidget* widget, QPoint at) { QCursor::setPos(widget->mapToGlobal(at)); }
    static void PointAtCentre(QWidget* widget) { PointAt(widget, widget->rect().center()); }

    // What the repeat-key thread sends while a button is held.
    void Repeat(int times = 1) {
        for (int n = 0; n < times; ++n) {
            // sendEvent handles the message before it returns, so the settings can be compared
            // right after the call, without pumping events.
            ThreadMessageEvent repeat(kMsgRepeatKey);
            QCoreApplication::sendEvent(window.get(), &repeat);
        }
    }

    static void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // A real mouse reports the left button as held during the press and the moves, and no
        // longer at the release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        // The position is sent both in the widget's own coordinates and in global ones, mapped
        // from where the widget stands at that moment. As Qt does it, a move names no button of
        // its own. For the right button the set of held buttons stays empty, even at the press.
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                          button == Qt::LeftButton ? held : Qt::MouseButtons(), Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
};

TEST_F(ControlsWindow, HoldingTheIncrementButtonRepeatsFasterAndFaster) {
    TfrmLumivista& viewer = StartWithPicture(false, 1);
    QToolButton* plus = Control("sbtPlus");
    QLabel* label = Control<QLabel>("lblScrollIncrement");
    PointAtCentre(plus);
    QTest::mousePress(plus, Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 2);  // at once
    EXPECT_EQ(label->text(), QStringLiteral("2"));
    // Four repeats of 1, then the fifth step doubles.
    Repeat(4);
    // The press made it 2, and four steps of 1 give 6. The next repeat adds 2, which gives 8.
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 6);
    Repeat();
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 8);
    // The pointer off the held button: the repeat pauses; back on, it goes on.
    PointAt(plus, QPoint(plus->width() + 3, 0));
    Repeat(3);
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 8);
    // A widget's own pixels end at width - 1 and height - 1, so this point lies one pixel outside
    // both ways. A plain rect().contains() check would refuse it.
    PointAt(plus, QPoint(plus->width(), plus->height()));  // the edge still counts
    Repeat();
    // 8 + 2: the step is still the doubled one, so leaving the button and coming back did not
    // start the speeding-up over.
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 10);
    QTest::mouseRelease(plus, Qt::LeftButton);
    Repeat();
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 10);  // released: no repeat action
    EXPECT_EQ(label->text(), QStringLiteral("10"));

    // Held for real, the repeat-key thread brings the repeats, and they stop at the release.
    PointAtCentre(plus);
    QTest::mousePress(plus, Qt::LeftButton);
    // The press by itself adds a single step to the 10, so 14 is reached only when repeats arrive
    // from the thread. The check is for at least 14, as several repeats may come between two
    // looks.
    EXPECT_TRUE(WaitFor([&] { return viewer.Settings().ScrollIncrement >= 14; }));
    QTest::mouseRelease(plus, Qt::LeftButton);
    // Read after the release and compared again after 600 ms of event handling, which gives a late
    // repeat message time to do harm if it still counted.
    const int released = viewer.Settings().ScrollIncrement;
    PumpFor(600);
    EXPECT_EQ(viewer.Settings().ScrollIncrement, released);
}

TEST_F(ControlsWindow, TimerButtonsStepTheTimerAndSwitchTheDirectDisplayAt200) {
    // 200 is the boundary itself: at 200 the direct display is off, at 199 it is on, and back at
    // 200 it is off again. The picture scrolls here, which the check of the skipped tick relies
    // on.
    TfrmLumivista& viewer = StartWithPicture(true, 10, 200);
    ASSERT_TRUE(viewer.Settings().AutoDirectDisplay);
    ASSERT_FALSE(viewer.Settings().DirectDisplay);
    QToolButton* minus = Control("sbtTimerMoins");
    QToolButton* plus = Control("sbtTimerPlus");
    PointAtCentre(minus);
    QTest::mousePress(minus, Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().ScrollTimer, 199);
    EXPECT_TRUE(viewer.Scroll().NextTickSkipped());
    EXPECT_TRUE(viewer.Settings().DirectDisplay);
    // The timer is kept in milliseconds and shown in seconds, so 199 reads 0.199s.
    EXPECT_EQ(Control<QLabel>("lblScrollTimer")->text(), QStringLiteral("0.199s"));
    QTest::mouseRelease(minus, Qt::LeftButton);
    PointAtCentre(plus);
    QTest::mousePress(plus, Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().ScrollTimer, 200);
    EXPECT_FALSE(viewer.Settings().DirectDisplay);
    QTest::mouseRelease(plus, Qt::LeftButton);

    // Held down from a short timer it never goes below 1 ms.
    viewer.Options().SetScrollTimer(3);
    PointAtCentre(minus);
    QTest::mousePress(minus, Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().ScrollTimer, 2);
    Repeat(3);
    // The press took 3 to 2. The first repeat makes it 1, and the other two would lead to 0 and -1
    // but leave it at 1.
    EXPECT_EQ(viewer.Settings().ScrollTimer, 1);
    QTest::mouseRelease(minus, Qt::LeftButton);
}

TEST_F(ControlsWindow, DirectionButtonsStepAStillPictureAndSetTheDirectionOfAScrollingOne) {
    TfrmLumivista& viewer = StartWithPicture(false, 10);
    QToolButton* left = Control("sbtASLeft");
    QToolButton* right = Control("sbtASRight");
    // Set directly in the settings, to have a start well away from both ends: nothing below wraps
    // or is held at an end.
    viewer.Settings().PositionInImage = 100;
    PointAtCentre(right);
    QTest::mousePress(right, Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().PositionInImage, 110);
    // One increment a repeat, also past the fifth and tenth repeats that speed the value buttons up.
    Repeat(12);
    // 110 + 12 x 10 = 230. With the growing step of the increment button the sum would be larger.
    EXPECT_EQ(viewer.Settings().PositionInImage, 230);
    QTest::mouseRelease(right, Qt::LeftButton);
    // On a still picture the button is a plain push button: it comes up again at the release and
    // marks no direction.
    EXPECT_FALSE(right->isChecked());

    // Inverted keys: the left button moves forwards.
    viewer.Action("mnuInvertscrolldirectionkeys")->trigger();
    // The item is a toggle. It is triggered a second time below, so that the scrolling part runs
    // with the usual meaning of left and right.
    ASSERT_TRUE(viewer.Settings().ScrollDirectionKeysInverted);
    PointAtCentre(left);
    QTest::mousePress(left, Qt::LeftButton);
    Repeat();
    QTest::mouseRelease(left, Qt::LeftButton);
    // 230, plus 10 for the press and 10 for the one repeat.
    EXPECT_EQ(viewer.Settings().PositionInImage, 250);
    viewer.Action("mnuInvertscrolldirectionkeys")->trigger();

    // Scrolling: a click chooses the direction and the button stays down.
    viewer.Options().SetAutoScrollChecked(true);
    // Taken after the scroll is switched on. From here a click must change the direction and leave
    // the position alone.
    const int position = viewer.Settings().PositionInImage;
    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 0);
    EXPECT_TRUE(left->isChecked());
    EXPECT_FALSE(right->isChecked());
    EXPECT_EQ(viewer.Settings().PositionInImage, position);  // no step while scrolling
    // A checkable button would normally come up at a second click. The one for the current
    // direction has to stay down, or neither button would show where the picture goes.
    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_TRUE(left->isChecked());
}

TEST_F(ControlsWindow, KeysActAsTheKeyTableSays) {
    TfrmLumivista& viewer = StartWithPicture(false, 10);
    QTest::keyClick(&viewer, Qt::Key_PageDown);
    // One key press moves by the scroll increment, here 0 + 10.
    EXPECT_EQ(viewer.Settings().PositionInImage, 10);
    QTest::keyClick(&viewer, Qt::Key_PageUp);
    QTest::keyClick(&viewer, Qt::Key_PageUp);
    // The first PageUp goes from 10 back to 0. The second leads to -10, which wraps round the
    // length of 1000 to 990.
    EXPECT_EQ(viewer.Settings().PositionInImage, 990);  // wraps without auto reverse
    QTest::keyClick(&viewer, Qt::Key_End);
    // The last full view, 1000 - 300, and not the last column of the picture.
    EXPECT_EQ(viewer.Settings().PositionInImage, 700);
    QTest::keyClick(&viewer, Qt::Key_Right);  // the table has no arrow keys
    EXPECT_EQ(viewer.Settings().PositionInImage, 700);
    QTest::keyClick(&viewer, Qt::Key_Home);
    EXPECT_EQ(viewer.Settings().PositionInImage, 0);
    // Moves away from 0 first, so that the return to 0 by the r key can be seen.
    QTest::keyClick(&viewer, Qt::Key_PageDown);
    QTest::keyClick(&viewer, 'r');
    EXPECT_EQ(viewer.Settings().PositionInImage, 0);

    // Each row starts from the result of the one before, so their order matters: 10 + 1 = 11, 11 x
    // 2 = 22, 22 / 2 = 11, 11 - 1 = 10.
    for (const auto& [key, increment] : {std::pair{'+', 11}, {'*', 22}, {'/', 11}, {'-', 10}}) {
        QTest::keyClick(&viewer, key);
        EXPECT_EQ(viewer.Settings().ScrollIncrement, increment) << key;
    }
    EXPECT_EQ(Control<QLabel>("lblScrollIncrement")->text(), QStringLiteral("10"));
    // With the control panel showing the increment, no overlay.
    EXPECT_FALSE(window->findChild<QWidget*>("pnlOnScreenIncrementDisplay")->isVisible());

    QTest::keyClick(&viewer, Qt::Key_Space);
    EXPECT_TRUE(viewer.Scroll().IsAutoScrollActive());
    // The direction is 0 or 1, so 1 - direction is the opposite one. Reading it here keeps the
    // checks independent of the direction the scroll starts with.
    const int direction = viewer.Settings().ScrollDirection;
    QTest::keyClick(&viewer, Qt::Key_Control);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 1 - direction);
    // Compares the button with the setting, so the check holds for either direction.
    EXPECT_EQ(Control("sbtASRight")->isChecked(), viewer.Settings().ScrollDirection == 1);
    QTest::keyClick(&viewer, Qt::Key_Space);
    EXPECT_FALSE(viewer.Scroll().IsAutoScrollActive());
    QTest::keyClick(&viewer, Qt::Key_Control);  // only while scrolling
    EXPECT_EQ(viewer.Settings().ScrollDirection, 1 - direction);
}

TEST_F(ControlsWindow, WithoutTheControlPanelTheIncrementShowsOverThePictureForThreeSeconds) {
    // Stored ahead of StartWithPicture, so the viewer already opens without the panel that would
    // otherwise show the increment.
    StoreInteger("HideControlPanel", 1);
    TfrmLumivista& viewer = StartWithPicture(false, 10);
    QWidget* overlay = window->findChild<QWidget*>("pnlOnScreenIncrementDisplay");
    QTest::keyClick(&viewer, '+');
    ASSERT_TRUE(overlay->isVisible());
    // As a child of the picture control, the overlay at (0, 0) sits in the top left corner of the
    // picture, not of the window.
    EXPECT_EQ(overlay->parentWidget(), viewer.PictureControl());
    EXPECT_EQ(overlay->pos(), QPoint(0, 0));
    EXPECT_EQ(Control<QLabel>("lblOnScreenIncrementDisplay")->text(), QStringLiteral("Increment: 11"));
    // The limit of 6000 ms leaves ample room beyond the three seconds on a slow machine.
    EXPECT_TRUE(WaitFor([&] { return !overlay->isVisible(); }, 6000));
}

TEST_F(ControlsWindow, ContextHelpModeEndsAtTheNextKeyButNotAtAVolumeKey) {
    StoreInteger("ContextHelp", 1);
    TfrmLumivista& viewer = StartWithPicture();
    QWidget* scroll = window->findChild<QWidget*>("pnlScroll");
    QTest::keyClick(&viewer, '?');
    // The disabled scroll panel is the visible sign of the help mode, and the checks below read
    // the mode from it.
    EXPECT_FALSE(scroll->isEnabled());
    QTest::keyClick(&viewer, Qt::Key_VolumeUp);
    EXPECT_FALSE(scroll->isEnabled());
    QTest::keyClick(&viewer, 'x');
    EXPECT_TRUE(scroll->isEnabled());
    // Leaving the mode brings back the menu items too, not just the panel.
    EXPECT_TRUE(viewer.Action("mnuSaveparameters")->isEnabled());
}

// As the help says, the picture is dragged also while it scrolls.
TEST_F(ControlsWindow, AScrollingPictureIsDraggedToo) {
    TfrmLumivista& viewer = StartWithPicture(true, 10);
    ASSERT_TRUE(viewer.Scroll().IsAutoScrollActive());
    QWidget* picture = viewer.PictureControl();
    viewer.Settings().PositionInImage = 100;
    Mouse(picture, QEvent::MouseButtonPress, {200, 50});
    Mouse(picture, QEvent::MouseMove, {150, 50});
    Mouse(picture, QEvent::MouseButtonRelease, {150, 50});
    // 100 + (200 - 150) = 150. The next tick is a minute away, so the drag alone accounts for the
    // move, and it leaves the scroll switched on.
    EXPECT_EQ(viewer.Settings().PositionInImage, 150);
    EXPECT_TRUE(viewer.Scroll().IsAutoScrollActive());
}

TEST_F(ControlsWindow, DraggingThePictureMovesItByTheDragDistance) {
    TfrmLumivista& viewer = StartWithPicture(false, 10);
    QWidget* picture = viewer.PictureControl();
    viewer.Settings().PositionInImage = 100;
    Mouse(picture, QEvent::MouseButtonPress, {200, 50});
    EXPECT_TRUE(viewer.Scroll().IsDragging());
    Mouse(picture, QEvent::MouseMove, {150, 50});
    EXPECT_EQ(viewer.Settings().PositionInImage, 150);  // pulled left: the later part comes in
    Mouse(picture, QEvent::MouseMove, {230, 60});
    // The distance counts from the press at 200: 100 + (200 - 230) = 70. The vertical change from
    // 50 to 60 has no part in it.
    EXPECT_EQ(viewer.Settings().PositionInImage, 70);
    // The control's offset is the position with its sign turned: to show the picture from 70 on,
    // it is shifted 70 pixels to the left.
    EXPECT_EQ(viewer.PictureControl()->OffsetHorz(), -70);
    Mouse(picture, QEvent::MouseButtonRelease, {230, 60});
    EXPECT_FALSE(viewer.Scroll().IsDragging());
    // Mouse reports the left button as held on every move, this one included. The position stays
    // because the release ended the drag, not because of the button state.
    Mouse(picture, QEvent::MouseMove, {100, 60});
    EXPECT_EQ(viewer.Settings().PositionInImage, 70);

    // In direct display the picture is drawn on the client area, which takes the drag.
    viewer.Action("mnuDirectDisplayOn")->trigger();
    ASSERT_TRUE(viewer.Settings().DirectDisplay);
    QWidget* client = window->findChild<QWidget*>("ClientArea");
    // The picture's geometry is taken as a place on the client area, so the press lands where the
    // picture is drawn. The move of 30 to the left then gives 70 + 30 = 100.
    const QPoint at = picture->geometry().center();
    Mouse(client, QEvent::MouseButtonPress, at);
    Mouse(client, QEvent::MouseMove, at - QPoint(30, 0));
    Mouse(client, QEvent::MouseButtonRelease, at - QPoint(30, 0));
    EXPECT_EQ(viewer.Settings().PositionInImage, 100);
    // A press on the control panel below is no drag.
    Mouse(client, QEvent::MouseButtonPress, window->findChild<QWidget*>("pnlControl")->geometry().center());
    EXPECT_FALSE(viewer.Scroll().IsDragging());
}

TEST_F(ControlsWindow, DraggingTheMarkerKeepsItsGrabPointUnderThePointerAndStopsAtTheEnds) {
    TfrmLumivista& viewer = StartWithPicture(false, 10);
    auto* marker = Control<TShape>("shpScope1");
    ASSERT_EQ(marker->x(), 0);
    // A marker narrower than 102 stands for a part of the picture and can be dragged. The next
    // test covers the one that is 102 wide.
    ASSERT_LT(marker->width(), 102);
    Mouse(marker, QEvent::MouseButtonPress, {5, 5});
    ASSERT_TRUE(viewer.Scroll().IsDragging());
    // AutoReverse is stored as 0, and without it the position wraps at the ends, as PageUp shows.
    // During a drag it has to stop there, as the move past the right end checks.
    EXPECT_TRUE(viewer.Scroll().IsAutoReverseActive());  // for the drag only
    Mouse(marker, QEvent::MouseMove, {15, 5});
    // Ten pixels on the marker are worth 99 in the picture, so one pixel stands for roughly ten
    // columns.
    EXPECT_EQ(viewer.Settings().PositionInImage, 99);
    // The grab point was 5 pixels into the marker, which has moved from 0 to 10, so 10 + 5 is
    // again the pointer's place at 15.
    EXPECT_EQ(marker->x() + 5, 15);
    // Far past the right end: held at the last view.
    Mouse(marker, QEvent::MouseMove, {400, 5});
    EXPECT_EQ(viewer.Settings().PositionInImage, 700);
    Mouse(marker, QEvent::MouseButtonRelease, {400, 5});
    EXPECT_FALSE(viewer.Scroll().IsDragging());
    EXPECT_FALSE(viewer.Scroll().IsAutoReverseActive());
}

TEST_F(ControlsWindow, AMarkerOfTheWholePictureCannotBeDragged) {
    StoreString("ImageFileName", WritePicture("Small.bmp", 200, 100).string());
    StoreInteger("ImageWidth", 300);
    StoreInteger("ImageHeight", 100);
    TfrmLumivista& viewer = Start();
    ASSERT_TRUE(WaitFor([&] { return viewer.DisplayReady(); }));
    auto* marker = Control<TShape>("shpScope1");
    // The width is set by hand to the value that counts as the whole picture. The picture is 200
    // long in a 300-wide control, so there is nothing to scroll to.
    marker->SetWidth(102);
    Mouse(marker, QEvent::MouseButtonPress, {5, 5});
    EXPECT_FALSE(viewer.Scroll().IsDragging());
}

TEST_F(ControlsWindow, ARightClickOnThePictureTogglesThePanels) {
    TfrmLumivista& viewer = StartWithPicture();
    QWidget* picture = viewer.PictureControl();
    const QSize shown = picture->size();
    const int height = viewer.height();
    Mouse(picture, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    Mouse(picture, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton);
    EXPECT_TRUE(viewer.Settings().HideControlPanel);
    EXPECT_TRUE(viewer.Settings().HideToolbar);
    // The window shrinks round the picture, which stays as it was.
    EXPECT_EQ(picture->size(), shown);
    // With the toolbar gone, the picture begins at the top of the window.
    EXPECT_EQ(picture->y(), 0);
    EXPECT_LT(viewer.height(), height);
    // The resize must not cost the drawn picture: the buffer still holds something to show.
    EXPECT_FALSE(viewer.Engine().DisplayBuffer().Empty());
    // A release with no press before it toggles as well, so the release is what acts.
    Mouse(picture, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton);
    EXPECT_FALSE(viewer.Settings().HideControlPanel);
    EXPECT_FALSE(viewer.Settings().HideToolbar);
    EXPECT_EQ(viewer.height(), height);
    EXPECT_EQ(picture->size(), shown);
}

// The value strips and the reverse-delay dialog, shown for real and answered with keys.
TEST_F(ControlsWindow, TheValueDialogsTakeTypedValues) {
    TfrmLumivista& viewer = StartWithPicture(true, 10, 40);
    // With no responder in force for this scope, the dialogs open for real instead of being
    // answered by the fixture.
    const ScopedModalResponder realDialogs(nullptr);
    auto typeInto = [](const char* dialogName, const char* text, int key) {
        // Queued before the click that opens the dialog, since that click does not return until
        // the dialog closes. The timer fires inside the dialog's own event loop and types there.
        // The captured pointers stay valid because they point to string literals.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(dialogName));
            auto* edit = dialog->findChild<QLineEdit*>();
            // With the old value selected, the typed text replaces it. Otherwise 250 would be
            // added to the 10 already there.
            EXPECT_TRUE(edit->hasSelectedText());
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QTest::keyClick(edit, Qt::Key(key));
        });
    };
    typeInto("frmIncrement", "2a50", Qt::Key_Return);  // the letter is dropped
    QTest::mouseClick(Control<QLabel>("lblScrollIncrement"), Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 250);

    // A comma serves as the decimal sign, and the keypad's Enter accepts like Return. 0.5 seconds
    // are stored as 500 ms.
    typeInto("frmTimer", "0,5", Qt::Key_Enter);
    QTest::mouseClick(Control<QLabel>("lblScrollTimer"), Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().ScrollTimer, 500);
    EXPECT_EQ(Control<QLabel>("lblScrollTimer")->text(), QStringLiteral("0.5s"));

    typeInto("frmAutoReverseOptions", "2.5", Qt::Key_Return);
    // Enabled by hand, so the dialog can be reached although auto reverse is off in this test. The
    // same is done before the second call.
    viewer.Action("mnuReverseDelay")->setEnabled(true);
    viewer.Action("mnuReverseDelay")->trigger();
    EXPECT_EQ(viewer.Settings().ReverseDelay, 2500);
    // Accepted, the 7 would have given 7000. Escape drops it and the 2500 stays.
    typeInto("frmAutoReverseOptions", "7", Qt::Key_Escape);
    viewer.Action("mnuReverseDelay")->setEnabled(true);
    viewer.Action("mnuReverseDelay")->trigger();
    EXPECT_EQ(viewer.Settings().ReverseDelay, 2500);
}

TEST_F(ControlsWindow, TheChosenBackgroundColourIsStoredAndShown) {
    TfrmLumivista& viewer = StartWithPicture();
    answer = QDialog::Accepted;
    answerText = "#ff8000";
    viewer.Action("mnuBackgroundcolor")->trigger();
    // The stored number has red in its lowest byte: ff, 80, 00 for red, green and blue become
    // 0x0080FF.
    EXPECT_EQ(viewer.Settings().BackgroundColor, 0x0080FF);
    EXPECT_FALSE(viewer.FileOpening().IsColourDialogOpen());
    // A different colour with a refusal shows that a cancelled dialog changes nothing. With the
    // same colour the check would prove nothing.
    answer = QDialog::Rejected;
    answerText = "#000000";
    viewer.Action("mnuBackgroundcolor")->trigger();
    EXPECT_EQ(viewer.Settings().BackgroundColor, 0x0080FF);
}

TEST_F(ControlsWindow, TheFullScreenCursorHidesAfterAWhileAndComesBackOnARealMove) {
    StoreInteger("ImageDraggingInFullScreen", 1);
    TfrmLumivista& viewer = StartWithPicture();
    TfrmFullScreen* fullScreen = viewer.FullScreenWindow();
    // Shown by hand, with the panel marked as hidden, which gives the state for the cursor check
    // without a full switch to full screen.
    fullScreen->resize(800, 600);
    fullScreen->show();
    fullScreen->PanelHidden = true;
    auto* timer = window->findChild<QTimer*>("tmrCursor");
    ASSERT_NE(timer, nullptr);
    // overrideCursor() is null while no override is set, so it is tested before its shape is read.
    auto hidden = [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor; };
    QCursor::setPos(200, 200);
    // Restarted at 10 ms, so the test need not sit through the normal delay.
    timer->start(10);
    ASSERT_TRUE(WaitFor(hidden));
    // Read once the cursor is hidden. Both moves below are measured from this point.
    const QPoint rest = QCursor::pos();
    // A nudge of two pixels leaves it hidden.
    QCursor::setPos(rest + QPoint(2, -2));
    // Both events carry the same {5, 5}. The different outcomes come from the place of the real
    // cursor, moved by 2 pixels here and by 40 below.
    Mouse(viewer.PictureControl(), QEvent::MouseMove, {5, 5});
    EXPECT_TRUE(hidden());
    QCursor::setPos(rest + QPoint(40, 0));
    Mouse(viewer.PictureControl(), QEvent::MouseMove, {5, 5});
    EXPECT_FALSE(hidden());
    // Once the cursor is back the timer runs again, so it can be hidden anew.
    EXPECT_TRUE(timer->isActive());
    fullScreen->hide();
}

}  // namespace
}  // namespace lmv::test
