// Reduction by whole factors: output pixel (i, j) is the mean of the kx x ky
// block of source pixels from (i kx, j ky); a block that reaches past the far
// edge repeats the edge pixels, as the kernels do. The output has
// ceil(W / kx) x ceil(H / ky) pixels over the extent W / kx x H / ky, so its
// pixel centres stay on the source's grid.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/ResampleRows.h"

namespace lmv {

// The whole factor by which a kernel filter first shrinks an axis of this
// reduction: 1 up to a reduction of 64, where the kernel takes it all; beyond
// that, the largest factor that leaves the kernel at least 32 (its 14-bit
// weights would otherwise round away).
int WholeShrinkFactor(int sourceLength, int outputLength);

// Computes the outputs inside part (output coordinates) into target, whose
// first row and column are part's top left. Output alpha is 0xFF.
void ShrinkByWholeFactors(SourceRows source, QSize sourceSize, QSize factors, const QRect& part, TargetRows target);

}  // namespace lmv
