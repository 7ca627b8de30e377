#include "viewer/shell/ViewerProgramMain.h"

#include <QApplication>

#include "platform/Application.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFiles.h"
#include "shared/OtherInstance.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ScreenSaverIntegration.h"

namespace lmv {

int ViewerProgramMain(int argc, char** argv) {
    PrepareApplicationEnvironment();
    QApplication application(argc, argv);
    TViewerStartup startup;
    startup.programName = ExecutablePath().stem().string();
    const std::string first = ToUpperAscii(InstanceParamCount() >= 1 ? InstanceParamStr(1) : std::string());
    // A running viewer takes the command line over.
    if (IsOtherInstanceRunning() && first != "RESTART") {
        const QString title = ReadApplicationTitle(startup.programName);
        return SendCommandLineToInstance("TfrmLumivista", title.toStdString()) ? 0 : 1;
    }
    // "SHUTDOWN" without a running viewer has nothing to close.
    if (first == "SHUTDOWN") return 0;
    if (first == "SSCONFIG" || first == "SSPREVIEW") return RunScreenSaverCommand(startup.programName, first) ? 0 : 1;
    TfrmLumivista window(startup);
    SetCommandLineReceiver([&window](const HandOverMessage& message) {
        if (message.className != "TfrmLumivista" || message.windowTitle != window.windowTitle().toStdString())
            return false;
        if (window.isMinimized()) window.showNormal();
        window.raise();
        window.activateWindow();
        window.WMCopyData(message);
        return true;
    });
    window.InitializeAfterCreate();
    if (window.ImportMode() || window.ClosedBeforeRun() || window.EndProgramRequested) return 0;
    // A list show keeps the window hidden; otherwise it shows with the message loop.
    if (!window.ListShowPending) window.show();
    return application.exec();
}

}  // namespace lmv
