// The seven stretch filters. Each maps a source rectangle onto a destination
// rectangle of any size; only the part of the destination inside clip is
// written (the kernel positions still follow the whole destination rectangle,
// so a clipped draw equals the matching part of an unclipped one).
#pragma once

#include "platform/Bitmap32.h"

namespace lmv {

void StretchDraw(Bitmap32& dst, const QRect& dstRect, const QRect& clip, const Bitmap32& src, const QRect& srcRect,
                 StretchFilterKind filter);

}  // namespace lmv
