// The sound of a picture or the global sound, played in a loop by the sound
// player, the sound-card setting, and the panorama show's sound, which the
// viewer only chooses and stores.
#include <filesystem>

#include <QAction>
#include <QFileDialog>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "platform/Sound.h"
#include "platform/SpecialFolders.h"
#include "shared/FolderNameConv.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarIcons.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSoundFilter =
    "Sound files (*.mid *.wav *.mp3);;MID Sound files (*.mid);;WAV Sound files (*.wav);;MP3 Sound files (*.mp3)";

bool FileExists(const std::string& name) {
    std::error_code error;
    return !name.empty() && fs::is_regular_file(name, error);
}

// The file's name without folder and extension, for hints and captions.
QString ShortSoundName(const std::string& file) { return QString::fromStdString(fs::path(file).stem().string()); }

}  // namespace

// Returns a reference so that callers can assign through it. The choice is made from GlobalSound
// at each call, so a command that changes GlobalSound must do so before it calls this or
// SoundSwitchInUse.
std::string& TfrmLumivista::SoundFileInUse() { return GlobalSound ? GlobalSoundFilename : SoundFilename; }
bool& TfrmLumivista::SoundSwitchInUse() { return GlobalSound ? GlobalSoundEnabled : SoundEnabled; }

// An empty result means that nothing should play, whether the switch is off or no file is set.
std::string TfrmLumivista::EffectiveSound() const {
    if (GlobalSound) return GlobalSoundEnabled ? GlobalSoundFilename : std::string();
    return SoundEnabled ? SoundFilename : std::string();
}

void TfrmLumivista::SoundNotFound(const std::string& name) {
    Message(Texts().txtFile + QString::fromStdString(CompressFolderName(name, true)) + Texts().txtNotFound,
            kMessageWarning, kMessageButtonCancel);
}

// Makes the player at its first use and keeps it for later files. A failed Open is returned as it
// is and Play is not tried, so the caller can tell a bad file from a failing device.
TSoundResult TfrmLumivista::OpenAndPlaySound(const std::string& file) {
    if (!SoundPlayer) {
        SoundPlayer = std::make_unique<TSoundPlayer>();
        // The end handler starts the same file again, which makes the loop. It captures this, so
        // the player must not outlive the window.
        SoundPlayer->SetEndHandler([this] { MediaPlayerNotify(); });
    }
    const TSoundResult opened = SoundPlayer->Open(file);
    return opened == TSoundResult::Ok ? SoundPlayer->Play() : opened;
}

void TfrmLumivista::StopAndCloseSound() {
    if (SoundPlayer) SoundPlayer->Close();
}

// Sets SoundCardPresent from SoundCardDetect (1 is off, 2 is on, anything else looks for an output
// device), then updates the controls, and starts or stops the current sound if the presence
// changed.
void TfrmLumivista::ApplySoundCardSetting() {
    const bool wasPresent = SoundCardPresent;
    for (const char* item : {"mnuSoundCardAutoDetect", "mnuSoundCardOff", "mnuSoundCardOn"}) SetMenuChecked(item, false);
    if (SoundCardDetect == 1) {
        SoundCardPresent = false;
        SetMenuChecked("mnuSoundCardOff", true);
    } else if (SoundCardDetect == 2) {
        SoundCardPresent = true;
        SetMenuChecked("mnuSoundCardOn", true);
    } else {
        SoundCardPresent = SoundOutputDevicePresent();
        SetMenuChecked("mnuSoundCardAutoDetect", true);
    }
    SetMenuChecked("mnuSoundCard", SoundCardDetect != 1);
    Action("mnuSoundPlayer")->setEnabled(SoundCardPresent);
    QToolButton* button = ToolBar->Button("tlbSoundEnabled");
    const bool usable = SoundCardPresent && (!ImageFileName.empty() || GlobalSound);
    button->setEnabled(usable);
    Action("mnuSoundEnabled")->setEnabled(usable);
    Action("mnuSoundFilename")->setEnabled(usable);
    // The checked state must be set before UpdateSoundControls, which reads it to choose between
    // the enable and disable hints.
    button->setChecked(SoundCardPresent && SoundOn);
    // The button's hint and icon follow the card at once, not at the next load.
    UpdateSoundControls();
    // PlayingSoundFile survives while the card is off: switching from on to off closes the player
    // but keeps the name, so switching on again finds it non-empty and opens the sound anew.
    if (SoundCardPresent == wasPresent || PlayingSoundFile.empty()) return;
    if (SoundCardPresent) {
        if (OpenAndPlaySound(EffectiveSound()) != TSoundResult::Ok)
            Message(Texts().txtInvalidSoundFile, kMessageError, kMessageButtonOk);
    } else {
        StopAndCloseSound();
    }
}

