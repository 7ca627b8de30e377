// The list editor over a list file of 10 000 pictures of which every tenth
// is missing: the list loaded (missing pictures dropped), sorted by name and
// shuffled, as Load lists, Sort up and Shuffle do them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/TextFiles.h"
#include "screensaver/ImageListEditing.h"
#include "screensaver/ListCommands.h"
#include "screensaver/ListFiles.h"
#include "screensaver/ListShowOptions.h"
#include "screensaver/ShowList.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 10000;

// The pictures are empty files: the list checks that they exist, nothing more.
fs::path BigList() {
    const char* temporary = std::getenv("TMPDIR");
    const fs::path folder = fs::path(temporary ? temporary : "/tmp") / "lmv-bench-lists";
    const fs::path file = folder / "big.lmq";
    if (fs::exists(file)) return file;
    fs::create_directories(folder);
    lmv::TImageList list;
    for (int i = 0; i < kPictures; ++i) {
        lmv::TImageListEntry entry;
        entry.Filename = (folder / ("picture" + std::to_string((i * 7919) % kPictures) + ".jpg")).string();
        entry.ImageNumber = i + 1;
        if (i % 10 != 9) lmv::WriteFileAtomically(entry.Filename, "");
        list.push_back(entry);
    }
    lmv::WriteListFile(file, list, lmv::TListShowOptions{});
    return file;
}

void BM_List10000(benchmark::State& state) {
    const fs::path file = BigList();
    std::mt19937 random(1);
    std::size_t kept = 0;
    for (auto _ : state) {
        lmv::TListsLoaded loaded = lmv::LoadListFiles({file.string()});
        lmv::SortImageList(loaded.list, true, true);
        lmv::ShuffleImageList(loaded.list, random);
        kept = loaded.list.size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = double(kept);
}
BENCHMARK(BM_List10000)->Unit(benchmark::kMillisecond);

}  // namespace
