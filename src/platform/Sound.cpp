#include "platform/Sound.h"

#include <atomic>

#include <QCoreApplication>
#include <QMetaObject>

#include <SDL.h>
#include <SDL_mixer.h>

namespace lmv {
namespace {

// SDL keeps its hands off the process's signals; the programs handle them.
bool InitialiseAudio() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// The one player whose passes are reported, and the pass being played: a
// pass that ended after a Stop or a new Play is not reported.
std::atomic<TSoundPlayer*> g_player{nullptr};
std::atomic<int> g_pass{0};

}  // namespace

bool SoundOutputDevicePresent() {
    if (!InitialiseAudio()) return false;
    bool present = SDL_GetNumAudioDevices(0) > 0;
    if (!present) {
        // Some drivers list no devices but offer a default one.
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        present = device != 0;
        if (present) SDL_CloseAudioDevice(device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return present;
}

struct TSoundPlayer::Impl {
    bool audioOpen = false;
    Mix_Music* music = nullptr;
    bool playing = false;
};

TSoundPlayer::TSoundPlayer() : impl_(new Impl) {}

TSoundPlayer::~TSoundPlayer() {
    Close();
    if (impl_->audioOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    TSoundPlayer* self = this;
    g_player.compare_exchange_strong(self, nullptr);
    delete impl_;
}

TSoundResult TSoundPlayer::Open(const std::string& file) {
    Close();
    if (!impl_->audioOpen) {
        if (!InitialiseAudio()) return TSoundResult::DeviceFailed;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return TSoundResult::DeviceFailed;
        }
        impl_->audioOpen = true;
        Mix_HookMusicFinished(&TSoundPlayer::MusicFinished);
    }
    impl_->music = Mix_LoadMUS(file.c_str());
    if (!impl_->music) return TSoundResult::BadFile;
    file_ = file;
    finishedPasses_ = 0;
    return TSoundResult::Ok;
}

TSoundResult TSoundPlayer::Play() {
    if (!impl_->music) return TSoundResult::BadFile;
    g_player = this;
    ++g_pass;
    if (Mix_PlayMusic(impl_->music, 1) != 0) {
        impl_->playing = false;
        return TSoundResult::DeviceFailed;
    }
    impl_->playing = true;
    return TSoundResult::Ok;
}

void TSoundPlayer::Stop() {
    if (!impl_->playing) return;
    ++g_pass;
    impl_->playing = false;
    Mix_HaltMusic();
}

void TSoundPlayer::Close() {
    Stop();
    if (impl_->music) Mix_FreeMusic(impl_->music);
    impl_->music = nullptr;
    file_.clear();
}

void TSoundPlayer::Pause() {
    if (!impl_->playing) return;
    if (Mix_PausedMusic())
        Mix_ResumeMusic();
    else
        Mix_PauseMusic();
}

void TSoundPlayer::Resume() {
    if (impl_->playing && Mix_PausedMusic()) Mix_ResumeMusic();
}

bool TSoundPlayer::IsOpen() const { return impl_->music != nullptr; }
bool TSoundPlayer::IsPlaying() const { return impl_->playing && !Mix_PausedMusic(); }
bool TSoundPlayer::IsPaused() const { return impl_->playing && Mix_PausedMusic(); }

// On SDL's audio thread: only hands the news to the main thread.
void TSoundPlayer::MusicFinished() {
    const int pass = g_pass.load();
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [pass] {
            TSoundPlayer* player = g_player.load();
            if (player && pass == g_pass.load()) player->PassEnded();
        },
        Qt::QueuedConnection);
}

void TSoundPlayer::PassEnded() {
    if (!impl_->playing) return;
    impl_->playing = false;
    ++finishedPasses_;
    if (endHandler_) endHandler_();
}

}  // namespace lmv
