/*
 * Decides once how a stretch is computed, then carries it out for bands of output rows. The
 * constructor picks one of four ways: point sampling, zone averages, a kernel pass, or a first
 * reduction into a plane followed by a kernel pass. It builds weight tables for the last two only.
 * FirstSourceRow and EndSourceRow tell a caller which source rows must be present before Run
 * computes a given row. Run changes nothing in the plan, so it can be called for one band after
 * another.
 */
#include "platform/ResamplePlan.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/BoxReduce.h"
#include "platform/ParallelFor.h"
#include "platform/WholeFactorShrink.h"

namespace lmv {

namespace {

// Multiplies in 64 bits because index times length can exceed an int (50000 * 50000 already does).
// With from = 5 and to = 3, the indices 0, 1, 2 give 0, 1, 3.
int ScaledIndex(int i, int from, int to) { return int(std::int64_t(i) * from / to); }

// Point sampling: output i takes source index trunc(i * L / D).
void NearestResample(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target) {
    std::vector<int> columns(std::size_t(part.width()));
    for (int i = 0; i < part.width(); ++i)
        columns[std::size_t(i)] = ScaledIndex(part.left() + i, sourceSize.width(), outputSize.width());
    // The second argument is the number of rows that hold about 2^18 pixels, 262 at a width of
    // 1000, and at least 1 for wider rows. The division needs a part that is not empty.
    ParallelFor(part.height(), std::max(1, (1 << 18) / part.width()), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const Color32* in = source.Row(ScaledIndex(part.top() + y, sourceSize.height(), outputSize.height()));
            Color32* out = target.Row(y);
            for (int i = 0; i < part.width(); ++i) out[i] = in[columns[std::size_t(i)]] | 0xFF000000u;
        }
    });
}

// A first reduction (fill) into one plane of just the pixels that the
// kernel pass of these tables reads, then that pass.
void ResampleThroughPlane(const std::function<void(const QRect& needed, TargetRows plane)>& fill,
                          AxisWeights columns, AxisWeights rows, PassOrder order, TargetRows target) {
    // QRect's corner points are inclusive, hence the - 1. The tables are taken by value because
    // Rebase shifts their indices to the plane's origin, while the plan's own must stay as they
    // are.
    const QRect needed(QPoint(columns.FirstSource(), rows.FirstSource()),
                       QPoint(columns.EndSource() - 1, rows.EndSource() - 1));
    Bitmap32 plane(needed.width(), needed.height());
    fill(needed, TargetRows{plane.Bits(), plane.Width()});
    columns.Rebase(needed.left());
    rows.Rebase(needed.top());
    SeparableResample(SourceRows{plane.Bits(), plane.Width()}, columns, rows, order, target);
}

// Draft reduces by zone averages alone (zones of floor(L / D) or ceil(L / D)
// pixels: its own look) and enlarges as Linear.
QSize DraftZoneSize(QSize sourceSize, QSize outputSize) {
    // The smaller length on each axis: 100 x 100 drawn at 50 x 200 is averaged to 50 x 100, and
    // the Linear pass then doubles the height.
    return {std::min(sourceSize.width(), outputSize.width()), std::min(sourceSize.height(), outputSize.height())};
}

// The kernel filters first shrink an axis by a whole factor only where the
// reduction is too large for their weights.
QSize ShrinkFactors(QSize sourceSize, QSize outputSize) {
    return {WholeShrinkFactor(sourceSize.width(), outputSize.width()),
            WholeShrinkFactor(sourceSize.height(), outputSize.height())};
}

}  // namespace

