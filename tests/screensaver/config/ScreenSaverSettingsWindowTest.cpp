// The main window with its settings: the missing-pictures question in a run
// and in the configuration, what a run leaves in the store, the show whose
// pictures are all missing, the parameter file, the debug log and the
// configuration's texts.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "DamagedPictures.h"
#include "Fixtures.h"
#include "PictureTestHelpers.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/show/LoadingList_fm.h"
#include "screensaver/show/NoPictureDisplay.h"
#include "screensaver/show/SaverScrollEngine.h"
#include "screensaver/texts/PlainMessage.h"
#include "shared/Debug.h"
#include "shared/Gradient.h"
#include "shared/MessageDialog_fm.h"

namespace lmv::test {
namespace {

// Root of what the saver stores under its default name. The list's pictures are sub-keys Image1,
// Image2 and so on, while their count and the current number are values of the key itself. The
// viewer's values go under ProductKey("Lumivista") instead.
const std::string kSaver = ScreenSaverKey("Lumivista");

// Builds the window as a program start with this one argument would: "/s" for a run, "/c" for the
// configuration, "/SV" for a show. The constructor already reads the settings and the list, so
// whatever a test stores or damages beforehand has to be done before this call. The
// missing-pictures question is a separate step, AskRemoveMissingImages.
std::unique_ptr<TfrmScreenSaver> MakeWindow(const std::string& argument) {
    TScreenSaverStartup startup;
    startup.programName = "Lumivista";
    // The mode depends on the program name, so the name is set first.
    startup.start = ChooseSaverMode(startup.programName, argument);
    startup.arguments = {argument};
    return std::make_unique<TfrmScreenSaver>(std::move(startup));
}

// Creates a readable picture in the test folder and gives its full path, ready to be stored. A
// second call with the same name writes the same file again.
std::string Picture(const std::string& name) {
    const auto path = TestFolder() / name;
    WriteSmallPicture(path);
    return path.string();
}

// Three stored pictures of which the second is missing; the third is current.
void StoreListWithAMissingPicture() {
    // The assertions below leave this helper on a failure, not the test that called it; the test
    // is marked failed but goes on.
    Registry registry;
    // Picture() creates a.jpg and c.jpg on disk, while gone.jpg is merely a path without a file.
    const std::string files[] = {Picture("a.jpg"), (TestFolder() / "gone.jpg").string(), Picture("c.jpg")};
    for (int n = 1; n <= 3; ++n) {
        const std::string key = kSaver + "\\Image" + std::to_string(n);
        ASSERT_TRUE(registry.WriteString(key, "Filename", files[n - 1]));
        ASSERT_TRUE(registry.WriteInteger(key, "ImageNumber", n));
    }
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 3));
    // The number counts from 1, so 3 is c.jpg. Once gone.jpg is dropped the list is a.jpg, c.jpg
    // and the same picture becomes number 2, which later tests check.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "CurrentImageInList", 3));
}

// What a question looked like, copied inside the responder so that it can be checked after the
// question has closed. panelEnabled starts as true, so a false seen later proves that the
// responder ran and set it.
struct Asked {
    std::string text;
    int timeOutMs = 0;
    int timeOutResult = 0;
    bool panelEnabled = true;
};

TEST(MissingPictures, ARunAsksTenSecondsAndWithoutAnAnswerKeepsTheStoredList) {
    // Declared before the window, so that it is in place while the window is built and is still
    // there when the window is destroyed.
    ScopedRecordingScreenSaverControl control;
    StoreListWithAMissingPicture();
    // Taken before the window exists, so a write made by the constructor would show as a
    // difference too.
    const std::string before = Dump(kSaver);
    auto window = MakeWindow("/s");
    EXPECT_TRUE(window->SettingsIO().MissingImagesFound());
    // gone.jpg is left out of the working list on reading, before anybody is asked; the stored
    // list still has three.
    EXPECT_EQ(window->Changes().WorkingList().size(), 2u);
    Asked asked;
    {
        const ScopedModalResponder responder([&](const ModalRequest& request) {
            asked = {request.text, request.timeOutMs, request.timeOutResult};
            // Handing back the request's own time-out result plays the clock running out.
            return ModalAnswer{request.timeOutResult, {}};  // nobody answered in time
        });
        window->AskRemoveMissingImages();
    }
    EXPECT_EQ(asked.text,
              "1 file missing. Do you want to remove\rthe matching panorama from the list?\r\r"
              "If no button is clicked within 10 seconds, \rthe panoramas will not be removed from the list.");
    // The ten seconds named in the text and this limit have to agree: 10 s are 10000 ms.
    EXPECT_EQ(asked.timeOutMs, 10000);
    EXPECT_EQ(asked.timeOutResult, kMessageResultCancel) << "No";
    // The answer No sets this flag, and it is what keeps the exit below from writing the shortened
    // list of two over the stored three.
    EXPECT_TRUE(window->SettingsIO().SkipSettingsSave());
    window->RequestExit();
    EXPECT_EQ(Dump(kSaver), before) << "nothing of the run is written, the list and its current picture stay";
}

