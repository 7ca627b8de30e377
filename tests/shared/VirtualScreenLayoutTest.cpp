/*
 * Checks the arithmetic of virtual screen layouts on plain numbers, without a dialog, registry or
 * monitor. Most tests are tables that pair an input with the expected result for a fixed screen
 * size. They cover the way from sizes and offsets to a layout code, the limits of codes and typed
 * numbers, the steps of the grid arrows and cells, and the cut to the desktop's rectangle.
 */
#include "shared/VirtualScreenLayout.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

// One screen is the unit of the grid: 2048 is two columns and 1536 two rows.
const QSize kScreen(1024, 768);

// A size that is not one to four whole screens zeroes the count of its own direction only, so 2000
// x 768 still has one row. A bad offset zeroes both counts. The code is 0 either way. A valid case
// is 3072 x 1536 at 0,768: 3 columns, 2 rows, column 0, row 1, hence 3201.
TEST(MonitorGrid, NamesTheWholeMonitorLayoutOrNone) {
    struct Case {
        TVirtualScreenNumbers numbers;
        int columns, rows, layoutCode;
    };
    for (const Case& c : {
             Case{{2048, 768, 0, 0}, 2, 1, 2100},
             Case{{3072, 1536, 0, 768}, 3, 2, 3201},
             Case{{4096, 3072, 3072, 2304}, 4, 4, 4433},
             Case{{2048, 768, 1024, 0}, 2, 1, 2110},
             Case{{2048, 768, 500, 0}, 0, 0, 0},     // offset not a whole screen
             Case{{2048, 768, -1024, 0}, 0, 0, 0},   // primary before the virtual screen
             Case{{2048, 768, 2048, 0}, 0, 0, 0},    // primary beyond it
             Case{{2000, 768, 0, 0}, 0, 1, 0},       // width not whole screens
             Case{{5120, 768, 0, 0}, 0, 1, 0},       // five screens across
         }) {
        const TMonitorGrid grid = MonitorGridOf(c.numbers, kScreen);
        EXPECT_EQ(grid.columns, c.columns) << c.numbers.width << " " << c.numbers.left;
        EXPECT_EQ(grid.rows, c.rows) << c.numbers.width << " " << c.numbers.left;
        EXPECT_EQ(grid.layoutCode, c.layoutCode) << c.numbers.width << " " << c.numbers.left;
    }
}

// Columns and rows are brought to 1 to 4 and each offset below its count. 12345 splits into 12, 3,
// 4 and 5 and becomes 4332: twelve columns drop to 4, column 4 to 3, and row 5 to 2 as there are
// three rows. Zero and negative codes give 0, no layout.
TEST(MonitorGrid, AStoredCodeIsKeptWithinTheGrid) {
    struct Case {
        int stored, clamped;
    };
    for (const Case& c : {Case{2100, 2100}, Case{4433, 4433}, Case{1000, 1100}, Case{2130, 2110}, Case{500, 1400},
                          Case{12345, 4332}, Case{0, 0}, Case{-2100, 0}})
        EXPECT_EQ(ClampedLayoutCode(c.stored), c.clamped) << c.stored;
}

// A number beyond a limit is moved to it, with 640 and 480 as the least width and height and -9999
// as the least left offset. Text that is no number, is empty or overflows gives no value, so the
// caller can tell it from a clamped one.
TEST(VirtualScreenField, TypedNumbersKeepTheirLimits) {
    using F = TVirtualScreenField;
    struct Case {
        F field;
        const char* text;
        std::optional<int> value;
    };
    for (const Case& c : {
             Case{F::Width, "3000", 3000}, Case{F::Width, "100", 640}, Case{F::Height, "100", 480},
             Case{F::Left, "-20000", -9999}, Case{F::Top, "-5", -5}, Case{F::Width, "123456", 99999},
             Case{F::Left, "100000", 99999}, Case{F::Width, "12a", std::nullopt}, Case{F::Top, "", std::nullopt},
             Case{F::Height, "99999999999999999999", std::nullopt},
         })
        EXPECT_EQ(VirtualScreenFieldValue(c.field, QString::fromLatin1(c.text)), c.value) << c.text;
}

