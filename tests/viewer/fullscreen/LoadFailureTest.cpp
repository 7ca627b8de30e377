// A picture that cannot be shown: a corrupt file gets the load message and
// leaves the viewer running without a picture (or ends it in full screen);
// a missing file is quietly "no picture" at the start, and a picture whose
// folder goes away later is named by the command that finds it gone.
#include <filesystem>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "Fixtures.h"
#include "platform/Image32View.h"
#include "shared/FolderNameConv.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/fullscreen/FullScreen_fm.h"

namespace lmv::test {
namespace {

const char* const kLoadMessage =
    "Panorama dimensions too large,\rmemory too fragmented,\rnot enough memory or\runknown image format.";

class LoadFailure : public ViewerWindowTest {
protected:
    std::filesystem::path WriteCorruptPicture() {
        const auto path = ProductFolder() / "Broken.jpg";
        std::filesystem::create_directories(path.parent_path());
        // A JPEG start marker and then no picture.
        static constexpr char kBytes[] = "\xFF\xD8\xFF\xE0 this is not a picture";
        WriteBytes(path, std::string(kBytes, sizeof kBytes - 1));
        return path;
    }

    // The picture commands of a preparation without picture.
    void ExpectPictureCommandsDisabled(const TfrmLumivista& viewer) {
        for (const char* name : {"mnuApplydefaultparameters", "MnuDiscardimage", "mnuCompleteImage", "mnuMovie",
                                 "mnuSaveparameters", "mnuImageInfo"})
            EXPECT_FALSE(viewer.Action(name)->isEnabled()) << name;
    }

    void ExpectNoPictureShown(TfrmLumivista& viewer) {
        EXPECT_TRUE(viewer.Settings().ImageFileName.empty());
        EXPECT_FALSE(viewer.DisplayReady());
        auto* label = viewer.findChild<QLabel*>("lblNoPicture");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), QStringLiteral("No picture selected"));
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Lumivista   %1 x %2")
                                            .arg(viewer.PictureControl()->width())
                                            .arg(viewer.PictureControl()->height()));
        ExpectPictureCommandsDisabled(viewer);
    }
};

TEST_F(LoadFailure, ACorruptPictureShowsTheLoadMessageAndTheViewerGoesOnWithout) {
    const auto broken = WriteCorruptPicture();
    StoreString("ImageFileName", broken.string());
    TfrmLumivista& viewer = Start();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, modal_kind::kMessage);
    EXPECT_EQ(requests[0].text, std::string(kLoadMessage));
    EXPECT_EQ(requests[0].choices, (std::vector<std::string>{"OK", "Help"}));
    EXPECT_TRUE(viewer.isVisible());
    ExpectNoPictureShown(viewer);
    EXPECT_EQ(viewer.Settings().PositionInImage, 0);
    // The failed file goes into the history.
    EXPECT_EQ(viewer.Settings().OldFiles[0].Name, broken.string());
    // Still running: a good picture opens afterwards.
    const auto good = WritePicture("Good.bmp", 800, 100);
    viewer.FileOpening().OpenFile(good.string());
    EXPECT_EQ(viewer.Settings().ImageFileName, good.string());
    EXPECT_TRUE(viewer.DisplayReady());
}

// The load message shows while the preparation runs: a close asked for then
// is refused and runs once the preparation has ended.
TEST_F(LoadFailure, ACloseDuringTheLoadMessageRunsWhenThePreparationEnds) {
    TfrmLumivista& viewer = Start();
    const auto broken = WriteCorruptPicture();
    bool busyDuringMessage = false, closedDuringMessage = true;
    whileOpen = [&](const ModalRequest&) {
        busyDuringMessage = viewer.Preparation().Busy();
        closedDuringMessage = viewer.close();
    };
    viewer.FileOpening().OpenFile(broken.string());
    whileOpen = nullptr;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, std::string(kLoadMessage));
    EXPECT_TRUE(busyDuringMessage);
    EXPECT_FALSE(closedDuringMessage);
    EXPECT_FALSE(viewer.Preparation().Busy());
    EXPECT_FALSE(viewer.isVisible());
}

