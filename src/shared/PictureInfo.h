// What a picture's parameter file tells about it besides its display: its
// descriptions, its author and where it was taken.
#pragma once

#include <cstdint>
#include <string>

namespace lmv {

// Where the map position of a picture comes from.
enum TCoordinatesSource : std::uint8_t { csNone = 0, csParameterFile = 1, csExif = 2, csBoth = 3 };

// A picture's descriptions, author and map data. The defaults are the state
// of a picture without information.
struct TPictureInfo {
    std::string PictureDescriptionE;  // "%" separates the two lines of a description
    std::string PictureDescriptionF;
    std::string PictureDescriptionG;
    std::string PictureDescriptionD;
    std::string PictureDescriptionSw;
    std::string PictureDescriptionI;
    std::string PictureDescriptionSp;
    std::string AuthorName;
    std::string AuthorEMail;
    std::string AuthorWebSite;
    bool ShowMap = false;
    double Latitude = 0;  // degrees, north positive
    double Longitude = 0;  // degrees, east positive
    double AlternateLatitude = 0;  // the Exif pair when the parameter file gives a position too
    double AlternateLongitude = 0;
    TCoordinatesSource CoordinatesSource = csNone;
    std::int32_t MapType = 1;
    std::int32_t ZoomLevel = 13;
    bool Marker = true;

    bool operator==(const TPictureInfo&) const = default;
};

// The description in an interface language (a Language code: 0 English,
// 1 French, 2 German, 3 Dutch, 4 Swedish, 5 Italian, 6 Spanish).
inline const std::string& DescriptionInLanguage(const TPictureInfo& info, int language) {
    switch (language) {
        case 1: return info.PictureDescriptionF;
        case 2: return info.PictureDescriptionG;
        case 3: return info.PictureDescriptionD;
        case 4: return info.PictureDescriptionSw;
        case 5: return info.PictureDescriptionI;
        case 6: return info.PictureDescriptionSp;
        default: return info.PictureDescriptionE;
    }
}

}  // namespace lmv
