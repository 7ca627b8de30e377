// One capture of the scroll to files: the positions from the start to the
// end by the step (a video may run backwards), each picture one view of the
// display buffer, written as a numbered bitmap or as the next frame of the
// video, which moves on to a new numbered file at its size limit. The main
// window shows each position, hands the buffer here and reports the errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AviWriter.h"
#include "platform/Bitmap32.h"

namespace lmv {

struct TCapturePlan {
    bool video = false;
    int start = 0;
    int end = 0;
    int step = 1;
    bool backwards = false;  // from the end down to the start (video only)
    int axis = 1;            // 1: a picture starts at column p of the buffer; 2: at row p
    int width = 0;           // one picture
    int height = 0;
    int pictureCount = 0;
    int fileCount = 1;       // video files
    std::int64_t framesPerFile = 1;
    int numberDigits = 1;
    std::string fileName;    // the video file, or the bitmaps' base name
    int frameDuration = 40;  // ms per frame
};

enum class TCaptureFailure { None, CreateFile, CreateStream, SetFormat, AddFrame, WriteBitmap };

struct TCaptureError {
    TCaptureFailure failure = TCaptureFailure::None;
    int code = 0;  // errno
    explicit operator bool() const { return failure != TCaptureFailure::None; }
};

class TCaptureRun {
public:
    explicit TCaptureRun(TCapturePlan plan);

    const TCapturePlan& Plan() const { return plan_; }
    int FirstPosition() const { return plan_.backwards ? plan_.end : plan_.start; }
    // Moves to the next position; false past the last.
    bool Advance(int& position) const;
    // The progress bar's value for a position (it always rises).
    int Progress(int position) const { return plan_.backwards ? plan_.start + plan_.end - position : position; }
    // 1-based number of the next picture.
    int NextPicture() const { return picture_; }
    // The file the next picture goes to.
    std::string CurrentFileName() const;

    // Opens the first video file; nothing to do for bitmaps.
    TCaptureError Begin();
    TCaptureError AddPicture(const Bitmap32& buffer, int position);
    // Completes the open video file (its index and sizes); run after a failure too.
    TCaptureError Finish();

private:
    TCaptureError OpenVideoFile();
    const Bitmap32& ViewAt(const Bitmap32& buffer, int position, QRect& area);

    TCapturePlan plan_;
    AviWriter avi_;
    Bitmap32 working_;  // a view that leaves the buffer, padded with black
    std::vector<std::uint8_t> pixels_;
    int picture_ = 1;
    int fileNumber_ = 1;
};

}  // namespace lmv
