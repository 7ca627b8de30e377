// The viewer's sound: a picture's sound from its parameter file plays in a
// loop while the picture is shown and stops when it is unloaded; a sound
// moved with its picture is found beside it; a missing or bad file says so
// and plays nothing; with the sound card off nothing is offered.
#include <QAction>
#include <QTest>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "SoundFixtures.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "shared/FolderNameConv.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Starts the viewer with generated pictures and sound files and follows which sound it plays, how
// the button and menus describe it, and what it says when a sound fails. Most tests write the
// files and settings, start the window, then trigger actions and read ViewerSound(), Settings()
// and the registry. The fixture answers dialogs from answer and answerText, which are set before
// the action, and logs them in requests, which the helpers here filter by kind. That log grows
// through a test, so the counts are running totals unless it is cleared.
class SoundWindowTest : public ViewerWindowTest {
protected:
    // Opens a picture whose parameter file names its sound, as a file opened from the desktop.
    void StartWithSound(const std::string& soundLine) {
        // The parameter file takes its name from the picture, with the dot turned into an
        // underscore: pano.jpg goes with pano_jpg.lmv. It has to be written before Start(), which
        // opens the picture.
        const fs::path picture = WritePicture("pano.jpg", 800, 200);
        WriteBytes(ProductFolder() / "pano_jpg.lmv", "[Misc]\nSoundFilename=" + soundLine + "\nSoundEnabled=1\n");
        StoreInteger("AutoScroll", 0);
        Start({picture.string()});
    }
    std::vector<ModalRequest> Messages() const {
        std::vector<ModalRequest> messages;
        for (const ModalRequest& r : requests)
            if (r.kind == modal_kind::kMessage) messages.push_back(r);
        return messages;
    }
    QToolButton* SoundButton() const { return window->findChild<QToolButton*>("tlbSoundEnabled"); }
    // Returns copies in the order the dialogs were asked for. An unchanged count after an action
    // therefore means that it opened no file dialog.
    std::vector<ModalRequest> FileDialogs() const {
        std::vector<ModalRequest> dialogs;
        for (const ModalRequest& r : requests)
            if (r.kind == modal_kind::kOpenFile) dialogs.push_back(r);
        return dialogs;
    }
    std::optional<std::string> StoredString(const char* name) const {
        return Registry().ReadString(ProductKey("Lumivista"), name);
    }
};

TEST_F(SoundWindowTest, APicturesSoundLoopsWhileItIsShownAndStopsWhenItIsUnloaded) {
    const fs::path sound = ProductFolder() / "wind.wav";
    WriteSineWave(sound, 60);
    StartWithSound(sound.string());
    ASSERT_EQ(window->ViewerSound().PlayingSound(), sound.string());
    // An assertion rather than an expectation, because the lines below dereference the player.
    ASSERT_NE(window->ViewerSound().Player(), nullptr);
    EXPECT_TRUE(window->MenuChecked("mnuSoundEnabled"));
    EXPECT_TRUE(SoundButton()->isChecked());
    EXPECT_EQ(SoundButton()->toolTip(), "Disable sound: \nwind");
    // Menu caption and hint name the sound without folder and extension: wind.wav appears as
    // "wind".
    EXPECT_EQ(window->Action("mnuSoundFilename")->text(), "&Sound filename (wind)...");
    // Each pass that ends starts the next.
    EXPECT_TRUE(WaitFor([&] { return window->ViewerSound().Player()->FinishedPasses() >= 3; }, 10000));
    // Still open after three finished passes, so the end of a pass does not close the player.
    EXPECT_TRUE(window->ViewerSound().Player()->IsOpen());
    window->Action("MnuDiscardimage")->trigger();
    // The stop is waited for instead of being expected the moment the action returns.
    EXPECT_TRUE(WaitFor([&] { return window->ViewerSound().PlayingSound().empty(); }));
    // Unloading closes the player but keeps the object, so it can still be asked here.
    EXPECT_FALSE(window->ViewerSound().Player()->IsOpen());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SoundWindowTest, ASoundMovedWithItsPictureIsFoundBesideIt) {
    WriteSineWave(ProductFolder() / "wind.wav", 500);
    // The folder named here does not exist; the file name alone leads to the copy in the picture's
    // folder. PlayingSound() then gives the path that was found, not the one in the parameter
    // file.
    StartWithSound("/no/longer/here/wind.wav");
    EXPECT_EQ(window->ViewerSound().PlayingSound(), (ProductFolder() / "wind.wav").string());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SoundWindowTest, AMissingOrUndecodableSoundSaysSoAndPlaysNothing) {
    // This file exists, so it gets past the search and fails at decoding, which leads to a
    // different message from that of a missing file.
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
        // Drops the requests of the previous pass, so that exactly one message can be demanded for
        // this file.
        requests.clear();
        StartWithSound(c.file);
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u) << c.file;
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].choices, c.buttons);
        EXPECT_TRUE(window->ViewerSound().PlayingSound().empty());
        EXPECT_FALSE(window->MenuChecked("mnuSoundEnabled"));
        // The parameter file asked for the sound with SoundEnabled=1, so the failure itself must
        // have switched the setting off.
        EXPECT_FALSE(window->Settings().SoundEnabled);
        EXPECT_EQ(window->Settings().SoundCardDetect, 0) << "a bad file does not step the sound card setting down";
        // Destroys this viewer before the next pass rewrites the parameter file and starts
        // another.
        window.reset();
    }
}

