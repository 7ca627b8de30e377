/*
 * Computes the output rows of a resample in the order in which their source rows become complete.
 * The constructor finds the lowest and highest arriving row behind each output row and sorts the
 * output rows by the highest. Advance then works through that order from next_, and FirstRowNeeded
 * tells the caller which arriving rows must still be kept.
 */
#include "platform/StreamedResample.h"

#include <algorithm>
#include <numeric>

namespace lmv {

StreamedResample::StreamedResample(const ResamplePlan& plan, int arrivingRows, bool mirroredBelow, TargetRows target)
    : plan_(plan), target_(target), arrivingRows_(arrivingRows) {
    const int count = plan.Rows();
    lowest_.resize(std::size_t(count));
    highest_.resize(std::size_t(count));
    // Source row v is arriving row v, or below the mirror's fold 2 H - 2 - v.
    auto arriving = [&](int v) { return mirroredBelow && v >= arrivingRows ? 2 * arrivingRows - 2 - v : v; };
    for (int y = 0; y < count; ++y) {
        const int first = plan.FirstSourceRow(y), last = plan.EndSourceRow(y) - 1;
        // The mirror reverses the order, so either end may be the lower. With 5 arriving rows,
        // source rows 3 to 6 are arriving rows 3, 4, 3, 2: the ends give 2 and 3, and the fold
        // raises the highest to 4.
        int low = std::min(arriving(first), arriving(last)), high = std::max(arriving(first), arriving(last));
        if (mirroredBelow && first < arrivingRows && last >= arrivingRows) high = arrivingRows - 1;  // across the fold
        lowest_[std::size_t(y)] = low;
        highest_[std::size_t(y)] = high;
        span_ = std::max(span_, high - low + 1);
    }
    order_.resize(std::size_t(count));
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return highest_[std::size_t(a)] < highest_[std::size_t(b)]; });
    // A running minimum from the back, as order_ does not sort the lowest rows. The extra last
    // place, arrivingRows, starts it off.
    lowestFrom_.assign(std::size_t(count) + 1, arrivingRows);
    for (std::size_t i = std::size_t(count); i-- > 0;)
        lowestFrom_[i] = std::min(lowestFrom_[i + 1], lowest_[std::size_t(order_[i])]);
}

void StreamedResample::Advance(int arrived, SourceRows rows) {
    std::size_t end = next_;
    while (end < order_.size() && highest_[std::size_t(order_[end])] < arrived) ++end;
    if (end == next_) return;
    // The rows now complete, in runs of neighbours (two runs below a fold).
    std::vector<int> ready(order_.begin() + std::ptrdiff_t(next_), order_.begin() + std::ptrdiff_t(end));
    std::sort(ready.begin(), ready.end());
    for (std::size_t i = 0; i < ready.size();) {
        std::size_t j = i + 1;
        while (j < ready.size() && ready[j] == ready[j - 1] + 1) ++j;
        const int begin = ready[i], stop = ready[j - 1] + 1;
        plan_.Run(rows, begin, stop, TargetRows{target_.Row(begin), target_.stride});
        i = j;
    }
    next_ = end;
}

int StreamedResample::FirstRowNeeded() const { return Done() ? arrivingRows_ : lowestFrom_[next_]; }

}  // namespace lmv
