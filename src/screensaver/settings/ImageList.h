// The screen saver's working list: one entry per picture, as its settings
// key keeps it in the sub-keys Image1, Image2, ... and as list files hold it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/ImageSubKeys.h"
#include "shared/SettingsFields.h"

namespace lmv {

// A long list holds a million of these: the fields are ordered and sized to
// pack (each narrow field holds its whole range: the small codes, heights
// and ratio terms of at most 65535).
struct TImageListEntry {
    std::string Filename;
    std::int32_t ImageNumber = 0;  // running number, or a time stamp of the addition
    std::int32_t PositionInImage = 0;
    std::int32_t ReverseDelay = 1500;
    std::int32_t ScrollIncrement = 2;
    std::int32_t ScrollTimer = 40;
    // The number of the sub-key it was read from (0: not read from the key),
    // so that what a run stores for it goes back to its own sub-key.
    std::int32_t StoredNumber = 0;
    std::uint16_t ScreenHeight = 0;
    std::uint16_t AspectRatioNumerator = 4;
    std::uint16_t AspectRatioDenominator = 3;
    std::int8_t AutoReverse = 2;   // 0 off, 1 on, 2 auto
    std::int8_t Orientation = 0;   // 0 auto, 1 horizontal, 2 vertical
    std::int8_t ScrollDirection = 1;
    std::int8_t StretchFilter = 2;  // in memory: Linear
    bool Current = false;
    bool AddMirror = false;
    bool AutoScroll = true;
    bool IncrementFromWidth = false;
    bool SynchronizeOnFrame = false;
};

using TImageList = std::vector<TImageListEntry>;

// The values of an entry, in the order the sub-keys and list sections hold
// them. Filename has its folder placeholder expanded on reading.
const std::vector<TFieldDef<TImageListEntry>>& ImageEntryTable();

// The 1-based index of the first current entry; when none is current the
// first entry becomes current and 1 is returned; 0 for an empty list.
int FirstCurrentImageIndex(TImageList& list);

// What a picture of a list must be to stay in it when the list is read: an
// existing file (the configuration edits the list), or a picture whose
// header reads (a run or a show, which have to show it).
enum class TPictureCheck { Exists, Readable };
bool PicturePasses(const std::string& file, TPictureCheck check);

// The form in which a list holds a path and compares it with others: as the
// file system does, with regard to case.
std::string ListPathKey(const std::string& path);

// The index of the first entry of that file, -1 when none is.
int FindEntry(const TImageList& list, const std::string& file);

// Same count and, at each index, the same values (file names with their
// case) except Current and StoredNumber.
bool ImageListsEqual(const TImageList& a, const TImageList& b);

}  // namespace lmv
