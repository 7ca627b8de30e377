// The information updater's run over a folder of parameter files, half of
// which differ from the product site's reply, against copying the same
// folder with cp -r. Only under bench/updater.sh, which gives the process its
// own settings store and names the folder (UPDATER_BENCH_FOLDER).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QLabel>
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

std::string InfoOf(int n) {
    const std::string number = std::to_string(n);
    return "[Author]\nPictureDescriptionE=View " + number + "%(Somewhere)\nPictureDescriptionF=Vue " + number +
           "%(Quelque part)\nName=Author " + number + "\nE-mail=\nWebSite=https://author.example/" + number +
           "\n\n[Map]\nShow=1\nLatitude=46." + number + "1\nLongitude=7." + number +
           "1\nType=1\nZoomLevel=12\nMarker=1\n";
}

// Every file has the display state of a saved picture; the even ones already
// hold the reply's information, the odd ones an older one. Coordinates end in
// 1 so that the site's shortest form of them is the same text.
void MakeFolder(const fs::path& folder, int files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int n = 0; n < files; ++n) {
        std::ofstream file(folder / (PictureName(n) + ".lmv"), std::ios::binary);
        file << "[Misc]\nAddMirror=0\nAutoScroll=1\nXPosition=120\nYPosition=80\nImageWidth=600\nImageHeight=300\n"
                "PositionInImage=0\nScrollIncrement=1\nScrollTimer=10\nStretchFilter=2\n\n"
             << (n % 2 == 0 ? InfoOf(n) : InfoOf(n + 1));
    }
}

std::string Reply(int files) {
    std::string reply = "[General]\nTotalPanoramas=" + std::to_string(files) + "\n";
    for (int n = 0; n < files; ++n) {
        const std::string number = std::to_string(n);
        reply += "[" + std::to_string(n + 1) + "]\nPN=" + PictureName(n) + "\nDE=View " + number +
                 "%(Somewhere)\nDF=Vue " + number + "%(Quelque part)\nN=Author " + number +
                 "\nW=https://author.example/" + number + "\nS=1\nLt=46." + number + "1\nLg=7." + number +
                 "1\nT=1\nZ=12\nM=1\n";
    }
    return reply;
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

void BM_UpdaterRun(benchmark::State& state) {
    const int files = int(state.range(0));
    const fs::path folder = BenchFolder() / "pictures";
    if (BenchFolder().empty() || std::getenv("LMV_REGISTRY") == nullptr) {
        state.SkipWithError("run through bench/updater.sh (it gives the updater its own settings and folder)");
        return;
    }
    BenchApplication();
    const ScopedModalResponder noDialogs([](const ModalRequest&) { return ModalAnswer{1, {}}; });
    const test::LocalHttpServer site(test::HttpReply(200, Reply(files)));
    {
        Registry registry;
        registry.WriteString(kProductSiteKey, "ProductSiteAddress", site.Address());
        registry.WriteString(kUpdaterKey, "LastImageFolder", folder.string());
    }
    const std::string expected =
        std::to_string((files + 1) / 2) + " files ok and " + std::to_string(files / 2) + " files updated";
    for (auto _ : state) {
        state.PauseTiming();
        MakeFolder(folder, files);
        // A real folder has long been on the disk: no run pays for writing
        // out what the bench has just made (nor the removals of the last round).
        SyncFileSystemOf(folder);
        TfrmLmvInfo window;
        window.InitializeUpdater("en", false);
        window.show();
        QApplication::processEvents();
        state.ResumeTiming();
        window.sbtUpdateClick();
        state.PauseTiming();
        if (window.lblReport->text().toStdString() != expected) {
            state.SkipWithError(("the run reported: " + window.lblReport->text().toStdString()).c_str());
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpdaterRun)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UpdaterCopyFolder(benchmark::State& state) {
    const int files = int(state.range(0));
    if (BenchFolder().empty()) {
        state.SkipWithError("run through bench/updater.sh");
        return;
    }
    const fs::path folder = BenchFolder() / "pictures", copy = BenchFolder() / "copy";
    for (auto _ : state) {
        state.PauseTiming();
        MakeFolder(folder, files);
        fs::remove_all(copy);
        SyncFileSystemOf(folder);
        state.ResumeTiming();
        if (!Copy(folder, copy)) {
            state.SkipWithError("cp -r failed");
            break;
        }
    }
}
BENCHMARK(BM_UpdaterCopyFolder)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lmv::bench
