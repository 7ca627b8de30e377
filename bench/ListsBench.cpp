// Long lists as a user meets them, over lists of 10 000 and 100 000 pictures
// (bench/lists.sh gives the process its own store, folders and display):
//  - the import of the list's export file in the real import window over an
//    imported list as long, from its start to its OK button enabled;
//  - the screen saver's configuration (the real Lumivista.scr /c) with that
//    list as its working list, from the start of the process to its window
//    mapped on the X server;
//  - the list editor opened by a click on the configuration's "Image list"
//    button, up to its filled list box painted;
//  - the list file loaded (Load lists) and saved (Save list);
//  - a show's reading of its list file and of its simplified list, over
//    100 000 and 1 000 000 pictures.
// The pictures are empty files where the lists check only that they exist,
// and one small JPEG under many names where the show reads their headers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "BenchApplication.h"
#include "platform/JpegEncoder.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ImageListEditing.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/config/ListCommands.h"
#include "screensaver/config/ListEditorLink.h"
#include "screensaver/lists/ListFiles.h"
#include "screensaver/lists/ListShowOptions.h"
#include "screensaver/lists/ShowList.h"
#include "viewer/picture/ExportFileImport.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"
#include "viewer/saverlink/ScreensaverExport_fm.h"

// Last: the X headers define names such as None and Bool as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kSaverKey = lmv::ScreenSaverKey("Lumivista");

fs::path BenchFolder(int pictures) {
    const char* temporary = std::getenv("TMPDIR");
    return fs::path(temporary ? temporary : "/tmp") / ("lmv-bench-lists-" + std::to_string(pictures));
}

// The list of that many pictures in a hundred folders, with its export file;
// made once. The second list holds the same pictures in the reverse order.
fs::path ListFile(int pictures, bool reversed = false) {
    const fs::path folder = BenchFolder(pictures);
    const fs::path file = folder / (reversed ? "Long list reversed.lmq" : "Long list.lmq");
    if (fs::exists(file) && fs::exists(lmv::ExportFileNameFor(file))) return file;
    lmv::TImageList list;
    for (int i = 0; i < pictures; ++i) {
        const int n = reversed ? pictures - 1 - i : i;
        const fs::path place = folder / "Panoramas" / ("Mountains " + std::to_string(n % 100));
        fs::create_directories(place);
        char name[32];
        std::snprintf(name, sizeof name, "Panorama%06d.jpg", n);
        lmv::TImageListEntry entry;
        entry.Filename = (place / name).string();
        entry.ImageNumber = n + 1;
        entry.ScrollTimer = 10 + n % 50;
        std::ofstream(entry.Filename).flush();
        list.push_back(std::move(entry));
    }
    lmv::WriteListFile(file, list, lmv::TListShowOptions{});
    return file;
}

// The screen saver's working list is that list.
bool StoreHoldsList(int pictures) {
    lmv::Registry registry;
    if (registry.ReadInteger(kSaverKey, "NumberOfImagesInList") == pictures) return true;
    return lmv::ImportExportFile(lmv::ExportFileNameFor(ListFile(pictures)).string(), true, false, registry).outcome ==
           lmv::TImportOutcome::Imported;
}

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// Records the moment the watched control is enabled.
class EnabledWatch : public QObject {
public:
    explicit EnabledWatch(QWidget* control) : control_(control) { control_->installEventFilter(this); }
    std::optional<Clock::time_point> enabled;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::EnabledChange && control_->isEnabled() && !enabled)
            enabled = Clock::now();
        return false;
    }

private:
    QWidget* control_;
};

// Each import replaces the list the one before imported by the other list.
void BM_ImportWindow(benchmark::State& state) {
    const int pictures = int(state.range(0));
    const fs::path exportFiles[] = {lmv::ExportFileNameFor(ListFile(pictures)),
                                    lmv::ExportFileNameFor(ListFile(pictures, true))};
    lmv::bench::BenchApplication();
    QWidget hiddenMainWindow;
    std::size_t round = 0;
    if (!StoreHoldsList(pictures)) {
        state.SkipWithError("the list could not be stored");
        return;
    }
    for (auto _ : state) {
        const fs::path& exportFile = exportFiles[++round % 2];
        lmv::TfrmScreenSaverExport window(&hiddenMainWindow);
        EnabledWatch done(window.sbtOk);
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (done.enabled) window.sbtOk->click();
        });
        closer.start(10);
        const auto start = Clock::now();
        lmv::RunExportFileImport(window, "Lumivista", lmv::LocateScreenSaver("Lumivista"), exportFile.string());
        if (!done.enabled || window.ProgressBar->value() != pictures) {
            state.SkipWithError(("the import did not finish: " + window.lblInfo->text().toStdString()).c_str());
            break;
        }
        state.SetIterationTime(Seconds(*done.enabled - start));
    }
}
BENCHMARK(BM_ImportWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The process id a window of the X server names as its own, 0 when none.
long WindowProcess(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data != nullptr) XFree(data);
    return pid;
}

