/*
 * Draws a repeatable pattern, saves it as a JPEG named after its size and hands back the existing
 * file on later calls. A change to the pattern therefore shows only once the old files are
 * deleted.
 */
#include "BenchPictures.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/Bitmap32.h"
#include "platform/JpegEncoder.h"

namespace lmv::bench {

std::filesystem::path BenchPicture(int width, int height) {
    const auto folder = std::filesystem::temp_directory_path() / "lmv-decode-bench";
    const auto path = folder / (std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    if (std::filesystem::exists(path)) return path;
    std::filesystem::create_directories(folder);
    Bitmap32 picture(width, height);
    // A fixed start value gives the same grain, and so the same picture, on each run.
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        Color32* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the noise runs from -8 to 7.
            const int noise = int(grain >> 28) - 8;
            row[x] = MakeColor32((x / 7 + y / 5) % 200 + 30 + noise, (y * 255 / height + noise) & 0xFF,
                                 ((x ^ y) >> 4) % 180 + 40 + noise);
        }
    }
    // Written under another name first, so that a stopped run leaves no half picture.
    const auto partial = folder / (path.filename().string() + ".part");
    if (!SaveJpeg(picture, partial, 90)) throw std::runtime_error("cannot write " + partial.string());
    std::filesystem::rename(partial, path);
    return path;
}

}  // namespace lmv::bench
