/*
 * Walks a capture plan and writes each view of the buffer to disk, as one bitmap per picture or as
 * frames of one or more video files. The caller runs Begin, then AddPicture for each position from
 * FirstPosition on while Advance returns true, then Finish. The counters picture_ and fileNumber_
 * choose the file names, so they move on only after a picture is written.
 */
#include "viewer/capture/CaptureRun.h"

#include "platform/BmpFileWriter.h"
#include "platform/DibPixels.h"
#include "viewer/capture/CaptureEstimate.h"

namespace lmv {

TCaptureRun::TCaptureRun(TCapturePlan plan) : plan_(std::move(plan)) {}

// The position is changed even when the result is false. From 0 to 10 by 4 the pictures lie at 0,
// 4 and 8, and 12 ends the run; backwards they lie at 10, 6 and 2.
bool TCaptureRun::Advance(int& position) const {
    position += plan_.backwards ? -plan_.step : plan_.step;
    return plan_.backwards ? position >= plan_.start : position <= plan_.end;
}

std::string TCaptureRun::CurrentFileName() const {
    if (plan_.video) return VideoFileName(plan_.fileName, fileNumber_, plan_.fileCount, plan_.numberDigits);
    return NumberedFileName(plan_.fileName, picture_, plan_.numberDigits, ".bmp");
}

TCaptureError TCaptureRun::OpenVideoFile() {
    if (const int code = avi_.Create(CurrentFileName())) return {TCaptureFailure::CreateFile, code};
    if (const int code = avi_.CreateStream(plan_.width, plan_.height, plan_.frameDuration, 1000))
        return {TCaptureFailure::CreateStream, code};
    return {};
}

TCaptureError TCaptureRun::Begin() { return plan_.video ? OpenVideoFile() : TCaptureError{}; }

// Returns either the caller's buffer or working_, with area set to match the one returned. The
// next padded view overwrites working_, so the result must be used before another call.
const Bitmap32& TCaptureRun::ViewAt(const Bitmap32& buffer, int position, QRect& area) {
    area = plan_.axis == 2 ? QRect(0, position, plan_.width, plan_.height) : QRect(position, 0, plan_.width, plan_.height);
    if (QRect(0, 0, buffer.Width(), buffer.Height()).contains(area)) return buffer;
    working_.SetSize(plan_.width, plan_.height);
    working_.Clear(MakeColor32(0, 0, 0));
    working_.CopyBlock(0, 0, buffer, area);
    area = QRect(0, 0, plan_.width, plan_.height);
    return working_;
}

TCaptureError TCaptureRun::AddPicture(const Bitmap32& buffer, int position) {
    QRect area;
    const Bitmap32& source = ViewAt(buffer, position, area);
    if (!plan_.video) {
        if (const int code = WriteBmpFile(CurrentFileName(), source, area)) return {TCaptureFailure::WriteBitmap, code};
        ++picture_;
        return {};
    }
    if (avi_.FrameCount() == 0) {
        if (const int code = avi_.SetFormat(Dib24Header(plan_.width, plan_.height)))
            return {TCaptureFailure::SetFormat, code};
    }
    Dib24Pixels(source, area, pixels_);
    if (const int code = avi_.WriteFrame(pixels_)) return {TCaptureFailure::AddFrame, code};
    // A full file is completed and the next one begins.
    if (picture_ % plan_.framesPerFile == 0 && picture_ < plan_.pictureCount) {
        // With 100 frames per file and 200 pictures, only picture 100 gets here; picture 200 is
        // the last, so no empty third file is begun. fileNumber_ has to rise before OpenVideoFile,
        // which takes its name from it.
        if (const int code = avi_.Close()) return {TCaptureFailure::AddFrame, code};
        ++fileNumber_;
        ++picture_;
        return OpenVideoFile();
    }
    ++picture_;
    return {};
}

TCaptureError TCaptureRun::Finish() {
    if (const int code = avi_.Close()) return {TCaptureFailure::AddFrame, code};
    return {};
}

}  // namespace lmv