// Waits up to timeout for a top-level window of the process to map. Each
// window made on the root is watched for its own mapping, which a window
// manager's frame would hide from the root.
bool WaitForMappedWindow(Display* display, pid_t process, std::chrono::seconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                const Window made = event.xcreatewindow.window;
                XSelectInput(display, made, StructureNotifyMask);
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, made, &attributes) != 0 && attributes.map_state == IsViewable &&
                    WindowProcess(display, made) == process)
                    return true;
            }
            if (event.type == MapNotify && WindowProcess(display, event.xmap.window) == process) return true;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, 20);
    }
    return false;
}

void BM_ConfigurationWindow(benchmark::State& state) {
    const int pictures = int(state.range(0));
    if (!StoreHoldsList(pictures)) {
        state.SkipWithError("the list could not be stored");
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no X display (run through bench/lists.sh)");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const std::string program = (lmv::SystemFolder() / "Lumivista.scr").string();
    char configuration[] = "/c";
    char* argv[] = {const_cast<char*>(program.c_str()), configuration, nullptr};
    for (auto _ : state) {
        XSync(display, True);
        const auto start = Clock::now();
        pid_t child = 0;
        if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError(("cannot start " + program).c_str());
            break;
        }
        const bool shown = WaitForMappedWindow(display, child, std::chrono::seconds(120));
        const auto mapped = Clock::now();
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!shown) {
            state.SkipWithError("the configuration showed no window");
            break;
        }
        state.SetIterationTime(Seconds(mapped - start));
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_ConfigurationWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

// Records when the editor's list box has painted the whole list, and closes
// the editor then.
class FilledListWatch : public QObject {
public:
    FilledListWatch(lmv::TfrmImageList& editor, int pictures) : editor_(editor), pictures_(pictures) {
        editor_.lbImages->viewport()->installEventFilter(this);
    }
    std::optional<Clock::time_point> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted || !editor_.isVisible() || editor_.lbImages->count() != pictures_)
            return false;
        // After this paint, once the frame has gone to the screen.
        QTimer::singleShot(0, &editor_, [this] {
            if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) XSync(x11->display(), False);
            painted = Clock::now();
            editor_.reject();
        });
        return false;
    }

private:
    lmv::TfrmImageList& editor_;
    int pictures_;
};

