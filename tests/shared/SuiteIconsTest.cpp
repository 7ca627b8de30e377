// The suite's icons: each drawn at every size of the icon theme, none blank,
// none like another, the program tiles clear in their corners.
#include "shared/SuiteIcons.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

// The test covers just the icons listed here, so a new enumerator must be added by hand.
constexpr TSuiteIcon kIcons[] = {TSuiteIcon::Viewer,        TSuiteIcon::ScreenSaver, TSuiteIcon::Updater,
                                 TSuiteIcon::ParameterFile, TSuiteIcon::ListFile,    TSuiteIcon::ExportFile,
                                 TSuiteIcon::SimplifiedListFile};

TEST(SuiteIcons, EachIsDrawnAtEveryThemeSizeAndDiffersFromTheOthers) {
    for (const int size : kThemeIconSizes) {
        // Starts empty for each size, since images of different sizes differ anyway and would
        // prove nothing.
        std::vector<QImage> drawn;
        for (const TSuiteIcon icon : kIcons) {
            const QImage image = DrawSuiteIcon(icon, size);
            // Stops the test on a wrong size, as the pixel reads below need coordinates inside the
            // image.
            ASSERT_EQ(image.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "a clear corner at " << size;
            EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 200) << "a solid middle at " << size;
            for (const QImage& other : drawn) EXPECT_NE(image, other) << size;
            drawn.push_back(image);
        }
    }
    // PNG keeps pixels without loss, but the decoded image may have another QImage format. Both
    // sides are converted to ARGB32 so that only the pixels decide.
    const QImage fromPng = QImage::fromData(QByteArray::fromStdString(SuiteIconPng(TSuiteIcon::ListFile, 48)), "PNG");
    EXPECT_EQ(fromPng.convertToFormat(QImage::Format_ARGB32),
              DrawSuiteIcon(TSuiteIcon::ListFile, 48).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(SuiteIcon(TSuiteIcon::Viewer).availableSizes().size(), std::size(kThemeIconSizes));
}

}  // namespace
}  // namespace lmv
