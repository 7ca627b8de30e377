// The screen saver's run window at 1920 x 1080 (bench/saver.sh gives it its
// display, store and folders): one animation tick presented on the X server,
// with and without bubbles over it,
// the change from one 12288 x 3072 JPEG to the next up to its first frame on
// the screen, and the decoding plus resampling of that picture alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include "BenchApplication.h"
#include "BenchPictures.h"
#include "platform/PictureLoader.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/show/SaverScrollEngine.h"
#include "shared/BufferGeometry.h"
#include "shared/PanoramaBuffer.h"

// Last: the X headers define names such as None and Bool as macros.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPictureWidth = 12288, kPictureHeight = 3072;

// Two copies of the picture, so that a change loads a file of its own.
std::vector<std::string> ChangePictures() {
    const fs::path picture = lmv::bench::BenchPicture(kPictureWidth, kPictureHeight);
    std::vector<std::string> files;
    for (const char* name : {"saver-a.jpg", "saver-b.jpg"}) {
        const fs::path copy = picture.parent_path() / name;
        std::error_code error;
        if (!fs::exists(copy, error)) fs::copy_file(picture, copy, error);
        files.push_back(copy.string());
    }
    return files;
}

// Waits until the X server has drawn what the program sent it.
void SyncWithServer() {
    QCoreApplication::processEvents();
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) XSync(x11->display(), False);
}

class BenchSaver {
public:
    // bubbles: the run covered by the most, largest and fastest bubbles.
    explicit BenchSaver(bool bubbles = false) {
        lmv::bench::BenchApplication();
        const std::string saver = lmv::ScreenSaverKey("Lumivista");
        lmv::Registry registry;
        const std::vector<std::string> files = ChangePictures();
        for (std::size_t n = 1; n <= files.size(); ++n)
            registry.WriteString(saver + "\\Image" + std::to_string(n), "Filename", files[n - 1]);
        registry.WriteInteger(saver, "NumberOfImagesInList", int(files.size()));
        registry.WriteInteger(saver, "CurrentImageInList", 1);
        registry.WriteBool(saver, "UseImageList", true);
        registry.WriteInteger(saver, "ImageChangeInterval", 60);
        registry.WriteBool(saver, "BubblesEnabled", bubbles);
        registry.WriteBool(saver, "Bubbles", bubbles);
        for (const char* setting : {"BubblesSize", "BubblesCount", "BubblesSpeed"})
            registry.WriteInteger(saver, setting, 10);
        registry.WriteBool(saver, "RefreshBubbles", true);
        lmv::TScreenSaverStartup startup;
        startup.programName = "Lumivista";
        startup.start = lmv::ChooseSaverMode(startup.programName, "/s");
        startup.arguments = {"/s"};
        window_ = std::make_unique<lmv::TfrmScreenSaver>(std::move(startup));
        window_->ShowForMode();
        Quiet();
        SyncWithServer();
    }
    ~BenchSaver() {
        if (window_) window_->EndNow();
    }

    lmv::TfrmScreenSaver& Window() { return *window_; }
    // Empty when the window shows the picture at 1920 x 1080, else what is wrong.
    std::string Problem() const {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) return "not on an X display";
        if (window_->size() != QSize(kWidth, kHeight)) return "the run window is not 1920 x 1080";
        if (window_->Engine().Frame().DisplayBuffer.Empty()) return "no picture prepared";
        return {};
    }
    // The benchmark drives the ticks and changes itself.
    void Quiet() {
        window_->Engine().AnimationTimer().stop();
        window_->Changes().StopImageChange();
    }

private:
    std::unique_ptr<lmv::TfrmScreenSaver> window_;
};

void BM_SaverTick(benchmark::State& state) {
    BenchSaver saver;
    if (const std::string why = saver.Problem(); !why.empty()) return state.SkipWithError(why.c_str());
    lmv::TfrmScreenSaver& window = saver.Window();
    for (auto _ : state) {
        window.Engine().AdvanceScrollPosition();
        SyncWithServer();
    }
}
BENCHMARK(BM_SaverTick)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same ticks while the bubbles move over the run, their steps and the
// frames they ask for included.
void BM_SaverTickBubbles(benchmark::State& state) {
    BenchSaver saver(true);
    if (const std::string why = saver.Problem(); !why.empty()) return state.SkipWithError(why.c_str());
    if (saver.Window().RunBubbles().Window() == nullptr) return state.SkipWithError("no bubbles over the run");
    lmv::TfrmScreenSaver& window = saver.Window();
    for (auto _ : state) {
        window.Engine().AdvanceScrollPosition();
        SyncWithServer();
    }
}
BENCHMARK(BM_SaverTickBubbles)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaverChange(benchmark::State& state) {
    BenchSaver saver;
    if (const std::string why = saver.Problem(); !why.empty()) return state.SkipWithError(why.c_str());
    lmv::TfrmScreenSaver& window = saver.Window();
    for (auto _ : state) {
        window.Changes().tmrImageChangeTimer();
        SyncWithServer();
        state.PauseTiming();
        if (window.Engine().Frame().DisplayBuffer.Empty()) return state.SkipWithError("the next picture did not come");
        saver.Quiet();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaverChange)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the change must do at least: decode the picture and resample it into
// the display buffer the run window uses.
void BM_PreparePicture(benchmark::State& state) {
    const std::string file = ChangePictures().front();
    const lmv::BufferGeometry geometry =
        lmv::ComputeBufferGeometry(kPictureWidth, kPictureHeight, kHeight, kWidth, 0, 200000);
    lmv::Bitmap32 buffer;
    for (auto _ : state) {
        const lmv::PictureFile picture(file);
        buffer.SetSize(geometry.bufferLength, geometry.thickness);
        lmv::PanoramaRequest request;
        request.filter = lmv::StretchFilterKind(2);
        request.scaled = QSize(geometry.scaledLength, geometry.thickness);
        request.buffer = &buffer;
        request.seamTest = false;  // decoding and resampling only
        benchmark::DoNotOptimize(lmv::LoadPanoramaBuffer(picture, request));
    }
}
BENCHMARK(BM_PreparePicture)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
