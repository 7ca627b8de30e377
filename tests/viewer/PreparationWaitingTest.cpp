// The waiting window over a preparation: it shows once the preparation has
// lasted a frame, until the picture is ready, and never over a shorter one.
#include <QElapsedTimer>
#include <QEvent>

#include "ViewerWindowFixture.h"
#include "viewer/engine/SlowPreparationPaint.h"
#include "viewer/texts/InfoWindows_fm.h"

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

using PreparationWaiting = ViewerWindowTest;

TEST_F(PreparationWaiting, OnlyAPreparationLongerThanAFrameShowsTheWaitingWindow) {
    StoreInteger("SplashDisplay", 0);
    TfrmLumivista& viewer = Start();
    auto* waiting = viewer.findChild<TfrmWaiting*>("frmWaiting");
    ASSERT_NE(waiting, nullptr);
    ShowCounter counter;
    waiting->installEventFilter(&counter);
    // 43 MB decoded and scaled whole: many frames on any machine.
    viewer.OpenFile(WritePicture("Large.bmp", 6000, 2400).string());
    EXPECT_TRUE(viewer.DisplayReady());
    EXPECT_EQ(counter.shown, 1);
    EXPECT_FALSE(waiting->isVisible());
    // A small picture opened within a frame (whenever the machine allows it) shows nothing.
    counter.shown = 0;
    const auto small = WritePicture("Small.jpg", 300, 100);
    QElapsedTimer opening;
    opening.start();
    viewer.OpenFile(small.string());
    const bool withinAFrame = opening.elapsed() < TSlowPreparationPaint::kFrame.count();
    EXPECT_TRUE(viewer.DisplayReady());
    if (withinAFrame) EXPECT_EQ(counter.shown, 0);
    EXPECT_FALSE(waiting->isVisible());
}

}  // namespace
}  // namespace lmv::test
