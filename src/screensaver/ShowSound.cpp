// The panorama show's sound: the picture's own or the show's global sound,
// played in a loop, kept playing across pictures that share it.
#include <filesystem>

#include "platform/RegularFiles.h"
#include "platform/Sound.h"
#include "screensaver/Panorama_fm.h"
#include "shared/FolderNameConv.h"

namespace lmv {

namespace fs = std::filesystem;

std::string TfrmScreenSaver::WantedShowSound() const {
    // The global sound serves pictures without a parameter file too.
    const bool global = PanoramaShowGlobalSoundEnabled;
    const std::string file = global ? ExpandFolderName(PanoramaShowGlobalSoundFilename)
                                    : (SoundEnabled ? SoundFilename : std::string());
    if (file.empty() || IsRegularFile(file)) return file;
    const fs::path folder = fs::path(global ? CurrentImageListFilename : ImageFileName).parent_path();
    const fs::path beside = folder / fs::path(file).filename();
    return IsRegularFile(beside) ? beside.string() : std::string();
}

void TfrmScreenSaver::PlayShowSound() {
    const std::string wanted = WantedShowSound();
    if (wanted == PlayingSoundFile) return;
    if (!MediaPlayer) {
        MediaPlayer = std::make_unique<TSoundPlayer>();
        MediaPlayer->SetEndHandler([this] { MediaPlayerNotify(); });
    }
    MediaPlayer->Stop();
    MediaPlayer->Close();
    PlayingSoundFile = wanted;
    if (wanted.empty()) return;
    if (MediaPlayer->Open(wanted) != TSoundResult::Ok || MediaPlayer->Play() != TSoundResult::Ok) StopShowSound();
}

void TfrmScreenSaver::MediaPlayerNotify() {
    if (MediaPlayer && MediaPlayer->IsOpen() && MediaPlayer->Play() != TSoundResult::Ok) StopShowSound();
}

void TfrmScreenSaver::StopShowSound() {
    PlayingSoundFile.clear();
    if (!MediaPlayer) return;
    MediaPlayer->Stop();
    MediaPlayer->Close();
}

}  // namespace lmv
