/*
 * Works out from the settings which sound should be playing and keeps the player, the tool button
 * and the menu items in step with it. The settings hold two pairs of file and switch, one for the
 * picture and one global, and GlobalSound selects the pair in use. The commands on that pair
 * change the settings first and then call UpdateSoundPlayer, which compares the wanted file with
 * PlayingSoundFile and touches the player only when the two differ. Without a card nothing is
 * opened, yet PlayingSoundFile still takes the wanted name, so that the sound can start when a
 * card appears.
 */
#include "viewer/desktop/ViewerSound.h"

#include <filesystem>

#include <QAction>
#include <QFileDialog>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "platform/Sound.h"
#include "platform/SpecialFolders.h"
#include "shared/FolderNameConv.h"
#include "viewer/menus/ToolBarIcons.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/picture/FileNames.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSoundFilter =
    "Sound files (*.mid *.wav *.mp3);;MID Sound files (*.mid);;WAV Sound files (*.wav);;MP3 Sound files (*.mp3)";

// The error_code overload turns a path that can't be examined into false instead of an exception.
// Folders and the empty name give false too.
bool FileExists(const std::string& name) {
    std::error_code error;
    return !name.empty() && fs::is_regular_file(name, error);
}

// The file's name without folder and extension, for hints and captions.
QString ShortSoundName(const std::string& file) { return QString::fromStdString(fs::path(file).stem().string()); }

}  // namespace

TViewerSound::TViewerSound(TViewerServices& services, TViewerMenus& menus) : services_(services), menus_(menus) {}

// Defined here because the header only forward-declares TSoundPlayer, and the unique_ptr needs the
// complete type to delete it.
TViewerSound::~TViewerSound() = default;

// Returns a reference into the settings, so assigning to the result changes the stored name.
// Flipping GlobalSound makes the next call refer to the other pair.
std::string& TViewerSound::SoundFileInUse() {
    ViewerSettings& s = Settings();
    return s.GlobalSound ? s.GlobalSoundFilename : s.SoundFilename;
}

bool& TViewerSound::SoundSwitchInUse() {
    ViewerSettings& s = Settings();
    return s.GlobalSound ? s.GlobalSoundEnabled : s.SoundEnabled;
}

// Unlike SoundFileInUse, this gives an empty name when the switch of the pair in use is off, even
// though a file is still stored.
std::string TViewerSound::EffectiveSound() const {
    const ViewerSettings& s = Settings();
    if (s.GlobalSound) return s.GlobalSoundEnabled ? s.GlobalSoundFilename : std::string();
    return s.SoundEnabled ? s.SoundFilename : std::string();
}

void TViewerSound::SoundNotFound(const std::string& name) {
    const TViewerTexts& t = services_.Texts();
    services_.Dialogs().Message(t.txtFile + QString::fromStdString(CompressFolderName(name, true)) + t.txtNotFound,
                                kMessageWarning, kMessageButtonCancel);
}

// Returns the error of Open when that fails, otherwise the result of Play, so Ok means both steps
// succeeded.
TSoundResult TViewerSound::OpenAndPlaySound(const std::string& file) {
    // The player is created at the first sound, so SoundPlayer may be null in the other methods.
    // The end handler may capture this because the player is owned by this object.
    if (!SoundPlayer) {
        SoundPlayer = std::make_unique<TSoundPlayer>();
        SoundPlayer->SetEndHandler([this] { MediaPlayerNotify(); });
    }
    const TSoundResult opened = SoundPlayer->Open(file);
    return opened == TSoundResult::Ok ? SoundPlayer->Play() : opened;
}

void TViewerSound::StopAndCloseSound() {
    if (SoundPlayer) SoundPlayer->Close();
}

// SoundOn is kept apart from the button's check: without a card the button shows off while SoundOn
// keeps its value.
void TViewerSound::CheckSoundButton() {
    services_.Menus().ToolButton("tlbSoundEnabled")->setChecked(SoundCardPresent && SoundOn);
}