void BM_ListEditorOpening(benchmark::State& state) {
    const int pictures = int(state.range(0));
    if (!StoreHoldsList(pictures)) {
        state.SkipWithError("the list could not be stored");
        return;
    }
    lmv::bench::BenchApplication();
    lmv::TScreenSaverStartup startup;
    startup.programName = "Lumivista";
    startup.start = lmv::ChooseSaverMode(startup.programName, "/c");
    startup.arguments = {"/c"};
    lmv::TfrmScreenSaver window(std::move(startup));
    window.ShowForMode();
    window.AskRemoveMissingImages();
    QApplication::processEvents();
    for (auto _ : state) {
        FilledListWatch filled(*window.ListEditor().frmImageList, pictures);
        const auto start = Clock::now();
        QTest::mouseClick(window.Panel().sbtImageList, Qt::LeftButton);
        if (!filled.painted) {
            state.SkipWithError("the editor did not show the list");
            break;
        }
        state.SetIterationTime(Seconds(*filled.painted - start));
    }
    window.EndNow();
}
BENCHMARK(BM_ListEditorOpening)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ListFileLoad(benchmark::State& state) {
    const fs::path file = ListFile(int(state.range(0)));
    std::size_t kept = 0;
    for (auto _ : state) {
        const lmv::TListsLoaded loaded = lmv::LoadListFiles({file.string()});
        kept = loaded.list.size();
        benchmark::DoNotOptimize(kept);
    }
    if (kept != std::size_t(state.range(0))) state.SkipWithError("pictures of the list were lost");
}
BENCHMARK(BM_ListFileLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ListFileSave(benchmark::State& state) {
    const int pictures = int(state.range(0));
    lmv::TImageList list = lmv::LoadListFiles({ListFile(pictures).string()}).list;
    const fs::path saved = BenchFolder(pictures) / "Saved list.lmq";
    for (auto _ : state) {
        if (!lmv::WriteListFile(saved, list, lmv::TListShowOptions{})) {
            state.SkipWithError("the list could not be saved");
            break;
        }
    }
}
BENCHMARK(BM_ListFileSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The pictures of a show's list, made once: a small JPEG in each of a
// hundred folders, linked there under that many names in all (a show reads
// each picture's header, so they have to be pictures; a file system takes
// some ten thousand links to one file).
std::vector<std::string> ShowPictures(int pictures) {
    constexpr int kFolders = 100;
    const fs::path folder = BenchFolder(pictures) / "Show";
    const auto placeOf = [&](int n) { return folder / ("Mountains " + std::to_string(n % kFolders)); };
    std::vector<std::string> names;
    names.reserve(std::size_t(pictures));
    for (int n = 0; n < pictures; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Panorama%07d.jpg", n);
        names.push_back((placeOf(n) / name).string());
    }
    if (fs::exists(names.back())) return names;
    lmv::Bitmap32 picture;
    picture.SetSize(64, 16);
    picture.Clear(lmv::MakeColor32(90, 140, 200));
    for (int k = 0; k < kFolders; ++k) {
        fs::create_directories(placeOf(k));
        lmv::SaveJpeg(picture, placeOf(k) / "original.jpg");
    }
    for (int n = 0; n < pictures; ++n) {
        std::error_code error;
        fs::create_hard_link(placeOf(n) / "original.jpg", names[std::size_t(n)], error);
    }
    return names;
}

// A show's list of that many pictures: a list file, or a simplified list.
fs::path ShowListFile(int pictures, bool simplified) {
    const fs::path file = BenchFolder(pictures) / (simplified ? "Show list.lmz" : "Show list.lmq");
    if (fs::exists(file)) return file;
    const std::vector<std::string> names = ShowPictures(pictures);
    if (simplified) {
        std::ofstream out(file);
        for (const std::string& name : names) out << name << '\n';
        return file;
    }
    lmv::TImageList list(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        list[i].Filename = names[i];
        list[i].ImageNumber = int(i) + 1;
    }
    lmv::WriteListFile(file, list, lmv::TListShowOptions{});
    return file;
}

// A value of /proc/self/status ("VmRSS", "VmHWM"), in bytes.
std::uint64_t ResidentStatus(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1)) * 1024;
    return 0;
}

// The show's reading of its list, every picture checked as the show checks
// it, with the peak of the memory it takes beside the size of the list file.
void BM_ShowListRead(benchmark::State& state) {
    const int pictures = int(state.range(0));
    const fs::path file = ShowListFile(pictures, state.range(1) != 0);
    std::size_t kept = 0;
    std::uint64_t peak = 0;
    for (auto _ : state) {
        lmv::TScreenSaverSettings settings;
        lmv::TShowOrder order;
        ::malloc_trim(0);  // what earlier runs freed leaves the resident memory
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const std::uint64_t before = ResidentStatus("VmRSS");
        kept = lmv::ReadShowList(file.string(), settings, order).list.size();
        peak = ResidentStatus("VmHWM") - std::min(before, ResidentStatus("VmHWM"));
        benchmark::DoNotOptimize(kept);
    }
    state.counters["peak_mb"] = double(peak) / 1e6;
    state.counters["file_mb"] = double(fs::file_size(file)) / 1e6;
    if (kept != std::size_t(pictures)) state.SkipWithError("pictures of the list were lost");
}
BENCHMARK(BM_ShowListRead)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"pictures", "simplified"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The editor's Sort up by name and Shuffle.
void BM_ListSortAndShuffle(benchmark::State& state) {
    lmv::TImageList list = lmv::LoadListFiles({ListFile(int(state.range(0))).string()}).list;
    std::mt19937 random(1);
    for (auto _ : state) {
        lmv::ShuffleImageList(list, random);
        lmv::SortImageList(list, true, true);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ListSortAndShuffle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
