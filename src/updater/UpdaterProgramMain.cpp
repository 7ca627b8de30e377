/*
 * Prepares the environment before the application object exists, then looks for a running copy; if
 * that copy accepts the command line, this process ends with 0. Otherwise it registers the window
 * to be raised when another copy calls, shows it and returns the event loop's result.
 */
#include "updater/UpdaterProgramMain.h"

#include <QApplication>
#include <QLocale>

#include "platform/Application.h"
#include "platform/Registry.h"
#include "shared/OtherInstance.h"
#include "shared/SuiteIcons.h"
#include "updater/LmvInfo_fm.h"

namespace lmv {
namespace {

// Sender and receiver must use the same name for copies to reach each other.
constexpr const char* kWindowClass = "TfrmLmvInfo";

}  // namespace

int UpdaterProgramMain(int argc, char** argv) {
    HoldStoreOpen();
    PrepareApplicationEnvironment();
    TApplication application(argc, argv);
    QApplication::setWindowIcon(SuiteIcon(TSuiteIcon::Updater));
    UseToolkitTexts(QLocale::system());
    UseProgramArguments(argc, argv);
    // A running copy comes to the front and this one ends before showing anything.
    if (IsOtherInstanceRunning() && SendCommandLineToInstance(kWindowClass)) return 0;

    TfrmLmvInfo window;
    SetCommandLineReceiver(kWindowClass, [&window](const HandOverMessage&) { window.RestoreAndRaise(); });
    window.InitializeUpdater(argc > 1 ? argv[1] : "", QLocale::system().language() == QLocale::French);
    window.show();
    return application.exec();
}

}  // namespace lmv
