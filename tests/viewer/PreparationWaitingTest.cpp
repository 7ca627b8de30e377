// The waiting window over a preparation: a picture file small enough to be
// prepared within a frame never shows it, a larger one shows it until the
// picture is ready.
#include <QEvent>

#include "ViewerWindowFixture.h"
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
    struct Case {
        const char* file;
        int width, height;
        int shown;
    };
    // 24-bit bitmaps of 90 000 and 360 000 bytes.
    for (const Case& c : {Case{"Small.bmp", 300, 100, 0}, Case{"Large.bmp", 400, 300, 1}}) {
        counter.shown = 0;
        viewer.OpenFile(WritePicture(c.file, c.width, c.height).string());
        EXPECT_TRUE(viewer.DisplayReady()) << c.file;
        EXPECT_EQ(counter.shown, c.shown) << c.file;
        EXPECT_FALSE(waiting->isVisible()) << c.file;
    }
}

}  // namespace
}  // namespace lmv::test