ResamplePlan::ResamplePlan(StretchFilterKind filter, QSize sourceSize, QSize outputSize, const QRect& part,
                           QSizeF sourceExtent)
    : filter_(filter), sourceSize_(sourceSize), outputSize_(outputSize), part_(part) {
    if (sourceExtent.isEmpty()) sourceExtent = QSizeF(sourceSize);
    QSize kernelSource = sourceSize;
    StretchFilterKind kernel = filter;
    if (filter == StretchFilterKind::Nearest) {
        kind_ = Kind::Nearest;
        return;
    }
    if (filter == StretchFilterKind::Draft) {
        const QSize zones = DraftZoneSize(sourceSize, outputSize);
        kernel = StretchFilterKind::Linear;
        kernelSource = zones;
        // Zones equal to the output mean that no axis is enlarged, so averaging alone finishes the
        // job. Zones equal to the source mean that no axis is reduced, and the kind stays Kernel.
        // Anything else mixes the two and needs the plane.
        if (zones == outputSize)
            kind_ = Kind::Zones;
        else if (zones != sourceSize)
            kind_ = Kind::Plane;
    } else {
        const QSize factors = ShrinkFactors(sourceSize, outputSize);
        if (factors != QSize(1, 1)) {
            kind_ = Kind::Plane;
            // The pixel count rounds up but the extent does not: 1000 pixels shrunk by 3 give 334
            // pixels with an extent of 333.33. Using 334 for both would shift the kernel centres
            // off the original grid.
            kernelSource = QSize((sourceSize.width() + factors.width() - 1) / factors.width(),
                                 (sourceSize.height() + factors.height() - 1) / factors.height());
            sourceExtent = QSizeF(sourceExtent.width() / factors.width(), sourceExtent.height() / factors.height());
        }
    }
    if (kind_ == Kind::Zones) return;
    // Draft measures in zones, so an extent given by the caller has no effect on it.
    if (filter == StretchFilterKind::Draft) sourceExtent = QSizeF(kernelSource);
    columns_ = MakeAxisWeights(kernel, kernelSource.width(), outputSize.width(), part.left(), part.width(), 2,
                               sourceExtent.width());
    rows_ = MakeAxisWeights(kernel, kernelSource.height(), outputSize.height(), part.top(), part.height(), 2,
                            sourceExtent.height());
    order_ = CheaperPassOrder(kernelSource, outputSize, KernelRadius(kernel));
}

// y counts from the top of the part, whereas ScaledIndex needs the row within the whole output,
// hence part_.top() + y.
int ResamplePlan::FirstSourceRow(int y) const {
    switch (kind_) {
        case Kind::Nearest: return ScaledIndex(part_.top() + y, sourceSize_.height(), outputSize_.height());
        case Kind::Zones: return ScaledIndex(part_.top() + y, sourceSize_.height(), outputSize_.height());
        case Kind::Kernel: return rows_.start[std::size_t(y)];
        case Kind::Plane: break;
    }
    return 0;
}

int ResamplePlan::EndSourceRow(int y) const {
    switch (kind_) {
        case Kind::Nearest: return FirstSourceRow(y) + 1;
        // A zone ends where the next one begins. Reducing 5 rows to 3 gives the boundaries 0, 1,
        // 3, 5, so the zones hold 1, 2 and 2 rows with no gap or overlap.
        case Kind::Zones: return ScaledIndex(part_.top() + y + 1, sourceSize_.height(), outputSize_.height());
        case Kind::Kernel: return rows_.start[std::size_t(y)] + rows_.taps;
        case Kind::Plane: break;
    }
    return sourceSize_.height();
}

// For a Plane plan begin and end must be 0 and Rows(), since that branch ignores them and writes
// every row of the part. The other kinds accept any band within the part, with target starting at
// the band's first row.
void ResamplePlan::Run(SourceRows source, int begin, int end, TargetRows target) const {
    if (begin >= end) return;
    const QRect band(part_.left(), part_.top() + begin, part_.width(), end - begin);
    switch (kind_) {
        case Kind::Nearest: NearestResample(source, sourceSize_, outputSize_, band, target); return;
        case Kind::Zones: BoxReduce(source, sourceSize_, outputSize_, band, target); return;
        case Kind::Kernel: SeparableResample(source, columns_, rows_.Slice(begin, end), order_, target); return;
        case Kind::Plane: break;
    }
    // Only whole: the plane's first reduction covers the rows of every output row.
    if (filter_ == StretchFilterKind::Draft) {
        // Worked out by the same helper as in the constructor, so the plane has the pixel grid
        // that the weight tables were built for.
        const QSize zones = DraftZoneSize(sourceSize_, outputSize_);
        ResampleThroughPlane(
            [&](const QRect& needed, TargetRows plane) { BoxReduce(source, sourceSize_, zones, needed, plane); },
            columns_, rows_, order_, target);
    } else {
        const QSize factors = ShrinkFactors(sourceSize_, outputSize_);
        ResampleThroughPlane(
            [&](const QRect& needed, TargetRows plane) {
                ShrinkByWholeFactors(source, sourceSize_, factors, needed, plane);
            },
            columns_, rows_, order_, target);
    }
}

}  // namespace lmv