// The picture a change leaves would store its place in its own sub-key.
TEST(MissingPictures, ARunThatKeepsThemWritesNoPlaceWhenItChangesPictures) {
    ScopedRecordingScreenSaverControl control;
    StoreListWithAMissingPicture();
    // With the list in use the run starts on its current picture, stored as number 3, which is
    // c.jpg.
    ASSERT_TRUE(Registry().WriteBool(kSaver, "UseImageList", true));
    auto window = MakeWindow("/s");
    {
        const ScopedModalResponder responder(
            [](const ModalRequest& request) { return ModalAnswer{request.timeOutResult, {}}; });
        window->AskRemoveMissingImages();
    }
    ASSERT_EQ(window->Settings().ImageFileName, (TestFolder() / "c.jpg").string());
    // Taken after the question, so that the comparison covers the picture change alone.
    const std::string before = Dump(kSaver);
    // Moves the picture to place 5 and keeps the direction, so that the change has a place it
    // could store for c.jpg.
    window->Engine().TakePlace(5, window->Engine().ScrollState().direction);
    // Calls the timer's handler directly instead of waiting for it. Of the two pictures left,
    // a.jpg is the one that can follow c.jpg.
    window->Changes().tmrImageChangeTimer();
    EXPECT_EQ(window->Settings().ImageFileName, (TestFolder() / "a.jpg").string());
    EXPECT_EQ(Dump(kSaver), before) << "the finished picture's place stays out of the store";
    window->RequestExit();
}

TEST(MissingPictures, YesRemovesThemFromTheStoredList) {
    ScopedRecordingScreenSaverControl control;
    StoreListWithAMissingPicture();
    auto window = MakeWindow("/s");
    // Stays in force to the end of the test, so the exit below would get the same answer if it
    // asked anything.
    const ScopedModalResponder responder([](const ModalRequest&) { return ModalAnswer{kMessageResultOk, {}}; });
    window->AskRemoveMissingImages();
    Registry registry;
    // The stored list is rewritten as soon as the question is answered, not at the exit: c.jpg
    // moves from Image3 to Image2 and the sub-key left over at the end is deleted.
    EXPECT_EQ(registry.ReadInteger(kSaver, "NumberOfImagesInList"), 2);
    EXPECT_EQ(registry.ReadString(kSaver + "\\Image2", "Filename"), (TestFolder() / "c.jpg").string());
    EXPECT_FALSE(registry.KeyExists(kSaver + "\\Image3"));
    window->RequestExit();
    // Read after the exit, which brings the stored number from 3 to 2 to follow c.jpg to its new
    // sub-key.
    EXPECT_EQ(registry.ReadInteger(kSaver, "CurrentImageInList"), 2) << "the current picture keeps its place";
}

TEST(MissingPictures, TheConfigurationWarnsWithoutAClockWhileItsControlsWait) {
    ScopedRecordingScreenSaverControl control;
    StoreListWithAMissingPicture();
    Registry registry;
    // Points the first entry at a file that does not exist, so that two are missing and the plural
    // wording is used.
    ASSERT_TRUE(registry.WriteString(kSaver + "\\Image1", "Filename", (TestFolder() / "lost.jpg").string()));
    // Language 1 is French, as the expected text shows.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "Language", 1));
    auto window = MakeWindow("/c");
    EXPECT_FALSE(window->Panel().pnlParameters->isEnabled()) << "disabled from the start";
    Asked asked;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        // The panel's state has to be read here, while the question is open, because it is enabled
        // again by the time AskRemoveMissingImages returns.
        asked = {request.text, request.timeOutMs, request.timeOutResult, window->Panel().pnlParameters->isEnabled()};
        return ModalAnswer{kMessageResultCancel, {}};
    });
    window->AskRemoveMissingImages();
    EXPECT_EQ(asked.text,
              "2 fichiers manquants. Désirez-vous supprimer\rles panoramas correspondants de la liste?\r\r"
              "Attention: si vous sélectionnez \"Non\", les panoramas\rsans fichier correspondant seront supprimés\r"
              "de la liste si vous modifiez et sauvegardez\rles paramètres.");
    // A time-out below zero means that the question waits without a limit, unlike the 10000 ms of
    // a run.
    EXPECT_LT(asked.timeOutMs, 0);
    EXPECT_FALSE(asked.panelEnabled);
    EXPECT_TRUE(window->Panel().pnlParameters->isEnabled());
    EXPECT_FALSE(window->SettingsIO().SkipSettingsSave()) << "No in the configuration skips nothing";
}

TEST(MissingPictures, SavingTheConfigurationAfterNoKeepsEveryPictureThatExists) {
    // No to the question and a later save are two separate steps here: the first leaves the store
    // alone, the second writes the working list, which lacks gone.jpg.
    ScopedRecordingScreenSaverControl control;
    StoreListWithAMissingPicture();
    auto window = MakeWindow("/c");
    window->ShowForMode();
    {
        const ScopedModalResponder no([](const ModalRequest&) { return ModalAnswer{kMessageResultCancel, {}}; });
        window->AskRemoveMissingImages();
    }
    QCheckBox* hotKeys = window->Panel().chbHotKeysEnabled;
    // The click goes 6 pixels from the left edge, onto the box itself. The default would be the
    // widget's centre, which can lie beside the box and its text, where a check box does not
    // react.
    QTest::mouseClick(hotKeys, Qt::LeftButton, {}, QPoint(6, hotKeys->height() / 2));
    ASSERT_TRUE(window->Settings().HotKeysEnabled);
    // Return has to act as the OK button does; the stored values below show that it saved.
    QTest::keyClick(window.get(), Qt::Key_Return);
    // The window is gone before the store is read, so the checks see what it left behind for good.
    window.reset();

    Registry registry;
    EXPECT_EQ(registry.ReadInteger(kSaver, "NumberOfImagesInList"), 2);
    EXPECT_EQ(registry.ReadString(kSaver + "\\Image1", "Filename"), (TestFolder() / "a.jpg").string());
    EXPECT_EQ(registry.ReadString(kSaver + "\\Image2", "Filename"), (TestFolder() / "c.jpg").string());
    EXPECT_FALSE(registry.KeyExists(kSaver + "\\Image3")) << "the missing picture goes, as the warning said";
    EXPECT_EQ(registry.ReadInteger(kSaver, "CurrentImageInList"), 2) << "still the third stored picture";
    EXPECT_EQ(registry.ReadInteger(kSaver, "HotKeysEnabled"), 1);

    // A second window reads back what the first one wrote, which shows that the new count, names
    // and current number fit together.
    window = MakeWindow("/c");
    EXPECT_FALSE(window->SettingsIO().MissingImagesFound());
    ASSERT_EQ(window->Changes().WorkingList().size(), 2u);
    EXPECT_EQ(window->Changes().WorkingList()[0].Filename, (TestFolder() / "a.jpg").string());
    EXPECT_EQ(window->Changes().WorkingList()[1].Filename, (TestFolder() / "c.jpg").string());
    // Index 1 is picture number 2, since the stored number counts from 1.
    EXPECT_TRUE(window->Changes().WorkingList()[1].Current);
}