void TViewerSound::ApplySoundCardSetting() {
    const ViewerSettings& s = Settings();
    TMenuServices& menus = services_.Menus();
    // Kept for the end of the method, where only a real change of the card opens or closes the
    // player.
    const bool wasPresent = SoundCardPresent;
    // The three items exclude each other, so all are cleared before the one that applies is
    // checked.
    for (const char* item : {"mnuSoundCardAutoDetect", "mnuSoundCardOff", "mnuSoundCardOn"})
        menus_.SetMenuChecked(item, false);
    if (s.SoundCardDetect == 1) {
        SoundCardPresent = false;
        menus_.SetMenuChecked("mnuSoundCardOff", true);
    } else if (s.SoundCardDetect == 2) {
        SoundCardPresent = true;
        menus_.SetMenuChecked("mnuSoundCardOn", true);
    } else {
        // Any value other than 1 and 2 ends here and asks the system for an output device.
        SoundCardPresent = SoundOutputDevicePresent();
        menus_.SetMenuChecked("mnuSoundCardAutoDetect", true);
    }
    // Checked for detection as well, even when no device was found. Only the explicit off setting
    // clears it.
    menus_.SetMenuChecked("mnuSoundCard", s.SoundCardDetect != 1);
    menus_.Action("mnuSoundPlayer")->setEnabled(SoundCardPresent);
    QToolButton* button = menus.ToolButton("tlbSoundEnabled");
    // A picture's sound needs a picture to belong to, while the global sound can be used with none
    // loaded.
    const bool usable = SoundCardPresent && (!s.ImageFileName.empty() || s.GlobalSound);
    button->setEnabled(usable);
    menus_.Action("mnuSoundEnabled")->setEnabled(usable);
    menus_.Action("mnuSoundFilename")->setEnabled(usable);
    // Must come before UpdateSoundControls, which reads the button's check to choose between the
    // enable and the disable hint.
    CheckSoundButton();
    // The button's hint and icon follow the card at once, not at the next load.
    UpdateSoundControls();
    // PlayingSoundFile survives the loss of the card, so a non-empty name here means a sound is
    // waiting to be started or has to be stopped.
    if (SoundCardPresent == wasPresent || PlayingSoundFile.empty()) return;
    if (SoundCardPresent) {
        if (OpenAndPlaySound(EffectiveSound()) != TSoundResult::Ok)
            services_.Dialogs().Message(services_.Texts().txtInvalidSoundFile, kMessageError, kMessageButtonOk);
    } else {
        StopAndCloseSound();
    }
}

void TViewerSound::UpdateSoundPlayer() {
    ViewerSettings& s = Settings();
    TMenuServices& menus = services_.Menus();
    std::string sound = EffectiveSound();
    // A sound moved with its picture is found beside it.
    if (!sound.empty() && !FileExists(sound) && !s.ImageFileName.empty()) {
        // With the sound stored as /old/birds.mp3 and the picture at /new/pano.lmv, this tries
        // /new/birds.mp3. A match is used for playing only; the stored name stays as it is.
        const fs::path beside = fs::path(s.ImageFileName).parent_path() / fs::path(sound).filename();
        if (FileExists(beside.string())) sound = beside.string();
    }
    // Checked again because the name may just have been replaced by the one beside the picture.
    const bool missing = !sound.empty() && !FileExists(sound);
    if (missing) {
        if (SoundCardPresent) SoundNotFound(sound);
        // The controls are switched off here because the block below is skipped when nothing was
        // playing: the cleared name then equals the empty PlayingSoundFile.
        menus.ToolButton("tlbSoundEnabled")->setChecked(false);
        SoundOn = false;
        menus_.SetMenuChecked("mnuSoundEnabled", false);
        SoundSwitchInUse() = false;
    }
    if (missing || (s.ImageFileName.empty() && !s.GlobalSound)) sound.clear();
    // An unchanged name leaves the player alone, so calling this method again does not restart a
    // sound from its beginning.
    if (sound != PlayingSoundFile) {
        TSoundResult result = TSoundResult::Ok;
        if (!sound.empty()) {
            if (SoundCardPresent) {
                StopAndCloseSound();
                result = OpenAndPlaySound(sound);
                if (result == TSoundResult::BadFile) {
                    services_.Dialogs().Message(services_.Texts().txtInvalidSoundFile, kMessageError,
                                                kMessageButtonOk);
                    // The emptied name is what turns the switch and the menu check off below, so a
                    // bad file is not tried again at the next update.
                    sound.clear();
                }
            }
        } else if (SoundCardPresent) {
            StopAndCloseSound();
        }
        // A failing device, not a bad file, makes the viewer stop using it.
        if (result == TSoundResult::DeviceFailed) {
            StopAndCloseSound();
            sound.clear();
            // Falls back one step at a time: a card forced on (2) goes to detection (0), and a
            // detected one goes to off (1). ApplySoundCardSetting then brings the card state and
            // its menus in line.
            s.SoundCardDetect = s.SoundCardDetect == 2 ? 0 : 1;
            ApplySoundCardSetting();
        }
        PlayingSoundFile = sound;
        // The menu check follows the sound that was accepted, and SoundOn and the button are then
        // derived from it. This is also where the check is set after mnuSoundEnabledClick has only
        // turned the switch on.
        menus_.SetMenuChecked("mnuSoundEnabled", !sound.empty());
        if (sound.empty()) SoundSwitchInUse() = false;
        SoundOn = menus_.MenuChecked("mnuSoundEnabled");
        CheckSoundButton();
    }
    UpdateSoundControls();
}

