// The sound player on SDL's dummy and disk drivers: a pass that ends by
// itself is reported on the main thread, Stop is not a pass, files that
// cannot be decoded are bad files and a driver that cannot open is a
// failing device.
#include <cstdlib>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "Fixtures.h"
#include "SoundFixtures.h"
#include "TestEnvironment.h"
#include "platform/Sound.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    ~ScopedAudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST(SoundPlayer, APassThatEndsIsReportedAndCanBePlayedAgain) {
    const fs::path wav = TestFolder() / "beep.wav";
    WriteSineWave(wav, 80);
    TSoundPlayer player;
    int ends = 0;
    player.SetEndHandler([&] {
        ++ends;
        if (ends < 3) player.Play();
    });
    ASSERT_EQ(player.Open(wav.string()), TSoundResult::Ok);
    ASSERT_EQ(player.Play(), TSoundResult::Ok);
    EXPECT_TRUE(player.IsPlaying());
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
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    player.Pause();
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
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
    for (const fs::path& file : {TestFolder() / "missing.wav", corrupt, unknown}) {
        EXPECT_EQ(player.Open(file.string()), TSoundResult::BadFile) << file;
        EXPECT_FALSE(player.IsOpen()) << file;
        EXPECT_EQ(player.Play(), TSoundResult::BadFile) << file;
    }
}

TEST(SoundPlayer, ADriverThatCannotOpenIsAFailingDeviceAndNoDevice) {
    const ScopedAudioDriver broken("no-such-driver");
    EXPECT_FALSE(SoundOutputDevicePresent());
    const fs::path wav = TestFolder() / "beep.wav";
    WriteSineWave(wav, 50);
    TSoundPlayer player;
    EXPECT_EQ(player.Open(wav.string()), TSoundResult::DeviceFailed);
}

TEST(SoundPlayer, TheDiskDriverRecordsWhileTheSoundPlays) {
    const fs::path recording = TestFolder() / "out.raw";
    ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    const ScopedAudioDriver disk("disk");
    EXPECT_TRUE(SoundOutputDevicePresent());
    const fs::path wav = TestFolder() / "beep.wav";
    WriteSineWave(wav, 300);
    {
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
