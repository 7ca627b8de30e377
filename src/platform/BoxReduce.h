// Reduction by unweighted zone averages: output pixel i of a reduction from
// length L to M covers the source pixels floor(i L / M) .. floor((i + 1) L / M) - 1
// (zones of floor(L / M) or ceil(L / M) pixels), on both axes.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/ResampleRows.h"

namespace lmv {

// source holds sourceSize pixels; outputSize is at most sourceSize on both axes.
// Computes the outputs inside part (output coordinates) into target, whose
// first row and column are part's top left. Output alpha is 0xFF.
void BoxReduce(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target);

}  // namespace lmv
