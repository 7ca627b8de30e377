// Picture files whose headers read but whose pixels cannot be had: the
// kinds a list meets when a copy was cut short or a file was made for a
// larger machine, and one that only decoding finds out.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Fixtures.h"

namespace lmv::test {

// The largest picture, in pixels, that the tests using the files below let
// the loader take (PixelLimitScope), so that "too large" does not depend on
// the machine's memory.
inline constexpr std::uint64_t kDamagedPicturesPixelLimit = 1u << 20;

// In folder: a JPEG cut in its pixel data, a BMP whose pixel data is short,
// a BMP whose pixel data would start beyond its end, and a JPEG and a BMP
// whose headers declare more pixels than kDamagedPicturesPixelLimit.
inline std::vector<std::filesystem::path> WriteDamagedPictures(const std::filesystem::path& folder) {
    const auto bytesOf = [&](const char* name, bool jpeg) {
        const std::filesystem::path path = folder / name;
        if (jpeg) WriteJpegFile(path, MakePatternBitmap(64, 32));
        else WriteBmp24(path, MakePatternBitmap(64, 32));
        return ReadBytes(path);
    };
    const auto putLittle32 = [](std::string& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
    };
    std::vector<std::filesystem::path> written;
    const auto write = [&](const char* name, const std::string& bytes) {
        written.push_back(folder / name);
        WriteBytes(written.back(), bytes);
    };
    const std::string jpeg = bytesOf("cut.jpg", true);
    write("cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3));
    const std::string bmp = bytesOf("short.bmp", false);
    write("short.bmp", bmp.substr(0, bmp.size() - 7));
    std::string offset = bmp;
    putLittle32(offset, 10, std::uint32_t(bmp.size() + 64));
    write("offset.bmp", offset);
    std::string hugeJpeg = jpeg;
    const std::size_t frame = hugeJpeg.find("\xFF\xC0");
    for (const std::size_t at : {frame + 5, frame + 7}) {  // height, then width: 4096
        hugeJpeg[at] = char(0x10);
        hugeJpeg[at + 1] = char(0x00);
    }
    write("huge.jpg", hugeJpeg);
    std::string hugeBmp = bmp;
    putLittle32(hugeBmp, 18, 4096);
    putLittle32(hugeBmp, 22, 4096);
    write("huge.bmp", hugeBmp);
    return written;
}

// A JPEG whose headers and end marker are whole but whose pixel data is
// garbage: only decoding finds it out.
inline std::string WriteUndecodableJpeg(const std::filesystem::path& path) {
    WriteJpegFile(path, MakePatternBitmap(64, 32));
    std::string bytes = ReadBytes(path);
    const std::size_t scan = bytes.find("\xFF\xDA");
    const std::size_t middle = scan + (bytes.size() - scan) / 2;
    for (std::size_t i = middle; i < middle + 16; i += 2) {  // restart markers where no restart is due
        bytes[i] = char(0xFF);
        bytes[i + 1] = char(0xD5);
    }
    WriteBytes(path, bytes);
    return path.string();
}

}  // namespace lmv::test
