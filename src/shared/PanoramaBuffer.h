// A panorama's display buffer made straight from its file: the picture, with
// its mirror image when asked, scaled with a stretch filter into one copy and
// laid end to end along the scroll axis, plus the 360-degree test of the
// picture and, when asked, the picture scaled to a second size (an overview).
//
// A JPEG file is decoded in bands on a worker thread while the bands already
// decoded are resampled on the others, so that only the bands in flight are
// held, never the whole picture. A smooth filter reducing by 2 or more may let
// the decoder take a first factor of 2, 4 or 8 in the DCT domain, with the
// filter doing the rest. Bitmap files, and the few filter and size pairs that
// need the whole source at once, are decoded whole first.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include <QSize>

#include "platform/Bitmap32.h"
#include "platform/PictureLoader.h"

namespace lmv {

class SeamLines;

// A preparation given up from another thread (PanoramaRequest::cancelled).
class PanoramaCancelled : public std::runtime_error {
public:
    PanoramaCancelled() : std::runtime_error("cancelled") {}
};

struct PanoramaRequest {
    bool vertical = false;  // the scroll axis: copies follow one another down
    // The picture followed by its mirror image along the axis, without
    // repeating its first and last line (see BuildMirroredSource).
    bool mirror = false;
    StretchFilterKind filter = StretchFilterKind::Linear;
    QSize scaled;              // one scaled copy, mirror included
    Bitmap32* buffer = nullptr;  // sized by the caller: copies from 0 in steps of the scaled length
    QSize overview;            // not empty: the picture (without mirror) scaled to this size too
    StretchFilterKind overviewFilter = StretchFilterKind::Linear;
    bool reduceInDecoder = true;  // false: every row is decoded at full size
    bool seamTest = true;         // false: no 360-degree test (the last seam ratio stays as it was)
    // false: the test is made only from rows decoded at full size; on a picture
    // the decoder reduces, its lines are not decoded apart (seamTested stays false).
    bool seamDecoders = true;
    // Set from another thread: the work stops at its next band (PanoramaCancelled).
    const std::atomic<bool>* cancelled = nullptr;
    // Called on the calling thread every few milliseconds while the work runs
    // (a picture decoded whole is then decoded on a thread of its own); it
    // may run the window system's events, as the work touches no window.
    std::function<void()> progress;
};

struct PanoramaResult {
    bool is360 = false;  // IsPanorama360 of the picture, before any mirror, along the axis (with seamTest)
    bool seamTested = false;  // is360 holds the test's answer
    Bitmap32 overview;
    int decoderReduction = 1;  // the factor the decoder took
};

// PictureLoadError when the file's data is damaged; std::bad_alloc when a
// buffer cannot be had. The buffer's content is then undefined.
PanoramaResult LoadPanoramaBuffer(const PictureFile& file, const PanoramaRequest& request);

// The picture alone scaled to a size, decoded in bands as above; no 360-degree test.
Bitmap32 LoadScaledPicture(const PictureFile& file, QSize size, StretchFilterKind filter,
                           const std::atomic<bool>* cancelled = nullptr);

// The lines of the 360-degree test decoded at full size on their own, for a
// picture whose preparation left them (seamTested false); IsPanorama360 of the
// picture is then their Is360(). PanoramaCancelled when cancelled.
std::unique_ptr<SeamLines> DecodeSeamLines(const PictureFile& file, bool vertical,
                                           const std::atomic<bool>* cancelled = nullptr);

// The picture followed by its mirror image along the scroll axis, without
// repeating the first and last line: W x H gives (2W - 2) x H horizontally
// (column W + k = column W - 2 - k), W x (2H - 2) vertically.
void BuildMirroredSource(const Bitmap32& picture, bool vertical, Bitmap32& into);

// The length of a line of mirror-added lines (a picture of one or two lines has no mirror part).
inline int MirroredLength(int length) { return std::max(length, 2 * length - 2); }

}  // namespace lmv
