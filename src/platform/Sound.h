// The sound player in place of the media player component: one file at a
// time (WAV, MP3 or MIDI), played once per Play; the end of a pass is
// reported on the main thread, so the caller can play it again. Backed by
// SDL2_mixer (SDL_AUDIODRIVER=dummy or disk in tests).
#pragma once

#include <functional>
#include <string>

namespace lmv {

enum class TSoundResult {
    Ok,
    BadFile,       // missing, unreadable or not a sound the player can decode
    DeviceFailed,  // the sound device could not be opened or used
};

// Whether the system offers at least one sound output device; an error
// counts as none. As the system lists them, without loading the sound
// libraries (the players do that at their first sound): a sound server
// (PulseAudio, PipeWire) that is there, or a playback device of the kernel's
// sound layer. With SDL_AUDIODRIVER set, the driver named there is asked.
bool SoundOutputDevicePresent();

// Where the system lists its sound outputs (tests give folders of their own).
struct SoundOutputPlaces {
    std::string runtimeFolder;  // $XDG_RUNTIME_DIR: the user's sound servers' sockets
    std::string pulseServer;    // $PULSE_SERVER: a sound server named outright
    std::string systemRun;      // the system-wide sound server's folder, /run
    std::string soundDevices;   // the kernel's sound devices, /dev/snd
};
bool SoundOutputListed(const SoundOutputPlaces& places);

class TSoundPlayer {
public:
    TSoundPlayer();
    ~TSoundPlayer();
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Opens the file (the device too, the first time); a file already open is closed first.
    TSoundResult Open(const std::string& file);
    // Plays the open file once from its start; the end handler runs when it ends.
    TSoundResult Play();
    void Stop();
    void Close();
    // Pauses a playing file and resumes a paused one.
    void Pause();
    void Resume();

    bool IsOpen() const;
    bool IsPlaying() const;
    bool IsPaused() const;
    const std::string& FileName() const { return file_; }
    // How many passes have ended by themselves since the file was opened.
    int FinishedPasses() const { return finishedPasses_; }
    // Runs on the main thread after a pass ended by itself (not after Stop).
    void SetEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

private:
    void PassEnded();
    static void MusicFinished();

    struct Impl;
    Impl* impl_;
    std::string file_;
    int finishedPasses_ = 0;
    std::function<void()> endHandler_;
};

}  // namespace lmv