void TViewerSound::UpdateSoundControls() {
    const ViewerSettings& s = Settings();
    TMenuServices& menus = services_.Menus();
    QToolButton* button = menus.ToolButton("tlbSoundEnabled");
    const TViewerTexts& t = services_.Texts();
    // The stored name is used, not EffectiveSound, so the hint and the caption still name the file
    // while its sound is switched off.
    const std::string& file = s.GlobalSound ? s.GlobalSoundFilename : s.SoundFilename;
    const QString name = file.empty() ? QString() : ShortSoundName(file);
    // For /music/birds.mp3 the hint ends in a colon, a line break and birds, and the menu caption
    // below ends in (birds) and three dots.
    const QString suffix = name.isEmpty() ? QString() : QStringLiteral(": \n") + name;
    QString hint;
    if (s.GlobalSound) {
        button->setEnabled(SoundCardPresent);
        hint = (button->isChecked() ? t.txtDisableGlobalSound : t.txtEnableGlobalSound) + suffix;
        button->setIcon(MakeToolIcon(ToolIcon::GlobalSound));
    } else {
        if (!s.ImageFileName.empty()) {
            button->setEnabled(SoundCardPresent);
            hint = (button->isChecked() ? t.txtDisableSound : t.txtEnableSound) + suffix;
        } else {
            button->setEnabled(false);
            hint = t.txtEnableSound;
        }
        button->setIcon(MakeToolIcon(ToolIcon::Sound));
    }
    button->setToolTip(SoundCardPresent ? hint : QString());
    menus_.Action("mnuSoundFilename")
        ->setText(name.isEmpty() ? t.txtSoundFilenameMenu + QStringLiteral("...")
                                 : t.txtSoundFilenameMenu + QStringLiteral(" (") + name + QStringLiteral(")..."));
    // Copies the state just given to the button, so the two ways to switch the sound stay enabled
    // or disabled together.
    menus_.Action("mnuSoundEnabled")->setEnabled(button->isEnabled());
}

// Called at the end of a sound, it plays the open file again, which makes the loop. The IsOpen
// test keeps a closed player from being restarted.
void TViewerSound::MediaPlayerNotify() {
    if (SoundCardPresent && SoundPlayer && SoundPlayer->IsOpen()) SoundPlayer->Play();
}

