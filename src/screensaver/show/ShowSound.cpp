/*
 * Decides which sound file the show should be playing and keeps one player looping it. A picture's
 * sound is cleared and then read from its parameter file; PlayShowSound compares the file now
 * wanted with the one playing and touches the player only when they differ. The loop comes from
 * the player's end handler, which plays the open file again. A failure to open or play ends in
 * StopShowSound, which leaves silence.
 */
#include "screensaver/show/ShowSound.h"

#include <filesystem>

#include "platform/IniFile.h"
#include "platform/RegularFiles.h"
#include "platform/Sound.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "shared/FolderNameConv.h"
#include "shared/ParameterFileSections.h"

namespace lmv {

namespace fs = std::filesystem;

TShowSound::TShowSound(TSaverServices& services) : services_(services) {}

// Defined here, where the sound player's full type is known; the header only declares it, and the
// unique_ptr needs it to delete the player.
TShowSound::~TShowSound() = default;

void TShowSound::ClearPictureSound() {
    SoundEnabled = false;
    SoundFilename.clear();
}

void TShowSound::ReadPictureSound(IniFile& ini) {
    const TScreenSaverSettings& settings = services_.Settings();
    if (settings.PanoramaShowGlobalSoundEnabled) {
        SoundEnabled = true;
        SoundFilename = ExpandFolderName(settings.PanoramaShowGlobalSoundFilename);
        return;
    }
    SoundEnabled = ini.ReadInteger(kMisc, "SoundEnabled", 0) != 0;
    SoundFilename = ExpandFolderName(ini.ReadString(kMisc, "SoundFilename", ""));
}

std::string TShowSound::WantedShowSound() const {
    const TScreenSaverSettings& settings = services_.Settings();
    // The global sound serves pictures without a parameter file too.
    const bool global = settings.PanoramaShowGlobalSoundEnabled;
    const std::string file = global ? ExpandFolderName(settings.PanoramaShowGlobalSoundFilename)
                                    : (SoundEnabled ? SoundFilename : std::string());
    // A file missing at its stored path is looked for by its bare name beside the list (global
    // sound) or beside the picture, so a folder moved as a whole keeps its sound. Found in neither
    // place, it counts as no sound.
    if (file.empty() || IsRegularFile(file)) return file;
    const fs::path folder = fs::path(global ? settings.CurrentImageListFilename : settings.ImageFileName).parent_path();
    const fs::path beside = folder / fs::path(file).filename();
    return IsRegularFile(beside) ? beside.string() : std::string();
}

void TShowSound::PlayShowSound() {
    const std::string wanted = WantedShowSound();
    // Two empty names match too, so a show without sound never makes a player.
    if (wanted == PlayingSoundFile) return;
    if (!MediaPlayer) {
        MediaPlayer = std::make_unique<TSoundPlayer>();
        MediaPlayer->SetEndHandler([this] { MediaPlayerNotify(); });
    }
    MediaPlayer->Stop();
    MediaPlayer->Close();
    // Set before opening, because StopShowSound clears it again on failure; the next call then
    // tries the file anew.
    PlayingSoundFile = wanted;
    if (wanted.empty()) return;
    if (MediaPlayer->Open(wanted) != TSoundResult::Ok || MediaPlayer->Play() != TSoundResult::Ok) StopShowSound();
}

void TShowSound::MediaPlayerNotify() {
    // An end notice that comes once the file is closed must not start it again.
    if (MediaPlayer && MediaPlayer->IsOpen() && MediaPlayer->Play() != TSoundResult::Ok) StopShowSound();
}

void TShowSound::StopShowSound() {
    PlayingSoundFile.clear();
    if (!MediaPlayer) return;
    MediaPlayer->Stop();
    MediaPlayer->Close();
}

}  // namespace lmv
