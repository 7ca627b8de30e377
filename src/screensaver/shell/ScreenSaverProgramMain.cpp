#include "screensaver/shell/ScreenSaverProgramMain.h"

#include <QApplication>
#include <QLocale>

#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/TerminationSignals.h"
#include "screensaver/shell/Panorama_fm.h"
#include "shared/SuiteIcons.h"

namespace lmv {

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

    startup.start = ChooseSaverMode(startup.programName, startup.arguments.empty() ? std::string() : startup.arguments[0]);
    if (startup.start.mode == smNone) return 0;

    PrepareApplicationEnvironment();
    TApplication application(argc, argv);
    QApplication::setWindowIcon(SuiteIcon(TSuiteIcon::ScreenSaver));
    UseToolkitTexts(QLocale::system());
    TfrmScreenSaver window(std::move(startup));
    if (window.StartFailed()) return 1;
    if (window.EndsAtOnce()) return 0;
    HandleTerminationSignals([&window] { window.EndNow(); });
    window.ShowForMode();
    window.AskRemoveMissingImages();
    if (window.EndsAtOnce()) return 0;  // asked to end while the question was open
    return application.exec();
}

}  // namespace lmv
