/*
 * Keeps the overview's file, filter and fitted size, and resets the frame position when a rebuild
 * is asked for.
 */
#include "viewer/engine/CompleteImage_fm.h"

#include <algorithm>

namespace lmv {

TfrmCompleteImage::TfrmCompleteImage(QWidget* owner) : QDialog(owner) { setObjectName("frmCompleteImage"); }

void TfrmCompleteImage::ShowCompleteImage(const std::string& fileName, int stretchFilter, const Bitmap32& picture,
                                          int maxHeight, int maxWidth) {
    lastFile_ = fileName;
    lastFilter_ = stretchFilter;
    if (picture.Empty() || maxWidth <= 0 || maxHeight <= 0) {
        // An empty picture or area gives size zero and avoids a division by zero below.
        ShownWidth = ShownHeight = 0;
        return;
    }
    // The whole picture fitted into the area, keeping its aspect.
    const double scale = std::min(double(maxWidth) / picture.Width(), double(maxHeight) / picture.Height());
    // At least one pixel: 5000 x 2 fitted into 1000 x 800 has scale 0.2 and gives 1000 x 1, not
    // 1000 x 0.
    ShownWidth = std::max(1, int(picture.Width() * scale));
    ShownHeight = std::max(1, int(picture.Height() * scale));
}

void TfrmCompleteImage::UpdateCompleteImageMarker(bool rebuild) {
    if (rebuild) FramePosition = 0;
}

}  // namespace lmv
