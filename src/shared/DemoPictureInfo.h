// The demo panoramas that come with the suite and what is known about them:
// the viewer gives this information on a first start and the updater's
// built-in table holds it. Their author's web site is the product site.
#pragma once

#include <array>
#include <string_view>

namespace lmv {

struct TDemoPictureInfo {
    std::string_view fileName;  // in the product folder
    std::string_view descriptionE;
    std::string_view descriptionF;
    double latitude;
    double longitude;
    int mapType;
    int zoomLevel;
    bool marker;
};

inline constexpr std::string_view kDemoAuthorName = "Corvane";

// The picture the viewer opens on a first start.
inline constexpr TDemoPictureInfo kDemoStartPicture{
    "Schilthorn.jpg", "View from the Schilthorn%(Berner Oberland, Switzerland)",
    "Vue depuis le Schilthorn%(Oberland bernois, Suisse)", 46.557768, 7.833914, 1, 13, true};

// The demo list's picture, history entry 1 of a first start.
inline constexpr TDemoPictureInfo kDemoListPicture{"SwissLandscape1.jpg", "Swiss landscape slideshow",
                                                   "Diaporama de paysages suisses", 46.683363, 7.476196, 1, 8,
                                                   false};

inline constexpr std::array<TDemoPictureInfo, 2> kDemoPictures{kDemoStartPicture, kDemoListPicture};

}  // namespace lmv
