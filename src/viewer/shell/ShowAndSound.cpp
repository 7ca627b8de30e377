// The panorama-show list check and the opening of a sound file; the show
// itself runs in the screen saver, the playing in the sound player.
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

bool TfrmLumivista::OpenSoundFile(const std::string& file) {
    if (FileKindOf(file) != TFileKind::Sound) return false;
    LastSoundFilePath = std::filesystem::path(file).parent_path().string();
    QToolButton* button = ToolBar->Button("tlbSoundEnabled");
    bool on = true;
    if (GlobalSound) {
        GlobalSoundFilename = file;
        GlobalSoundEnabled = true;
    } else if (!ImageFileName.empty()) {
        SoundFilename = file;
        SoundEnabled = true;
    } else {
        // Nothing plays until the global sound is switched on.
        GlobalSoundFilename = file;
        SoundEnabled = false;
        on = false;
    }
    SetMenuChecked("mnuSoundEnabled", on);
    button->setChecked(on && SoundCardPresent);
    SoundOn = on;
    const std::string& inUse = GlobalSound ? GlobalSoundFilename : SoundFilename;
    Action("mnuRemovesoundfilename")->setVisible(!inUse.empty());
    UpdateSoundPlayer();
    return true;
}

// The sound player arrives with sound playback; until then nothing plays.
void TfrmLumivista::UpdateSoundPlayer() {}

}  // namespace lmv