// Both directions are rounded to whole screens, not just the arrow's own. 2500 x 700 at 600 counts
// as 2 x 1 screens with the primary monitor in column 1; Right then makes 3 columns, giving 3072 x
// 768 at 1024.
TEST(GridArrows, StepByWholeScreensAndKeepThePrimaryMonitorInside) {
    using A = TGridArrow;
    struct Case {
        TVirtualScreenNumbers before;
        A arrow;
        TVirtualScreenNumbers after;
    };
    for (const Case& c : {
             Case{{2048, 768, 1024, 0}, A::Left, {1024, 768, 0, 0}},        // primary snaps back inside
             Case{{1024, 768, 0, 0}, A::Left, {1024, 768, 0, 0}},           // one screen is the least
             Case{{2048, 768, 0, 0}, A::Right, {3072, 768, 0, 0}},
             Case{{4096, 768, 0, 0}, A::Right, {4096, 768, 0, 0}},          // four screens at most
             Case{{2500, 700, 600, 0}, A::Right, {3072, 768, 1024, 0}},     // height and offset rounded
             Case{{2048, 768, 0, 0}, A::Down, {2048, 1536, 0, 0}},
             Case{{2048, 1536, 0, 768}, A::Up, {2048, 768, 0, 0}},
             Case{{2000, 1536, 0, 0}, A::Up, {2048, 768, 0, 0}},            // width rounded to screens
             Case{{2048, 768, -300, 0}, A::Right, {3072, 768, 0, 0}},       // a negative offset comes to 0
         }) {
        const TVirtualScreenNumbers after = AfterGridArrow(c.before, c.arrow, kScreen);
        EXPECT_EQ(after, c.after) << c.before.width << "x" << c.before.height << " arrow " << int(c.arrow) << ": "
                                  << after.width << "x" << after.height << " at " << after.left << "," << after.top;
    }
}

// The desktop's monitors as they are, unequal ones included.
TEST(DesktopAsVirtualScreen, IsTheBoundingRectangleWithThePrimaryMonitorWhereItLies) {
    // The offset is the primary monitor's corner less the desktop's: with the desktop starting at
    // -1280 it is 0 - (-1280) = 1280. A desktop no larger than the primary monitor, or an empty
    // one, offers no virtual screen.
    const QRect primary(0, 0, 1920, 1080);
    struct Case {
        QRect desktop;
        std::optional<TVirtualScreenNumbers> numbers;
    };
    for (const Case& c : {
             Case{{0, 0, 3200, 1080}, TVirtualScreenNumbers{3200, 1080, 0, 0}},      // 1920 x 1080 beside 1280 x 1024
             Case{{-1280, 0, 3200, 1080}, TVirtualScreenNumbers{3200, 1080, 1280, 0}},  // the other one on the left
             Case{{0, -768, 1920, 1848}, TVirtualScreenNumbers{1920, 1848, 0, 768}},  // above
             Case{primary, std::nullopt},                                           // the primary monitor alone
             Case{{}, std::nullopt},
         })
        EXPECT_EQ(DesktopVirtualScreen(c.desktop, primary), c.numbers) << c.desktop.width() << "x" << c.desktop.height();
}

TEST(DesktopAsVirtualScreen, AVirtualScreenIsKeptWithinTheDesktop) {
    const QRect desktop(0, 0, 3200, 1080);
    EXPECT_EQ(WithinDesktop({0, 0, 3840, 1080}, desktop), desktop);
    // Of the 3840 columns from -1920 on, the first 1920 lie left of the desktop, so 1920 remain
    // from 0.
    EXPECT_EQ(WithinDesktop({-1920, 0, 3840, 1080}, desktop), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(WithinDesktop({0, 0, 1920, 2160}, desktop), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(WithinDesktop({0, 0, 2000, 1000}, desktop), QRect(0, 0, 2000, 1000));
    EXPECT_EQ(WithinDesktop({0, 0, 3840, 1080}, QRect()), QRect(0, 0, 3840, 1080));  // no desktop known
}

TEST(GridCells, AClickedCellBecomesThePrimaryMonitor) {
    EXPECT_EQ(WithPrimaryCell({3072, 1536, 0, 0}, 1, kScreen), (TVirtualScreenNumbers{3072, 1536, 0, 0}));
    // Rows of cells are four long even when the layout has three columns. Cell 7 is therefore row
    // 2, column 3: 2 * 1024 = 2048 and 1 * 768 = 768.
    EXPECT_EQ(WithPrimaryCell({3072, 1536, 0, 0}, 7, kScreen), (TVirtualScreenNumbers{3072, 1536, 2048, 768}));
    EXPECT_EQ(WithPrimaryCell({4096, 3072, 0, 0}, 16, kScreen), (TVirtualScreenNumbers{4096, 3072, 3072, 2304}));
}

}  // namespace
}  // namespace lmv
