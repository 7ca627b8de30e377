#include "platform/Resamplers.h"

#include <cstdint>
#include <vector>

#include "platform/BoxReduce.h"
#include "platform/ParallelFor.h"
#include "platform/ResampleKernels.h"
#include "platform/SeparableResample.h"

namespace lmv {

namespace {

// Point sampling: output i takes source index trunc(i * L / D).
void NearestResample(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target) {
    std::vector<int> columns(std::size_t(part.width()));
    for (int i = 0; i < part.width(); ++i)
        columns[std::size_t(i)] = int(std::int64_t(part.left() + i) * sourceSize.width() / outputSize.width());
    ParallelFor(part.height(), std::max(1, (1 << 18) / part.width()), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const Color32* in =
                source.Row(int(std::int64_t(part.top() + y) * sourceSize.height() / outputSize.height()));
            Color32* out = target.Row(y);
            for (int i = 0; i < part.width(); ++i) out[i] = in[columns[std::size_t(i)]] | 0xFF000000u;
        }
    });
}

// Length of an axis after the zone-average step that comes before the kernel:
// Draft reduces by zone averages alone; a kernel filter that reduces by more
// than three first averages zones of a whole number of pixels, so that its
// kernel spans a few source pixels instead of hundreds.
int ZoneReducedLength(StretchFilterKind filter, int sourceLength, int outputLength) {
    if (outputLength >= sourceLength) return sourceLength;
    if (filter == StretchFilterKind::Draft) return outputLength;
    if (std::int64_t(outputLength) * 3 >= sourceLength) return sourceLength;
    // Zones of k pixels, k = floor(L / (1.5 D)), leave a kernel reduction of 1.5 to 3.
    const int zone = int(std::int64_t(sourceLength) * 2 / (std::int64_t(outputLength) * 3));
    return sourceLength / zone;
}

void Resample(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target,
              StretchFilterKind filter) {
    if (filter == StretchFilterKind::Nearest) {
        NearestResample(source, sourceSize, outputSize, part, target);
        return;
    }
    const QSize reduced(ZoneReducedLength(filter, sourceSize.width(), outputSize.width()),
                        ZoneReducedLength(filter, sourceSize.height(), outputSize.height()));
    AxisWeights columns = MakeAxisWeights(filter, reduced.width(), outputSize.width(), part.left(), part.width(), 2);
    AxisWeights rows = MakeAxisWeights(filter, reduced.height(), outputSize.height(), part.top(), part.height(), 2);
    const PassOrder order = CheaperPassOrder(reduced, outputSize, KernelRadius(filter));
    if (reduced == sourceSize) {
        SeparableResample(source, columns, rows, order, target);
        return;
    }
    if (columns.identity && rows.identity) {
        BoxReduce(source, sourceSize, reduced, part, target);
        return;
    }
    // The zone averages that the kernel pass reads, in one plane.
    const QRect needed(QPoint(columns.FirstSource(), rows.FirstSource()),
                       QPoint(columns.EndSource() - 1, rows.EndSource() - 1));
    Bitmap32 plane(needed.width(), needed.height());
    BoxReduce(source, sourceSize, reduced, needed, TargetRows{plane.Bits(), plane.Width()});
    columns.Rebase(needed.left());
    rows.Rebase(needed.top());
    SeparableResample(SourceRows{plane.Bits(), plane.Width()}, columns, rows, order, target);
}

}  // namespace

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
        copy.CopyBlock(0, 0, src, from);
        StretchDraw(dst, dstRect, clip, copy, QRect(0, 0, from.width(), from.height()), filter);
        return;
    }
    const SourceRows source{src.ScanLine(from.top()) + from.left(), src.Width()};
    const TargetRows target{dst.ScanLine(area.top()) + area.left(), dst.Width()};
    Resample(source, from.size(), dstRect.size(), area.translated(-dstRect.topLeft()), target, filter);
}

void Bitmap32::Draw(const QRect& dstRect, const QRect& srcRect, const Bitmap32& source) {
    if (dstRect.size() == srcRect.size()) {
        CopyBlock(dstRect.left(), dstRect.top(), source, srcRect);
        return;
    }
    StretchDraw(*this, dstRect, QRect(0, 0, width_, height_), source, srcRect, source.StretchFilter);
}

}  // namespace lmv
