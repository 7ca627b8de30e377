// How a stretched draw of a source onto an output size is done, worked out
// once (weight tables, pass order); then any band of the output's rows is
// computed from just the source rows it reads. A source whose rows arrive a
// band at a time (StreamedResample) is thus resampled as they come, with the
// same result as a draw of the whole. The filters are those of Resamplers.h.
#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>

#include "platform/ResampleKernels.h"
#include "platform/ResampleRows.h"
#include "platform/SeparableResample.h"

namespace lmv {

class ResamplePlan {
public:
    // part: the output pixels to compute, in output coordinates, inside the
    // output. sourceExtent: the source's length in its own pixels on each axis
    // for the kernel filters (see MakeAxisWeights; empty: its size).
    ResamplePlan(StretchFilterKind filter, QSize sourceSize, QSize outputSize, const QRect& part,
                 QSizeF sourceExtent = QSizeF());

    // A plan that first reduces the whole source into a plane (Draft reducing
    // one axis and enlarging the other, kernel reductions beyond 64): its Run
    // takes all the rows at once.
    bool NeedsWholeSource() const { return kind_ == Kind::Plane; }
    int Rows() const { return part_.height(); }
    // The source rows that row y of the part reads: FirstSourceRow(y) .. EndSourceRow(y) - 1.
    int FirstSourceRow(int y) const;
    int EndSourceRow(int y) const;
    // Rows begin .. end - 1 of the part into target, whose first row is row
    // begin of the part and whose first column is the part's left column.
    void Run(SourceRows source, int begin, int end, TargetRows target) const;

private:
    enum class Kind { Nearest, Zones, Kernel, Plane };

    StretchFilterKind filter_;
    Kind kind_ = Kind::Kernel;
    QSize sourceSize_;
    QSize outputSize_;
    QRect part_;
    AxisWeights columns_;
    AxisWeights rows_;
    PassOrder order_ = PassOrder::HorizontalFirst;
};

}  // namespace lmv
