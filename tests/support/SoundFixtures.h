// Small sound files made by the tests.
#pragma once

#include <filesystem>

namespace lmv::test {

// A 16-bit mono 22050 Hz WAV file of a 440 Hz tone lasting that long.
void WriteSineWave(const std::filesystem::path& path, int milliseconds);

}  // namespace lmv::test
