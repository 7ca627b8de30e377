// Capturing 1920 x 1080 views of a display buffer to a video (the capture
// run: the view's pixels to 24-bit rows, the frames, the index), against dd
// writing as many bytes to the same folder. Only under bench/capture.sh,
// which names the folder (CAPTURE_BENCH_FOLDER, a RAM disk).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/AviWriter.h"
#include "viewer/capture/CaptureRun.h"

extern char** environ;

namespace lmv::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStep = 16;

// An unset or empty variable gives an empty path, on which both benchmarks skip with an error.
fs::path BenchFolder() {
    const char* folder = std::getenv("CAPTURE_BENCH_FOLDER");
    return folder != nullptr ? fs::path(folder) : fs::path();
}

// A buffer one view longer than the positions captured, every pixel different.
Bitmap32 DisplayBuffer(int frames) {
    // For 60 frames the buffer is 1920 + 60 * 16 = 2880 wide; the last view starts at 944 and ends
    // at 2864, inside it.
    Bitmap32 buffer(kWidth + frames * kStep, kHeight);
    for (int y = 0; y < buffer.Height(); ++y) {
        Color32* row = buffer.ScanLine(y);
        for (int x = 0; x < buffer.Width(); ++x) row[x] = MakeColor32(x, y, x ^ y);
    }
    return buffer;
}

// Times a whole run from Begin to Finish; the buffer and the plan are made once, before the timing
// starts.
void BM_CaptureToAvi(benchmark::State& state) {
    const fs::path folder = BenchFolder();
    if (folder.empty()) return state.SkipWithError("CAPTURE_BENCH_FOLDER is not set (run bench/capture.sh)");
    const int frames = int(state.range(0));
    const Bitmap32 buffer = DisplayBuffer(frames);
    TCapturePlan plan;
    plan.video = true;
    // The position of the last picture, not one past it: 60 frames at step 16 end at 59 * 16 =
    // 944.
    plan.end = (frames - 1) * kStep;
    plan.step = kStep;
    plan.width = kWidth;
    plan.height = kHeight;
    plan.pictureCount = frames;
    plan.framesPerFile = AviWriter::FramesPerFile(kWidth, kHeight);
    plan.fileName = (folder / "capture.avi").string();
    for (auto _ : state) {
        TCaptureRun run(plan);
        // Begin, AddPicture and Finish return something that converts to true on failure.
        bool failed = bool(run.Begin());
        int p = run.FirstPosition();
        // The first position is captured before Advance moves p. After a failure the short
        // circuits skip both AddPicture and Advance, so the loop ends.
        do failed = failed || bool(run.AddPicture(buffer, p));
        while (!failed && run.Advance(p));
        // Finish stands first so that it is called even when an earlier step failed.
        failed = bool(run.Finish()) || failed;
        if (failed) return state.SkipWithError("the capture failed");
        // Reading the size and deleting the file stay out of the time, and the next iteration
        // starts without an old file.
        state.PauseTiming();
        state.counters["bytes"] = double(fs::file_size(plan.fileName));
        fs::remove(plan.fileName);
        state.ResumeTiming();
    }
}

// The time includes starting dd and waiting for its exit. It writes one block per frame, each of
// FrameBytes bytes.
void BM_DdSameBytes(benchmark::State& state) {
    const fs::path folder = BenchFolder();
    if (folder.empty()) return state.SkipWithError("CAPTURE_BENCH_FOLDER is not set (run bench/capture.sh)");
    const std::int64_t frame = AviWriter::FrameBytes(kWidth, kHeight);
    const std::string target = "of=" + (folder / "dd.bin").string();
    const std::string block = "bs=" + std::to_string(frame);
    const std::string count = "count=" + std::to_string(state.range(0));
    char dd[] = "/bin/dd", input[] = "if=/dev/zero", quiet[] = "status=none";
    // The pointers refer to the strings above, which have to outlive the loop; posix_spawn does
    // not write to them.
    char* argv[] = {dd, input, const_cast<char*>(target.c_str()), const_cast<char*>(block.c_str()),
                    const_cast<char*>(count.c_str()), quiet, nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        // posix_spawn returns an error number instead of setting errno. waitpid runs only once a
        // child exists, and status is read only after that wait succeeded.
        if (::posix_spawn(&child, dd, nullptr, nullptr, argv, environ) != 0 || ::waitpid(child, &status, 0) != child ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("dd failed");
        state.PauseTiming();
        state.counters["bytes"] = double(fs::file_size(folder / "dd.bin"));
        fs::remove(folder / "dd.bin");
        state.ResumeTiming();
    }
}

// Real time, because the CPU time of this process would leave out the work of the dd child; both
// benchmarks take the same 60 frames to stay comparable.
BENCHMARK(BM_CaptureToAvi)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DdSameBytes)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace lmv::bench
