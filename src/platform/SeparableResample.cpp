#include "platform/SeparableResample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ParallelFor.h"

namespace lmv {

namespace {

// Work (pixels times taps) below which one more thread costs more than it saves.
constexpr std::int64_t kWorkPerChunk = std::int64_t(1) << 18;

int MinRowsPerChunk(std::int64_t workPerRow, int rowCount) {
    return int(std::clamp<std::int64_t>(kWorkPerChunk / std::max<std::int64_t>(1, workPerRow), 1, rowCount));
}

// Each output row is the vertical combination of its source rows: source
// rows are first resampled horizontally into a ring that holds the last
// rows.taps of them, so every source row is resampled once per chunk.
void HorizontalFirst(SourceRows source, const AxisWeights& columns, const AxisWeights& rows, TargetRows target) {
    const int width = columns.Count();
    const int taps = rows.taps;
    const int sourceRows = rows.EndSource() - rows.FirstSource();
    // A chunk redoes up to taps rows of its neighbour: keep that a small share.
    const int overlapRows = int(std::min<std::int64_t>(
        rows.Count(), std::int64_t(8) * taps * rows.Count() / std::max(1, sourceRows)));
    const std::int64_t workPerRow =
        std::int64_t(width) * (std::int64_t(sourceRows) * columns.taps / rows.Count() + taps);
    ParallelFor(rows.Count(), std::max(overlapRows, MinRowsPerChunk(workPerRow, rows.Count())),
                [&](int begin, int end) {
        std::vector<Color32> ring(std::size_t(width) * std::size_t(taps));
        std::vector<const Color32*> window(static_cast<std::size_t>(taps));
        int next = rows.start[std::size_t(begin)];
        for (int y = begin; y < end; ++y) {
            const int first = rows.start[std::size_t(y)];
            for (int r = std::max(next, first); r < first + taps; ++r)
                ResampleRowHorizontal(source.Row(r), columns, ring.data() + std::size_t(r % taps) * std::size_t(width));
            next = first + taps;
            for (int k = 0; k < taps; ++k)
                window[std::size_t(k)] = ring.data() + std::size_t((first + k) % taps) * std::size_t(width);
            ResampleRowVertical(window.data(), rows.WeightsOf(y), taps, width, target.Row(y));
        }
    });
}

// Each output row is first combined vertically at the source's width (only the
// columns that the horizontal pass reads), then resampled horizontally.
// Without a horizontal scale the vertical pass writes the output directly.
void VerticalFirst(SourceRows source, const AxisWeights& columns, const AxisWeights& rows, TargetRows target) {
    const int firstColumn = columns.FirstSource();
    const int width = columns.EndSource() - firstColumn;
    AxisWeights local = columns;
    local.Rebase(firstColumn);
    const std::int64_t workPerRow = std::int64_t(width) * rows.taps + std::int64_t(columns.Count()) * columns.taps;
    ParallelFor(rows.Count(), MinRowsPerChunk(workPerRow, rows.Count()), [&](int begin, int end) {
        std::vector<Color32> line(columns.identity ? 0 : std::size_t(width));
        std::vector<const Color32*> window(std::size_t(rows.taps));
        for (int y = begin; y < end; ++y) {
            for (int k = 0; k < rows.taps; ++k)
                window[std::size_t(k)] = source.Row(rows.start[std::size_t(y)] + k) + firstColumn;
            if (columns.identity) {
                ResampleRowVertical(window.data(), rows.WeightsOf(y), rows.taps, width, target.Row(y));
            } else {
                ResampleRowVertical(window.data(), rows.WeightsOf(y), rows.taps, width, line.data());
                ResampleRowHorizontal(line.data(), local, target.Row(y));
            }
        }
    });
}

// Without a vertical scale: one horizontal pass per row.
void HorizontalOnly(SourceRows source, const AxisWeights& columns, const AxisWeights& rows, TargetRows target) {
    const std::int64_t workPerRow = std::int64_t(columns.Count()) * columns.taps;
    ParallelFor(rows.Count(), MinRowsPerChunk(workPerRow, rows.Count()), [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            ResampleRowHorizontal(source.Row(rows.start[std::size_t(y)]), columns, target.Row(y));
    });
}

}  // namespace

PassOrder CheaperPassOrder(QSize sourceSize, QSize outputSize, double kernelRadius) {
    auto taps = [&](int from, int to) {
        const double span = 2.0 * kernelRadius / std::min(1.0, double(to) / from);
        return (std::int64_t(std::ceil(span)) + 1) / 2 * 2;
    };
    // A horizontal tap costs about one and a half vertical ones (it gathers
    // and interleaves pixels; the vertical pass streams whole rows).
    const std::int64_t across = 3 * taps(sourceSize.width(), outputSize.width());
    const std::int64_t down = 2 * taps(sourceSize.height(), outputSize.height());
    const std::int64_t outputPixels = std::int64_t(outputSize.width()) * outputSize.height();
    // Horizontally first resamples every source row once; vertically first
    // combines rows at the source's width for every output row.
    const std::int64_t horizontalFirst =
        std::int64_t(outputSize.width()) * sourceSize.height() * across + outputPixels * down;
    const std::int64_t verticalFirst =
        std::int64_t(sourceSize.width()) * outputSize.height() * down + outputPixels * across;
    // On a tie, horizontally first: it reads the source only once.
    return horizontalFirst <= verticalFirst ? PassOrder::HorizontalFirst : PassOrder::VerticalFirst;
}

void SeparableResample(SourceRows source, const AxisWeights& columns, const AxisWeights& rows, PassOrder order,
                       TargetRows target) {
    if (columns.Count() == 0 || rows.Count() == 0) return;
    if (rows.identity && !columns.identity)
        HorizontalOnly(source, columns, rows, target);
    else if (columns.identity || rows.identity || order == PassOrder::VerticalFirst)
        VerticalFirst(source, columns, rows, target);
    else
        HorizontalFirst(source, columns, rows, target);
}

}  // namespace lmv
