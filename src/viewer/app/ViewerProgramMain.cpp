#include "viewer/app/ViewerProgramMain.h"

#include <QApplication>
#include <QLocale>
#include <chrono>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/MadeOnUse.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFiles.h"
#include "platform/ToolkitWarmUp.h"
#include "shared/OtherInstance.h"
#include "shared/SuiteIcons.h"
#include "viewer/app/Lumivista_fm.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"

namespace lmv {
namespace {

// How long a restarted viewer waits for the copy it replaces to end, as the screen saver waits for its predecessor.
constexpr auto kReplacedCopyPatience = std::chrono::seconds(5);

}  // namespace

int ViewerProgramMain(int argc, char** argv) {
    HoldStoreOpen();
    PrepareApplicationEnvironment();
    // What follows "--" is file names, none of them an option of the toolkit.
    const std::vector<std::string> fileNames = TakeFileNamesAfterOptions(argc, argv);
    TApplication application(argc, argv);
    UseToolkitTexts(QLocale::system());
    // The toolkit has taken its own options out of the arguments: they are no file names.
    UseProgramArguments(argc, argv, fileNames);
    // The command line split once: what the start needs of it goes to the window.
    const TViewerStartup startup = TViewerStartup::FromCommandLine(ExecutablePath().stem().string());
    const std::string first = startup.FirstWord();
    if (startup.restart) {
        // The copy this one replaces writes nothing more; once it is gone, this one is the running viewer.
        TakeOverFromReplacedInstance(kReplacedCopyPatience);
    } else if (IsOtherInstanceRunning()) {
        // A running viewer, found by its lock and its socket, takes the command line over.
        return SendCommandLineToInstance("TfrmLumivista") ? 0 : 1;
    }
    // "SHUTDOWN" without a running viewer has nothing to close.
    if (first == "SHUTDOWN") return 0;
    // What the window's build needs of the toolkit is read on threads meanwhile.
    const TToolkitWarmUp toolkitWarmUp;
    QApplication::setWindowIcon(SuiteIcon(TSuiteIcon::Viewer, kWindowFrameIconSizes));
    if (first == "SSCONFIG" || first == "SSPREVIEW") return RunScreenSaverCommand(startup.programName, first) ? 0 : 1;
    TfrmLumivista window(startup);
    SetCommandLineReceiver("TfrmLumivista",
                           [&window](const HandOverMessage& message) { window.FileOpening().TakeHandOver(message); });
    try {
        window.InitializeAfterCreate();
    } catch (const TWindowUnavailable&) {
        // A window the start needed could not be made; the user has been told.
        return 1;
    }
    if (window.ImportMode() || window.ClosedBeforeRun() || window.StartState().EndProgramRequested) return 0;
    window.ShowOnceStarted();
    const int status = application.exec();
    // Closed: a start from now on is the running viewer, not this one.
    LeaveInstance();
    return status;
}

}  // namespace lmv