TEST_F(LoadFailure, HelpOnTheLoadMessageOpensTheHelpWindow) {
    StoreString("ImageFileName", WriteCorruptPicture().string());
    answer = 5;
    TfrmLumivista& viewer = Start();
    ASSERT_EQ(requests.size(), 1u);
    auto* help = dynamic_cast<QWidget*>(viewer.OwnedWindow("frmHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

TEST_F(LoadFailure, AMissingPictureIsNoPictureWithoutAMessage) {
    StoreString("ImageFileName", (ProductFolder() / "Gone.jpg").string());
    TfrmLumivista& viewer = Start();
    EXPECT_TRUE(requests.empty());
    ExpectNoPictureShown(viewer);
    // The preparation itself adds nothing to the history.
    EXPECT_TRUE(viewer.Settings().OldFiles[0].Name.empty());
}

// The folder of the picture shown goes away (an unmounted disk): the next
// command that needs the file names it, and the window shows no picture as
// after one that cannot be read, the picture first in the history.
TEST_F(LoadFailure, ACommandOnAPictureWhoseFolderWentAwayNamesItAndShowsNoPicture) {
    const std::filesystem::path disk = ProductFolder() / "Disk";
    const std::string message =
        "File " + CompressFolderName((disk / "Lake.jpg").string(), true) + " not found.";
    struct Case {
        const char* what;
        std::function<void(TfrmLumivista&)> command;
    };
    const Case cases[] = {
        {"Enter (full screen)", [](TfrmLumivista& viewer) { QTest::keyClick(&viewer, Qt::Key_Return); }},
        {"save image parameters", [](TfrmLumivista& viewer) { viewer.Action("mnuSaveparameters")->trigger(); }},
        {"complete image", [](TfrmLumivista& viewer) { viewer.Action("mnuCompleteImage")->trigger(); }},
        {"a rebuild (the mirror)", [](TfrmLumivista& viewer) { viewer.Action("mnuRemoveMirrorImage")->trigger(); }},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(disk);
        WriteJpegFile(disk / "Lake.jpg", MakePatternBitmap(1200, 200));
        StoreString("ImageFileName", (disk / "Lake.jpg").string());
        StoreInteger("AddMirror", 1);
        TfrmLumivista& viewer = Start();
        ASSERT_TRUE(viewer.DisplayReady()) << c.what;
        requests.clear();
        std::filesystem::remove_all(disk);

        c.command(viewer);
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].kind, modal_kind::kMessage) << c.what;
        EXPECT_EQ(requests[0].text, message) << c.what;
        EXPECT_FALSE(viewer.FullScreenWindow() && viewer.FullScreenWindow()->isVisible()) << c.what;
        ExpectNoPictureShown(viewer);
        EXPECT_EQ(viewer.Settings().OldFiles[0].Name, (disk / "Lake.jpg").string()) << c.what;
        EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled()) << c.what;
        EXPECT_TRUE(viewer.Action("MnuLoadimage")->isEnabled()) << c.what;
        window.reset();
    }
}

// A picture whose pixels end early fails after the axis and the zoom were
// worked out for it: the window shows no picture as a discard would.
TEST_F(LoadFailure, APictureThatFailsLateLeavesTheNoPictureStateOfADiscard) {
    const auto tall = WritePicture("Tall.bmp", 200, 2000);
    StoreString("ImageFileName", tall.string());
    StoreInteger("ImageWidth", 400);
    StoreInteger("ImageHeight", 300);
    TfrmLumivista& viewer = Start();
    ASSERT_TRUE(viewer.DisplayReady());
    ASSERT_EQ(viewer.DisplayGeometry().ScrollAxis, 2);
    auto* zoom = viewer.findChild<QLabel*>("lblZoom");
    auto* left = viewer.findChild<QToolButton*>("sbtASLeft");
    const auto glyph = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
    const QImage up = glyph(left->icon());
    // A wide picture: its own axis would be horizontal.
    const auto shortPixels = ProductFolder() / "Short.bmp";
    WriteBmp24(shortPixels, MakePatternBitmap(1800, 300));
    const std::string whole = ReadBytes(shortPixels);
    WriteBytes(shortPixels, whole.substr(0, whole.size() / 3));
    viewer.FileOpening().OpenFile(shortPixels.string());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, std::string(kLoadMessage));
    ExpectNoPictureShown(viewer);
    EXPECT_EQ(zoom->text(), QString());
    EXPECT_EQ(viewer.DisplayGeometry().ScrollAxis, 2);
    EXPECT_EQ(glyph(left->icon()), up);
}

// In full screen the load message has only OK and the program ends. Each
// case runs in a fresh copy of the test program, whose toolkit it stops.
class FullScreenLoadFailure : public LoadFailure {
protected:
    void SetUp() override {
        LoadFailure::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        broken_ = WriteCorruptPicture().string();
    }

    void FailInFullScreen(TfrmLumivista& viewer) {
        viewer.Settings().FullScreen = true;
        viewer.Preparation().LoadAndDisplayImage({.path = broken_, .stretchFilter = 2});
    }

    bool AskedWithOkOnly() const {
        return requests.size() == 1 && requests[0].text == kLoadMessage &&
               requests[0].choices == std::vector<std::string>{"OK"};
    }

    std::string broken_;
};

TEST_F(FullScreenLoadFailure, WhileTheMessageLoopRunsItEnds) {
    EXPECT_EXIT(
        {
            TfrmLumivista& viewer = Start();
            QTimer::singleShot(0, [&] { FailInFullScreen(viewer); });
            QTimer::singleShot(10000, [] { std::_Exit(3); });
            const int result = QApplication::exec();
            std::_Exit(AskedWithOkOnly() && result == 0 ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

// At start-up the loop does not run yet: the entry ends on the flag instead.
TEST_F(FullScreenLoadFailure, BeforeTheMessageLoopTheEntryIsTold) {
    EXPECT_EXIT(
        {
            TfrmLumivista& viewer = Start();
            FailInFullScreen(viewer);
            std::_Exit(AskedWithOkOnly() && viewer.StartState().EndProgramRequested ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace lmv::test
