/*
 * Builds a whole WAV file in memory, samples first, because the header in front of them states
 * their length. Every number goes through one little-endian writer, as RIFF requires on any host.
 */
#include "SoundFixtures.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Fixtures.h"

namespace lmv::test {
namespace {

// Lowest byte first: 22050 (0x5622) in 4 bytes gives 22 56 00 00.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

void WriteSineWave(const std::filesystem::path& path, int milliseconds) {
    constexpr int kRate = 22050;
    const int samples = kRate * milliseconds / 1000;
    std::string data;
    for (int i = 0; i < samples; ++i)
        Put(data, std::uint16_t(std::int16_t(12000 * std::sin(2 * 3.14159265358979 * 440 * i / kRate))), 2);
    std::string file = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36. For 100 ms, 2205 samples are 4410 bytes, so 4446 is written.
    Put(file, 36 + std::uint32_t(data.size()), 4);
    file += "WAVEfmt ";
    Put(file, 16, 4);
    Put(file, 1, 2);          // PCM
    Put(file, 1, 2);          // mono
    Put(file, kRate, 4);
    Put(file, kRate * 2, 4);  // bytes per second
    Put(file, 2, 2);          // block size
    Put(file, 16, 2);         // bits
    file += "data";
    Put(file, std::uint32_t(data.size()), 4);
    WriteBytes(path, file + data);
}

}  // namespace lmv::test
