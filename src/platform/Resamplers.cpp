#include "platform/Resamplers.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/BoxReduce.h"
#include "platform/ParallelFor.h"
#include "platform/ResampleKernels.h"
#include "platform/SeparableResample.h"
#include "platform/WholeFactorShrink.h"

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

// A first reduction (fill) into one plane of just the pixels that the
// kernel pass of these tables reads, then that pass.
void ResampleThroughPlane(const std::function<void(const QRect& needed, TargetRows plane)>& fill,
                          AxisWeights& columns, AxisWeights& rows, PassOrder order, TargetRows target) {
    const QRect needed(QPoint(columns.FirstSource(), rows.FirstSource()),
                       QPoint(columns.EndSource() - 1, rows.EndSource() - 1));
    Bitmap32 plane(needed.width(), needed.height());
    fill(needed, TargetRows{plane.Bits(), plane.Width()});
    columns.Rebase(needed.left());
    rows.Rebase(needed.top());
    SeparableResample(SourceRows{plane.Bits(), plane.Width()}, columns, rows, order, target);
}

// Draft reduces by zone averages alone (its own look: zones of floor(L / D)
// or ceil(L / D) pixels) and enlarges as Linear.
int DraftZoneLength(int sourceLength, int outputLength) { return std::min(sourceLength, outputLength); }

// Draft: zone averages on the reduced axes, Linear on the others.
void DraftResample(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target) {
    const QSize reduced(DraftZoneLength(sourceSize.width(), outputSize.width()),
                        DraftZoneLength(sourceSize.height(), outputSize.height()));
    if (reduced == outputSize) {
        BoxReduce(source, sourceSize, reduced, part, target);
        return;
    }
    AxisWeights columns = MakeAxisWeights(StretchFilterKind::Linear, reduced.width(), outputSize.width(), part.left(),
                                          part.width(), 2);
    AxisWeights rows = MakeAxisWeights(StretchFilterKind::Linear, reduced.height(), outputSize.height(), part.top(),
                                       part.height(), 2);
    const PassOrder order = CheaperPassOrder(reduced, outputSize, KernelRadius(StretchFilterKind::Linear));
    if (reduced == sourceSize) {
        SeparableResample(source, columns, rows, order, target);
        return;
    }
    ResampleThroughPlane(
        [&](const QRect& needed, TargetRows plane) { BoxReduce(source, sourceSize, reduced, needed, plane); }, columns,
        rows, order, target);
}

// The kernel filters: the kernel stretched over the whole reduction, after
// an exact whole-factor shrink where the reduction is too large for its weights.
void KernelResample(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target,
                    StretchFilterKind filter) {
    const QSize factors(WholeShrinkFactor(sourceSize.width(), outputSize.width()),
                        WholeShrinkFactor(sourceSize.height(), outputSize.height()));
    const QSize shrunk((sourceSize.width() + factors.width() - 1) / factors.width(),
                       (sourceSize.height() + factors.height() - 1) / factors.height());
    AxisWeights columns = MakeAxisWeights(filter, shrunk.width(), outputSize.width(), part.left(), part.width(), 2,
                                          double(sourceSize.width()) / factors.width());
    AxisWeights rows = MakeAxisWeights(filter, shrunk.height(), outputSize.height(), part.top(), part.height(), 2,
                                       double(sourceSize.height()) / factors.height());
    const PassOrder order = CheaperPassOrder(shrunk, outputSize, KernelRadius(filter));
    if (shrunk == sourceSize) {
        SeparableResample(source, columns, rows, order, target);
        return;
    }
    ResampleThroughPlane(
        [&](const QRect& needed, TargetRows plane) {
            ShrinkByWholeFactors(source, sourceSize, factors, needed, plane);
        },
        columns, rows, order, target);
}

void Resample(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target,
              StretchFilterKind filter) {
    switch (filter) {
        case StretchFilterKind::Nearest: NearestResample(source, sourceSize, outputSize, part, target); return;
        case StretchFilterKind::Draft: DraftResample(source, sourceSize, outputSize, part, target); return;
        default: KernelResample(source, sourceSize, outputSize, part, target, filter); return;
    }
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
