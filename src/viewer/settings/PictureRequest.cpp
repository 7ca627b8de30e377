/*
 * Copies the path and mirror flag out of the settings, so later changes there do not reach the
 * request; the caller supplies the rest.
 */
#include "viewer/settings/PictureRequest.h"

#include "viewer/settings/ViewerSettings.h"

namespace lmv {

TPictureRequest TPictureRequest::CurrentPicture(const ViewerSettings& settings, int position, int stretchFilter,
                                                bool firstShow) {
    return {.path = settings.ImageFileName,
            .mirror = settings.AddMirror,
            .firstShow = firstShow,
            .position = position,
            .stretchFilter = stretchFilter};
}

}  // namespace lmv
