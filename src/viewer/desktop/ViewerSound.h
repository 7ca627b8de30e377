// The viewer's sound: the sound of a picture or the global sound, played in
// a loop by the sound player it owns, the sound-card setting, the pause while
// a panorama show plays its own, and the show's sound, which the viewer only
// chooses and stores. It reaches the rest of the viewer only through its
// services, and offers the others its own (the card, a sound file opened).
#pragma once

#include <memory>
#include <string>

#include "viewer/settings/ViewerServices.h"

namespace lmv {

class TViewerMenus;

class TSoundPlayer;
enum class TSoundResult;

class TViewerSound final : public TSoundServices {
public:
    TViewerSound(TViewerServices& services, TViewerMenus& menus);
    ~TViewerSound();
    TViewerSound(const TViewerSound&) = delete;
    TViewerSound& operator=(const TViewerSound&) = delete;

    bool IsSoundCardPresent() const override { return SoundCardPresent; }
    bool OpenSoundFile(const std::string& file) override;
    // The sound the current picture or the global sound calls for, started or stopped.
    void UpdateSoundPlayer();
    // The card as the settings say (off, on, or detected), with its menus and button.
    void ApplySoundCardSetting();
    // The sound button's glyph, hint and check, and the sound menu's captions.
    void UpdateSoundControls();
    void UpdateShowSoundCaption();
    // The sound button shows the sound on, while a card is present.
    void CheckSoundButton();

    void mnuGlobalsoundClick();
    void mnuSoundFilenameClick();
    void mnuRemovesoundfilenameClick();
    void mnuSoundEnabledClick();
    void mnuSoundCardAutoDetectClick() { SetSoundCardDetect(0); }
    void mnuSoundCardOffClick() { SetSoundCardDetect(1); }
    void mnuSoundCardOnClick() { SetSoundCardDetect(2); }
    void mnuPSGlobalSoundEnabledClick();
    void mnuPSSoundFilenameClick();
    void mnuPSRemoveSoundFilenameClick();

    // While the picture is unloaded for a screen-saver preview its sound goes on.
    void KeepWhilePictureUnloaded(bool keep) { KeepSoundWhileUnloaded = keep; }
    bool KeepsWhilePictureUnloaded() const { return KeepSoundWhileUnloaded; }
    // A show started with the picture kept pauses the picture's sound until it ends.
    void ScreenSaverStarting(bool show);
    void ScreenSaverEnded();

    // The file open in the sound player; empty when none.
    const std::string& PlayingSound() const { return PlayingSoundFile; }
    const TSoundPlayer* Player() const { return SoundPlayer.get(); }

private:
    ViewerSettings& Settings() const { return services_.Settings(); }
    std::string EffectiveSound() const;
    std::string& SoundFileInUse();
    bool& SoundSwitchInUse();
    void SoundNotFound(const std::string& name);
    TSoundResult OpenAndPlaySound(const std::string& file);
    void StopAndCloseSound();
    void MediaPlayerNotify();
    std::string AskForSoundFile(const std::string& current, std::string& lastFolder);
    void ChooseSoundFile();
    void RedrawForSoundCommand();
    void SetSoundCardDetect(int value);

    TViewerServices& services_;
    TViewerMenus& menus_;
    std::string PlayingSoundFile;
    std::unique_ptr<TSoundPlayer> SoundPlayer;
    bool SoundCardPresent = true;
    bool SoundOn = false;
    bool KeepSoundWhileUnloaded = false;
    bool SoundPausedForShow = false;
};

}  // namespace lmv
