// A two-pass resample driven by the weight tables of its two axes: output
// pixel (x, y) combines the source columns of columns entry x and the source
// rows of rows entry y. Rows of the output are split over the cores.
#pragma once

#include <QSize>

#include "platform/ResampleKernels.h"
#include "platform/ResampleRows.h"

namespace lmv {

enum class PassOrder { HorizontalFirst, VerticalFirst };

// The order with less work for a whole draw of sourceSize onto outputSize with a
// kernel of this radius. It depends on the whole draw, never on its clipped
// part, because the rounding between the passes differs with the order.
PassOrder CheaperPassOrder(QSize sourceSize, QSize outputSize, double kernelRadius);

// source is indexed as the tables index it; target receives
// columns.Count() x rows.Count() opaque pixels. When one axis is unscaled
// (identity) a single pass runs and the order does not matter.
void SeparableResample(SourceRows source, const AxisWeights& columns, const AxisWeights& rows, PassOrder order,
                       TargetRows target);

}  // namespace lmv
