/*
 * Checks how a picture's GPS position is read, from single numbers up to whole JPEG files.
 * ParseLeadingNumber takes a number out of a text, TakeCoordinatesFromListing finds the position
 * in a listing of tags and values, and LoadExifCoordinates does it for a file. A TExifInfo can be
 * used for several pictures in turn, so a failed read has to clear the position of the one before.
 * The JPEG files are written into the test folder by the fixtures.
 */
#include "shared/ExifData.h"

#include <gtest/gtest.h>

#include "ExifFixtures.h"
#include "FrenchNumbers.h"
#include "TestEnvironment.h"

namespace lmv {
namespace {

// The separator stands for the decimal character of the locale and is accepted in addition to the
// point.
struct LeadingNumberCase {
    const char* text;
    char localeSeparator;
    double expected;
};

// Text without any digit gives 0, which the caller cannot tell from a real zero. With ',' as
// separator, "7.25,3" has already used its one decimal character at the point, so the comma ends
// the number at 7.25.
TEST(ParseLeadingNumber, TakesTheFirstRunOfNumberCharacters) {
    const LeadingNumberCase cases[] = {
        {"46.557768", '.', 46.557768},
        {"33.85", '.', 33.85},
        {"46deg 33' 27.96\"", '.', 46},          // degrees, minutes, seconds: only the degrees
        {"  abc 12.5 km 7", '.', 12.5},          // leading text skipped, the rest dropped
        {"12,5", ',', 12.5},                     // the locale's separator counts as the point
        {"12,5", '.', 12},                       // ... and is no number character elsewhere
        {"7.25,3", ',', 7.25},                   // a second separator ends the number
        {"", '.', 0},
        {"N", '.', 0},
        {".", '.', 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text, c.localeSeparator), c.expected) << "text: " << c.text;
}

TEST(ParseLeadingNumber, UsesTheSeparatorOfTheNumericLocale) {
    test::FrenchNumbers french;
    // The machine may lack a French locale. Without one the comma would end the number at 46,
    // which says nothing about the parser.
    if (!french.CLibraryIsFrench()) GTEST_SKIP() << "no French numeric locale could be made";
    EXPECT_DOUBLE_EQ(ParseLeadingNumber("46,5"), 46.5);
    EXPECT_DOUBLE_EQ(ParseLeadingNumber("46.5"), 46.5);
}

// The listing is made of lines, with a tag on one line and its value on the next. The flag
// noInfoIfZero decides whether the position 0, 0 is taken as missing.
struct ListingCase {
    const char* name;
    const char* listing;
    bool noInfoIfZero;
    bool valid;
    double latitude;
    double longitude;
};

// A position is valid only with both references, both coordinates and values in range: 95 is
// beyond the 90 degrees of latitude, 180.5 beyond the 180 of longitude. S and W make the number
// negative. Where the position is not valid, both coordinates must be 0.
TEST(TExifInfo, ReadsThePositionFromTheListing) {
    const ListingCase cases[] = {
        {"south and west", "<GPSLatitudeRef>\nS\n<GPSLatitude>\n33.85\n<GPSLongitudeRef>\nW\n<GPSLongitude>\n151.2\n",
         false, true, -33.85, -151.2},
        {"tags in any case, blanks trimmed", "  <gpslatituderef> \n n \n<GPSLATITUDE>\n46.5\n<GpsLongitudeRef>\ne\n"
         "<gpslongitude>\n7.9\n", false, true, 46.5, 7.9},
        {"other tags between", "<Make>\nCam\n<GPSLatitudeRef>\nN\n<GPSVersionID>\n2 2 0 0\n<GPSLatitude>\n1\n"
         "<GPSLongitudeRef>\nE\n<GPSLongitude>\n2\n", false, true, 1, 2},
        {"coordinate before its reference counts as 0", "<GPSLatitude>\n46.5\n<GPSLatitudeRef>\nN\n"
         "<GPSLongitudeRef>\nE\n<GPSLongitude>\n7.9\n", false, true, 0, 7.9},
        {"a tag on the last line has no value", "<GPSLatitudeRef>\nN\n<GPSLatitude>\n46.5\n<GPSLongitudeRef>\nE\n"
         "<GPSLongitude>", false, false, 0, 0},
        {"a missing reference", "<GPSLatitude>\n46.5\n<GPSLongitudeRef>\nE\n<GPSLongitude>\n7.9\n", false, false, 0, 0},
        {"zeros count when allowed", "<GPSLatitudeRef>\nN\n<GPSLatitude>\n0\n<GPSLongitudeRef>\nE\n<GPSLongitude>\n0\n",
         false, true, 0, 0},
        {"zeros are no position when asked", "<GPSLatitudeRef>\nN\n<GPSLatitude>\n0\n<GPSLongitudeRef>\nE\n"
         "<GPSLongitude>\n0\n", true, false, 0, 0},
        {"an impossible latitude", "<GPSLatitudeRef>\nN\n<GPSLatitude>\n95\n<GPSLongitudeRef>\nE\n<GPSLongitude>\n7\n",
         false, false, 0, 0},
        {"an impossible longitude", "<GPSLatitudeRef>\nN\n<GPSLatitude>\n45\n<GPSLongitudeRef>\nW\n"
         "<GPSLongitude>\n180.5\n", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        TExifInfo info;
        // 99 is a value no case expects, so a coordinate that is neither read nor cleared shows
        // up.
        info.Latitude = info.Longitude = 99;  // left over from a previous picture
        info.NoInfoIfZero = c.noInfoIfZero;
        info.TakeCoordinatesFromListing(c.listing);
        EXPECT_EQ(info.CoordinatesValid, c.valid) << c.name;
        EXPECT_DOUBLE_EQ(info.Latitude, c.latitude) << c.name;
        EXPECT_DOUBLE_EQ(info.Longitude, c.longitude) << c.name;
    }
}

TEST(TExifInfo, LoadsTheGpsPositionOfAJpegFile) {
    const auto picture = test::TestFolder() / "Schilthorn.jpg";
    // 46 deg 33' 27.9648" N, 7 deg 50' 2.0904" E
    test::WriteJpegWithGps(picture, {"N", "46/1 33/1 279648/10000", "E", "7/1 50/1 20904/10000"});
    TExifInfo info;
    info.LoadExifCoordinates(picture.string());
    EXPECT_EQ(info.FileName, picture.string());
    ASSERT_TRUE(info.CoordinatesValid);
    // 33 / 60 + 27.9648 / 3600 = 0.557768 is added to the 46 degrees. For the longitude 50 / 60 +
    // 2.0904 / 3600 = 0.833914 is added to 7.
    EXPECT_NEAR(info.Latitude, 46.557768, 1e-9);
    EXPECT_NEAR(info.Longitude, 7.833914, 1e-9);
}

// Fractions must survive a locale with a decimal comma: 33 + 51 / 60 = 33.85 and 151 + 12 / 60 +
// 36 / 3600 = 151.21, both negative for south and west. There is no skip here, because the
// expected result is the same where the French locale is absent.
TEST(TExifInfo, ReadsSouthAndWestFromAFileUnderAFrenchLocale) {
    test::FrenchNumbers french;
    const auto picture = test::TestFolder() / "Sydney.jpg";
    test::WriteJpegWithGps(picture, {"S", "33/1 51/1 0/1", "W", "151/1 12/1 36/1"});
    TExifInfo info;
    info.LoadExifCoordinates(picture.string());
    ASSERT_TRUE(info.CoordinatesValid);
    EXPECT_NEAR(info.Latitude, -33.85, 1e-9);
    EXPECT_NEAR(info.Longitude, -151.21, 1e-9);
}

TEST(TExifInfo, APictureWithoutPositionReplacesThePreviousOne) {
    const auto withGps = test::TestFolder() / "a.jpg";
    const auto withoutGps = test::TestFolder() / "b.jpg";
    test::WriteJpegWithGps(withGps, {"N", "46/1 0/1 0/1", "E", "7/1 0/1 0/1"});
    test::WriteJpegWithoutGps(withoutGps);
    // One object serves both files on purpose. With a fresh one, a position left over from the
    // first picture could not be noticed.
    TExifInfo info;
    info.LoadExifCoordinates(withGps.string());
    ASSERT_TRUE(info.CoordinatesValid);
    info.LoadExifCoordinates(withoutGps.string());
    EXPECT_FALSE(info.CoordinatesValid);
    EXPECT_EQ(info.Latitude, 0);
    EXPECT_EQ(info.Longitude, 0);
}

TEST(TExifInfo, MissingDamagedOrUnreadableFilesHaveNoPosition) {
    const auto folder = test::TestFolder();
    const auto damaged = folder / "damaged.jpg";
    test::WriteJpegWithGps(damaged, {"N", "46/1 0/1 0/1", "E", "7/1 0/1 0/1"});
    // The first 40 bytes still begin like a JPEG file, but the rest of it is gone.
    std::filesystem::resize_file(damaged, 40);
    const auto zeroDenominator = folder / "zero.jpg";
    // Degrees of 46/0 cannot be divided out. The longitude is good, yet the position as a whole
    // must be refused.
    test::WriteJpegWithGps(zeroDenominator, {"N", "46/0 0/1 0/1", "E", "7/1 0/1 0/1"});
    // The last entry is the folder itself, a path that exists but cannot be read as a picture.
    for (const auto& file : {folder / "missing.jpg", damaged, zeroDenominator, folder}) {
        TExifInfo info;
        info.LoadExifCoordinates(file.string());
        EXPECT_FALSE(info.CoordinatesValid) << file;
        EXPECT_EQ(info.Latitude, 0) << file;
    }
}

}  // namespace
}  // namespace lmv
