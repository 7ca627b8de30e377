#include "screensaver/app/ScreenSaverProgramMain.h"

#include <QApplication>
#include <QLocale>
#include <chrono>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/TerminationSignals.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/settings/HostWindowArgument.h"
#include "shared/AfterFirstFrame.h"
#include "shared/SuiteIcons.h"

namespace lmv {
namespace {

// A system screen saver that moves on to its next run asks the running copy
// to end and starts the next at once; the next waits for it to be gone.
std::chrono::milliseconds PatienceWithTheCopyBefore(const std::vector<std::string>& arguments) {
    const std::string first = arguments.empty() ? std::string() : arguments[0];
    const auto host = HostWindowArgument(smExecute, CommandLineFlags(first).PanoramaShowMode, arguments,
                                         std::getenv("XSCREENSAVER_WINDOW"));
    return host && host->fromSystemScreenSaver ? std::chrono::seconds(5) : std::chrono::milliseconds(0);
}

}  // namespace

int ScreenSaverProgramMain(int argc, char** argv) {
    // A request to end that comes before the window can honour it waits for it.
    HoldTerminationSignals();
    HoldStoreOpen();
    TScreenSaverStartup startup;
    startup.programName = ExecutablePath().stem().string();
    for (int i = 1; i < argc; ++i) startup.arguments.emplace_back(argv[i]);

    // Held for the whole run: the first copy clears the flags of copies that died.
    const ScreenSaverPresence presence(startup.programName);
    if (presence.FirstCopy()) ClearModeFlags(startup.programName);

    const std::string firstArgument = startup.arguments.empty() ? std::string() : startup.arguments[0];
    startup.start = ChooseSaverMode(startup.programName, firstArgument, PatienceWithTheCopyBefore(startup.arguments));
    if (startup.start.mode == smNone) return 0;

    PrepareApplicationEnvironment();
    TApplication application(argc, argv);
    QApplication::setWindowIcon(SuiteIcon(TSuiteIcon::ScreenSaver, kWindowFrameIconSizes));
    UseToolkitTexts(QLocale::system());
    TfrmScreenSaver window(std::move(startup));
    if (window.StartFailed()) return 1;
    if (window.EndsAtOnce()) return 0;
    HandleTerminationSignals([&window] { window.EndNow(); });
    window.ShowForMode();
    if (window.isVisible())
        AfterNextFrame(window, [] { QApplication::setWindowIcon(SuiteIcon(TSuiteIcon::ScreenSaver)); });
    window.AskRemoveMissingImages();
    if (window.EndsAtOnce()) return 0;  // asked to end while the question was open
    return application.exec();
}

}  // namespace lmv
