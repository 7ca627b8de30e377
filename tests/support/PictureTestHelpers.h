// Shared by the tests of pictures: files, comparisons, encodings our encoder does not make.
#pragma once

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Bitmap32.h"
#include "platform/PictureLoader.h"

namespace lmv::test {

// Test names of a table of cases, each with a `name`.
struct NameOfCaseFunction {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& testCase) const {
        return testCase.param.name;
    }
};
inline constexpr NameOfCaseFunction NameOfCase{};

// Restores the default pixel limit when a test ends.
struct PixelLimitScope {
    explicit PixelLimitScope(std::uint64_t pixels) { SetPicturePixelLimit(pixels); }
    ~PixelLimitScope() { SetPicturePixelLimit(0); }
};

inline std::filesystem::path WritePictureFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = TestFolder() / name;
    WriteBytes(path, bytes);
    return path;
}

// Largest difference of one channel between two pictures of the same size.
inline int MaxChannelDifference(const Bitmap32& a, const Bitmap32& b) {
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const Color32 p = a.Pixel(x, y), q = b.Pixel(x, y);
            worst = std::max({worst, std::abs(RedOf(p) - RedOf(q)), std::abs(GreenOf(p) - GreenOf(q)),
                              std::abs(BlueOf(p) - BlueOf(q))});
        }
    return worst;
}

inline bool AllOpaque(const Bitmap32& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if ((bitmap.Pixel(x, y) >> 24) != 0xFF) return false;
    return true;
}

// Pixels of both pictures as text, for a failure message that shows the first difference.
inline ::testing::AssertionResult SamePixels(const Bitmap32& actual, const Bitmap32& expected) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << ", expected "
                                             << expected.Width() << "x" << expected.Height();
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << actual.Pixel(x, y) << ", expected " << expected.Pixel(x, y);
    return ::testing::AssertionSuccess();
}

// Encodes raw pixels of any TurboJPEG layout, for files our encoder does not make.
inline std::string TurboEncode(const std::vector<unsigned char>& pixels, int width, int height, int pixelFormat,
                        int subsampling, int flags) {
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int failed =
        tjCompress2(handle, pixels.data(), width, 0, height, pixelFormat, &buffer, &size, subsampling, 95, flags);
    std::string bytes = failed ? std::string() : std::string(reinterpret_cast<char*>(buffer), size);
    tjFree(buffer);
    tjDestroy(handle);
    if (bytes.empty()) ADD_FAILURE() << "encoding failed";
    return bytes;
}

inline std::vector<unsigned char> BgrxBytes(const Bitmap32& picture) {
    const auto* p = reinterpret_cast<const unsigned char*>(picture.Bits());
    return std::vector<unsigned char>(p, p + picture.ByteCount());
}

}  // namespace lmv::test
