// The seven stretch filters (StretchFilterKind). Each maps a source rectangle
// onto a destination rectangle of any size, both axes independently; only
// the part of the destination inside clip (and inside dst) is written. The
// kernel positions follow the whole destination rectangle, so a clipped draw
// equals the matching part of an unclipped one. The source rectangle is cut
// to the source bitmap; pixels beyond its edges repeat the edge pixels.
// Results are clamped to 0..255 and written with alpha 0xFF.
//
//   Nearest   source index trunc(i * L / D) on each axis
//   Draft     reducing: mean of a zone of floor(L / D) or ceil(L / D) pixels;
//             enlarging: as Linear
//   Linear, Cosine, Spline, Lanczos, Mitchell: separable kernels (ResampleKernels.h)
#pragma once

#include "platform/Bitmap32.h"

namespace lmv {

void StretchDraw(Bitmap32& dst, const QRect& dstRect, const QRect& clip, const Bitmap32& src, const QRect& srcRect,
                 StretchFilterKind filter);

}  // namespace lmv
