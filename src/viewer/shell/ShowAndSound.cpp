// The panorama-show list check and the start of the screen saver; the show
// itself runs in the screen saver.
#include <QToolButton>

#include "platform/IniFile.h"
#include "shared/MessageDialog_fm.h"
#include "platform/Processes.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ScreenSaverIntegration.h"
#include "viewer/shell/ToolBarPanel.h"

#include <filesystem>

namespace lmv {

bool TfrmLumivista::ImageListHasImages() {
    const IniFile list(CurrentImageListFilename);
    if (list.ValueExists("General", "NumberOfImages") && list.ReadInteger("General", "NumberOfImages", 0) <= 0) {
        Message(Texts().txtEmptyScreenSaverList, kMessageWarning, kMessageButtonOk);
        return false;
    }
    return true;
}

void TfrmLumivista::StartScreenSaver(bool show, bool /*viewerClosing*/) {
    // The show's switch follows its order and loop options.
    QString argument = QStringLiteral("/S");
    if (show) {
        argument = RandomShow == 1   ? QStringLiteral("/SR")
                   : RandomShow == 2 ? QStringLiteral("/SQ")
                   : LoopShow        ? QStringLiteral("/SL")
                                     : QStringLiteral("/SV");
    }
    const std::string screenSaver = LocateScreenSaver(ProgramName_);
    if (screenSaver.empty()) return;
    // A screen saver of another version is not started; the user is told once.
    if (ScreenSaverVersionMismatch) {
        if (!VersionMessageShown) {
            EnableCommands(false);
            VersionMessageShown = true;
            Message(Texts().txtScreenSaverVersionMismatch + Texts().txtReinstallAdvice,
                              kMessageWarning, kMessageButtonOk);
            EnableCommands(true);
        }
        return;
    }
    StartProgram(screenSaver, {argument.toStdString()});
}

}  // namespace lmv