// What a run could not show is counted with the missing pictures and named
// in the debug log, from what can be known before decoding: a file that is
// no picture, one cut short, one whose pixel data is short or lies beyond
// its end, one larger than the machine takes.
TEST(MissingPictures, ARunCountsAndNamesThePicturesItCannotReadAsMissing) {
    ScopedRecordingScreenSaverControl control;
    // Has to be set before the window reads the list, because the picture that is too large is too
    // large by this limit.
    const PixelLimitScope limit(kDamagedPicturesPixelLimit);
    Registry registry;
    // Five damaged files, and the text file added below makes six, the number in the question and
    // in the stored count.
    std::vector<std::filesystem::path> files = WriteDamagedPictures(TestFolder());
    files.push_back(TestFolder() / "text.jpg");
    WriteBytes(files.back(), "not a picture");
    // Sub-keys count from 1 and the vector from 0, so files[0] is stored as Image1.
    for (std::size_t i = 0; i < files.size(); ++i)
        ASSERT_TRUE(registry.WriteString(kSaver + "\\Image" + std::to_string(i + 1), "Filename", files[i].string()));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", std::int32_t(files.size())));
    ASSERT_TRUE(registry.WriteBool(kSaver, "UseImageList", true));
    // The flags are stored in encoded form under the viewer's key. They have to be there before
    // the window is made, since reading the list already writes to the log.
    ASSERT_TRUE(registry.WriteInteger(ProductKey("Lumivista"), "Debug",
                                      EncodeDebugFlags(kDebugUnlocked | kDebugScreenSaver)));
    auto window = MakeWindow("/s");
    window->ShowForMode();
    std::string asked;
    {
        const ScopedModalResponder responder([&](const ModalRequest& request) {
            asked = request.text;
            return ModalAnswer{request.timeOutResult, {}};
        });
        window->AskRemoveMissingImages();
    }
    // Compares up to the first line break; the rest of the wording is checked in the first test.
    EXPECT_EQ(asked.substr(0, asked.find('\r')), "6 files missing. Do you want to remove");
    EXPECT_TRUE(window->Changes().WorkingList().empty());
    EXPECT_TRUE(window->Engine().NoPicture().grdNoPicture->isVisible()) << "nothing to show but the gradient";
    window->RequestExit();
    EXPECT_EQ(registry.ReadInteger(kSaver, "NumberOfImagesInList"), 6) << "No keeps them stored";
    // Opened after the run has ended, so the log is complete.
    std::ifstream file(DocumentsDir() / "Lumivista" / "LumivistaScr.log");
    std::stringstream log;
    log << file.rdbuf();
    // The search text includes the indent and the line end, so the whole path has to match, not a
    // part of a longer one.
    for (const auto& named : files)
        EXPECT_NE(log.str().find("  Image " + named.string() + " not found.\n"), std::string::npos) << log.str();

    // The same store read for the configuration gives six pictures where the run had none: a run
    // asks whether a file can be shown, the configuration whether it exists.
    window = MakeWindow("/c");
    EXPECT_FALSE(window->SettingsIO().MissingImagesFound()) << "the configuration lists every file that exists";
    EXPECT_EQ(window->Changes().WorkingList().size(), 6u);
}

