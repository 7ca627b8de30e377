/*
 * Draws one bitmap rectangle onto another at a different size by cutting both to what exists and
 * handing the rest to a ResamplePlan. Bitmap32::Draw is the entry that takes the filter from the
 * source bitmap.
 */
#include "platform/Resamplers.h"

#include "platform/ResamplePlan.h"

namespace lmv {

void StretchDraw(Bitmap32& dst, const QRect& dstRect, const QRect& clip, const Bitmap32& src, const QRect& srcRect,
                 StretchFilterKind filter) {
    // Qt intersects inverted rectangles as if normalised: they draw nothing here.
    if (srcRect.isEmpty() || dstRect.isEmpty() || clip.isEmpty()) return;
    const QRect from = srcRect.intersected(QRect(0, 0, src.Width(), src.Height()));
    const QRect area = dstRect.intersected(clip).intersected(QRect(0, 0, dst.Width(), dst.Height()));
    if (from.isEmpty() || area.isEmpty()) return;
    if (&dst == &src) {
        // Reading and writing the same pixels: resample from a copy.
        Bitmap32 copy(from.width(), from.height());
        // The copy is a different object from dst, so the nested call does not come back to this
        // branch.
        copy.CopyBlock(0, 0, src, from);
        StretchDraw(dst, dstRect, clip, copy, QRect(0, 0, from.width(), from.height()), filter);
        return;
    }
    const SourceRows source{src.ScanLine(from.top()) + from.left(), src.Width()};
    const TargetRows target{dst.ScanLine(area.top()) + area.left(), dst.Width()};
    // The plan gets the full dstRect size and the visible area relative to its corner, so clipping
    // does not move the sampling positions.
    const ResamplePlan plan(filter, from.size(), dstRect.size(), area.translated(-dstRect.topLeft()));
    plan.Run(source, 0, plan.Rows(), target);
}

void Bitmap32::Draw(const QRect& dstRect, const QRect& srcRect, const Bitmap32& source) {
    // Equal sizes skip the filter, so Spline and Mitchell do not soften an unscaled draw.
    if (dstRect.size() == srcRect.size()) {
        CopyBlock(dstRect.left(), dstRect.top(), source, srcRect);
        return;
    }
    StretchDraw(*this, dstRect, QRect(0, 0, width_, height_), source, srcRect, source.StretchFilter);
}

}  // namespace lmv
