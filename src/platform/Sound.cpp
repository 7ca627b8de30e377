/*
 * Plays one sound file at a time through SDL_mixer and finds out whether the system has a sound
 * output at all. Play gives each pass a number; when the music finishes, the mixer's callback
 * queues that number to the application's thread, where it is compared with the current one before
 * the end handler runs. The mixer library, the current player and the pass number are shared by
 * the whole process, while the open file and playing state belong to each player. The device is
 * opened with the first file and kept until the player is destroyed.
 */
#include "platform/Sound.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include <QCoreApplication>
#include <QMetaObject>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/LoadedLibrary.h"

namespace lmv {
namespace {

// SDL and its mixer are loaded at the first sound (or sound-device question):
// most runs of the programs play none.
struct Mixer {
    // Members are initialised in the order of their declaration: the library has to come before
    // the lookups that use it, and usable after the last of them.
    TLoadedLibrary library{"libSDL2_mixer-2.0.so.0"};
#define LMV_MIXER_FUNCTION(name) decltype(&::name) name = library.Find<decltype(::name)>(#name)
    LMV_MIXER_FUNCTION(SDL_SetHint);
    LMV_MIXER_FUNCTION(SDL_InitSubSystem);
    LMV_MIXER_FUNCTION(SDL_QuitSubSystem);
    LMV_MIXER_FUNCTION(SDL_GetNumAudioDevices);
    LMV_MIXER_FUNCTION(SDL_OpenAudioDevice);
    LMV_MIXER_FUNCTION(SDL_CloseAudioDevice);
    LMV_MIXER_FUNCTION(Mix_Init);
    LMV_MIXER_FUNCTION(Mix_Quit);
    LMV_MIXER_FUNCTION(Mix_OpenAudio);
    LMV_MIXER_FUNCTION(Mix_CloseAudio);
    LMV_MIXER_FUNCTION(Mix_HookMusicFinished);
    LMV_MIXER_FUNCTION(Mix_LoadMUS);
    LMV_MIXER_FUNCTION(Mix_FreeMusic);
    LMV_MIXER_FUNCTION(Mix_PlayMusic);
    LMV_MIXER_FUNCTION(Mix_HaltMusic);
    LMV_MIXER_FUNCTION(Mix_PausedMusic);
    LMV_MIXER_FUNCTION(Mix_PauseMusic);
    LMV_MIXER_FUNCTION(Mix_ResumeMusic);
#undef LMV_MIXER_FUNCTION
    bool usable = library.Loaded() && library.Error().empty();
};

// Loaded once, at the first call; a load that failed is not tried again in this process.
const Mixer& Sdl() {
    static const Mixer mixer;
    return mixer;
}

// SDL keeps its hands off the process's signals; the programs handle them.
bool InitialiseAudio() {
    if (!Sdl().usable) return false;
    // SDL reads this hint while it initialises, so it has to be set first.
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// The one player whose passes are reported, and the pass being played: a
// pass that ended after a Stop or a new Play is not reported.
std::atomic<TSoundPlayer*> g_player{nullptr};
std::atomic<int> g_pass{0};

// SDL counts the initialisations of a subsystem, so the quit at the end undoes only the one made
// here and leaves a player's open device running.
bool AskSdl() {
    if (!InitialiseAudio()) return false;
    // SDL may answer -1 when it cannot list the devices; that goes on to the trial opening below,
    // as 0 does.
    bool present = Sdl().SDL_GetNumAudioDevices(0) > 0;
    if (!present) {
        // Some drivers list no devices but offer a default one.
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        const SDL_AudioDeviceID device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        present = device != 0;
        if (present) Sdl().SDL_CloseAudioDevice(device);
    }
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return present;
}

}  // namespace

bool SoundOutputListed(const SoundOutputPlaces& places) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto isSocket = [&error](const fs::path& path) { return fs::is_socket(path, error); };
    if (!places.pulseServer.empty()) return true;
    if (!places.runtimeFolder.empty() && (isSocket(fs::path(places.runtimeFolder) / "pulse" / "native") ||
                                          isSocket(fs::path(places.runtimeFolder) / "pipewire-0")))
        return true;
    if (!places.systemRun.empty() && isSocket(fs::path(places.systemRun) / "pulse" / "native")) return true;
    // ALSA's playback devices are pcmC<card>D<device>p (capture ones end in c).
    if (places.soundDevices.empty()) return false;
    // A folder that is missing or cannot be read sets error, which ends the loop with no device
    // found.
    for (fs::directory_iterator entry(places.soundDevices, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // "pcmC0D3p" passes both tests, while "pcmC0D0c" fails on its last letter and "controlC0"
        // on its beginning.
        if (name.rfind("pcmC", 0) == 0 && name.size() > 4 && name.back() == 'p') return true;
    }
    return false;
}

bool SoundOutputDevicePresent() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    // A driver chosen by name may have nothing to do with the sockets and devices listed by the
    // system, so SDL itself has to answer.
    if (!variable("SDL_AUDIODRIVER").empty()) return AskSdl();
    return SoundOutputListed({variable("XDG_RUNTIME_DIR"), variable("PULSE_SERVER"), "/run", "/dev/snd"});
}

struct TSoundPlayer::Impl {
    bool audioOpen = false;
    Mix_Music* music = nullptr;
    bool playing = false;
};

TSoundPlayer::TSoundPlayer() : impl_(new Impl) {}

TSoundPlayer::~TSoundPlayer() {
    // The music has to be freed before the mixer is closed beneath it.
    Close();
    if (impl_->audioOpen) {
        Sdl().Mix_CloseAudio();
        Sdl().Mix_Quit();
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    TSoundPlayer* self = this;
    // Clears the slot only if it still names this player; another player that has called Play
    // since stays registered.
    g_player.compare_exchange_strong(self, nullptr);
    delete impl_;
}

TSoundResult TSoundPlayer::Open(const std::string& file) {
    Close();
    if (!impl_->audioOpen) {
        if (!InitialiseAudio()) return TSoundResult::DeviceFailed;
        Sdl().Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
        if (Sdl().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            // Balances the initialisation above, so that the next Open starts afresh.
            Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return TSoundResult::DeviceFailed;
        }
        impl_->audioOpen = true;
        Sdl().Mix_HookMusicFinished(&TSoundPlayer::MusicFinished);
    }
    impl_->music = Sdl().Mix_LoadMUS(file.c_str());
    if (!impl_->music) return TSoundResult::BadFile;
    file_ = file;
    // Reached only with a loaded file: after BadFile no file is open, but the device stays open
    // for the next try.
    finishedPasses_ = 0;
    return TSoundResult::Ok;
}

TSoundResult TSoundPlayer::Play() {
    if (!impl_->music) return TSoundResult::BadFile;
    // Player and pass number are set before the music starts, because a very short file could
    // finish before Mix_PlayMusic returns.
    g_player = this;
    ++g_pass;
    if (Sdl().Mix_PlayMusic(impl_->music, 1) != 0) {
        impl_->playing = false;
        return TSoundResult::DeviceFailed;
    }
    impl_->playing = true;
    return TSoundResult::Ok;
}

void TSoundPlayer::Stop() {
    if (!impl_->playing) return;
    ++g_pass;
    // Halting also triggers the finished callback. With playing already false, PassEnded ignores
    // that report.
    impl_->playing = false;
    Sdl().Mix_HaltMusic();
}

void TSoundPlayer::Close() {
    Stop();
    if (impl_->music) Sdl().Mix_FreeMusic(impl_->music);
    impl_->music = nullptr;
    file_.clear();
}

void TSoundPlayer::Pause() {
    if (!impl_->playing) return;
    if (Sdl().Mix_PausedMusic())
        Sdl().Mix_ResumeMusic();
    else
        Sdl().Mix_PauseMusic();
}

void TSoundPlayer::Resume() {
    if (impl_->playing && Sdl().Mix_PausedMusic()) Sdl().Mix_ResumeMusic();
}

bool TSoundPlayer::IsOpen() const { return impl_->music != nullptr; }
// The playing flag stays true during a pause, so the mixer has to tell the two apart. Testing the
// flag first also keeps a question to an unused player from loading the library.
bool TSoundPlayer::IsPlaying() const { return impl_->playing && !Sdl().Mix_PausedMusic(); }
bool TSoundPlayer::IsPaused() const { return impl_->playing && Sdl().Mix_PausedMusic(); }

// On SDL's audio thread: only hands the news to the main thread.
void TSoundPlayer::MusicFinished() {
    const int pass = g_pass.load();
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [pass] {
            // If pass 4 ends and Stop or Play raises the number to 5 before this runs, 4 no longer
            // matches and the report is dropped.
            TSoundPlayer* player = g_player.load();
            if (player && pass == g_pass.load()) player->PassEnded();
        },
        Qt::QueuedConnection);
}

void TSoundPlayer::PassEnded() {
    if (!impl_->playing) return;
    // Cleared before the handler runs, because the handler may call Play, which sets it again.
    impl_->playing = false;
    ++finishedPasses_;
    if (endHandler_) endHandler_();
}

}  // namespace lmv
