// Writes the fuzzing seeds: small files of every BMP layout and JPEG kind
// the loader reads. Usage: make-seeds FOLDER
#include <turbojpeg.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BmpVariants.h"
#include "platform/JpegEncoder.h"

namespace {

using lmv::test::BmpEncoding;

lmv::Bitmap32 Picture(int width, int height, int colours) {
    lmv::Bitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = (x / 3 + y * 5) % colours;
            picture.SetPixel(x, y, lmv::MakeColor32(i * 41, 255 - i * 13, i * 97));
        }
    return picture;
}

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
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
    for (const auto& bmp : bmps) Write(folder / bmp.name, lmv::test::EncodeBmp(Picture(11, 5, bmp.colours), bmp.layout));
    const lmv::Bitmap32 photo = Picture(40, 24, 256);
    Write(folder / "baseline.jpg", lmv::EncodeJpeg(photo, 80));
    Write(folder / "full-colour.jpg", lmv::EncodeJpeg(photo, 95));
    Write(folder / "progressive.jpg", TurboEncode(photo, TJPF_BGRA, TJSAMP_420, TJFLAG_PROGRESSIVE));
    Write(folder / "grey.jpg", TurboEncode(photo, TJPF_GRAY, TJSAMP_GRAY, 0));
    Write(folder / "cmyk.jpg", TurboEncode(photo, TJPF_CMYK, TJSAMP_444, 0));
    // Partial blocks at the right and bottom edges, for the reduced and cut row decoders.
    Write(folder / "odd-size.jpg", TurboEncode(Picture(37, 19, 256), TJPF_BGRA, TJSAMP_422, 0));
    return 0;
}
