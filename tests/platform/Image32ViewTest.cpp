/*
 * Places a small patterned bitmap at various offsets in a larger view and checks each screenshot
 * pixel by pixel. The fixture sets up size, bitmap and background, each test moves or empties the
 * bitmap, and ExpectShows computes the expected colour from the view's own offset and bitmap. Two
 * routes are covered: grab(), which renders the widget, and a capture of the window on screen.
 */
#include "platform/Image32View.h"

#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include "EventPump.h"
#include "Fixtures.h"

namespace lmv {
namespace {

constexpr Color32 kBackground = MakeColor32(10, 20, 30);

// Every pixel of the shot is the bitmap's at (x - offset) or the background.
void ExpectShows(const QImage& shot, const Image32View& view) {
    const QImage pixels = shot.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(pixels.size(), view.size());
    const Bitmap32& bitmap = view.Bitmap();
    int wrong = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            // Shifts a view position back into the bitmap: at offset 5, x = 4 gives -1 and so
            // background, while at offset -8, x = 0 shows bitmap column 8.
            const int bx = x - view.OffsetHorz();
            const int by = y - view.OffsetVert();
            const bool inside = bx >= 0 && by >= 0 && bx < bitmap.Width() && by < bitmap.Height();
            const Color32 expected = inside ? bitmap.Pixel(bx, by) : kBackground;
            // The top byte is forced to opaque because it carries no colour in Format_RGB32. The
            // counter grows only on a mismatch, so a wholly wrong shot of 1536 pixels reports
            // three failures.
            if ((pixels.pixel(x, y) | 0xFF000000u) != expected && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " at offset " << view.OffsetHorz() << ","
                              << view.OffsetVert();
        }
}

class Image32ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(48, 32);
        view.Bitmap() = test::MakePatternBitmap(30, 20);
        view.BitmapChanged();
        view.SetBackgroundColor(kBackground);
    }
    Image32View view;
};

TEST_F(Image32ViewTest, PaintsTheBitmapAtTheOffsetAndTheBackgroundAround) {
    // At (40, 25) an 8 by 7 corner of the bitmap remains in view; at (-30, 0) its 30 columns have
    // just left on the left side.
    for (const QPoint offset : {QPoint(0, 0), QPoint(5, 7), QPoint(-8, -3), QPoint(40, 25), QPoint(-30, 0)}) {
        view.SetOffset(offset.x(), offset.y());
        ExpectShows(view.grab().toImage(), view);
    }
}

TEST_F(Image32ViewTest, AnEmptyBitmapShowsOnlyTheBackground) {
    view.Bitmap().SetSize(0, 0);
    view.BitmapChanged();
    ExpectShows(view.grab().toImage(), view);
}

// On screen a small move scrolls the pixels already shown and paints the
// strip it uncovers; the result must equal a full paint.
TEST_F(Image32ViewTest, ScrollingOnScreenGivesTheSamePixelsAsAFullPaint) {
    view.show();
    ASSERT_TRUE(test::PumpUntil([&] { return view.isVisible(); }));
    const auto onScreen = [&] {
        test::PumpFor(30);
        return view.screen()->grabWindow(view.winId()).toImage();
    };
    // Each move starts from the previous offset, so the order matters: (-7, -4) to (-2, 1) goes 5
    // right and 5 down, and the last one pushes the bitmap out of view.
    for (const QPoint offset : {QPoint(-3, 0), QPoint(-7, 0), QPoint(-7, -4), QPoint(-2, 1), QPoint(-40, 0)}) {
        view.SetOffset(offset.x(), offset.y());
        ExpectShows(onScreen(), view);
    }
}

}  // namespace
}  // namespace lmv
