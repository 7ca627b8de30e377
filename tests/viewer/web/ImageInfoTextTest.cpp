/*
 * Checks the texts and measures of the picture information without opening a window. Picture data
 * and a language number go in; a finished string, a bar or a size comes out, and input that cannot
 * be used gives an error text or no value. Languages 0 to 3 are English, French, German and Dutch
 * here. The functions are called independently, so no order matters between the tests.
 */
#include "viewer/web/ImageInfoText.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(ImageInfoText, DescriptionOfTheLanguageInItsDisplayForm) {
    TPictureInfo info;
    // The first percent sign becomes a line break and the second stays; the ampersand is replaced
    // by a hyphen.
    info.PictureDescriptionE = "Lake Geneva%at dawn & dusk%again";
    info.PictureDescriptionF = "#";
    info.PictureDescriptionG = "#";
    EXPECT_EQ(DisplayedDescription(info, 0), "Lake Geneva\nat dawn - dusk%again");
    // "#" is no description in English and French only.
    EXPECT_EQ(DisplayedDescription(info, 1), std::nullopt);
    EXPECT_EQ(DisplayedDescription(info, 2), "#");
    EXPECT_EQ(DisplayedDescription(info, 3), std::nullopt);  // empty Dutch text
}

TEST(ImageInfoText, DegreesMinutesSeconds) {
    struct Case {
        double degrees;
        TCoordinateAxis axis;
        int language;
        const char* text;
    };
    const auto lat = TCoordinateAxis::Latitude;
    const auto lon = TCoordinateAxis::Longitude;
    // The sign only picks the direction word; the digits come from the absolute value. For
    // 46.123456 the fraction gives 7.40736 minutes, and 0.40736 of a minute gives 24.44 seconds.
    // The limits themselves are valid, so 90 passes and 91 does not, and language 5 falls back to
    // English.
    const Case cases[] = {
        {46.5, lat, 0, "46° 30' 00\" North"},
        {-7.25, lon, 0, "7° 15' 00\" West"},
        {-7.25, lon, 1, "7° 15' 00\" Ouest"},
        {-33.5, lat, 2, "33° 30' 00\" Süd"},
        {8.5, lon, 2, "8° 30' 00\" Ost"},
        {8.5, lon, 5, "8° 30' 00\" East"},
        {46.123456, lat, 0, "46° 07' 24.44\" North"},
        {46.0 + 1.0 / 60 + 1.5 / 3600, lat, 0, "46° 01' 01.5\" North"},  // a final zero is dropped
        {0, lat, 0, "0° 00' 00\" North"},
        {91, lat, 0, "Latitude error"},
        {-181, lon, 1, "Erreur longitude"},
        {90, lat, 0, "90° 00' 00\" North"},
        {std::numeric_limits<double>::quiet_NaN(), lat, 0, "Latitude error"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCoordinateDMS(c.degrees, c.axis, c.language), c.text) << c.degrees;
}

TEST(ImageInfoText, DecimalDegrees) {
    struct Case {
        double degrees;
        const char* text;
    };
    // Six decimals at most, without trailing zeros. -0.0000004 rounds to zero and must lose its
    // minus sign, while -0.0000006 rounds to -0.000001 and keeps it.
    const Case cases[] = {{46.5, "46.5°"},    {-0.0000004, "0°"},        {12, "12°"},
                          {-7.25, "-7.25°"},  {0.000001, "0.000001°"},   {179.9999996, "180°"},
                          {-0.0000006, "-0.000001°"}};
    for (const Case& c : cases) EXPECT_EQ(FormatCoordinateDecimal(c.degrees, 0), c.text) << c.degrees;
    EXPECT_EQ(FormatCoordinateDecimal(std::numeric_limits<double>::infinity(), 0), "Error");
    EXPECT_EQ(FormatCoordinateDecimal(std::numeric_limits<double>::quiet_NaN(), 1), "Erreur");
    EXPECT_EQ(CoordinateLineDecimal(46.5, 7.9, 0), "Lat: 46.5°    Long: 7.9°");
}

TEST(ImageInfoText, RatioAndDimensions) {
    EXPECT_EQ(AspectRatioText(4000, 1000), "4 / 1");
    EXPECT_EQ(AspectRatioText(1000, 3000), "1 / 3");
    // The shorter side becomes 1 and the other is given with up to two decimals: 4000 / 3000 is
    // 1.33.
    EXPECT_EQ(AspectRatioText(4000, 3000), "1.33 / 1");
    EXPECT_EQ(AspectRatioText(1000, 1000), "1 / 1");
    EXPECT_EQ(DimensionsText(4000, 1000, ","), "Dimensions: 4,000 x 1,000 pixels   (4 / 1)");
}

// The third argument is the number of slides and the last the axis, 1 for horizontal and 2 for
// vertical. Only the size along that axis is divided; half the divisor is added first so that the
// integer division rounds to the nearest.
TEST(ImageInfoText, SlideSizeRoundsAlongTheScrollAxis) {
    const TSlideSize horizontal = SlideSize(1000, 200, 3, 1);
    EXPECT_EQ(horizontal.width, 333);  // (3 div 2 + 1000) div 3
    EXPECT_EQ(horizontal.height, 200);
    const TSlideSize vertical = SlideSize(200, 1000, 4, 2);
    EXPECT_EQ(vertical.width, 200);
    EXPECT_EQ(vertical.height, 250);
}

TEST(ImageInfoText, ScoreBarStaysInItsFrameAndIsNeverEmpty) {
    struct Case {
        const char* name;
        std::int64_t score;
        bool unclamped;
        int left, width;
        TScoreColour colour;
        const char* text;
    };
    const auto red = TScoreColour::Red;
    const auto yellow = TScoreColour::Yellow;
    const auto lime = TScoreColour::Lime;
    // Scores are tenths of a percent and the middle of the frame is at 151. A score of 200 takes
    // 30 pixels plus one, 31 in all; positive bars start at the middle and negative ones grow left
    // from it. The colour follows the size of the score, not its sign.
    const Case cases[] = {
        {"full left half", -1000, false, 1, 151, lime, "- 100%"},
        {"small positive", 50, false, 151, 9, red, "5%"},
        {"zero is one pixel", 0, false, 151, 1, red, "0%"},
        {"tiny negative", -1, false, 150, 1, red, "- 0.1%"},
        {"yellow from 100", 150, false, 151, 24, yellow, "15%"},
        {"lime from 200", -200, false, 121, 31, lime, "- 20%"},
        {"full right half", 1000, false, 151, 151, lime, "100%"},
        {"clamped outside debug", 5000, false, 151, 151, lime, "100%"},
        {"debug keeps the value, the bar its frame", -5000, true, 1, 151, lime, "- 500%"},
        {"debug huge positive", 9000000000LL, true, 151, 151, lime, "900000000%"},
    };
    for (const Case& c : cases) {
        const TScoreBar bar = ScoreBar(c.score, c.unclamped);
        EXPECT_EQ(bar.left, c.left) << c.name;
        EXPECT_EQ(bar.width, c.width) << c.name;
        EXPECT_EQ(bar.colour, c.colour) << c.name;
        EXPECT_GE(bar.width, 1) << c.name;
        // Holds for the unclamped rows too: there the text shows the real value, but the bar stops
        // at the frame. The last score does not fit into 32 bits.
        EXPECT_LE(bar.left + bar.width, kScoreFrameWidth - 1) << c.name;
        EXPECT_EQ(ScoreText(c.score, c.unclamped), c.text) << c.name;
    }
}

TEST(ImageInfoText, OnlyWebAddressesOpenAsTheAuthorsSite) {
    struct Case {
        const char* text;
        const char* address;  // nullptr: refused
    };
    const Case cases[] = {
        {"https://www.example.org/panoramas", "https://www.example.org/panoramas"},
        {"  http://example.org  ", "http://example.org"},
        {"www.example.org", "http://www.example.org"},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"ftp://example.org/x", nullptr},
        {"mailto:a@b.c", nullptr},
        {"", nullptr},
        {"http://", nullptr},
    };
    for (const Case& c : cases) {
        const auto address = WebSiteAddress(c.text);
        // The refused rows need their own branch, because a string must not be compared with a
        // null pointer.
        if (c.address == nullptr)
            EXPECT_EQ(address, std::nullopt) << c.text;
        else
            EXPECT_EQ(address, c.address) << c.text;
    }
}

TEST(ImageInfoText, MailAddressCarriesOnlyItsSubject) {
    // The subject is percent-encoded, so blanks become %20. English puts the file name inside the
    // phrase, French after it, and German uses the name alone.
    EXPECT_EQ(MailAddress("anna.meier@example.ch", "Lake Geneva.jpg", 0),
              "mailto:anna.meier@example.ch?subject=Your%20Lake%20Geneva.jpg%20panorama");
    EXPECT_EQ(MailAddress("anna@example.ch", "Lac.jpg", 1), "mailto:anna@example.ch?subject=Votre%20panorama%20Lac.jpg");
    EXPECT_EQ(MailAddress("anna@example.ch", "See.jpg", 2), "mailto:anna@example.ch?subject=See.jpg");
    // Nothing in the address may add fields to the message.
    for (const char* hostile : {"a@b.ch?attach=/etc/passwd", "a@b.ch&cc=x@y.z", "a b@c.ch", "@b.ch", "a@", "plain",
                                "a@b.ch#x", "a@b.ch\nBcc: x@y.z"})
        EXPECT_EQ(MailAddress(hostile, "x.jpg", 0), std::nullopt) << hostile;
}

}  // namespace
}  // namespace lmv
