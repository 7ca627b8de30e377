// Which picture of the working list comes next: in order, backward, at
// random, or in a random order that is drawn again after each pass.
#pragma once

#include <random>

#include "screensaver/settings/ImageList.h"

namespace lmv {

struct TSelectionRules {
    bool advance = true;
    bool backward = false;
    bool random = false;            // a random picture each time
    bool sequentialRandom = false;  // the list is shuffled after each pass
    bool show = false;              // a panorama show, not a run
    bool loop = false;              // a show that starts again after its last picture
};

struct TSelection {
    int index = 0;               // 0-based, into the list as it now stands
    bool exitRequested = false;  // a show that does not loop passed its end
    bool reshuffled = false;
};

// The entry after current (-1: none) by the rules. The list is shuffled in
// place at the end of a sequential-random pass, never putting the picture
// just shown first.
TSelection SelectNextIndex(TImageList& list, int current, const TSelectionRules& rules, std::mt19937& random);

}  // namespace lmv