TEST_F(SoundWindowTest, WithTheSoundCardOffNothingIsOfferedOrSaid) {
    // SoundCardDetect holds 0 for automatic detection, 1 for off and 2 for on, as the menu checks
    // in these tests show.
    StoreInteger("SoundCardDetect", 1);
    // A missing file is used on purpose: if the viewer looked for it despite the card being off,
    // the "not found" message would give that away.
    StartWithSound("/nowhere/gone.wav");
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(window->Action("mnuSoundPlayer")->isEnabled());
    EXPECT_TRUE(window->MenuChecked("mnuSoundCardOff"));
    EXPECT_FALSE(SoundButton()->isEnabled());
    EXPECT_TRUE(SoundButton()->toolTip().isEmpty());
    // With the card off from the start no player is created at all. This differs from switching it
    // off later, where the player remains but is closed.
    EXPECT_EQ(window->ViewerSound().Player(), nullptr);
}

TEST_F(SoundWindowTest, AFailingDeviceStepsTheSoundCardSettingDown) {
    const fs::path sound = ProductFolder() / "wind.wav";
    WriteSineWave(sound, 500);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    StoreInteger("SoundCardDetect", 2);
    // The unusable driver name is in force just for this start. The dummy driver is set again
    // right after it, because the environment belongs to the whole process and later tests need a
    // device that opens.
    StartWithSound(sound.string());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The setting goes from 2 to 0, so the failure leads back to automatic detection and not to
    // off, which would be 1.
    EXPECT_EQ(window->Settings().SoundCardDetect, 0) << "from on to detect";
    EXPECT_TRUE(window->ViewerSound().PlayingSound().empty());
    EXPECT_TRUE(window->MenuChecked("mnuSoundCardAutoDetect"));
}

// Switched off, the card takes the button and the player; switched on again,
// the button gets its hint back and the sound plays, without a new load.
TEST_F(SoundWindowTest, TheSoundCardOffThenOnGivesBackTheButtonWithItsHintAndTheSound) {
    const fs::path sound = ProductFolder() / "wind.wav";
    WriteSineWave(sound, 500);
    StartWithSound(sound.string());
    // Establishes that the sound was open beforehand; otherwise finding it closed after the switch
    // would prove nothing.
    ASSERT_TRUE(window->ViewerSound().Player()->IsOpen());
    window->Action("mnuSoundCardOff")->trigger();
    EXPECT_TRUE(window->MenuChecked("mnuSoundCardOff"));
    EXPECT_FALSE(window->MenuChecked("mnuSoundCard"));
    EXPECT_FALSE(window->Action("mnuSoundPlayer")->isEnabled());
    EXPECT_FALSE(SoundButton()->isEnabled());
    EXPECT_TRUE(SoundButton()->toolTip().isEmpty());
    // The player created at the start is still there and can be asked, but it no longer holds the
    // sound open.
    EXPECT_FALSE(window->ViewerSound().Player()->IsOpen());

    // No picture is opened between off and on, so the hint, the checked button and the sound must
    // come from what the window kept.
    window->Action("mnuSoundCardOn")->trigger();
    EXPECT_TRUE(window->MenuChecked("mnuSoundCardOn"));
    EXPECT_TRUE(window->MenuChecked("mnuSoundCard"));
    EXPECT_TRUE(window->Action("mnuSoundPlayer")->isEnabled());
    EXPECT_TRUE(SoundButton()->isEnabled());
    EXPECT_TRUE(SoundButton()->isChecked());
    EXPECT_EQ(SoundButton()->toolTip(), "Disable sound: \nwind");
    EXPECT_TRUE(window->ViewerSound().Player()->IsOpen());
    window->Action("mnuSoundCardAutoDetect")->trigger();
    EXPECT_TRUE(window->MenuChecked("mnuSoundCardAutoDetect"));
    EXPECT_EQ(window->Settings().SoundCardDetect, 0);
    EXPECT_TRUE(Messages().empty());
}

