// Window positions read from a picture's parameter file or from the settings
// store put the whole window on the work area, whatever the numbers.
#include <string>

#include "../ViewerWindowFixture.h"
#include "Fixtures.h"
#include "shared/DesktopFunctions.h"

namespace lmv::test {
namespace {

struct PositionCase {
    const char* name;
    long long x, y;
    bool fromParameterFile;
};

class WindowPosition : public ViewerWindowTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(WindowPosition, PutsTheWholeWindowOnTheWorkArea) {
    const PositionCase& c = GetParam();
    StoreInteger("ImageWidth", 600);
    StoreInteger("ImageHeight", 300);
    if (!c.fromParameterFile) {
        StoreInteger("XPosition", int(c.x));
        StoreInteger("YPosition", int(c.y));
    }
    TfrmLumivista& viewer = Start();
    if (c.fromParameterFile) {
        const auto picture = WritePicture("Placed.bmp", 1200, 300);
        WriteBytes(ProductFolder() / "Placed_bmp.lmv", "[Misc]\nXPosition=" + std::to_string(c.x) +
                                                           "\nYPosition=" + std::to_string(c.y) + "\n");
        viewer.FileOpening().OpenFile(picture.string());
        ASSERT_TRUE(viewer.DisplayReady());
    }
    // The window itself; at start-up the window manager frames it after it
    // was placed, so its frame may stand out by the frame's own width there.
    const QRect area = GetWorkArea();
    const QRect client = viewer.geometry();
    const QRect frame = viewer.frameGeometry();
    const QRect allowed = c.fromParameterFile ? area : area.adjusted(0, 0, frame.width() - client.width(),
                                                                     frame.height() - client.height());
    EXPECT_TRUE(allowed.contains(client)) << client.x() << "," << client.y() << " " << client.width() << "x"
                                          << client.height() << " on " << area.width() << "x" << area.height();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPosition,
    ::testing::Values(PositionCase{"ParameterFileFarLeftAndLow", -2147483648LL, 2147483646LL, true},
                      PositionCase{"ParameterFileFarRightAndHigh", 2147483646LL, -2147483648LL, true},
                      PositionCase{"ParameterFileOffTheCorner", 5000, 5000, true},
                      PositionCase{"StoreFarLeftAndLow", -2147483648LL, 2147483646LL, false},
                      PositionCase{"StoreOffTheCorner", 5000, 5000, false}),
    [](const ::testing::TestParamInfo<PositionCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lmv::test
