// Test pictures of the benchmarks, made once in a temporary folder and kept
// there, so that later runs time nothing but their own work.
#pragma once

#include <filesystem>

namespace lmv::bench {

// A JPEG of that size that compresses like a photograph (smooth bands with grain).
std::filesystem::path BenchPicture(int width, int height);

}  // namespace lmv::bench
