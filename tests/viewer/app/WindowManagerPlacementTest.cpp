// The real viewer on a desktop with a window manager, where the frame a
// window gets and the drag of a border belong to the window manager: the
// complete image stands at its places frame included, and Esc ends a border
// drag while the button is still down.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "ManagedDesktop.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class ViewerUnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.Running()) << desktop.Failure();
        fs::create_directories(picture.parent_path());
        for (const auto& [name, value] : {std::pair{"SignalNewVersion", 1}, {"SplashDisplay", 0}, {"ImageWidth", 600},
                                          {"ImageHeight", 200}, {"AutoScroll", 0}, {"NoLmvAssociation", 1},
                                          {"NoLmqAssociation", 1}, {"NoLmxAssociation", 1}, {"NoLmzAssociation", 1}})
            ASSERT_TRUE(Registry().WriteInteger(key, name, value));
    }

    // The viewer started with a picture of that size, its window active.
    void StartViewer(QSize pictureSize = {2400, 300}) {
        WriteJpegFile(picture, MakePatternBitmap(pictureSize.width(), pictureSize.height()));
        viewer = std::make_unique<ChildProgram>("Lumivista", QStringList{QString::fromStdString(picture.string())},
                                                TestFolder(), QStringLiteral("xcb"));
        ASSERT_TRUE(WaitUntil([&] {
            const ManagedWindow window = Window("Lumivista  Wide.jpg");
            return window.id != 0 && desktop.ActiveWindow() == window.id;
        }, 30000)) << viewer->Output();
    }

    // The managed window whose title begins so; none when there is none.
    ManagedWindow Window(const std::string& titleStart) const {
        for (const ManagedWindow& window : desktop.Stacking())
            if (StartsWith(window.title, titleStart) && !window.geometry.isEmpty()) return window;
        return {};
    }
    std::string Title(std::uint32_t id) const {
        for (const ManagedWindow& window : desktop.Stacking())
            if (window.id == id) return window.title;
        return {};
    }

    static inline const QRect kScreen{0, 0, 1280, 800};
    ManagedDesktop desktop{kScreen.width(), kScreen.height()};
    ScopedEnvironment display{"DISPLAY", desktop.DisplayName()};
    const fs::path picture = DocumentsDir() / "Lumivista" / "Wide.jpg";
    const std::string key = ProductKey("Lumivista");
    std::unique_ptr<ChildProgram> viewer;
};

// Placed before it first showed, the window could only guess its frame; the
// first F5 must still move it on to the next place.
TEST_F(ViewerUnderWindowManager, TheCompleteImageStandsCentredFrameIncludedAndTheFirstF5MovesItDown) {
    ASSERT_NO_FATAL_FAILURE(StartViewer());
    desktop.Key('c');
    ManagedWindow overview;
    ASSERT_TRUE(WaitUntil([&] { return (overview = Window("Wide.jpg")).id != 0; }));
    // As wide as the screen, at the centre place, its frame inside the screen.
    EXPECT_TRUE(WaitUntil([&] {
        const QRect frame = desktop.FrameGeometry(overview.id);
        return frame.top() == (kScreen.height() - frame.height() + 1) / 2;
    })) << desktop.FrameGeometry(overview.id).y() << " for a frame " << desktop.FrameGeometry(overview.id).height()
        << " high";
    ASSERT_TRUE(WaitUntil([&] { return desktop.ActiveWindow() == overview.id; }));
    // One row down: the bottom of the screen.
    desktop.Key(XK_F5);
    EXPECT_TRUE(WaitUntil([&] { return desktop.FrameGeometry(overview.id).bottom() == kScreen.bottom(); }))
        << "frame at " << desktop.FrameGeometry(overview.id).y();
    desktop.Key(XK_Escape);
    EXPECT_TRUE(WaitUntil([&] { return Window("Wide.jpg").id == 0; }));
    EXPECT_TRUE(viewer->Running()) << viewer->Output();
}