TEST(ScreenSaverRun, ItsEndWritesTheKeyAsTheDumpShowsIt) {
    ScopedRecordingScreenSaverControl control;
    Registry registry;
    // Written under the viewer's key and not under the saver's. The 21 found in the saver's dump
    // below therefore shows that the saver takes over the viewer's value when it has none of its
    // own.
    ASSERT_TRUE(registry.WriteInteger(ProductKey("Lumivista"), "ScrollTimer", 21));
    auto window = MakeWindow("/s");
    // Nothing is missing here, and no responder is installed because no question is expected.
    window->AskRemoveMissingImages();
    window->RequestExit();
    const std::string dump = Dump(kSaver);
    // Looks for single lines in the dump, so other values of the key may come and go without
    // breaking the test.
    for (const char* line : {"ScrollTimer = 21 (integer)", "LogoDisplay = 0 (integer)", "TitleColor = 65535 (integer)",
                             "GradientBrightness = 100 (integer)", "NumberOfImagesInList = 0 (integer)",
                             "[Software\\Corvane\\LumivistaScreenSaver\\Version]"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin\n" << dump;
    // A run's running flag has this name; it must not be left among the saver's values.
    EXPECT_EQ(dump.find("ExecutionMode"), std::string::npos);
}

// The plain messages shown, each answered with OK.
struct PlainMessages {
    std::vector<std::string> shown;
    // The lambda holds the address of this object, so an instance must stay where it was made. The
    // responder is declared after the vector it fills, so it is removed first. Other kinds of
    // request get the same answer but are not recorded.
    ScopedModalResponder responder{[this](const ModalRequest& request) {
        if (request.kind == kPlainMessageKind) shown.push_back(request.text);
        return ModalAnswer{1, {}};
    }};
};

TEST(ScreenSaverRun, AStoreThatCannotBeReadIsReportedAndNeverWritten) {
    ScopedRecordingScreenSaverControl control;
    // Replaces the whole store file with bytes that are no store, so reading fails from the start.
    WriteBytes(RegistryFile(), std::string(4096, 'x'));
    // Has to exist before the window, because the message can already come while the constructor
    // reads the settings.
    const PlainMessages plain;
    auto window = MakeWindow("/s");
    window->AskRemoveMissingImages();
    window->RequestExit();
    // One message in all, although the window is built, asks its question and ends on the same
    // unreadable store.
    EXPECT_EQ(plain.shown, std::vector<std::string>{"Impossible to read registry"});
    EXPECT_EQ(ReadBytes(RegistryFile()), std::string(4096, 'x'));
}

// Whatever happened to the store while the configuration was open, OK
// leaves the list there with a count and a current number that agree with it.
TEST(ScreenSaverConfiguration, OkWritesTheWholeListIntoAStoreDeletedMeanwhile) {
    ScopedRecordingScreenSaverControl control;
    std::vector<std::string> files;
    {
        Registry registry;
        for (int n = 1; n <= 3; ++n) {
            files.push_back(Picture("p" + std::to_string(n) + ".jpg"));
            ASSERT_TRUE(registry.WriteString(kSaver + "\\Image" + std::to_string(n), "Filename", files.back()));
        }
        ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 3));
        ASSERT_TRUE(registry.WriteInteger(kSaver, "CurrentImageInList", 2));
    }
    auto window = MakeWindow("/c");
    window->ShowForMode();
    // No picture is missing, but the call is still needed: the panel is disabled from the start
    // and enabled by this step, and the clicks below would have no effect on disabled controls.
    window->AskRemoveMissingImages();
    QCheckBox* hotKeys = window->Panel().chbHotKeysEnabled;
    QTest::mouseClick(hotKeys, Qt::LeftButton, {}, QPoint(6, hotKeys->height() / 2));
    // Proves that the click registered as a change before the store is taken away.
    ASSERT_TRUE(window->Panel().sbtApply->isEnabled());
    // The store's two side files go with the main file, so nothing of the old content is left.
    // Removing one that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(RegistryFile().string() + suffix);
    // This is the OK button.
    QTest::mouseClick(window->Panel().sbtConfigurationComplete, Qt::LeftButton);
    window.reset();

    Registry registry;
    // The changed setting alone would not be enough: in an empty store, count 3 and current 2 need
    // all three sub-keys behind them, so the list has to be written in full although it did not
    // change.
    EXPECT_EQ(registry.ReadInteger(kSaver, "HotKeysEnabled"), 1);
    EXPECT_EQ(registry.ReadInteger(kSaver, "NumberOfImagesInList"), 3);
    EXPECT_EQ(registry.ReadInteger(kSaver, "CurrentImageInList"), 2);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(registry.ReadString(kSaver + "\\Image" + std::to_string(n), "Filename"), files[std::size_t(n - 1)]);
}

// Above 250 pictures the list's write shows its progress over the window.
TEST(ScreenSaverConfiguration, OkOnALongListShowsTheSavingPanelWhileTheListIsWritten) {
    ScopedRecordingScreenSaverControl control;
    // One file serves all 252 entries, since the list needs paths that exist and not different
    // pictures.
    const std::string picture = Picture("long.jpg");
    {
        Registry registry;
        // Puts the 252 names and the count into one transaction, so they reach the store together
        // at the commit.
        Registry::Transaction transaction(registry);
        for (int n = 1; n <= 252; ++n)
            ASSERT_TRUE(registry.WriteString(kSaver + "\\Image" + std::to_string(n), "Filename", picture));
        ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 252));
        ASSERT_TRUE(transaction.Commit());
    }
    auto window = MakeWindow("/c");
    window->ShowForMode();
    window->AskRemoveMissingImages();
    ASSERT_EQ(window->Changes().WorkingList().size(), 252u);
    // Shortens the list directly, without the panel noticing. 251 is still above 250, so the
    // progress shows, and the stored Image252 becomes a leftover that the save has to delete.
    window->Changes().WorkingList().pop_back();
    QCheckBox* hotKeys = window->Panel().chbHotKeysEnabled;
    // The change to the list above does not enable the buttons by itself, so a setting is changed
    // as well.
    QTest::mouseClick(hotKeys, Qt::LeftButton, {}, QPoint(6, hotKeys->height() / 2));
    ASSERT_TRUE(window->Panel().sbtApply->isEnabled());

    // What the panel looked like at its first sighting, taken during the save because it is hidden
    // again afterwards.
    struct Seen {
        bool panel = false;
        QString text;
        int maximum = 0;
        QPoint centreOffset;
    } seen;
    QTimer watch;
    // An interval of 0 fires each time the event loop has nothing else to do. The click below
    // returns after the save, so the timer can run in between just when the save itself processes
    // events, as it must for the panel to be painted.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* panel = window->findChild<QFrame*>("pnlSavingData");
        // Waits for the panel to exist and show, and keeps the first sighting, so later ticks do
        // not overwrite it.
        if (seen.panel || panel == nullptr || !panel->isVisible()) return;
        seen.panel = true;
        seen.text = panel->findChild<QLabel*>("lblSavingData")->text();
        seen.maximum = panel->findChild<QProgressBar*>("prbSavingData")->maximum();
        seen.centreOffset = panel->geometry().center() - window->rect().center();
    });
    watch.start();
    QTest::mouseClick(window->Panel().sbtConfigurationComplete, Qt::LeftButton);
    watch.stop();

    ASSERT_TRUE(seen.panel) << "the panel shows while the list is written";
    EXPECT_EQ(seen.text, "Saving data");
    // The bar's range is the number of pictures written, 252 less the one removed.
    EXPECT_EQ(seen.maximum, 251);
    // Two pixels leave room for the rounding when odd and even sizes are halved.
    EXPECT_LE(seen.centreOffset.manhattanLength(), 2) << "centred on the window";
    EXPECT_FALSE(window->findChild<QFrame*>("pnlSavingData")->isVisible()) << "and hides once it is written";
    window.reset();
    Registry registry;
    EXPECT_EQ(registry.ReadInteger(kSaver, "NumberOfImagesInList"), 251);
    EXPECT_TRUE(registry.KeyExists(kSaver + "\\Image251"));
    // Without the deletion a picture that is no longer in the list would stay in the store beyond
    // the count of 251.
    EXPECT_FALSE(registry.KeyExists(kSaver + "\\Image252"));
}

