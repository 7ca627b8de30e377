// Writes the fuzzing seeds: small files of every BMP layout and JPEG kind
// the loader reads. Usage: make-seeds FOLDER
#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BmpVariants.h"
#include "platform/JpegEncoder.h"

namespace {

using lmv::test::BmpEncoding;

// Draws runs of three equal pixels along each row, and each row down moves the colour index on by
// 5. With 16 colours the last pixel of an 11 x 5 picture, at (10, 4), has index (3 + 20) % 16 = 7.
// The modulo keeps the picture within `colours` colours, so the count must not be 0.
lmv::Bitmap32 Picture(int width, int height, int colours) {
    lmv::Bitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = (x / 3 + y * 5) % colours;
            picture.SetPixel(x, y, lmv::MakeColor32(i * 41, 255 - i * 13, i * 97));
        }
    return picture;
}

// Compresses with TurboJPEG itself for the kinds of file that need its pixel format, subsampling
// or flags. Formats other than grey must take four bytes a pixel, since that is what the loop
// packs. A failed compression gives an empty string.
std::string TurboEncode(const lmv::Bitmap32& picture, int pixelFormat, int subsampling, int flags) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const lmv::Color32 c = picture.Pixel(x, y);
            if (pixelFormat == TJPF_GRAY)
                pixels.push_back(static_cast<unsigned char>(lmv::GreenOf(c)));
            else
                pixels.insert(pixels.end(), {static_cast<unsigned char>(lmv::BlueOf(c)),
                                             static_cast<unsigned char>(lmv::GreenOf(c)),
                                             static_cast<unsigned char>(lmv::RedOf(c)), 255});
        }
    // With a null buffer the library allocates the output itself, so the bytes are copied out
    // before tjFree releases it. The pitch of 0 says that the rows are packed without padding.
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::string bytes;
    if (tjCompress2(handle, pixels.data(), picture.Width(), 0, picture.Height(), pixelFormat, &buffer, &size,
                    subsampling, 80, flags) == 0)
        bytes.assign(reinterpret_cast<char*>(buffer), size);
    tjFree(buffer);
    tjDestroy(handle);
    return bytes;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lowest byte first, as BMP stores its numbers: 15000 (0x3A98) becomes 98 3A 00 00. The four bytes
// must already exist in the string.
void PutLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// The same small file claiming another size (an info header of 40 bytes or more).
std::string BmpClaiming(std::string bytes, std::uint32_t width, std::uint32_t height) {
    // The 14-byte file header and the info header's own 4-byte size come before the width.
    PutLittleEndian32(bytes, 18, width);
    PutLittleEndian32(bytes, 22, height);
    return bytes;
}

