/*
 * Keeps the first command-line argument as it was given and compares only a capitalised copy, so
 * "restart", "Restart" and "RESTART" each set the restart flag.
 */
#include "viewer/app/ViewerStartup.h"

#include <utility>

#include "platform/TextFiles.h"
#include "shared/OtherInstance.h"

namespace lmv {

TViewerStartup TViewerStartup::FromCommandLine(std::string programName) {
    TViewerStartup startup;
    startup.programName = std::move(programName);
    startup.argument = InstanceParamStr(1);
    startup.restart = startup.FirstWord() == "RESTART";
    return startup;
}

std::string TViewerStartup::FirstWord() const { return ToUpperAscii(argument); }

}  // namespace lmv