TEST(ScreenSaverConfiguration, ADamagedStoreIsReportedAndLeftAsItIs) {
    ScopedRecordingScreenSaverControl control;
    StoreListWithAMissingPicture();
    // Stored as 1 so that the false read below shows the defaults in use and not a value saved
    // from the damaged store.
    ASSERT_TRUE(Registry().WriteInteger(kSaver, "HotKeysEnabled", 1));
    DamageStoreAfterItsSchema(RegistryFile());
    // Taken after the damage, as the state the store must still have at the end.
    const std::string damaged = ReadBytes(RegistryFile());
    const PlainMessages plain;
    auto window = MakeWindow("/c");
    window->AskRemoveMissingImages();
    EXPECT_FALSE(window->Settings().HotKeysEnabled) << "the defaults";
    QCheckBox* hotKeys = window->Panel().chbHotKeysEnabled;
    QTest::mouseClick(hotKeys, Qt::LeftButton, {}, QPoint(6, hotKeys->height() / 2));
    // Even a change confirmed with OK must not touch a store that could not be read; the byte
    // comparison below checks this.
    QTest::mouseClick(window->Panel().sbtConfigurationComplete, Qt::LeftButton);
    window.reset();
    EXPECT_EQ(plain.shown, std::vector<std::string>{"Impossible to read registry"});
    EXPECT_EQ(ReadBytes(RegistryFile()), damaged);
}

TEST(ScreenSaverShow, AListWhoseOnlyPictureIsMissingSaysSoAndEnds) {
    ScopedRecordingScreenSaverControl control;
    // The heading on the loading screen is the list's file name without its extension, here Alps.
    const auto list = TestFolder() / "Alps.lmq";
    WriteBytes(list, "[General]\nNumberOfImages=1\n[Image1]\nFilename=/gone/away.jpg\n");
    // A show takes its list from the viewer's key, not from the saver's own.
    ASSERT_TRUE(Registry().WriteString(ProductKey("Lumivista"), "CurrentImageListFilename", list.string()));
    auto window = MakeWindow("/SV");
    EXPECT_TRUE(window->SettingsIO().ShowListEmpty());
    // The decision to end is made while the window is built, so a caller can ask for it right
    // away.
    EXPECT_TRUE(window->EndsAtOnce());
    // Stops the test here if there is no screen, since the next line uses the pointer.
    ASSERT_TRUE(window->ShowListLoading().Screen());
    EXPECT_EQ(window->ShowListLoading().Screen()->Text(), "Alps\n\nNo panoramas found");
    EXPECT_FALSE(IsRunningFlagSet("Lumivista", TRunningFlag::ExecutionMode));
    EXPECT_EQ(Registry().ValueNames(kSaver), std::vector<std::string>{}) << "a show writes nothing to the key";
}

