/*
 * Checks the table of movie formats read from an ini file and the parsing of a typed dimension. A
 * missing file yields the built-in formats, and a file that exists overrides them value by value.
 */
#include "viewer/capture/MovieFormats.h"

#include <gtest/gtest.h>

#include "Fixtures.h"

namespace lmv {
namespace {

TEST(MovieFormats, BuiltInButtonsShowNameAndSize) {
    const TMovieFormats formats = ReadMovieFormats("/nonexistent/MovieFormats.ini");
    EXPECT_EQ(formats[0].Caption(), QStringLiteral("DV PAL\n720x576"));
    EXPECT_EQ(formats[5].Caption(), QStringLiteral("VCD NTSC\n352x240"));
    for (const TMovieFormat& format : formats) EXPECT_TRUE(format.visible);
}

TEST(MovieFormats, TheUsersFileRedefinesEachButtonWithinTheLimits) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "MovieFormats.ini";
    test::WriteBytes(file, "[Button 1]\r\nName=HD\r\nWidth=9000\r\nHeight=10\r\n"
                         "[Button 2]\nName=\nWidth=abc\nVisible=0\n"
                         "[button 6]\nHeight=7000\n");
    const TMovieFormats formats = ReadMovieFormats(file);
    // Sizes out of range are clamped, not refused: width 9000 becomes 8192 and height 10 becomes
    // 25.
    EXPECT_EQ(formats[0].Caption(), QStringLiteral("HD\n8192x25"));
    EXPECT_EQ(formats[1].Caption(), QStringLiteral("DV NTSC\n720x480"));  // empty name and no number: built in
    EXPECT_FALSE(formats[1].visible);
    EXPECT_TRUE(formats[2].visible);
    // The lower-case section header still reaches the sixth format, and 7000 is cut to the height
    // limit, which is lower than the one for width.
    EXPECT_EQ(formats[5].height, 6144);
}

TEST(Dimensions, ATypedSizeIsAWholeNumberWithinItsRange) {
    // The second argument is the fallback for unusable text, the third the upper limit. "7a" is
    // rejected whole, not read as 7.
    EXPECT_EQ(DimensionFromText(QStringLiteral("10"), 600, 1920), 25);
    EXPECT_EQ(DimensionFromText(QStringLiteral("26"), 600, 1920), 26);
    EXPECT_EQ(DimensionFromText(QStringLiteral("5000"), 600, 1920), 1920);
    EXPECT_EQ(DimensionFromText(QStringLiteral("7a"), 600, 1920), 600);
    EXPECT_EQ(DimensionFromText(QString(), 333, 1920), 333);
}

}  // namespace
}  // namespace lmv
