// The lines that the 360-degree test reads (the first three and the last
// three across the scroll axis, or all of them when there are fewer than
// six), gathered while a picture is decoded, so that the test needs neither
// the whole picture nor, when the decoder reduces it, a second full decoding.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/Bitmap32.h"
#include "platform/PictureLoader.h"
#include "platform/TaskThread.h"

namespace lmv {

class SeamLines {
public:
    SeamLines(bool vertical, PictureSize picture);

    // The kept lines from .. to - 1 (0 .. 5) that row y of the picture, or
    // its columns first .. first + count - 1, holds.
    void Take(int y, const Color32* row, int first, int count, int from, int to);
    // Every kept line in a whole row.
    void Take(int y, const Color32* row) { Take(y, row, 0, picture_.width, 0, kKept); }

    // IsPanorama360 of the picture (it sets the last seam ratio as that does).
    bool Is360() const;
    bool Vertical() const { return vertical_; }
    PictureSize Picture() const { return picture_; }

    static constexpr int kKept = 6;

private:
    bool vertical_;
    PictureSize picture_;
    std::vector<int> lines_;
    Bitmap32 bitmap_;  // the kept lines side by side: its test equals the picture's
};

// The seam lines of a JPEG file at full size, by decoders of their own on
// threads of their own: two cut to the first and the last block of columns,
// or one for the first rows and one that skips to the last ones. Each keeps
// its own three lines, so that two never write the same pixel.
class SeamLineDecoders {
public:
    // cancelled, set from another thread, stops them (their lines are then incomplete).
    SeamLineDecoders(const PictureFile& file, SeamLines& lines, const std::atomic<bool>* cancelled = nullptr);
    // Waits for them; rethrows a decoder's failure.
    void Join();

private:
    std::vector<std::unique_ptr<TaskThread>> decoders_;
};

}  // namespace lmv
