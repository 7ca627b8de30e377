// The list of a panorama show: a list file (an INI text with its pictures and
// the show's options) or a simplified list (one picture a line).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/ScreenSaverSettings.h"

namespace lmv {

// How the show goes through its list; the command line sets it first.
struct TShowOrder {
    bool loop = false;
    bool random = false;
    bool sequentialRandom = false;
};

struct TShowListRead {
    TImageList list;        // the pictures found, the first one current
    int namedCount = 0;     // what the list names (a simplified list: only the picture files that exist)
    bool failed = false;    // the file could not be read: " Impossible to load list file"
    bool stopped = false;   // going on was refused: the list holds what was read before
};

// Asked after each picture read, so that the caller can keep its window
// alive; false stops the reading.
using TShowListPulse = std::function<bool()>;

// A list with General/NumberOfImages reads its section "Panorama show" into
// the settings and the order, then its Image sections; any other file is a
// simplified list whose pictures take the viewer's values for new pictures,
// updated by each picture's parameter file. A picture not found where the
// list says is looked for in the list's folder; one the show cannot read
// there either (missing, or failing a check made before decoding) is left out.
TShowListRead ReadShowList(const std::string& path, TScreenSaverSettings& settings, TShowOrder& order,
                           const TShowListPulse& goOn = {});

// The largest list file a show reads: its text is held whole while its
// entries are built, which take about as much again, so an eighth of the
// memory; never less than any other text file may be.
std::size_t ShowListByteLimit(std::optional<std::uint64_t> physicalMemory);

// For each entry but the last, a swap with an entry chosen from it to the end.
void ShuffleImageList(TImageList& list, std::mt19937& random);

}  // namespace lmv