// A show counts what it cannot read with its missing pictures: a list file
// counts what it names, a simplified list the files that exist.
TEST(ScreenSaverShow, ItsListCountsThePicturesItCannotReadAsMissing) {
    ScopedRecordingScreenSaverControl control;
    const PixelLimitScope limit(kDamagedPicturesPixelLimit);
    const std::vector<std::filesystem::path> damaged = WriteDamagedPictures(TestFolder());
    // Each row is a list file and the summary expected for it. Alps.lmq names seven pictures and
    // one can be read, so 6 are missing, gone.jpg included. Alps.lmz has four lines, but gone.jpg
    // does not exist and is not counted, so of good.jpg and two damaged files 2 are missing.
    const struct {
        const char* name;
        std::string text;
        const char* summary;
    } lists[] = {
        {"Alps.lmq",
         "[General]\nNumberOfImages=7\n[Image1]\nFilename=" + Picture("good.jpg") + "\n[Image2]\nFilename=" +
             (TestFolder() / "gone.jpg").string() + "\n[Image3]\nFilename=" + damaged[0].string() +
             "\n[Image4]\nFilename=" + damaged[1].string() + "\n[Image5]\nFilename=" + damaged[2].string() +
             "\n[Image6]\nFilename=" + damaged[3].string() + "\n[Image7]\nFilename=" + damaged[4].string() + "\n",
         "Alps\n\n6 missing panoramas "},
        {"Alps.lmz",
         Picture("good.jpg") + "\n" + (TestFolder() / "gone.jpg").string() + "\n" + damaged[0].string() + "\n" +
             damaged[3].string() + "\n",
         "Alps\n\n2 missing panoramas "},
    };
    for (const auto& list : lists) {
        WriteBytes(TestFolder() / list.name, list.text);
        ASSERT_TRUE(Registry().WriteString(ProductKey("Lumivista"), "CurrentImageListFilename",
                                           (TestFolder() / list.name).string()));
        // The screen goes once the first picture shows: what it said is caught while it shows.
        QString said;
        // The list is loaded inside MakeWindow, so a timer looks for the screen from within the
        // events handled there.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The window is not yet in the test's hands at this point, so the screen is searched
            // among the application's top-level widgets. Each tick overwrites the text, so the
            // last one seen remains.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* screen = qobject_cast<TfrmLoadingList*>(top); screen && screen->isVisible())
                    said = screen->Text();
        });
        watch.start(20);
        auto window = MakeWindow("/SV");
        ASSERT_FALSE(window->EndsAtOnce()) << list.name;
        EXPECT_EQ(said.toStdString(), list.summary);
        // good.jpg alone is left to show, from either list.
        EXPECT_EQ(window->Changes().WorkingList().size(), 1u) << list.name;
        // Ends this run before the next row stores another list.
        window->RequestExit();
    }
}

TEST(ScreenSaverShow, ASimplifiedListOfPicturesItCannotReadSaysSoAndEnds) {
    ScopedRecordingScreenSaverControl control;
    const PixelLimitScope limit(kDamagedPicturesPixelLimit);
    std::string lines;
    // All five files exist, so they count as named but unreadable; with none left the show ends as
    // if there were no files at all.
    for (const auto& damaged : WriteDamagedPictures(TestFolder())) lines += damaged.string() + "\n";
    WriteBytes(TestFolder() / "Alps.lmz", lines);
    ASSERT_TRUE(Registry().WriteString(ProductKey("Lumivista"), "CurrentImageListFilename",
                                       (TestFolder() / "Alps.lmz").string()));
    auto window = MakeWindow("/SV");
    EXPECT_TRUE(window->EndsAtOnce());
    ASSERT_TRUE(window->ShowListLoading().Screen());
    EXPECT_EQ(window->ShowListLoading().Screen()->Text(), "Alps\n\nNo panoramas found");
}

TEST(ScreenSaverParameterFile, ValuesAndInformationOfThePicture) {
    ScopedRecordingScreenSaverControl control;
    auto window = MakeWindow("/s");
    window->Settings().ImageFileName = Picture("Alps.jpg");
    // With true the call reads the picture's information, with false its values. It returns false
    // here because the picture has no parameter file yet.
    EXPECT_FALSE(window->SettingsIO().ReadPictureParameterFile(true));
    EXPECT_EQ(window->SettingsIO().PictureInformation().AuthorName, "not specified");
    EXPECT_EQ(window->Settings().AspectRatioNumerator, 4) << "the viewer's 2 / 1 only when the values are read";

    // Still returns false, but the values are set all the same: without a file the viewer's values
    // for new pictures replace those in use.
    EXPECT_FALSE(window->SettingsIO().ReadPictureParameterFile(false));
    EXPECT_EQ(window->Settings().AspectRatioNumerator, 2);
    EXPECT_EQ(window->Settings().AspectRatioDenominator, 1);
    EXPECT_EQ(window->Settings().ScrollTimer, 10) << "the viewer's value for new pictures";

    // The file stands beside the picture and takes its name with the dot turned into an
    // underscore: Alps.jpg gives Alps_jpg.LMV. The height of 0 cannot give a ratio, and the file
    // names no position.
    WriteBytes(TestFolder() / "Alps_jpg.LMV",
               "[Misc]\nImageWidth=1200\nImageHeight=0\nScrollTimer=12\nFullScreenDisplayHeight=768\n"
               "SoundEnabled=1\nSoundFilename=<PersonalFolder>/wind.wav\n"
               "[Author]\nPictureDescriptionE=Alps%at dawn\nName=Ann\n[Map]\nShow=1\nLatitude=46.5\nZoomLevel=9\n");
    // Settings and engine are both moved to 300, so that the 0 expected in each below has to come
    // from the reading.
    window->Settings().PositionInImage = 300;
    window->Engine().TakePlace(300, 1);
    EXPECT_TRUE(window->SettingsIO().ReadPictureParameterFile(false));
    EXPECT_EQ(window->Settings().AspectRatioNumerator, 4) << "a height of 0 gives 4 / 3";
    EXPECT_EQ(window->Settings().AspectRatioDenominator, 3);
    EXPECT_EQ(window->Settings().ScrollTimer, 12);
    EXPECT_EQ(window->Settings().ScreenHeight, 768);
    EXPECT_EQ(window->Settings().PositionInImage, 0);
    EXPECT_EQ(window->Engine().ScrollState().position, 0) << "the engine takes the file's place";

    EXPECT_TRUE(window->SettingsIO().ReadPictureParameterFile(true));
    // The percent sign stays in the text as the file has it.
    EXPECT_EQ(window->SettingsIO().PictureInformation().PictureDescriptionE, "Alps%at dawn");
    EXPECT_EQ(window->SettingsIO().PictureInformation().AuthorName, "Ann");
    EXPECT_TRUE(window->SettingsIO().PictureInformation().ShowMap);
    EXPECT_EQ(window->SettingsIO().PictureInformation().Latitude, 46.5);
    EXPECT_EQ(window->SettingsIO().PictureInformation().ZoomLevel, 9);
    EXPECT_FALSE(window->Sound().PictureSoundEnabled()) << "a run without show sound takes no sound";
    // The flag is looked at during the reading, so the file has to be read once more for it to
    // take effect.
    window->Run().Flags().ShowSound = true;
    window->SettingsIO().ReadPictureParameterFile(true);
    EXPECT_TRUE(window->Sound().PictureSoundEnabled());
    // The folder mark at the start of the stored name is replaced by the documents folder.
    EXPECT_EQ(window->Sound().PictureSoundFile(), (DocumentsDir() / "wind.wav").string());
}

