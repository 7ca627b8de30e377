// An uncompressed video file (RIFF AVI, one video stream of 24-bit key
// frames with an index). Space for the index is held on the disk ahead of
// every frame, so the file can always be completed: when a frame cannot be
// written (the disk is full, the size limit is reached) the frames written
// so far stay a valid, indexed video.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/DibPixels.h"

namespace lmv {

class AviWriter {
public:
    // Bytes of the file before the first frame (headers and padding).
    static constexpr std::int64_t kHeaderBytes = 2048;
    // A frame costs its chunk header and its index entry besides its pixels.
    static constexpr std::int64_t FrameBytes(int width, int height) { return Dib24ImageSize(width, height) + 8 + 16; }
    // The most frames one file holds without passing 2 GiB (signed 32-bit offsets).
    static std::int64_t FramesPerFile(int width, int height);

    AviWriter() = default;
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Each step returns 0 or the errno of its failure. An existing file of
    // the name is replaced.
    int Create(const std::filesystem::path& path);
    // The frame rate is rate / scale frames per second.
    int CreateStream(int width, int height, int scale, int rate);
    int SetFormat(const DibInfoHeader& header);
    // One frame of Dib24ImageSize bytes.
    int WriteFrame(const std::vector<std::uint8_t>& pixels);
    // Writes the index and the final sizes and closes the file; also run by
    // the destructor.
    int Close();

    bool IsOpen() const { return fd_ >= 0; }
    int FrameCount() const { return int(index_.size() / 16); }

private:
    int Reserve(std::int64_t offset, std::int64_t bytes);
    int WriteAt(std::int64_t offset, const void* data, std::size_t size);

    int fd_ = -1;
    int width_ = 0;
    int height_ = 0;
    std::int64_t frameSize_ = 0;
    std::int64_t end_ = 0;  // where the next chunk goes
    std::vector<std::uint8_t> index_;
};

}  // namespace lmv