// The same small file claiming another size in its frame header (SOF0 to SOF2).
std::string JpegClaiming(std::string bytes, std::uint16_t width, std::uint16_t height) {
    // Starts after the two-byte start marker. The bound keeps i + 8, the last byte written, inside
    // the string; without a frame header the bytes come back unchanged.
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == char(0xFF) && (bytes[i + 1] == char(0xC0) || bytes[i + 1] == char(0xC1) ||
                                       bytes[i + 1] == char(0xC2))) {
            // Length and precision fill the three bytes after the marker. Then comes the height
            // before the width, high byte first: 20000 is 4E 20.
            bytes[i + 5] = char(height >> 8);
            bytes[i + 6] = char(height & 0xFF);
            bytes[i + 7] = char(width >> 8);
            bytes[i + 8] = char(width & 0xFF);
            break;
        }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The colour counts keep indexed pictures within their palettes: 2 for one bit a pixel, at
    // most 16 for four bits, at most 256 for eight.
    const struct {
        const char* name;
        lmv::test::BmpLayout layout;
        int colours;
    } bmps[] = {
        {"indexed1.bmp", {BmpEncoding::Indexed1}, 2},        {"indexed4.bmp", {BmpEncoding::Indexed4}, 16},
        {"indexed8.bmp", {BmpEncoding::Indexed8}, 60},       {"rle4.bmp", {BmpEncoding::Rle4}, 9},
        {"rle8.bmp", {BmpEncoding::Rle8}, 40},               {"rgb555.bmp", {BmpEncoding::Rgb555}, 256},
        {"rgb565.bmp", {BmpEncoding::Rgb565, false, 108}, 256}, {"rgb24.bmp", {BmpEncoding::Rgb24, true}, 256},
        {"old24.bmp", {BmpEncoding::Rgb24, false, 12}, 256}, {"rgb32.bmp", {BmpEncoding::Rgb32}, 256},
        {"alpha32.bmp", {BmpEncoding::Bitfields32, false, 124}, 256},
    };
    // A width of 11 makes rows below 32 bits need padding to four bytes: at 24 bits, 33 bytes
    // become 36.
    for (const auto& bmp : bmps) Write(folder / bmp.name, lmv::test::EncodeBmp(Picture(11, 5, bmp.colours), bmp.layout));
    const lmv::Bitmap32 photo = Picture(40, 24, 256);
    Write(folder / "baseline.jpg", lmv::EncodeJpeg(photo, 80));
    Write(folder / "full-colour.jpg", lmv::EncodeJpeg(photo, 95));
    Write(folder / "progressive.jpg", TurboEncode(photo, TJPF_BGRA, TJSAMP_420, TJFLAG_PROGRESSIVE));
    Write(folder / "grey.jpg", TurboEncode(photo, TJPF_GRAY, TJSAMP_GRAY, 0));
    // TurboEncode's blue, green, red and 255 are taken here as C, M, Y and K, without a colour
    // conversion.
    Write(folder / "cmyk.jpg", TurboEncode(photo, TJPF_CMYK, TJSAMP_444, 0));
    // Partial blocks at the right and bottom edges, for the reduced and cut row decoders.
    Write(folder / "odd-size.jpg", TurboEncode(Picture(37, 19, 256), TJPF_BGRA, TJSAMP_422, 0));

    // Small files that claim large pictures, for the checks of their sizes:
    // within the reader's maximum but truncated, past it, past every budget.
    const std::string rgb24 = lmv::test::EncodeBmp(Picture(11, 5, 256), {BmpEncoding::Rgb24, true});
    const std::string rle8 = lmv::test::EncodeBmp(Picture(11, 5, 40), {BmpEncoding::Rle8});
    Write(folder / "claims-15000x15000.bmp", BmpClaiming(rgb24, 15000, 15000));
    Write(folder / "claims-20000x20000.bmp", BmpClaiming(rgb24, 20000, 20000));
    // As unsigned this is 4294951296, which reads back as -16000; a negative height marks rows
    // stored from the top down.
    Write(folder / "claims-top-down-16000x16000.bmp", BmpClaiming(rgb24, 16000, std::uint32_t(-16000)));
    Write(folder / "claims-rle-16000x16000.bmp", BmpClaiming(rle8, 16000, 16000));
    // The width still fits a signed 32-bit number, but a row of 6000000000 bytes does not.
    Write(folder / "claims-2000000000x2.bmp", BmpClaiming(rgb24, 2000000000u, 2));
    Write(folder / "claims-30000x20000.jpg", JpegClaiming(lmv::EncodeJpeg(photo, 80), 30000, 20000));
    Write(folder / "claims-progressive-20000x20000.jpg",
          JpegClaiming(TurboEncode(photo, TJPF_BGRA, TJSAMP_420, TJFLAG_PROGRESSIVE), 20000, 20000));
    // The largest size the 16-bit fields can hold; its 4294836225 pixels overflow a signed 32-bit
    // count.
    Write(folder / "claims-65535x65535.jpg", JpegClaiming(lmv::EncodeJpeg(photo, 80), 65535, 65535));
    return 0;
}