// Esc makes the window manager give the window its size back; the drag then
// ends although the button is still down, and the picture comes back.
TEST_F(ViewerUnderWindowManager, EscapeEndsABorderDragWhileTheButtonIsStillDown) {
    ASSERT_NO_FATAL_FAILURE(StartViewer());
    const ManagedWindow window = Window("Lumivista  Wide.jpg");
    // The window fits itself to the picture after it shows: the grip is where
    // the frame stays.
    QRect frame;
    ASSERT_TRUE(WaitUntil([&] {
        const QRect before = desktop.FrameGeometry(window.id);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return !(frame = desktop.FrameGeometry(window.id)).isEmpty() && frame == before;
    }));
    // The grip at the frame's bottom right corner.
    const QPoint grip = frame.bottomRight() - QPoint(3, 2);
    desktop.ButtonDown(grip);
    // While the border moves, the picture gives way to its size and the title
    // to the program's name; a busy viewer may let the first steps pass.
    bool dragging = false;
    for (int step = 1; step <= 40 && !dragging; ++step) {
        desktop.MoveTo(grip + QPoint(3 * step, 2 * step));
        dragging = WaitUntil([&] { return Title(window.id) == "Lumivista"; }, 300);
    }
    desktop.KeyDown(XK_Escape);
    const bool ended = dragging && WaitUntil([&] { return StartsWith(Title(window.id), "Lumivista  Wide.jpg"); });
    const std::string title = Title(window.id);
    desktop.KeyUp(XK_Escape);
    desktop.ButtonUp();
    ASSERT_TRUE(dragging) << Title(window.id);
    EXPECT_TRUE(ended) << "with the button down the title is \"" << title << "\"";
    // Which size the drag ends with depends on whether the window manager
    // has given the old one back when the viewer sees Esc: a race of two
    // programs, so the size is not checked here.
    EXPECT_TRUE(viewer->Running()) << viewer->Output();
}

// Beside a main window without borders the complete image can only guess
// its frame. Whatever the guess, the frame stays on the screen, and every
// F5, the first included, moves it a whole step: down the rows for a window
// as wide as the screen, place by place for a narrower one.
TEST_F(ViewerUnderWindowManager, BesideAWindowWithoutBordersEveryF5MovesTheCompleteImageAWholeStep) {
    ASSERT_TRUE(Registry().WriteInteger(key, "NoBorders", 1));
    ASSERT_TRUE(Registry().WriteInteger(key, "CompleteImageDisplayLocation", 4));
    struct Case {
        QSize picture;
        std::vector<int> places;  // from the centre on, one F5 each
    };
    for (const Case& c : {Case{{2400, 300}, {4, 7, 1, 4}}, Case{{501, 201}, {4, 5, 6, 7, 8, 0}}}) {
        ASSERT_NO_FATAL_FAILURE(StartViewer(c.picture));
        desktop.Key('c');
        ManagedWindow overview;
        ASSERT_TRUE(WaitUntil([&] { return (overview = Window("Wide.jpg")).id != 0; })) << c.picture.width();
        ASSERT_TRUE(WaitUntil([&] { return desktop.ActiveWindow() == overview.id; }));
        for (std::size_t step = 0; step < c.places.size(); ++step) {
            if (step > 0) desktop.Key(XK_F5);
            const int place = c.places[step];
            QRect frame;
            // The place's corner, frame included, at its column and its row.
            const auto there = [&] {
                frame = desktop.FrameGeometry(overview.id);
                const int lefts[] = {0, (kScreen.width() - frame.width() + 1) / 2, kScreen.width() - frame.width()};
                const int tops[] = {0, (kScreen.height() - frame.height() + 1) / 2, kScreen.height() - frame.height()};
                return !frame.isEmpty() && frame.topLeft() == QPoint(lefts[place % 3], tops[place / 3]);
            };
            EXPECT_TRUE(WaitUntil(there, 5000)) << "picture " << c.picture.width() << " step " << step << ": frame at "
                                                << frame.x() << "," << frame.y() << " of " << frame.width() << " x "
                                                << frame.height() << " for place " << place;
            EXPECT_TRUE(kScreen.contains(frame)) << frame.width() << " x " << frame.height();
        }
        desktop.Key(XK_Escape);
        EXPECT_TRUE(WaitUntil([&] { return Window("Wide.jpg").id == 0; }));
        viewer.reset();
    }
}

}  // namespace
}  // namespace lmv::test