// Returns the chosen file, or an empty string when the dialog is cancelled or the file doesn't
// exist. The dialog starts at the current file if its folder exists, then at lastFolder, then at
// the product's or the executable's folder.
std::string TViewerSound::AskForSoundFile(const std::string& current, std::string& lastFolder) {
    std::string start;
    std::error_code e;
    if (!current.empty() && fs::is_directory(fs::path(current).parent_path(), e)) {
        start = current;
    } else if (!lastFolder.empty() && fs::is_directory(lastFolder, e)) {
        start = lastFolder;
    } else {
        // A remembered folder that is gone is forgotten, even if the dialog is then cancelled.
        lastFolder.clear();
        start = fs::is_directory(ProductFolder(), e) ? ProductFolder().string() : ExecutableFolder().string();
    }
    QFileDialog dialog(&services_.Windows().MainWindow(), QString(), QString::fromStdString(start),
                       QString::fromLatin1(kSoundFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!current.empty()) dialog.selectFile(QString::fromStdString(current));
    ModalRequest request{modal_kind::kOpenFile, "", start, {kSoundFilter}, &dialog};
    // Paired with the call with false below. A return added between them would leave the dialog
    // reported as shown.
    services_.FileDialogs().FileDialogShown(true);
    std::string chosen;
    // An answer from AnswerModal takes the place of running the dialog. Its text is not limited to
    // existing files, hence the check after it.
    if (const auto answer = AnswerModal(request)) {
        if (answer->result == QDialog::Accepted) chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    }
    services_.FileDialogs().FileDialogShown(false);
    if (chosen.empty()) return {};
    if (!FileExists(chosen)) {
        if (SoundCardPresent) SoundNotFound(chosen);
        return {};
    }
    lastFolder = fs::path(chosen).parent_path().string();
    return chosen;
}

void TViewerSound::ChooseSoundFile() {
    TMenuServices& menus = services_.Menus();
    const std::string chosen = AskForSoundFile(SoundFileInUse(), Settings().LastSoundFilePath);
    if (!chosen.empty()) SoundFileInUse() = chosen;
    // The switch follows whether a file is in use, chosen now or kept after a cancelled dialog.
    // With no file at all it goes off, which also undoes the SoundOn that mnuSoundEnabledClick has
    // just set.
    SoundSwitchInUse() = !SoundFileInUse().empty();
    menus_.SetMenuChecked("mnuSoundEnabled", SoundSwitchInUse());
    menus_.Action("mnuRemovesoundfilename")->setVisible(SoundSwitchInUse());
    menus.ToolButton("tlbSoundEnabled")->setChecked(SoundCardPresent && SoundSwitchInUse());
    SoundOn = SoundSwitchInUse();
}

// Returns false only for a file that is not a sound. True means the name was stored, not that it
// plays.
bool TViewerSound::OpenSoundFile(const std::string& file) {
    if (FileKindOf(file) != TFileKind::Sound) return false;
    ViewerSettings& s = Settings();
    s.LastSoundFilePath = fs::path(file).parent_path().string();
    bool on = true;
    if (s.GlobalSound) {
        s.GlobalSoundFilename = file;
        s.GlobalSoundEnabled = true;
    } else if (!s.ImageFileName.empty()) {
        s.SoundFilename = file;
        s.SoundEnabled = true;
    } else {
        // Nothing plays until the global sound is switched on.
        s.GlobalSoundFilename = file;
        s.SoundEnabled = false;
        on = false;
    }
    menus_.SetMenuChecked("mnuSoundEnabled", on);
    SoundOn = on;
    CheckSoundButton();
    menus_.Action("mnuRemovesoundfilename")->setVisible(!SoundFileInUse().empty());
    UpdateSoundPlayer();
    return true;
}

void TViewerSound::RedrawForSoundCommand() {
    const ViewerSettings& s = Settings();
    if (s.DirectDisplay) services_.Display().DisplayAtPosition(s.PositionInImage, false);
    // repaint draws at once, where update would wait for the event loop, so the window is current
    // before a dialog or the player takes over.
    services_.Windows().MainWindow().repaint();
}

void TViewerSound::mnuGlobalsoundClick() {
    TMenuServices& menus = services_.Menus();
    if (menus.CheckContextHelp("lblHelp642")) return;
    ViewerSettings& s = Settings();
    RedrawForSoundCommand();
    // Everything below must come after this flip, since SoundSwitchInUse and SoundFileInUse now
    // refer to the other pair.
    s.GlobalSound = !s.GlobalSound;
    menus_.SetMenuChecked("mnuGlobalsound", s.GlobalSound);
    menus_.SetMenuChecked("mnuSoundEnabled", SoundSwitchInUse());
    menus_.Action("mnuRemovesoundfilename")->setVisible(!SoundFileInUse().empty());
    UpdateSoundPlayer();
    menus_.Action("mnuSoundFilename")->setEnabled(s.GlobalSound || !s.ImageFileName.empty());
}

void TViewerSound::mnuSoundFilenameClick() {
    if (services_.Menus().CheckContextHelp("lblHelp643")) return;
    RedrawForSoundCommand();
    ChooseSoundFile();
    RedrawForSoundCommand();
    UpdateSoundPlayer();
}

void TViewerSound::mnuRemovesoundfilenameClick() {
    TMenuServices& menus = services_.Menus();
    if (menus.CheckContextHelp("lblHelp643")) return;
    SoundFileInUse().clear();
    SoundSwitchInUse() = false;
    menus_.Action("mnuRemovesoundfilename")->setVisible(false);
    UpdateSoundPlayer();
}

void TViewerSound::mnuSoundEnabledClick() {
    TMenuServices& menus = services_.Menus();
    if (menus.CheckContextHelp("lblHelp644")) return;
    SoundOn = !SoundOn;
    CheckSoundButton();
    RedrawForSoundCommand();
    if (menus_.MenuChecked("mnuSoundEnabled")) {
        menus_.SetMenuChecked("mnuSoundEnabled", false);
        SoundSwitchInUse() = false;
    } else {
        // The dialog appears only when no file is stored. If it is cancelled the name stays empty
        // and the switch stays off.
        if (SoundFileInUse().empty()) ChooseSoundFile();
        if (!SoundFileInUse().empty()) SoundSwitchInUse() = true;
    }
    UpdateSoundPlayer();
}

void TViewerSound::SetSoundCardDetect(int value) {
    if (services_.Menus().CheckContextHelp("lblHelp682")) return;
    Settings().SoundCardDetect = value;
    ApplySoundCardSetting();
}

void TViewerSound::ScreenSaverStarting(bool show) {
    const ViewerSettings& s = Settings();
    SoundPausedForShow = false;
    // Only a picture's sound is paused; the global sound plays on during a show. The flag makes
    // ScreenSaverEnded resume only what was paused here.
    if (!s.UnloadImageForScreenSaverPreview && !PlayingSoundFile.empty() && !s.GlobalSound && show) {
        SoundPausedForShow = true;
        if (SoundCardPresent && SoundPlayer) SoundPlayer->Pause();
    }
}

void TViewerSound::ScreenSaverEnded() {
    if (!SoundPausedForShow) return;
    SoundPausedForShow = false;
    if (SoundCardPresent && SoundPlayer) SoundPlayer->Resume();
}

void TViewerSound::UpdateShowSoundCaption() {
    const std::string& file = Settings().PanoramaShowGlobalSoundFilename;
    const QString& base = services_.Texts().txtShowSoundFilenameMenu;
    menus_.Action("mnuPSSoundFilename")
        ->setText(file.empty() ? base + QStringLiteral("...")
                               : base + QStringLiteral(" (") + ShortSoundName(file) + QStringLiteral(")..."));
}

void TViewerSound::mnuPSGlobalSoundEnabledClick() {
    TMenuServices& menus = services_.Menus();
    if (menus.CheckContextHelp("lblHelp588")) return;
    ViewerSettings& s = Settings();
    s.PanoramaShowGlobalSoundEnabled = !s.PanoramaShowGlobalSoundEnabled;
    menus_.SetMenuChecked("mnuPSGlobalSoundEnabled", s.PanoramaShowGlobalSoundEnabled);
    menus_.SetMenuChecked("mnuPSGlobalSound", s.PanoramaShowGlobalSoundEnabled);
    UpdateShowSoundCaption();
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

void TViewerSound::mnuPSSoundFilenameClick() {
    if (services_.Menus().CheckContextHelp("lblHelp588")) return;
    ViewerSettings& s = Settings();
    const std::string chosen =
        AskForSoundFile(s.PanoramaShowGlobalSoundFilename, s.LastPanoramaShowGlobalSoundFilePath);
    // An empty answer keeps the previous file, so removing it takes mnuPSRemoveSoundFilenameClick.
    if (!chosen.empty()) s.PanoramaShowGlobalSoundFilename = chosen;
    UpdateShowSoundCaption();
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

void TViewerSound::mnuPSRemoveSoundFilenameClick() {
    if (services_.Menus().CheckContextHelp("lblHelp588")) return;
    Settings().PanoramaShowGlobalSoundFilename.clear();
    UpdateShowSoundCaption();
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

}  // namespace lmv
