// The sound player on SDL's dummy and disk drivers: a pass that ends by
// itself is reported on the main thread, Stop is not a pass, files that
// cannot be decoded are bad files and a driver that cannot open is a
// failing device.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "Fixtures.h"
#include "SoundFixtures.h"
#include "TestEnvironment.h"
#include "platform/Sound.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Names SDL's audio driver for the length of a scope. SDL reads the variable when its audio
// starts, so the object must stand before the player is opened and outlive it; declared ahead of
// the player in the same block, it is destroyed after it.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    // Goes back to the fixed name "dummy", not to the value found at the start, so scopes cannot
    // be nested: the end of an inner one would hand the outer one the dummy driver.
    ~ScopedAudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST(SoundPlayer, APassThatEndsIsReportedAndCanBePlayedAgain) {
    const fs::path wav = TestFolder() / "beep.wav";
    WriteSineWave(wav, 80);
    TSoundPlayer player;
    int ends = 0;
    // The handler starts the next pass from inside the report of the last one, so this also checks
    // that Play may be called there. Passes 1 and 2 start another, pass 3 does not: one Play below
    // gives three ends.
    player.SetEndHandler([&] {
        ++ends;
        if (ends < 3) player.Play();
    });
    ASSERT_EQ(player.Open(wav.string()), TSoundResult::Ok);
    ASSERT_EQ(player.Play(), TSoundResult::Ok);
    EXPECT_TRUE(player.IsPlaying());
    // The count is a plain int without a lock. That works because the handler runs on this thread,
    // and only while events are pumped; a bare sleep here would see no end at all.
    EXPECT_TRUE(PumpUntil([&] { return ends == 3; }, 10000)) << "ends seen: " << ends;
    EXPECT_EQ(player.FinishedPasses(), 3);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(SoundPlayer, StopIsNotTheEndOfAPassAndPauseHolds) {
    const fs::path wav = TestFolder() / "long.wav";
    WriteSineWave(wav, 3000);
    TSoundPlayer player;
    int ends = 0;
    player.SetEndHandler([&] { ++ends; });
    ASSERT_EQ(player.Open(wav.string()), TSoundResult::Ok);
    ASSERT_EQ(player.Play(), TSoundResult::Ok);
    // Pause is a switch: the first call holds the sound, the second lets it go on.
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    player.Pause();
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    // An end wrongly reported by Stop would still be waiting in the event queue, so events are
    // pumped for a while before the count is read.
    PumpFor(200);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(player.IsPlaying());
    player.Close();
    EXPECT_FALSE(player.IsOpen());
}

TEST(SoundPlayer, MissingCorruptAndUnknownFilesAreBadFilesNotFailingDevices) {
    const fs::path corrupt = TestFolder() / "corrupt.wav";
    WriteBytes(corrupt, "RIFF\x10\x00\x00\x00WAVEfmt garbage");
    const fs::path unknown = TestFolder() / "text.mp3";
    WriteBytes(unknown, "this is not a sound at all, only words\n");
    TSoundPlayer player;
    // One player takes all three files in turn, so a failed Open must also leave it closed and fit
    // for the next Open.
    for (const fs::path& file : {TestFolder() / "missing.wav", corrupt, unknown}) {
        EXPECT_EQ(player.Open(file.string()), TSoundResult::BadFile) << file;
        EXPECT_FALSE(player.IsOpen()) << file;
        // With no file open, Play gives the file as the reason and not the device.
        EXPECT_EQ(player.Play(), TSoundResult::BadFile) << file;
    }
}

TEST(SoundPlayer, ADriverThatCannotOpenIsAFailingDeviceAndNoDevice) {
    const ScopedAudioDriver broken("no-such-driver");
    EXPECT_FALSE(SoundOutputDevicePresent());
    const fs::path wav = TestFolder() / "beep.wav";
    WriteSineWave(wav, 50);
    TSoundPlayer player;
    // The wave file is a good one, so the driver alone can be the cause, and the answer must not
    // be BadFile.
    EXPECT_EQ(player.Open(wav.string()), TSoundResult::DeviceFailed);
}

// Without a driver named for SDL, the sound outputs are what the system lists:
// a sound server's socket or a playback device; a capture device, a plain file
// where a socket belongs or nothing at all is no output.
TEST(SoundOutputs, AreTheSoundServersAndPlaybackDevicesTheSystemLists) {
    const fs::path root = TestFolder() / "places";
    // Binding makes the socket's node in the file system, and closing the handle does not remove
    // it. Nobody listens on it afterwards, so a listed socket is known by its kind of file and not
    // by a connection.
    const auto socketAt = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array, so the test folder's path has to fit in it with its
        // closing NUL.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
        ::close(fd);
    };
    // An empty plain file will do for a device as well: the playback case below is listed by its
    // name alone.
    const auto fileAt = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        WriteBytes(path, "");
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool listed;
    };
    const std::vector<Case> cases = {
        {"nothing", [](const fs::path&) {}, false},
        {"pulse socket", [&](const fs::path& at) { socketAt(at / "run/pulse/native"); }, true},
        {"pipewire socket", [&](const fs::path& at) { socketAt(at / "run/pipewire-0"); }, true},
        {"system-wide pulse", [&](const fs::path& at) { socketAt(at / "system/pulse/native"); }, true},
        {"a file where the socket belongs", [&](const fs::path& at) { fileAt(at / "run/pulse/native"); }, false},
        {"playback device", [&](const fs::path& at) { fileAt(at / "snd/pcmC0D0p"); }, true},
        {"capture device only", [&](const fs::path& at) {
             fileAt(at / "snd/pcmC0D0c");
             fileAt(at / "snd/controlC0");
         }, false},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(cases[n].what);
        // Each case gets a numbered folder of its own, so that a socket made for one case cannot
        // make the next one count as listed.
        const fs::path at = root / std::to_string(n);
        fs::create_directories(at);
        cases[n].make(at);
        EXPECT_EQ(SoundOutputListed({(at / "run").string(), "", (at / "system").string(), (at / "snd").string()}),
                  cases[n].listed);
    }
    // A server named by a network address has no socket file to look for, so the address by itself
    // counts as an output.
    EXPECT_TRUE(SoundOutputListed({"", "tcp:sound.example:4713", "", ""}));
}

TEST(SoundPlayer, TheDiskDriverRecordsWhileTheSoundPlays) {
    const fs::path recording = TestFolder() / "out.raw";
    ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    // The disk driver writes the samples to the file named in SDL_DISKAUDIOFILE, which therefore
    // has to be set before the player opens the device.
    const ScopedAudioDriver disk("disk");
    EXPECT_TRUE(SoundOutputDevicePresent());
    const fs::path wav = TestFolder() / "beep.wav";
    WriteSineWave(wav, 300);
    {
        // The player lives in a block of its own, so that it is gone before the recording's size
        // is read.
        TSoundPlayer player;
        bool ended = false;
        player.SetEndHandler([&] { ended = true; });
        ASSERT_EQ(player.Open(wav.string()), TSoundResult::Ok);
        ASSERT_EQ(player.Play(), TSoundResult::Ok);
        EXPECT_TRUE(PumpUntil([&] { return ended; }, 10000));
    }
    std::error_code error;
    EXPECT_GT(fs::file_size(recording, error), 0u);
    ::unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
}  // namespace lmv::test