TEST(ScreenSaverDebugLog, TheListReadingAndWritingAreLogged) {
    ScopedRecordingScreenSaverControl control;
    StoreListWithAMissingPicture();
    ASSERT_TRUE(Registry().WriteInteger(ProductKey("Lumivista"), "Debug",
                                        EncodeDebugFlags(kDebugUnlocked | kDebugScreenSaver)));
    auto window = MakeWindow("/s");
    // Yes to the question makes the run write its list, which gives the log its writing line.
    const ScopedModalResponder responder([](const ModalRequest&) { return ModalAnswer{kMessageResultOk, {}}; });
    window->AskRemoveMissingImages();
    // The window is still open here, so the lines must already have reached the file and not wait
    // in a buffer.
    std::ifstream file(DocumentsDir() / "Lumivista" / "LumivistaScr.log");
    std::stringstream log;
    log << file.rdbuf();
    // Three pictures are logged as read and two as written: the first number is the stored count,
    // the second what is left after gone.jpg is removed.
    EXPECT_NE(log.str().find("   Read list (execute): 3 images\n"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("  Image " + (TestFolder() / "gone.jpg").string() + " not found.\n"), std::string::npos);
    EXPECT_NE(log.str().find("  Write list (execute): 2 images\n"), std::string::npos);
    EXPECT_EQ(log.str().front(), '\n') << "the reading starts with an empty line";
}

TEST(ScreenSaverDebugLog, WithoutTheDebugFlagNothingIsLogged) {
    ScopedRecordingScreenSaverControl control;
    // The missing picture gives the run something it would log, so the absent log file is due to
    // the flag.
    StoreListWithAMissingPicture();
    auto window = MakeWindow("/s");
    EXPECT_TRUE(std::filesystem::is_directory(DocumentsDir() / "Lumivista")) << "the product folder is made";
    EXPECT_FALSE(std::filesystem::exists(DocumentsDir() / "Lumivista" / "LumivistaScr.log"));
}

TEST(ScreenSaverConfiguration, ItsCaptionAndButtonsFollowTheLanguageAndOkStoresAChange) {
    ScopedRecordingScreenSaverControl control;
    auto window = MakeWindow("/c");
    window->AskRemoveMissingImages();
    EXPECT_EQ(window->windowTitle(), "Lumivista  Screen Saver Parameters Settings");
    EXPECT_EQ(window->Panel().cbxLanguage->count(), 2);
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled());
    window->Panel().cbxLanguage->setCurrentIndex(1);
    // Setting the index from code does not emit activated, the signal of a user's own choice, so
    // the handler is called by hand.
    window->Panel().cbxLanguageChange();
    EXPECT_EQ(window->windowTitle(), "Lumivista  Réglage des paramètres de l'écran de veille");
    EXPECT_EQ(window->Panel().sbtCancel->text(), "Annuler");
    // The language alone counts as a change, which is also why closing asks the question below.
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled());
    std::vector<std::string> asked;
    {
        const ScopedModalResponder responder([&](const ModalRequest& request) {
            asked.push_back(request.caption + ": " + request.text);
            return ModalAnswer{kMessageResultCancel, {}};
        });
        // The window is not shown in this test, but close() sends it a close event all the same.
        window->close();
    }
    // The caption is checked with the text, since both have to follow the new language.
    EXPECT_EQ(asked, std::vector<std::string>{"Avertissement: Etes-vous sûr que vous voulez quitter\ret perdre les "
                                              "nouveaux paramètres?"});
    EXPECT_TRUE(IsRunningFlagSet("Lumivista", TRunningFlag::ParametersMode)) << "Cancel keeps it open";
    QTest::mouseClick(window->Panel().sbtConfigurationComplete, Qt::LeftButton);
    EXPECT_EQ(Registry().ReadInteger(kSaver, "Language"), 1);
    EXPECT_FALSE(IsRunningFlagSet("Lumivista", TRunningFlag::ParametersMode));
}

