// What a preparation of the display buffer is asked to show: the picture
// file and how it is shown. The preparation works on its own copy; what it
// finds about the file it writes into the settings itself.
#pragma once

#include <string>

namespace lmv {

struct ViewerSettings;

struct TPictureRequest {
    std::string path;  // empty: no picture
    bool mirror = false;
    bool firstShow = false;  // the start's first picture, which the splash may cover
    int position = 0;
    int stretchFilter = 0;

    // The current picture with its mirror, from that position.
    static TPictureRequest CurrentPicture(const ViewerSettings& settings, int position, int stretchFilter,
                                          bool firstShow = false);
};

}  // namespace lmv
