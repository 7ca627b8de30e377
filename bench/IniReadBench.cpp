// Reading an INI text takes time linear in its size, so that a hostile
// parameter file, list or web reply cannot freeze a window: a million keys in
// one section, the same spread over sections of 100 keys, from memory (as a
// web reply is read) and from a file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/TextFiles.h"

namespace {

// keys lines "KeyN=value N" with a section header every perSection keys; CRLF as the Windows programs wrote.
std::string IniText(long keys, long perSection) {
    std::string text;
    text.reserve(std::size_t(keys) * 24);
    for (long n = 0; n < keys; ++n) {
        if (n % perSection == 0) text += "[Section" + std::to_string(n / perSection) + "]\r\n";
        text += "Key" + std::to_string(n) + "=value " + std::to_string(n) + "\r\n";
    }
    return text;
}

std::string LastKey(long keys) { return "key" + std::to_string(keys - 1); }
std::string LastSection(long keys, long perSection) { return "section" + std::to_string((keys - 1) / perSection); }

void BM_IniReadText(benchmark::State& state) {
    const long keys = state.range(0), perSection = state.range(1);
    const std::string text = IniText(keys, perSection);
    for (auto _ : state) {
        lmv::IniFile ini;
        ini.SetText(text);
        benchmark::DoNotOptimize(ini.ReadString(LastSection(keys, perSection), LastKey(keys), ""));
    }
    state.counters["keys"] = double(keys);
    state.counters["MB"] = double(text.size()) / 1e6;
}

void BM_IniReadFile(benchmark::State& state) {
    const long keys = state.range(0), perSection = state.range(1);
    const char* folder = std::getenv("TMPDIR");
    const std::filesystem::path path = std::filesystem::path(folder ? folder : "/tmp") /
                                       ("lmv-bench-" + std::to_string(keys) + "-" + std::to_string(perSection) + ".ini");
    if (!std::filesystem::exists(path) && !lmv::WriteFileAtomically(path, IniText(keys, perSection))) {
        state.SkipWithError("cannot write the INI file");
        return;
    }
    for (auto _ : state) {
        const lmv::IniFile ini(path);
        benchmark::DoNotOptimize(ini.ReadString(LastSection(keys, perSection), LastKey(keys), ""));
    }
    state.counters["keys"] = double(keys);
}

// The least a reader does per key, as the machine's yardstick: a million
// short strings made and kept in a vector.
void BM_IniYardstick(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> keys;
        for (long n = 0; n < state.range(0); ++n) keys.push_back("Key" + std::to_string(n));
        benchmark::DoNotOptimize(keys.data());
    }
}

// 160 000 keys: the parameter file of the freezing window; a million: the target.
BENCHMARK(BM_IniReadText)->Args({160000, 160000})->Args({1000000, 1000000})->Args({1000000, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniReadFile)->Args({1000000, 1000000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniYardstick)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