// Brings the player in line with the settings: it works out the sound, looks for a replacement if
// the file is missing, and opens or closes the player only if the result differs from
// PlayingSoundFile. Commands therefore change the settings first and call this afterwards; a call
// with nothing changed does not restart the sound.
void TfrmLumivista::UpdateSoundPlayer() {
    std::string sound = EffectiveSound();
    // A sound moved with its picture is found beside it.
    if (!sound.empty() && !FileExists(sound) && !ImageFileName.empty()) {
        // For a picture E:/trip/lake.jpg, a stored D:/old/waves.mp3 is tried as E:/trip/waves.mp3.
        // The stored name itself is not changed.
        const fs::path beside = fs::path(ImageFileName).parent_path() / fs::path(sound).filename();
        if (FileExists(beside.string())) sound = beside.string();
    }
    const bool missing = !sound.empty() && !FileExists(sound);
    if (missing) {
        if (SoundCardPresent) SoundNotFound(sound);
        ToolBar->Button("tlbSoundEnabled")->setChecked(false);
        SoundOn = false;
        SetMenuChecked("mnuSoundEnabled", false);
        // With the switch off, EffectiveSound returns an empty name, so the next call does not
        // report the same missing file again.
        SoundSwitchInUse() = false;
    }
    // Clearing the name makes the comparison below see a change if a sound was playing, and so
    // stops it.
    if (missing || (ImageFileName.empty() && !GlobalSound)) sound.clear();
    if (sound != PlayingSoundFile) {
        TSoundResult result = TSoundResult::Ok;
        if (!sound.empty()) {
            // Without a card nothing is opened, but the name still reaches PlayingSoundFile, so
            // ApplySoundCardSetting can start the sound once a card is present.
            if (SoundCardPresent) {
                StopAndCloseSound();
                result = OpenAndPlaySound(sound);
                if (result == TSoundResult::BadFile) {
                    Message(Texts().txtInvalidSoundFile, kMessageError, kMessageButtonOk);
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
            // A card forced on falls back to detection, and detection falls back to off: 2 becomes
            // 0, and a further failure turns 0 into 1.
            SoundCardDetect = SoundCardDetect == 2 ? 0 : 1;
            ApplySoundCardSetting();
        }
        PlayingSoundFile = sound;
        SetMenuChecked("mnuSoundEnabled", !sound.empty());
        if (sound.empty()) SoundSwitchInUse() = false;
        SoundOn = MenuChecked("mnuSoundEnabled");
        ToolBar->Button("tlbSoundEnabled")->setChecked(SoundCardPresent && SoundOn);
    }
    UpdateSoundControls();
}

// Derives the button's state, hint and icon, and the two menu items, from the settings. The hint
// depends on whether the button is checked, so callers set that first.
void TfrmLumivista::UpdateSoundControls() {
    QToolButton* button = ToolBar->Button("tlbSoundEnabled");
    const TViewerTexts& t = Texts();
    const std::string& file = GlobalSound ? GlobalSoundFilename : SoundFilename;
    const QString name = file.empty() ? QString() : ShortSoundName(file);
    const QString suffix = name.isEmpty() ? QString() : QStringLiteral(": \n") + name;
    QString hint;
    if (GlobalSound) {
        button->setEnabled(SoundCardPresent);
        hint = (button->isChecked() ? t.txtDisableGlobalSound : t.txtEnableGlobalSound) + suffix;
        button->setIcon(MakeToolIcon(ToolIcon::GlobalSound));
    } else {
        if (!ImageFileName.empty()) {
            button->setEnabled(SoundCardPresent);
            hint = (button->isChecked() ? t.txtDisableSound : t.txtEnableSound) + suffix;
        } else {
            button->setEnabled(false);
            hint = t.txtEnableSound;
        }
        button->setIcon(MakeToolIcon(ToolIcon::Sound));
    }
    button->setToolTip(SoundCardPresent ? hint : QString());
    Action("mnuSoundFilename")
        ->setText(name.isEmpty() ? t.txtSoundFilenameMenu + QStringLiteral("...")
                                 : t.txtSoundFilenameMenu + QStringLiteral(" (") + name + QStringLiteral(")..."));
    Action("mnuSoundEnabled")->setEnabled(button->isEnabled());
}

// Runs when a file ends and plays it again. The IsOpen test keeps a notification that comes after
// StopAndCloseSound from starting anything.
void TfrmLumivista::MediaPlayerNotify() {
    if (SoundCardPresent && SoundPlayer && SoundPlayer->IsOpen()) SoundPlayer->Play();
}

// Returns an empty string when the dialog is cancelled or the chosen file does not exist, so
// callers keep their earlier sound. lastFolder is both input and output: it is cleared when
// neither it nor the current file's folder can be used, and set only after a file has been
// accepted.
std::string TfrmLumivista::AskForSoundFile(const std::string& current, std::string& lastFolder) {
    std::string start;
    std::error_code e;
    if (!current.empty() && fs::is_directory(fs::path(current).parent_path(), e)) {
        start = current;
    } else if (!lastFolder.empty() && fs::is_directory(lastFolder, e)) {
        start = lastFolder;
    } else {
        lastFolder.clear();
        start = fs::is_directory(ProductFolder(), e) ? ProductFolder().string() : ExecutableFolder().string();
    }
    QFileDialog dialog(this, QString(), QString::fromStdString(start), QString::fromLatin1(kSoundFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!current.empty()) dialog.selectFile(QString::fromStdString(current));
    ModalRequest request{modal_kind::kOpenFile, "", start, {kSoundFilter}, &dialog};
    FileOpening_.FileDialogShown(true);
    std::string chosen;
    if (const auto answer = AnswerModal(request)) {
        if (answer->result == QDialog::Accepted) chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    }
    FileOpening_.FileDialogShown(false);
    if (chosen.empty()) return {};
    if (!FileExists(chosen)) {
        if (SoundCardPresent) SoundNotFound(chosen);
        return {};
    }
    lastFolder = fs::path(chosen).parent_path().string();
    return chosen;
}

// Changes settings and controls but does not play; the caller runs UpdateSoundPlayer afterwards.
// Cancelling keeps the earlier file, and as the switch follows whether a file is set, a cancel
// with an earlier file still leaves the sound switched on.
void TfrmLumivista::ChooseSoundFile() {
    const std::string chosen = AskForSoundFile(SoundFileInUse(), LastSoundFilePath);
    if (!chosen.empty()) SoundFileInUse() = chosen;
    SoundSwitchInUse() = !SoundFileInUse().empty();
    SetMenuChecked("mnuSoundEnabled", SoundSwitchInUse());
    Action("mnuRemovesoundfilename")->setVisible(SoundSwitchInUse());
    ToolBar->Button("tlbSoundEnabled")->setChecked(SoundCardPresent && SoundSwitchInUse());
    SoundOn = SoundSwitchInUse();
}

bool TfrmLumivista::OpenSoundFile(const std::string& file) {
    if (FileKindOf(file) != TFileKind::Sound) return false;
    LastSoundFilePath = fs::path(file).parent_path().string();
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
        // GlobalSound is off here, so EffectiveSound looks at SoundEnabled; turning that off keeps
        // UpdateSoundPlayer silent although a file was just stored.
        SoundEnabled = false;
        on = false;
    }
    SetMenuChecked("mnuSoundEnabled", on);
    ToolBar->Button("tlbSoundEnabled")->setChecked(on && SoundCardPresent);
    SoundOn = on;
    Action("mnuRemovesoundfilename")->setVisible(!SoundFileInUse().empty());
    UpdateSoundPlayer();
    return true;
}

// repaint draws at once instead of waiting for the event loop, so the window is up to date before
// a file dialog opens over it.
void TfrmLumivista::RedrawForSoundCommand() {
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
    repaint();
}

void TfrmLumivista::mnuGlobalsoundClick() {
    if (CheckContextHelp("lblHelp642")) return;
    RedrawForSoundCommand();
    // From here SoundFileInUse and SoundSwitchInUse refer to the other pair, so the menu updates
    // below must follow the flip.
    GlobalSound = !GlobalSound;
    SetMenuChecked("mnuGlobalsound", GlobalSound);
    SetMenuChecked("mnuSoundEnabled", SoundSwitchInUse());
    Action("mnuRemovesoundfilename")->setVisible(!SoundFileInUse().empty());
    UpdateSoundPlayer();
    Action("mnuSoundFilename")->setEnabled(GlobalSound || !ImageFileName.empty());
}

void TfrmLumivista::mnuSoundFilenameClick() {
    if (CheckContextHelp("lblHelp643")) return;
    RedrawForSoundCommand();
    ChooseSoundFile();
    RedrawForSoundCommand();
    UpdateSoundPlayer();
}

void TfrmLumivista::mnuRemovesoundfilenameClick() {
    if (CheckContextHelp("lblHelp643")) return;
    // Emptying the name makes EffectiveSound empty, and that is what leads UpdateSoundPlayer to
    // close the player.
    SoundFileInUse().clear();
    SoundSwitchInUse() = false;
    Action("mnuRemovesoundfilename")->setVisible(false);
    UpdateSoundPlayer();
}

void TfrmLumivista::mnuSoundEnabledClick() {
    if (CheckContextHelp("lblHelp644")) return;
    SoundOn = !SoundOn;
    ToolBar->Button("tlbSoundEnabled")->setChecked(SoundCardPresent && SoundOn);
    RedrawForSoundCommand();
    if (MenuChecked("mnuSoundEnabled")) {
        SetMenuChecked("mnuSoundEnabled", false);
        SoundSwitchInUse() = false;
    } else {
        // The file is asked for only if none is set. If the user cancels then, ChooseSoundFile has
        // already put SoundOn, the menu and the button back to off, and the switch stays off.
        if (SoundFileInUse().empty()) ChooseSoundFile();
        if (!SoundFileInUse().empty()) SoundSwitchInUse() = true;
    }
    UpdateSoundPlayer();
}

void TfrmLumivista::SetSoundCardDetect(int value) {
    if (CheckContextHelp("lblHelp682")) return;
    SoundCardDetect = value;
    ApplySoundCardSetting();
}

void TfrmLumivista::mnuSoundCardAutoDetectClick() { SetSoundCardDetect(0); }
void TfrmLumivista::mnuSoundCardOffClick() { SetSoundCardDetect(1); }
void TfrmLumivista::mnuSoundCardOnClick() { SetSoundCardDetect(2); }

void TfrmLumivista::UpdateShowSoundCaption() {
    const QString& base = Texts().txtShowSoundFilenameMenu;
    Action("mnuPSSoundFilename")
        ->setText(PanoramaShowGlobalSoundFilename.empty()
                      ? base + QStringLiteral("...")
                      : base + QStringLiteral(" (") + ShortSoundName(PanoramaShowGlobalSoundFilename) +
                            QStringLiteral(")..."));
}

void TfrmLumivista::mnuPSGlobalSoundEnabledClick() {
    if (CheckContextHelp("lblHelp588")) return;
    PanoramaShowGlobalSoundEnabled = !PanoramaShowGlobalSoundEnabled;
    SetMenuChecked("mnuPSGlobalSoundEnabled", PanoramaShowGlobalSoundEnabled);
    // Two menu items show the same switch, so both ticks must change together.
    SetMenuChecked("mnuPSGlobalSound", PanoramaShowGlobalSoundEnabled);
    UpdateShowSoundCaption();
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuPSSoundFilenameClick() {
    if (CheckContextHelp("lblHelp588")) return;
    const std::string chosen = AskForSoundFile(PanoramaShowGlobalSoundFilename, LastPanoramaShowGlobalSoundFilePath);
    if (!chosen.empty()) PanoramaShowGlobalSoundFilename = chosen;
    UpdateShowSoundCaption();
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuPSRemoveSoundFilenameClick() {
    if (CheckContextHelp("lblHelp588")) return;
    // The name goes but PanoramaShowGlobalSoundEnabled keeps its value, so a file chosen later
    // meets the switch as it was left.
    PanoramaShowGlobalSoundFilename.clear();
    UpdateShowSoundCaption();
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

}  // namespace lmv
