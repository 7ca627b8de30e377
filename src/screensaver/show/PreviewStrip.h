// The picture strips that move in the preview and in the about box.
#pragma once

#include <QImage>

namespace lmv {

inline constexpr int kPreviewWidth = 152;
inline constexpr int kPreviewHeight = 112;
inline constexpr int kPreviewStripWidth = 1460;
// The strip's first 152 columns repeat at this offset, so the loop shows no seam.
inline constexpr int kPreviewPeriod = kPreviewStripWidth - kPreviewWidth;

// A mountain panorama of that size whose columns repeat after period
// pixels, so that a window of it moved along shows no seam.
QImage MakeMountainStrip(int width, int height, int period);
// The preview's strip, 1460 x 112.
QImage MakePreviewStrip();

// One preview tick: the next position, back to 0 after 1307.
int NextPreviewPosition(int position);

}  // namespace lmv
