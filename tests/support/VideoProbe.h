// Reads back written video files with an independent reader (ffprobe and
// ffmpeg of the ffmpeg package).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lmv::test {

struct VideoFacts {
    bool read = false;       // ffprobe read the file without an error
    int width = 0;
    int height = 0;
    std::string frameRate;   // as ffprobe gives it ("25/1")
    int frames = 0;          // counted by decoding
    std::string errors;
};

VideoFacts ProbeVideo(const std::filesystem::path& file);

// Every frame decoded to packed blue-green-red rows, top row first; empty
// when ffmpeg reported an error (in errors).
std::vector<std::uint8_t> DecodeBgrFrames(const std::filesystem::path& file, std::string* errors = nullptr);

}  // namespace lmv::test
