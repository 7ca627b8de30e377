// The information updater as a user meets it: its real window on the
// display, clicked on Update, over a folder of parameter files of about 4 KB
// (the display state, two long descriptions, author, map) that the product
// site's reply of about 1 MB brings up to date; timed from the click to the
// Update button painted again. Then the same click once more, when every
// file is already up to date. Against copying the folder with cp -r. Only
// under bench/updater.sh, which gives the process its own settings store,
// display and folder (UPDATER_BENCH_FOLDER).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include "BenchApplication.h"
#include "LocalHttpServer.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "platform/TextFiles.h"
#include "shared/ProductSiteSettings.h"
#include "updater/LmvInfo_fm.h"
#include "updater/UpdaterSettings.h"

extern char** environ;

namespace lmv::bench {
namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    const char* folder = std::getenv("UPDATER_BENCH_FOLDER");
    return folder != nullptr ? fs::path(folder) : fs::path();
}

std::string PictureName(int n) { return "Panorama" + std::to_string(100000 + n) + "_jpg"; }

// The display state as the viewer saves it.
constexpr const char* kMisc =
    "[Misc]\nAddMirror=0\nAutoWidth=0\nAutoHeight=1\nOriginalWidth=0\nOriginalHeight=0\nAutoScroll=1\n"
    "HideControlPanel=0\nHideToolBar=0\nXPosition=120\nYPosition=80\nImageWidth=1600\nImageHeight=900\n"
    "PositionInImage=2417\nScrollIncrement=1\nFullScreenLoading=0\nAutoReverse=2\nFullScreenDisplayHeight=0\n"
    "FullScreenDisplayDepth=0\nScrollTimer=10\nReverseDelay=1000\nScrollDirection=1\nOrientation=0\n"
    "SynchronizeOnFrame=0\nIncrementFromWidth=0\nPosInImageDisplay=0\nStretchFilter=2\nBgColor=0\n"
    "SoundFilename=\nSoundEnabled=0\n\n";

// A description of about 1.4 KB, in lines joined by "%" as the files keep them.
std::string LongDescription(const std::string& first, int n) {
    std::string text = first + " " + std::to_string(n);
    while (text.size() < 1400)
        text += "%Seen from the ridge at first light, the valley opens towards the glaciers and the lakes below";
    return text;
}

// What the folder held before: the long descriptions of an older publication.
std::string OlderParameterFile(int n) {
    const std::string number = std::to_string(n);
    return kMisc + ("[Author]\nPictureDescriptionE=" + LongDescription("View", n) +
                    "\nPictureDescriptionF=" + LongDescription("Vue", n) + "\nName=Author " + number +
                    "\nE-mail=\nWebSite=https://author.example/" + number +
                    "\n\n[Map]\nShow=1\nLatitude=46.1\nLongitude=7.1\nType=1\nZoomLevel=10\nMarker=1\n");
}

// About 1 MB for 5000 pictures.
std::string Reply(int files) {
    std::string reply = "[General]\nTotalPanoramas=" + std::to_string(files) + "\n";
    for (int n = 0; n < files; ++n) {
        const std::string number = std::to_string(n);
        reply += "[" + std::to_string(n + 1) + "]\nPN=" + PictureName(n) + "\nDE=View " + number +
                 " over the lakes and the glaciers%(Bernese Oberland, Switzerland)\nDF=Vue " + number +
                 " sur les lacs et les glaciers%(Oberland bernois, Suisse)\nN=Author " + number +
                 "\nW=https://author.example/" + number + "\nS=1\nLt=46." + number + "1\nLg=7." + number +
                 "1\nT=1\nZ=12\nM=1\n";
    }
    return reply;
}

void MakeFolder(const fs::path& folder, int files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int n = 0; n < files; ++n) {
        std::ofstream file(folder / (PictureName(n) + ".lmv"), std::ios::binary);
        file << OlderParameterFile(n);
    }
    // A real folder has long been on the disk: no run pays for writing out
    // what the bench has just made (nor the removals of the last round).
    SyncFileSystemOf(folder);
}