// "Sound enabled" for a picture without a sound asks for one: a chosen file
// plays, Cancel leaves the sound off.
TEST_F(SoundWindowTest, SoundEnabledWithoutAFileAsksForOneAndRemoveTakesItAway) {
    const fs::path sound = ProductFolder() / "birds.wav";
    WriteSineWave(sound, 500);
    StoreInteger("AutoScroll", 0);
    // No parameter file is written for this picture, so it has no sound of its own and the first
    // trigger has nothing to play.
    Start({WritePicture("quiet.jpg", 800, 200).string()});
    ASSERT_TRUE(window->ViewerSound().PlayingSound().empty());

    answer = 2;
    window->Action("mnuSoundEnabled")->trigger();
    ASSERT_EQ(FileDialogs().size(), 1u);
    // The first entry of choices holds the dialog's filters in Qt's form, separated by two
    // semicolons. The combined filter comes first.
    EXPECT_EQ(FileDialogs()[0].choices[0], "Sound files (*.mid *.wav *.mp3);;MID Sound files (*.mid);;"
                                           "WAV Sound files (*.wav);;MP3 Sound files (*.mp3)");
    // After Cancel the menu item must be unchecked as well as the setting off, so the two do not
    // disagree.
    EXPECT_FALSE(window->MenuChecked("mnuSoundEnabled"));
    EXPECT_FALSE(window->Settings().SoundEnabled);
    EXPECT_TRUE(window->ViewerSound().PlayingSound().empty());

    answer = 1;
    answerText = sound.string();
    // The tool button takes the same path as the menu item: with no file set it asks for one. The
    // total of two dialogs counts the cancelled one above.
    QTest::mouseClick(SoundButton(), Qt::LeftButton);
    EXPECT_EQ(FileDialogs().size(), 2u);
    EXPECT_EQ(window->Settings().SoundFilename, sound.string());
    EXPECT_TRUE(window->Settings().SoundEnabled);
    EXPECT_EQ(window->ViewerSound().PlayingSound(), sound.string());
    EXPECT_TRUE(SoundButton()->isChecked());
    EXPECT_EQ(SoundButton()->toolTip(), "Disable sound: \nbirds");
    EXPECT_TRUE(window->Action("mnuRemovesoundfilename")->isVisible());
    // The folder of the chosen file is kept apart from the file itself.
    EXPECT_EQ(window->Settings().LastSoundFilePath, ProductFolder().string());

    // Switched off and on again: the file is kept, no dialog.
    QTest::mouseClick(SoundButton(), Qt::LeftButton);
    EXPECT_TRUE(window->ViewerSound().PlayingSound().empty());
    EXPECT_EQ(SoundButton()->toolTip(), "Enable sound: \nbirds");
    QTest::mouseClick(SoundButton(), Qt::LeftButton);
    EXPECT_EQ(window->ViewerSound().PlayingSound(), sound.string());
    // The total is still two, so switching off and on again reused the file already chosen.
    EXPECT_EQ(FileDialogs().size(), 2u);

    // Removing goes further than switching off: it clears the file name too, so hint and caption
    // lose the name and the remove item hides itself.
    window->Action("mnuRemovesoundfilename")->trigger();
    EXPECT_TRUE(window->Settings().SoundFilename.empty());
    EXPECT_FALSE(window->Settings().SoundEnabled);
    EXPECT_TRUE(window->ViewerSound().PlayingSound().empty());
    EXPECT_FALSE(window->Action("mnuRemovesoundfilename")->isVisible());
    EXPECT_EQ(SoundButton()->toolTip(), "Enable sound");
    EXPECT_EQ(window->Action("mnuSoundFilename")->text(), "&Sound filename...");
}

