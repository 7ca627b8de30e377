// The viewer's sound: a picture's sound from its parameter file plays in a
// loop while the picture is shown and stops when it is unloaded; a sound
// moved with its picture is found beside it; a missing or bad file says so
// and plays nothing; with the sound card off nothing is offered.
#include <QAction>
#include <QToolButton>

#include "EventPump.h"
#include "Fixtures.h"
#include "SoundFixtures.h"
#include "ViewerWindowFixture.h"
#include "platform/Sound.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Adds to the in-process viewer fixture a start with a sound named in the picture's parameter
// file, and access to what the viewer then said and showed. The base fixture's teardown closes the
// window.
class SoundWindowTest : public ViewerWindowTest {
protected:
    // Opens a picture whose parameter file names its sound, as a file opened from the desktop.
    void StartWithSound(const std::string& soundLine) {
        // Picture, parameter file and settings are all written before Start, because the window
        // loads them as it starts. The parameter file stands beside the picture and carries its
        // name with the dot turned into an underscore: pano.jpg gives pano_jpg.lmv.
        const fs::path picture = WritePicture("pano.jpg", 800, 200);
        WriteBytes(ProductFolder() / "pano_jpg.lmv", "[Misc]\nSoundFilename=" + soundLine + "\nSoundEnabled=1\n");
        StoreInteger("AutoScroll", 0);
        Start({picture.string()});
    }
    // Keeps only the message boxes out of all recorded modal requests, so a file dialog or other
    // question does not count as a message.
    std::vector<ModalRequest> Messages() const {
        std::vector<ModalRequest> messages;
        for (const ModalRequest& r : requests)
            if (r.kind == modal_kind::kMessage) messages.push_back(r);
        return messages;
    }
    // Looked up by object name; the result is null if the window has no such button.
    QToolButton* SoundButton() const { return window->findChild<QToolButton*>("tlbSoundEnabled"); }
};

TEST_F(SoundWindowTest, APicturesSoundLoopsWhileItIsShownAndStopsWhenItIsUnloaded) {
    const fs::path sound = ProductFolder() / "wind.wav";
    // The sound has to be short enough for three passes to end within the 10000 ms waited for
    // below.
    WriteSineWave(sound, 60);
    StartWithSound(sound.string());
    ASSERT_EQ(window->PlayingSound(), sound.string());
    // Stops the test here if there is no player, since the checks below dereference it.
    ASSERT_NE(window->Player(), nullptr);
    EXPECT_TRUE(window->MenuChecked("mnuSoundEnabled"));
    EXPECT_TRUE(SoundButton()->isChecked());
    // The tooltip and the menu text show the file name without folder and extension: wind.wav
    // appears as wind.
    EXPECT_EQ(SoundButton()->toolTip(), "Disable sound: \nwind");
    EXPECT_EQ(window->Action("mnuSoundFilename")->text(), "&Sound filename (wind)...");
    // Each pass that ends starts the next.
    EXPECT_TRUE(WaitFor([&] { return window->Player()->FinishedPasses() >= 3; }, 10000));
    EXPECT_TRUE(window->Player()->IsOpen());
    window->Action("MnuDiscardimage")->trigger();
    // The unload may take effect only after further events, so this waits. The player object stays
    // after the unload and only its sound is closed, which is why it can still be asked below.
    EXPECT_TRUE(WaitFor([&] { return window->PlayingSound().empty(); }));
    EXPECT_FALSE(window->Player()->IsOpen());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SoundWindowTest, ASoundMovedWithItsPictureIsFoundBesideIt) {
    WriteSineWave(ProductFolder() / "wind.wav", 500);
    StartWithSound("/no/longer/here/wind.wav");
    // The path reported is that of the file found beside the picture, not the stored one, whose
    // folder does not exist.
    EXPECT_EQ(window->PlayingSound(), (ProductFolder() / "wind.wav").string());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SoundWindowTest, AMissingOrUndecodableSoundSaysSoAndPlaysNothing) {
    WriteBytes(ProductFolder() / "bad.mp3", "only words, no sound\n");
    const struct {
        std::string file;
        std::string message;
        std::vector<std::string> buttons;
    } cases[] = {
        {"/nowhere/gone.wav", "File /nowhere/gone.wav not found.", {"Cancel"}},
        {(ProductFolder() / "bad.mp3").string(), "Invalid sound file", {"OK"}},
    };
    for (const auto& c : cases) {
        // The fixture collects requests across windows; without this the second case would also
        // count the message of the first.
        requests.clear();
        StartWithSound(c.file);
        const auto messages = Messages();
        // Exactly one message is expected, and the checks below index it, so any other count ends
        // the test.
        ASSERT_EQ(messages.size(), 1u) << c.file;
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].choices, c.buttons);
        EXPECT_TRUE(window->PlayingSound().empty());
        EXPECT_FALSE(window->MenuChecked("mnuSoundEnabled"));
        EXPECT_FALSE(window->SoundEnabled);
        EXPECT_EQ(window->SoundCardDetect, 0) << "a bad file does not step the sound card setting down";
        // Closes this case's window before the next is made. Assigning a new window to the pointer
        // would build it while the old one still exists.
        window.reset();
    }
}

TEST_F(SoundWindowTest, WithTheSoundCardOffNothingIsOfferedOrSaid) {
    StoreInteger("SoundCardDetect", 1);
    // The same missing file brings up a message when sound is on, so silence here comes from the
    // setting alone.
    StartWithSound("/nowhere/gone.wav");
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(window->Action("mnuSoundPlayer")->isEnabled());
    EXPECT_TRUE(window->MenuChecked("mnuSoundCardOff"));
    EXPECT_FALSE(SoundButton()->isEnabled());
    EXPECT_TRUE(SoundButton()->toolTip().isEmpty());
    EXPECT_EQ(window->Player(), nullptr);
}

TEST_F(SoundWindowTest, AFailingDeviceStepsTheSoundCardSettingDown) {
    const fs::path sound = ProductFolder() / "wind.wav";
    // The sound file itself is good, so the failure can come only from the audio driver name set
    // next. SDL reads that variable when it opens audio, and it holds for the whole process, so it
    // is set back after the start for the tests that follow.
    WriteSineWave(sound, 500);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    StoreInteger("SoundCardDetect", 2);
    StartWithSound(sound.string());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(window->SoundCardDetect, 0) << "from on to detect";
    EXPECT_TRUE(window->PlayingSound().empty());
    EXPECT_TRUE(window->MenuChecked("mnuSoundCardAutoDetect"));
}

TEST_F(SoundWindowTest, ADroppedSoundWithoutAPictureBecomesTheGlobalSoundButDoesNotPlay) {
    const fs::path sound = ProductFolder() / "music.mp3";
    WriteSineWave(sound, 200);
    // With no stored picture and only a sound on the command line, the viewer starts without a
    // picture.
    StoreString("ImageFileName", "");
    Start({sound.string()});
    // The file is remembered as the global sound but left disabled, so the name alone does not
    // start playback.
    EXPECT_EQ(window->GlobalSoundFilename, sound.string());
    EXPECT_FALSE(window->GlobalSoundEnabled);
    EXPECT_TRUE(window->PlayingSound().empty());
    EXPECT_FALSE(window->MenuChecked("mnuSoundEnabled"));
}

}  // namespace
}  // namespace lmv::test
