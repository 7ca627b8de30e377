#include "BenchViewer.h"

#include <chrono>
#include <cstdlib>

#include <QApplication>
#include <QTimer>

#include "BenchApplication.h"
#include "BenchPictures.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "shared/OtherInstance.h"

namespace lmv::bench {
namespace {

// No splash, a picture control of the visible size, no scrolling at the
// start; new pictures take the Default... values.
void StoreSettings() {
    Registry registry;
    const std::string key = ProductKey("Lumivista");
    registry.WriteInteger(key, "SplashDisplay", 0);
    for (const auto& [name, value] : {std::pair<std::string, int>{"ImageWidth", BenchViewer::kVisibleWidth},
                                      {"ImageHeight", BenchViewer::kVisibleHeight},
                                      {"AutoWidth", 0},
                                      {"AutoHeight", 0},
                                      {"OriginalWidth", 0},
                                      {"OriginalHeight", 0},
                                      {"AutoScroll", 0}}) {
        registry.WriteInteger(key, name, value);
        registry.WriteInteger(key, "Default" + name, value);
    }
}

void SetCommandLine(const std::string& picture) {
    HandOverMessage message;
    message.commandLine = BuildCommandLine({"Lumivista", picture}, std::filesystem::current_path());
    message.workingFolder = std::filesystem::current_path().string();
    ReceiveCommandLine(message);
}

// Processes events until done() holds or the time is up; done()'s last value.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QTimer wake;  // so that the wait for events ends often enough to look again
    wake.start(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace

std::string BenchViewer::Unavailable() {
    const char* store = std::getenv("LMV_REGISTRY");
    if (store == nullptr || *store == 0) return "run through bench/scroll.sh (it gives the viewer its own settings)";
    return {};
}

BenchViewer::BenchViewer(bool directDisplay)
    : responder_([](const ModalRequest&) { return ModalAnswer{1, {}}; }) {
    BenchApplication();
    StoreSettings();
    SetCommandLine(BenchPicture(9600, kVisibleHeight).string());
    TViewerStartup startup = TViewerStartup::FromCommandLine("Lumivista");
    window_ = std::make_unique<TfrmLumivista>(startup);
    window_->InitializeAfterCreate();
    window_->show();
    PumpUntil([this] { return window_->DisplayReady() && window_->isVisible(); }, 10000);
    // The picture's own parameters may switch scrolling on: the benchmark decides.
    window_->Options().SetAutoScrollChecked(false);
    window_->Settings().AutoDirectDisplay = false;
    window_->Engine().SetDirectDisplay(directDisplay);
    PumpUntil([] { return false; }, 200);  // the first paints and the window manager settle
}

BenchViewer::~BenchViewer() {
    window_.reset();
    QApplication::processEvents();
}

std::string BenchViewer::Problem() const {
    if (!window_->DisplayReady()) return "the picture was not shown";
    const QSize control = window_->PictureControl()->size();
    if (control != QSize(kVisibleWidth, kVisibleHeight))
        return "picture control is " + std::to_string(control.width()) + "x" + std::to_string(control.height()) +
               " (the screen is too small?)";
    return {};
}

}  // namespace lmv::bench
