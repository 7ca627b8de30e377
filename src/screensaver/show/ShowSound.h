// The panorama show's sound: the picture's own or the show's global sound,
// played in a loop, kept playing across pictures that share it.
#pragma once

#include <memory>
#include <string>

namespace lmv {

class IniFile;
class TSaverServices;
class TSoundPlayer;

class TShowSound {
public:
    explicit TShowSound(TSaverServices& services);
    ~TShowSound();
    TShowSound(const TShowSound&) = delete;
    TShowSound& operator=(const TShowSound&) = delete;

    // The picture read anew has no sound until its parameter file gives one.
    void ClearPictureSound();
    // From the picture's parameter file, unless the show's global sound is on.
    void ReadPictureSound(IniFile& ini);
    // Plays what the current picture wants, going on with what already plays.
    void PlayShowSound();
    void StopShowSound();

    bool PictureSoundEnabled() const { return SoundEnabled; }
    const std::string& PictureSoundFile() const { return SoundFilename; }
    // Empty while nothing plays.
    const std::string& PlayingFile() const { return PlayingSoundFile; }
    // Made at the first sound of the show.
    const TSoundPlayer* Player() const { return MediaPlayer.get(); }

private:
    std::string WantedShowSound() const;
    void MediaPlayerNotify();

    TSaverServices& services_;
    bool SoundEnabled = false;
    std::string SoundFilename;
    std::string PlayingSoundFile;
    std::unique_ptr<TSoundPlayer> MediaPlayer;
};

}  // namespace lmv