TEST(ScreenSaverConfiguration, ClosingLeavesContextHelpAndStopsFollowingTheViewersFilter) {
    ScopedRecordingScreenSaverControl control;
    auto window = MakeWindow("/c");
    window->ShowForMode();
    window->AskRemoveMissingImages();
    EXPECT_TRUE(window->Panel().tmrGlobalStretchFilter->isActive());
    QCheckBox* exitOnMove = window->Panel().chbExitOnMouseMove;
    // Closing asks its question when something has changed, so a setting is changed first.
    QTest::mouseClick(exitOnMove, Qt::LeftButton, {}, QPoint(6, exitOnMove->height() / 2));
    ASSERT_TRUE(window->Panel().sbtApply->isEnabled());
    QTest::mouseClick(window->Panel().sbtContextHelp, Qt::LeftButton);
    ASSERT_TRUE(window->Help().ContextHelpActive());
    // Captured by reference, so the one responder answers Cancel to the first close and OK to the
    // second.
    int answer = kMessageResultCancel;
    const ScopedModalResponder responder([&](const ModalRequest&) { return ModalAnswer{answer, {}}; });
    window->close();
    EXPECT_TRUE(window->isVisible()) << "Cancel to the exit question";
    // Context help ends with the first attempt to close, even though Cancel keeps the window open;
    // its button and the cursor have to follow.
    EXPECT_FALSE(window->Help().ContextHelpActive());
    EXPECT_FALSE(window->Panel().sbtContextHelp->isChecked());
    EXPECT_EQ(window->Panel().pnlParameters->cursor().shape(), Qt::ArrowCursor);
    answer = kMessageResultOk;
    window->close();
    EXPECT_FALSE(window->isVisible());
    // While the window was kept open the timer could go on; after the real close it must not read
    // the viewer's settings any more.
    EXPECT_FALSE(window->Panel().tmrGlobalStretchFilter->isActive());
}

// Esc is the Cancel button: the exit question when something changed, then
// the version sub-key that Cancel writes.
TEST(ScreenSaverConfiguration, EscIsCancelAndWritesTheVersionSubKey) {
    ScopedRecordingScreenSaverControl control;
    auto window = MakeWindow("/c");
    window->ShowForMode();
    window->AskRemoveMissingImages();
    // Waits until the window is really on screen, since the test goes on to send it clicks and
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCheckBox* exitOnMove = window->Panel().chbExitOnMouseMove;
    QTest::mouseClick(exitOnMove, Qt::LeftButton, {}, QPoint(6, exitOnMove->height() / 2));
    ASSERT_TRUE(window->Panel().sbtApply->isEnabled());
    int asked = 0;
    int answer = kMessageResultCancel;
    const ScopedModalResponder responder([&](const ModalRequest&) {
        ++asked;
        return ModalAnswer{answer, {}};
    });
    // Sent to the panel and not to the window, so the key has to work from inside the controls as
    // well.
    QTest::keyClick(window->Panel().pnlParameters, Qt::Key_Escape);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible()) << "Cancel to the exit question";
    // An Esc that was taken back must not have written anything yet.
    EXPECT_FALSE(Registry().KeyExists(kSaver + "\\Version"));
    answer = kMessageResultOk;
    QTest::keyClick(window->Panel().pnlParameters, Qt::Key_Escape);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Registry().KeyExists(kSaver + "\\Version"));
    // The check box was changed by the click, so an absent value shows that the change was
    // dropped.
    EXPECT_EQ(Registry().ReadInteger(kSaver, "ExitOnMouseMove"), std::nullopt) << "nothing else is written";
}

// The viewer's global filter, as its settings store holds it, shows in the
// open configuration within the tracker's 200 ms, and goes again.
TEST(ScreenSaverConfiguration, ItFollowsTheViewersGlobalStretchFilterWhileOpen) {
    ScopedRecordingScreenSaverControl control;
    ASSERT_TRUE(Registry().WriteString(kSaver, "ImageFileName", Picture("Alps.jpg")));
    auto window = MakeWindow("/c");
    window->ShowForMode();
    window->AskRemoveMissingImages();
    TConfigurationPanel& panel = window->Panel();
    ASSERT_TRUE(panel.cbxStretchFilter->isEnabled());
    // Asks whether the label would show when its window does, so the result depends on the label's
    // own state.
    EXPECT_FALSE(panel.lblGlobalFilter->isVisibleTo(window.get()));
    Registry registry;
    ASSERT_TRUE(registry.WriteBool(ProductKey("Lumivista"), "GlobalStretchFilter", true));
    // The store and the memory number the filters differently: the 7 written here is expected as 6
    // in the settings below.
    ASSERT_TRUE(registry.WriteInteger(ProductKey("Lumivista"), "GlobalStretchFilterValue", 7));  // Mitchell
    // The 10000 ms are an upper limit for slow machines; the wait ends as soon as the label shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.lblGlobalFilter->isVisibleTo(window.get()); }, 10000));
    EXPECT_EQ(panel.lblGlobalFilter->text(), "Global");
    EXPECT_FALSE(panel.cbxStretchFilter->isEnabled());
    // The filter box moves from 42 to 64, 22 pixels to the right, while the label is shown, and
    // back again below.
    EXPECT_EQ(panel.cbxStretchFilter->x(), 64);
    EXPECT_EQ(window->Settings().GlobalStretchFilterValue, 6) << "Mitchell in memory";
    ASSERT_TRUE(registry.WriteBool(ProductKey("Lumivista"), "GlobalStretchFilter", false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.lblGlobalFilter->isVisibleTo(window.get()); }, 10000));
    EXPECT_TRUE(panel.cbxStretchFilter->isEnabled());
    EXPECT_EQ(panel.cbxStretchFilter->x(), 42);
    window->EndNow();
}

TEST(ScreenSaverConfiguration, UnderAnotherNameTheCaptionNamesTheProgram) {
    // Built by hand because MakeWindow fixes the name to Lumivista. The mode is chosen with the
    // same other name that the window gets.
    TScreenSaverStartup startup;
    startup.programName = "MySaver";
    startup.start = ChooseSaverMode(startup.programName, "/c");
    ScopedRecordingScreenSaverControl control;
    TfrmScreenSaver window(std::move(startup));
    // The program's name is added in brackets when it differs; under the default name the caption
    // has none.
    EXPECT_EQ(window.windowTitle(), "Lumivista (MySaver)  Screen Saver Parameters Settings");
}

}  // namespace
}  // namespace lmv::test
