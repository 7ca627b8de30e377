/*
 * Picks the next picture's index; random goes before backward, and backward before the list's
 * order. Only the end of a sequential-random pass changes the list, and marking the chosen entry
 * is left to the caller.
 */
#include "screensaver/show/PictureSelection.h"

#include <utility>

#include "screensaver/lists/ShowList.h"

namespace lmv {
namespace {

int UniformIndex(int count, std::mt19937& random) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

}  // namespace

TSelection SelectNextIndex(TImageList& list, int current, const TSelectionRules& rules, std::mt19937& random) {
    const int count = int(list.size());
    if (count == 0) return {};
    if (!rules.advance) return {current >= 0 ? current : 0};
    const bool endsHere = rules.show && !rules.loop;
    if (rules.random) {
        // Drawn again until the picture differs; with a single entry that loop would never end,
        // hence its count check.
        int index = UniformIndex(count, random);
        while (count > 1 && index == current) index = UniformIndex(count, random);
        return {index};
    }
    if (rules.backward) {
        if (current >= 1) return {current - 1};
        if (current < 0) return {0};
        if (endsHere) return {0, true};
        return {count - 1};
    }
    if (current >= 0 && current < count - 1) return {current + 1};
    TSelection selection{0, endsHere};
    // Two pictures are not shuffled: without an immediate repeat, only one order is possible.
    if (current == count - 1 && rules.sequentialRandom && count > 2) {
        // Copied, because the shuffle moves the entries.
        const std::string last = list[std::size_t(current)].Filename;
        ShuffleImageList(list, random);
        if (list.front().Filename == last) std::swap(list.front(), list.back());
        selection.reshuffled = true;
    }
    return selection;
}

}  // namespace lmv