bool Copy(const fs::path& from, const fs::path& to) {
    const std::string source = from.string(), target = to.string();
    char cp[] = "/bin/cp", recursive[] = "-r";
    char* argv[] = {cp, recursive, const_cast<char*>(source.c_str()), const_cast<char*>(target.c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, cp, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Notes when a widget paints; a hidden one paints nothing.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// A click on Update, and the time until the button is back on the screen.
double ClickUpdateSeconds(TfrmLmvInfo& window) {
    PaintWatch watch(window.sbtUpdate);
    QElapsedTimer clock;
    clock.start();
    // The Update button hides at the click and paints again once the run is over.
    QTest::mouseClick(window.sbtUpdate, Qt::LeftButton);
    while (!watch.painted && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return double(clock.nsecsElapsed()) / 1e9;
}

// The window over the bench's folder, on the screen; the site answers with
// the reply of that many pictures.
class UpdaterOnScreen {
public:
    explicit UpdaterOnScreen(int files) : site_(test::HttpReply(200, Reply(files))) {
        BenchApplication();
        Registry registry;
        registry.WriteString(kProductSiteKey, "ProductSiteAddress", site_.Address());
        registry.WriteString(kUpdaterKey, "LastImageFolder", Folder().string());
    }
    static fs::path Folder() { return BenchFolder() / "pictures"; }
    // False, and the benchmark skipped, outside bench/updater.sh.
    static bool Available(benchmark::State& state) {
        if (!BenchFolder().empty() && std::getenv("LMV_REGISTRY") != nullptr) return true;
        state.SkipWithError("run through bench/updater.sh (it gives the updater its own settings and folder)");
        return false;
    }

    // A fresh window, as the program shows it at its start.
    TfrmLmvInfo& NewWindow() {
        window_.reset();
        window_ = std::make_unique<TfrmLmvInfo>();
        window_->InitializeUpdater("en", false);
        window_->show();
        (void)QTest::qWaitForWindowExposed(window_.get());
        return *window_;
    }

private:
    const ScopedModalResponder noDialogs_{[](const ModalRequest&) { return ModalAnswer{1, {}}; }};
    const test::LocalHttpServer site_;
    std::unique_ptr<TfrmLmvInfo> window_;
};

bool Reported(benchmark::State& state, const TfrmLmvInfo& window, const std::string& expected) {
    const std::string report = window.lblReport->text().toStdString();
    if (report == expected) return true;
    state.SkipWithError(("the run reported: " + report).c_str());
    return false;
}

void BM_UpdaterRun(benchmark::State& state) {
    const int files = int(state.range(0));
    if (!UpdaterOnScreen::Available(state)) return;
    UpdaterOnScreen updater(files);
    for (auto _ : state) {
        MakeFolder(UpdaterOnScreen::Folder(), files);
        TfrmLmvInfo& window = updater.NewWindow();
        state.SetIterationTime(ClickUpdateSeconds(window));
        if (!Reported(state, window, "No files ok and " + std::to_string(files) + " files updated")) break;
    }
}
BENCHMARK(BM_UpdaterRun)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The second click of a user who checks that all is done: nothing changes.
void BM_UpdaterRunAgain(benchmark::State& state) {
    const int files = int(state.range(0));
    if (!UpdaterOnScreen::Available(state)) return;
    UpdaterOnScreen updater(files);
    MakeFolder(UpdaterOnScreen::Folder(), files);
    ClickUpdateSeconds(updater.NewWindow());
    SyncFileSystemOf(UpdaterOnScreen::Folder());
    for (auto _ : state) {
        TfrmLmvInfo& window = updater.NewWindow();
        state.SetIterationTime(ClickUpdateSeconds(window));
        if (!Reported(state, window, "The " + std::to_string(files) + " files were already up-to-date")) break;
    }
}
BENCHMARK(BM_UpdaterRunAgain)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_UpdaterCopyFolder(benchmark::State& state) {
    const int files = int(state.range(0));
    if (BenchFolder().empty()) {
        state.SkipWithError("run through bench/updater.sh");
        return;
    }
    const fs::path folder = UpdaterOnScreen::Folder(), copy = BenchFolder() / "copy";
    for (auto _ : state) {
        fs::remove_all(copy);
        MakeFolder(folder, files);
        const auto start = std::chrono::steady_clock::now();
        if (!Copy(folder, copy)) {
            state.SkipWithError("cp -r failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_UpdaterCopyFolder)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace lmv::bench
