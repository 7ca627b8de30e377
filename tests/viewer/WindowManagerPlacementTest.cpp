// The real viewer on a desktop with a window manager, where the frame a
// window gets and the drag of a border belong to the window manager: the
// complete image stands at its places frame included, and Esc ends a border
// drag while the button is still down.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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
        WriteJpegFile(picture, MakePatternBitmap(2400, 300));
        for (const auto& [name, value] : {std::pair{"SignalNewVersion", 1}, {"SplashDisplay", 0}, {"ImageWidth", 600},
                                          {"ImageHeight", 200}, {"AutoScroll", 0}, {"NoLmvAssociation", 1},
                                          {"NoLmqAssociation", 1}, {"NoLmxAssociation", 1}, {"NoLmzAssociation", 1}})
            ASSERT_TRUE(Registry().WriteInteger(key, name, value));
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

}  // namespace
}  // namespace lmv::test
