// The show's screen while it reads its list: on the screen at once, alive
// while a long list is read, ended there by Esc or a double click, and what
// it says of a show none of whose pictures could be shown.
#include <filesystem>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "DamagedPictures.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/PictureLoader.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/show/LoadingList_fm.h"
#include "shared/RunningFlags.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;
const std::string kViewer = ProductKey("Lumivista");

// A simplified list that names one small picture that many times.
void StoreLongShowList(int lines) {
    const fs::path picture = TestFolder() / "Alps.jpg";
    WriteSmallPicture(picture);
    std::string text;
    for (int i = 0; i < lines; ++i) text += picture.string() + "\n";
    const fs::path list = TestFolder() / "Long show.lmz";
    WriteBytes(list, text);
    ASSERT_TRUE(Registry().WriteString(kViewer, "CurrentImageListFilename", list.string()));
}

TfrmLoadingList* LoadingScreen() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<TfrmLoadingList*>(top); screen && screen->isVisible()) return screen;
    return nullptr;
}

// What the X server shows of the screen's label: white writing on black.
bool ShowsWhiteOnBlack(const TfrmLoadingList& screen) {
    const QRect label(screen.lblLoading->mapToGlobal(QPoint(0, 0)), screen.lblLoading->size());
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, label.x(), label.y(), label.width(),
                                                                   label.height()).toImage();
    int white = 0, black = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.lightness() > 240) ++white;
            if (c.lightness() < 15) ++black;
        }
    return white > 20 && black > shot.width() * shot.height() / 2;
}

struct Stopping {
    const char* how;
    void (*stop)(TfrmLoadingList&);
};

// Reading the list whole would take far longer than the input comes after:
// the screen takes it while it reads, and the show ends before it starts.
TEST(ShowListLoading, ShownForRealItTakesEscOrADoubleClickWhileTheListIsRead) {
    const Stopping stoppings[] = {
        {"Esc", [](TfrmLoadingList& screen) { QTest::keyClick(&screen, Qt::Key_Escape); }},
        {"double click",
         [](TfrmLoadingList& screen) { QTest::mouseDClick(screen.lblLoading, Qt::LeftButton, {}, QPoint(20, 20)); }},
    };
    for (const Stopping& stopping : stoppings) {
        ScopedRecordingScreenSaverControl control;
        StoreLongShowList(200000);
        bool shown = false, painted = false;
        QTimer::singleShot(100, [&] {
            TfrmLoadingList* screen = LoadingScreen();
            if (!screen) return;
            shown = screen->windowHandle()->isExposed();
            painted = ShowsWhiteOnBlack(*screen);
            stopping.stop(*screen);
        });
        auto window = MakeSaverWindow("/SV");
        EXPECT_TRUE(shown) << stopping.how;
        EXPECT_TRUE(painted) << stopping.how << ": the list's name on the screen";
        EXPECT_TRUE(window->EndsAtOnce()) << stopping.how;
        EXPECT_TRUE(window->Changes().WorkingList().empty()) << stopping.how << ": the reading stopped";
        EXPECT_FALSE(window->isVisible()) << stopping.how << ": the show never started";
        EXPECT_FALSE(IsRunningFlagSet("Lumivista", TRunningFlag::ExecutionMode)) << stopping.how;
    }
}

std::string UndecodableJpeg(const std::string& name) {
    const std::string path = WriteUndecodableJpeg(TestFolder() / name);
    Bitmap32 loaded;
    EXPECT_TRUE(IsReadablePicture(path)) << "the checks before decoding pass";
    EXPECT_THROW(LoadPicture(path, loaded), PictureLoadError) << "the decoding fails";
    return path;
}

// The list held pictures whose checks passed, and none of them could be
// shown: the screen comes back to say so before the show ends.
TEST(ShowListLoading, AShowNoneOfWhosePicturesCouldBeShownSaysSoBeforeItEnds) {
    ScopedRecordingScreenSaverControl control;
    const fs::path list = TestFolder() / "Damaged.lmz";
    WriteBytes(list, UndecodableJpeg("one.jpg") + "\n" + UndecodableJpeg("two.jpg") + "\n");
    ASSERT_TRUE(Registry().WriteString(kViewer, "CurrentImageListFilename", list.string()));
    auto window = StartSaverWindow("/SV");
    QString said;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (const TfrmLoadingList* screen = LoadingScreen()) said = screen->Text();
    });
    watch.start(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->EndsAtOnce(); }, 30000));
    EXPECT_EQ(said, "Damaged\n\nNo panoramas found");
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace lmv::test
