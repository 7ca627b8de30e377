// A stretched draw whose source rows arrive a band at a time, top to bottom:
// each output row is computed as soon as the rows it reads have arrived, so
// that only the last few bands of the source need to exist at any time. The
// result equals the ResamplePlan run over the whole source.
#pragma once

#include <vector>

#include "platform/ResamplePlan.h"

namespace lmv {

class StreamedResample {
public:
    // arrivingRows rows arrive. With mirroredBelow the plan's source is those
    // rows followed by rows arrivingRows - 2 down to 1 (2 arrivingRows - 2 rows,
    // the mirror of a vertical panorama); otherwise it is the rows themselves.
    // target: the plan's part, from its first row. The plan must not need the
    // whole source and must outlive this object.
    StreamedResample(const ResamplePlan& plan, int arrivingRows, bool mirroredBelow, TargetRows target);

    // The arriving rows 0 .. arrived - 1 can be read through rows, indexed by
    // the plan's source rows; computes every output row that they complete.
    void Advance(int arrived, SourceRows rows);

    // No output row still to compute reads an arriving row below this one.
    int FirstRowNeeded() const;
    // The most arriving rows that one output row reads, from the lowest to
    // the highest (what a ring of rows must hold besides the rows in flight).
    int Span() const { return span_; }
    bool Done() const { return next_ == order_.size(); }

private:
    const ResamplePlan& plan_;
    TargetRows target_;
    std::vector<int> lowest_;   // per output row: the lowest and highest arriving row it reads
    std::vector<int> highest_;
    std::vector<int> order_;    // output rows by their highest arriving row
    std::vector<int> lowestFrom_;  // per place in order_: the lowest row read from there on
    std::size_t next_ = 0;
    int span_ = 1;
    int arrivingRows_;
};

}  // namespace lmv
