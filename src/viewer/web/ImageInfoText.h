// The texts and the score bar of the picture information window, without
// the window: descriptions, coordinates, sizes, the 360-degree score and the
// addresses behind the author's links.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "viewer/settings/ViewerSettings.h"

namespace lmv {

// Interface languages: 0 English, 1 French, 2 German, 3 Dutch, 4 Swedish, 5 Italian, 6 Spanish.

// The description of the language, in its display form (the first "%" a
// line break, every "&" a "-"); nothing when there is none ("#" counts as
// none in English and French).
std::optional<std::string> DisplayedDescription(const TPictureInfo& info, int language);

enum class TCoordinateAxis { Latitude, Longitude };
// 46.5 -> 46° 30' 00" North; out of range -> "Latitude error".
std::string FormatCoordinateDMS(double degrees, TCoordinateAxis axis, int language);
// 46.5 -> 46.5°, -0.0000004 -> 0°; not a number -> "Error".
std::string FormatCoordinateDecimal(double degrees, int language);

// The two coordinate lines without their source.
std::string CoordinateLineDMS(double latitude, double longitude, int language);
std::string CoordinateLineDecimal(double latitude, double longitude, int language);

// Whether the Exif pair agrees with the parameter file's within 5e-7 degrees.
bool CoordinatesAgree(const TPictureInfo& info);

// "4 / 1", "1 / 3": the longer side over the shorter, two decimals at most.
std::string AspectRatioText(int width, int height);
// "Dimensions: 4,000 x 1,000 pixels   (4 / 1)".
std::string DimensionsText(int width, int height, const std::string& thousandsSeparator);

struct TSlideSize {
    int width = 0;
    int height = 0;
};
// The size of one slide; axis 1 horizontal, 2 vertical; count > 0.
TSlideSize SlideSize(int pictureWidth, int pictureHeight, int count, int axis);

// The score bar inside its 303-pixel frame: left edge, width and colour.
enum class TScoreColour { Red, Yellow, Lime };
struct TScoreBar {
    int left = 0;
    int width = 0;
    TScoreColour colour = TScoreColour::Red;
};
inline constexpr int kScoreFrameWidth = 303;
// The score is kept within -1000..1000 unless unclamped (debug); the bar
// never leaves its frame and is at least one pixel wide.
TScoreBar ScoreBar(std::int64_t score, bool unclamped);
// "- 100%", "5%", "0%".
std::string ScoreText(std::int64_t score, bool unclamped);
std::int64_t DisplayedScore(std::int64_t score, bool unclamped);

// The address a web-site text opens: only an http or https address with a
// host (a bare host name is taken as http); nothing for anything else.
std::optional<std::string> WebSiteAddress(const std::string& text);
// The mail address with its subject for the picture's file name; nothing
// when the text is not one plain address (no "?", "&", "#", spaces or
// controls that could add fields to the message).
std::optional<std::string> MailAddress(const std::string& address, const std::string& fileName, int language);

}  // namespace lmv
