// The picture strip that the preview scrolls inside its host's 152 x 112 window.
#pragma once

#include <QImage>

namespace lmv {

inline constexpr int kPreviewWidth = 152;
inline constexpr int kPreviewHeight = 112;
inline constexpr int kPreviewStripWidth = 1460;
// The strip's first 152 columns repeat at this offset, so the loop shows no seam.
inline constexpr int kPreviewPeriod = kPreviewStripWidth - kPreviewWidth;

// A mountain panorama drawn for the preview, 1460 x 112.
QImage MakePreviewStrip();

// One preview tick: the next position, back to 0 after 1307.
int NextPreviewPosition(int position);

}  // namespace lmv
