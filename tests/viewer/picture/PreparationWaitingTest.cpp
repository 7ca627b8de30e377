// The waiting window over a preparation: it shows once the preparation has
// lasted a frame, until the picture is ready, and never over a shorter one.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

#include "../ViewerWindowFixture.h"
#include "platform/Threads.h"
#include "viewer/picture/SlowPreparationPaint.h"
#include "viewer/picture/Waiting_fm.h"

namespace lmv::test {
namespace {

// Counts the times a window was shown.
class ShowCounter : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        return false;
    }
};

// Records when a thread's message reaches it: whether a preparation ran then.
class MessageProbe : public QObject {
public:
    explicit MessageProbe(const TfrmLumivista& viewer) : viewer_(viewer) {}
    bool received = false;
    bool receivedWhileBusy = false;

protected:
    bool event(QEvent* event) override {
        if (!dynamic_cast<ThreadMessageEvent*>(event)) return QObject::event(event);
        received = true;
        receivedWhileBusy |= viewer_.Preparation().Busy();
        return true;
    }

private:
    const TfrmLumivista& viewer_;
};

// Records, when the waiting window first shows, where it stands against the
// picture's control and in which colours.
class WaitingWindowWatch : public QObject {
public:
    explicit WaitingWindowWatch(const QWidget& picture) : picture_(picture) {}
    int shown = 0;
    QPoint offsetFromPictureCentre;
    QColor background;
    QString text;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* waiting = qobject_cast<TfrmWaiting*>(object);
        if (waiting && event->type() == QEvent::Show && shown++ == 0) {
            const QPoint pictureCentre = picture_.mapToGlobal(picture_.rect().center());
            offsetFromPictureCentre = waiting->frameGeometry().center() - pictureCentre;
            background = waiting->palette().color(QPalette::Window);
            text = waiting->WaitText();
        }
        return false;
    }

private:
    const QWidget& picture_;
};

using PreparationWaiting = ViewerWindowTest;

// The waiting window is made when a preparation first shows it: a start
// without picture and a quick picture leave it unmade; once made it stands
// centred over the picture in the background colour with the wait message.
TEST_F(PreparationWaiting, TheWaitingWindowIsMadeWhenFirstShownCentredOverThePictureInTheBackgroundColour) {
    StoreInteger("SplashDisplay", 0);
    StoreInteger("DefaultBackgroundColor", 0x0000C0);
    TfrmLumivista& viewer = Start();
    EXPECT_EQ(viewer.findChild<TfrmWaiting*>("frmWaiting"), nullptr);
    viewer.FileOpening().OpenFile(WritePicture("Small.jpg", 300, 100).string());
    ASSERT_TRUE(viewer.DisplayReady());
    const auto* picture = viewer.findChild<QWidget*>("ImageAffichee");
    ASSERT_NE(picture, nullptr);
    WaitingWindowWatch watch(*picture);
    qApp->installEventFilter(&watch);
    viewer.FileOpening().OpenFile(WritePicture("Large.bmp", 6000, 2400).string());
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(viewer.DisplayReady());
    ASSERT_NE(viewer.findChild<TfrmWaiting*>("frmWaiting"), nullptr);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_LE(std::abs(watch.offsetFromPictureCentre.x()), 1);
    EXPECT_LE(std::abs(watch.offsetFromPictureCentre.y()), 1);
    ASSERT_EQ(viewer.Settings().BackgroundColor, 0x0000C0);
    EXPECT_EQ(watch.background, QColor(0xC0, 0, 0));
    EXPECT_EQ(watch.text, "Loading image, please wait...");
}

// While the waiting window and the window are painted over a preparation,
// nothing but paints runs: a timer due and a thread's message wait until the
// picture is made.
TEST_F(PreparationWaiting, NothingButPaintsRunsInsideAPreparation) {
    StoreInteger("SplashDisplay", 0);
    TfrmLumivista& viewer = Start();
    const auto picture = WritePicture("Large.bmp", 6000, 2400);
    bool fired = false, firedWhileBusy = false;
    QTimer due;
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [&] {
        fired = true;
        firedWhileBusy |= viewer.Preparation().Busy();
    });
    due.start(0);
    MessageProbe probe(viewer);
    // As a thread queues its message.
    QMetaObject::invokeMethod(
        qApp,
        [&probe] {
            ThreadMessageEvent message(2);
            QCoreApplication::sendEvent(&probe, &message);
        },
        Qt::QueuedConnection);
    viewer.FileOpening().OpenFile(picture.string());
    ASSERT_TRUE(viewer.DisplayReady());
    EXPECT_TRUE(WaitFor([&] { return fired && probe.received; }));
    EXPECT_FALSE(firedWhileBusy);
    EXPECT_FALSE(probe.receivedWhileBusy);
}

TEST_F(PreparationWaiting, OnlyAPreparationLongerThanAFrameShowsTheWaitingWindow) {
    StoreInteger("SplashDisplay", 0);
    TfrmLumivista& viewer = Start();
    auto* waiting = &viewer.Preparation().WaitingWindow();
    ASSERT_NE(waiting, nullptr);
    ShowCounter counter;
    waiting->installEventFilter(&counter);
    // 43 MB decoded and scaled whole: many frames on any machine.
    viewer.FileOpening().OpenFile(WritePicture("Large.bmp", 6000, 2400).string());
    EXPECT_TRUE(viewer.DisplayReady());
    EXPECT_EQ(counter.shown, 1);
    EXPECT_FALSE(waiting->isVisible());
    // A small picture opened within a frame (whenever the machine allows it) shows nothing.
    counter.shown = 0;
    const auto small = WritePicture("Small.jpg", 300, 100);
    QElapsedTimer opening;
    opening.start();
    viewer.FileOpening().OpenFile(small.string());
    const bool withinAFrame = opening.elapsed() < TSlowPreparationPaint::kFrame.count();
    EXPECT_TRUE(viewer.DisplayReady());
    if (withinAFrame) EXPECT_EQ(counter.shown, 0);
    EXPECT_FALSE(waiting->isVisible());
}

}  // namespace
}  // namespace lmv::test