// The global sound replaces the picture's while it is on, and the button
// says so; off again, the picture's sound comes back.
TEST_F(SoundWindowTest, TheGlobalSoundTakesThePlaceOfThePicturesAndGivesItBack) {
    const fs::path own = ProductFolder() / "wind.wav";
    const fs::path global = ProductFolder() / "music.wav";
    WriteSineWave(own, 500);
    WriteSineWave(global, 500);
    StoreString("GlobalSoundFilename", global.string());
    StoreInteger("GlobalSoundEnabled", 1);
    StartWithSound(own.string());
    // GlobalSoundEnabled is already 1 here, yet the picture's own sound plays. The global one
    // takes over once GlobalSound is switched on as well.
    ASSERT_EQ(window->ViewerSound().PlayingSound(), own.string());

    window->Action("mnuGlobalsound")->trigger();
    EXPECT_TRUE(window->Settings().GlobalSound);
    EXPECT_TRUE(window->MenuChecked("mnuGlobalsound"));
    EXPECT_EQ(window->ViewerSound().PlayingSound(), global.string());
    EXPECT_TRUE(window->MenuChecked("mnuSoundEnabled"));
    EXPECT_EQ(SoundButton()->toolTip(), "Disable global sound: \nmusic");
    EXPECT_EQ(window->Action("mnuSoundFilename")->text(), "&Sound filename (music)...");

    // A second trigger of the same item switches back. The picture is not opened again, so its
    // sound must have been remembered meanwhile.
    window->Action("mnuGlobalsound")->trigger();
    EXPECT_FALSE(window->Settings().GlobalSound);
    EXPECT_EQ(window->ViewerSound().PlayingSound(), own.string());
    EXPECT_EQ(SoundButton()->toolTip(), "Disable sound: \nwind");
}

// The show's sound is only chosen and stored: nothing plays in the viewer.
TEST_F(SoundWindowTest, TheShowsSoundItemsStoreTheirChoiceAtOnce) {
    const fs::path sound = ProductFolder() / "show tune.mp3";
    WriteSineWave(sound, 200);
    TfrmLumivista& viewer = Start();
    answerText = sound.string();
    viewer.Action("mnuPSSoundFilename")->trigger();
    ASSERT_EQ(FileDialogs().size(), 1u);
    // The registry is read while the viewer is still running, so the choice cannot have waited for
    // the window to close.
    EXPECT_EQ(StoredString("PanoramaShowGlobalSoundFilename"), sound.string());
    EXPECT_EQ(StoredString("LastPanoramaShowGlobalSoundFilePath"), ProductFolder().string());
    EXPECT_EQ(viewer.Action("mnuPSSoundFilename")->text(), "&Sound filename (show tune)...");
    EXPECT_TRUE(viewer.ViewerSound().PlayingSound().empty());

    // Enabling the show's sound also puts a check mark on the mnuPSGlobalSound item, which is
    // tested apart from the item triggered.
    viewer.Action("mnuPSGlobalSoundEnabled")->trigger();
    EXPECT_TRUE(viewer.MenuChecked("mnuPSGlobalSoundEnabled"));
    EXPECT_TRUE(viewer.MenuChecked("mnuPSGlobalSound"));
    EXPECT_EQ(Registry().ReadBool(ProductKey("Lumivista"), "PanoramaShowGlobalSoundEnabled"), true);

    // A file that has gone meanwhile says so and keeps the choice.
    answerText = (ProductFolder() / "gone.mp3").string();
    viewer.Action("mnuPSSoundFilename")->trigger();
    // An assertion, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(Messages().empty());
    // The expected text runs the path through CompressFolderName, since the message shows it in
    // that form rather than as it was typed.
    EXPECT_EQ(Messages().back().text, "File " + CompressFolderName(answerText, true) + " not found.");
    // The store must still name the first file: a path that cannot be found does not replace a
    // choice that was made before.
    EXPECT_EQ(StoredString("PanoramaShowGlobalSoundFilename"), sound.string());

    viewer.Action("mnuPSRemoveSoundFilename")->trigger();
    EXPECT_EQ(StoredString("PanoramaShowGlobalSoundFilename"), "");
    EXPECT_EQ(viewer.Action("mnuPSSoundFilename")->text(), "&Sound filename...");
}

TEST_F(SoundWindowTest, ADroppedSoundWithoutAPictureBecomesTheGlobalSoundButDoesNotPlay) {
    const fs::path sound = ProductFolder() / "music.mp3";
    WriteSineWave(sound, 200);
    StoreString("ImageFileName", "");
    // The sound is passed to Start() in the place where the other tests pass a picture, so the
    // viewer has to tell by itself that it was given a sound.
    Start({sound.string()});
    EXPECT_EQ(window->Settings().GlobalSoundFilename, sound.string());
    // The file name is taken over but the enabled flag stays off, which is why nothing plays and
    // the menu item is unchecked.
    EXPECT_FALSE(window->Settings().GlobalSoundEnabled);
    EXPECT_TRUE(window->ViewerSound().PlayingSound().empty());
    EXPECT_FALSE(window->MenuChecked("mnuSoundEnabled"));
}

}  // namespace
}  // namespace lmv::test
