// The screen saver's display modes: the sizes and rates taken from what the
// screen offers, the combo's choice in the configuration, and a run or show
// that switches the display and always gives it back.
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "FakeDisplayModes.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/show/DisplayModeTable.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;
// Checks the display mode rules in three stages: the table and height functions on plain values,
// then whole runs and shows, then the configuration's combo. The later stages write the registry
// first and start the window afterwards through StartSaverWindow, because the window takes its
// settings from there. The display is a fake that records listings, requests and restores, so a
// test can tell a mode that was never asked for from one that was asked for and given back.
const std::string kSaver = ScreenSaverKey("Lumivista");
const std::string kViewer = ProductKey("Lumivista");

// A lookup with no rate for any size. Types 0 and 2 still find a rate from the modes themselves,
// while type 1 then marks the size unavailable.
TStoredRate NoStoredRates() {
    return [](int, int, int) { return 0; };
}

// ---- the table of sizes

TEST(DisplayModeTable, TheRateFollowsTheViewersRule) {
    // The rates stand out of order, with the lowest in the middle, so taking the first or the last
    // mode would fail the type 0 case.
    const std::vector<DisplayMode> modes{{1024, 768, 32, 75}, {1024, 768, 32, 60}, {1024, 768, 32, 85}};
    // Builds a lookup that gives the same stored value for every size asked.
    auto stored = [](std::int32_t value) { return [value](int, int, int) { return value; }; };
    struct Case {
        int type;
        TStoredRate stored;
        // The fields are available, depth and rate. Type 0 takes the lowest rate (60) and type 2
        // the highest (85). Type 1 takes the viewer's stored value: 75 is used as it is, 2 becomes
        // rate 0, and 0 or 1 makes the whole size unavailable.
        TDisplayModeEntry expected;
    } cases[] = {
        {0, NoStoredRates(), {true, 32, 60}},
        {2, NoStoredRates(), {true, 32, 85}},
        {1, stored(2), {true, 32, 0}},    // the display's own rate
        {1, stored(75), {true, 32, 75}},
        {1, NoStoredRates(), {false, 0, 0}},  // nothing chosen in the viewer
        {1, stored(1), {false, 0, 0}},        // set Off there
    };
    for (const Case& c : cases) {
        const TDisplayModeTable table = FillDisplayModeTable(modes, c.type, c.stored);
        // Entry 3 is 1024 x 768. Entry 0 belongs to a size that none of the three modes has, so it
        // must stay unavailable whatever the type.
        EXPECT_EQ(table[3], c.expected) << "type " << c.type;
        EXPECT_FALSE(table[0].available);
    }
}

TEST(DisplayModeTable, TheDeepestDepthKeepsARateOfItsOwn) {
    // The shallow mode's 50 Hz must not stand for the deep mode, which has only 75 Hz.
    const std::vector<DisplayMode> modes{{800, 600, 16, 50}, {800, 600, 32, 75}, {800, 600, 24, 40}};
    // The depth is settled before the rate. The lowest rate of all is 40 Hz, but it belongs to the
    // 24-bit mode; among the 32-bit modes 75 is the only one. The deepest mode stands in the
    // middle, so the order of the modes must not matter either.
    EXPECT_EQ(FillDisplayModeTable(modes, 0, NoStoredRates())[2], (TDisplayModeEntry{true, 32, 75}));
    const std::vector<DisplayMode> other{{1920, 1080, 24, 60}, {1280, 1024, 24, 60}};
    const TDisplayModeTable table = FillDisplayModeTable(other, 0, NoStoredRates());
    // 1920 x 1080 has no entry in the table and is dropped. "Default" is not among these items,
    // although it comes first in the combo.
    EXPECT_EQ(DisplayModeItems(table), QStringList{"1280 x 1024"}) << "only the nine sizes";
}

TEST(DisplayModeTable, TheComboMatchesTheHeightExactly) {
    const QStringList items{"Default", "640 x 480", "1280 x 1024", "1600 x 1200"};
    struct Case {
        int height;
        // Index 0 answers both for the default height 0 and for a height without an item. 120 and
        // 102 are the first digits of 1200 and 1024, so a search for part of the text would
        // wrongly find a line.
        int index;
    } cases[] = {{0, 0}, {480, 1}, {1024, 2}, {1200, 3}, {120, 0}, {102, 0}, {768, 0}, {-480, 0}};
    for (const Case& c : cases) EXPECT_EQ(DisplayModeItemIndex(items, c.height), c.index) << c.height;
    EXPECT_EQ(HeightOfDisplayModeItem("1152 x 864"), 864);
    // The first item's text depends on the language, so text without a size must read as height 0,
    // the same as the default.
    EXPECT_EQ(HeightOfDisplayModeItem("Défaut"), 0);
    EXPECT_EQ(HeightOfDisplayModeItem("1152 x 86"), 0);
}

TEST(DisplayModeTable, TheRequestAndTheHeightARunUses) {
    // All entries start unavailable and only entry 3 is filled. The request takes its width and
    // height from the entry's place in the table, and its depth and rate from the entry itself.
    TDisplayModeTable table{};
    table[3] = {true, 24, 60};
    EXPECT_EQ(DisplayModeRequest(table, 768), (DisplayMode{1024, 768, 24, 60}));
    EXPECT_FALSE(DisplayModeRequest(table, 600)) << "a size the screen does not offer";
    EXPECT_FALSE(DisplayModeRequest(table, 0));
    // A rate of 0 leaves the Hz part out of the text; with 60 it would end in "  60 Hz".
    EXPECT_EQ(DisplayModeText({1024, 768, 24, 0}), "1024 x 768  24 bits");

    TScreenSaverSettings s;
    s.ImageFileName = "a.jpg";
    // The three heights differ so that each result shows which setting was read: 600 is the
    // picture's, 768 the saver's global one and 1024 the one for shows.
    s.ScreenHeight = 600;
    s.GlobalScreenHeight = 768;
    s.GlobalFullScreenDisplayHeight = 1024;
    EXPECT_EQ(DisplayHeightToUse(s, false, 3), 600) << "the picture's own";
    s.GlobalDisplayMode = true;
    EXPECT_EQ(DisplayHeightToUse(s, false, 3), 768);
    s.GlobalDisplayMode = false;
    // With the list in use and a change interval set, the saver's global height wins although
    // GlobalDisplayMode is false. The second argument tells a show from a run, and a show follows
    // GlobalFullScreenDisplay instead.
    s.UseImageList = true;
    s.ImageChangeInterval = 5;
    EXPECT_EQ(DisplayHeightToUse(s, false, 3), 768) << "forced by the automatic change";
    EXPECT_EQ(DisplayHeightToUse(s, true, 3), 600) << "a show without one mode for all";
    s.GlobalFullScreenDisplay = true;
    EXPECT_EQ(DisplayHeightToUse(s, true, 3), 1024);

    // A non-default mode with a width and a height still counts as incomplete until its depth is
    // known.
    s.NonDefaultMode = true;
    s.CurrentScreenWidth = 1024;
    s.CurrentScreenHeight = 768;
    EXPECT_TRUE(ViewerModeRecordIncomplete(s)) << "no depth recorded";
    s.CurrentScreenDepth = 32;
    EXPECT_FALSE(ViewerModeRecordIncomplete(s));
}

// ---- runs and shows

const std::vector<DisplayMode> kOffered{
    {1920, 1080, 24, 60}, {1024, 768, 24, 75}, {1024, 768, 24, 60}, {800, 600, 24, 60}};
// The fake display starts in this mode and must be back in it after each run that switched.
const DisplayMode kDesktop{1920, 1080, 24, 60};

// Writes a real bitmap into the test folder, so that the stored name leads to an existing file.
std::string Picture(const std::string& name) {
    const fs::path path = TestFolder() / name;
    WriteBmp24(path, MakePatternBitmap(400, 50));
    return path.string();
}

// One stored picture shown at that height.
void StorePicture(int screenHeight) {
    // The height is written twice, in the list's entry and beside the current picture's file name,
    // and the two must agree. Image numbers start at 1. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    Registry registry;
    const std::string file = Picture("one.bmp");
    ASSERT_TRUE(registry.WriteString(kSaver + "\\Image1", "Filename", file));
    ASSERT_TRUE(registry.WriteInteger(kSaver + "\\Image1", "ScreenHeight", screenHeight));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 1));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "CurrentImageInList", 1));
    ASSERT_TRUE(registry.WriteString(kSaver, "ImageFileName", file));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "ScreenHeight", screenHeight));
}

TEST(DisplayModeRun, ARunSwitchesToThePicturesModeAndGivesTheDisplayBack) {
    ScopedRecordingScreenSaverControl control;
    ScopedFakeDisplayModes modes(kOffered, kDesktop);
    StorePicture(768);
    auto window = StartSaverWindow("/s");
    ASSERT_EQ(modes->requests.size(), 1u);
    // The offered modes list 75 Hz before 60 Hz for this size, so 60 comes from the rule and not
    // from the order.
    EXPECT_EQ(modes->requests[0], (DisplayMode{1024, 768, 24, 60})) << "the lowest rate by default";
    EXPECT_TRUE(window->DisplayModes().Switched());
    EXPECT_EQ(modes->current, (DisplayMode{1024, 768, 24, 60}));
    EXPECT_EQ(modes->listings, 1);
    // The exit itself gives the mode back, while the window still exists. Destroying the window
    // afterwards must not restore a second time.
    window->RequestExit();
    EXPECT_FALSE(modes->Switched());
    EXPECT_EQ(modes->current, kDesktop);
    EXPECT_EQ(modes->restores, 1);
    window.reset();
    EXPECT_EQ(modes->restores, 1) << "given back once";
}

TEST(DisplayModeRun, ARunAtTheDesktopsModeNeverAsksTheDisplayForItsModes) {
    ScopedRecordingScreenSaverControl control;
    ScopedFakeDisplayModes modes(kOffered, kDesktop);
    // Height 0 means that the picture has no mode of its own, so neither the start nor the exit
    // has a reason to touch the display.
    StorePicture(0);
    auto window = StartSaverWindow("/s");
    EXPECT_EQ(modes->listings, 0);
    EXPECT_TRUE(modes->requests.empty());
    window->RequestExit();
    EXPECT_EQ(modes->listings, 0);
    EXPECT_EQ(modes->restores, 0);
}

TEST(DisplayModeRun, AWindowDestroyedWithoutItsEndStillGivesTheModeBack) {
    ScopedRecordingScreenSaverControl control;
    // Declared before the window and therefore destroyed after it, so the fake is still there when
    // the window gives the mode back.
    ScopedFakeDisplayModes modes(kOffered, kDesktop);
    StorePicture(600);
    auto window = StartSaverWindow("/s");
    ASSERT_TRUE(modes->Switched());
    // There is no RequestExit here: the window's destruction alone has to restore the mode.
    window.reset();
    EXPECT_FALSE(modes->Switched());
    EXPECT_EQ(modes->current, kDesktop);
}

TEST(DisplayModeRun, ARefusedModeIsReportedAndTheRunKeepsTheDesktopsMode) {
    ScopedRecordingScreenSaverControl control;
    ScopedFakeDisplayModes modes(kOffered, kDesktop);
    // The zeros stand for any depth and rate, since the request this must refuse asks for 24 bits
    // and 60 Hz.
    modes->refused = {{1024, 768, 0, 0}};
    std::vector<ModalRequest> asked;
    // Answers the message in place of a user and keeps a copy of each request, so the test can
    // count the messages and read their text.
    ScopedModalResponder responder([&asked](const ModalRequest& request) {
        asked.push_back(request);
        return ModalAnswer{1, {}};
    });
    StorePicture(768);
    auto window = StartSaverWindow("/s");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, modal_kind::kMessage);
    EXPECT_NE(asked[0].text.find("could not be switched to\r1024 x 768  24 bits  60 Hz."), std::string::npos)
        << asked[0].text;
    EXPECT_GE(asked[0].timeOutMs, 0) << "an unattended run goes on";
    EXPECT_FALSE(window->DisplayModes().Switched());
    EXPECT_EQ(modes->current, kDesktop);
    // Only a switch that succeeded is given back, and the exit must not bring up a second message.
    window->RequestExit();
    EXPECT_EQ(modes->restores, 0) << "nothing to give back";
    EXPECT_EQ(asked.size(), 1u);
}

TEST(DisplayModeRun, AViewerRecordWithoutADepthKeepsTheMode) {
    ScopedRecordingScreenSaverControl control;
    ScopedFakeDisplayModes modes(kOffered, kDesktop);
    StorePicture(768);
    Registry registry;
    // The record has a size but no depth, the state that ViewerModeRecordIncomplete reports. The
    // picture asks for 768, which the screen offers, yet no request may follow.
    ASSERT_TRUE(registry.WriteBool(kViewer, "NonDefaultMode", true));
    ASSERT_TRUE(registry.WriteInteger(kViewer, "CurrentScreenWidth", 1024));
    ASSERT_TRUE(registry.WriteInteger(kViewer, "CurrentScreenHeight", 768));
    auto window = StartSaverWindow("/s");
    EXPECT_TRUE(modes->requests.empty());
    window->RequestExit();
}

TEST(DisplayModeRun, AShowSwitchesPerPictureAndBackForAPictureWithoutAMode) {
    ScopedRecordingScreenSaverControl control;
    ScopedFakeDisplayModes modes(kOffered, kDesktop);
    const fs::path list = TestFolder() / "show.lmq";
    std::string text = "[General]\nNumberOfImages=3\n";
    // The sections are numbered from 1 and this array from 0, so [Image3] gets heights[2], which
    // is 0.
    const int heights[] = {768, 768, 0};
    for (int n = 1; n <= 3; ++n)
        text += "[Image" + std::to_string(n) + "]\nFilename=" + Picture("p" + std::to_string(n) + ".bmp") +
                "\nScreenHeight=" + std::to_string(heights[n - 1]) + "\n";
    WriteBytes(list, text);
    // The show finds its list through the viewer's key, not the saver's, so this must be written
    // before the start.
    ASSERT_TRUE(Registry().WriteString(kViewer, "CurrentImageListFilename", list.string()));
    auto window = StartSaverWindow("/SL");
    ASSERT_EQ(modes->requests.size(), 1u);
    EXPECT_TRUE(modes->Switched());
    // Each space moves one picture on, and the show wraps round after the third. The heights run
    // 768, 768, 0, 768, so the count of requests goes 1, 1, 1, 2, with one restore at the picture
    // without a mode.
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(modes->requests.size(), 1u) << "the same mode stays";
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_FALSE(modes->Switched()) << "a picture without a mode gets the desktop's";
    EXPECT_EQ(modes->restores, 1);
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(modes->requests.size(), 2u) << "the first picture's mode again";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(modes->Switched());
}

// ---- the configuration's choice

class DisplayModeChoice : public testing::Test {
protected:
    // Kept apart from the fixture's construction so that a test can fill the registry first; what
    // is stored after this call comes too late for the window's start.
    void Open() {
        window = StartSaverWindow("/c");
        window->AskRemoveMissingImages();
    }
    // Needs Open first, since the window is null until then, and the reference holds only as long
    // as the window.
    TDisplayModeChoice& Row() const { return window->Panel().DisplayModeChoice(); }
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < Row().cbxGraphicMode->count(); ++i) items << Row().cbxGraphicMode->itemText(i);
        return items;
    }
    ScopedRecordingScreenSaverControl control;
    ScopedFakeDisplayModes modes{kOffered, kDesktop};
    // Declared last and so destroyed first, while the recording control and the fake display are
    // still in place.
    std::unique_ptr<TfrmScreenSaver> window;
};

TEST_F(DisplayModeChoice, TheComboOffersTheScreensSizesAndForgetsOneItLacks) {
    StorePicture(1200);
    Open();
    EXPECT_EQ(Items(), (QStringList{"Default", "800 x 600", "1024 x 768"}));
    EXPECT_EQ(Row().cbxGraphicMode->currentIndex(), 0);
    // Opening the configuration resets the setting too, not just the combo's line. The desktop's
    // 1920 x 1080 is missing from the items because it is not one of the table's sizes.
    EXPECT_EQ(window->Settings().ScreenHeight, 0) << "1600 x 1200 is not offered";
    EXPECT_FALSE(Row().chbGlobalDisplayMode->isChecked());
    EXPECT_TRUE(Row().chbGlobalDisplayMode->isEnabled());
    EXPECT_TRUE(modes->requests.empty()) << "the configuration never switches";
}

TEST_F(DisplayModeChoice, AChoiceByKeysGoesToThePictureOrToAllPictures) {
    StorePicture(0);
    Open();
    ASSERT_TRUE(window->isVisible());
    Row().cbxGraphicMode->setFocus();
    // Two steps down from "Default" pass 800 x 600 and reach 1024 x 768.
    QTest::keyClick(Row().cbxGraphicMode, Qt::Key_Down);
    QTest::keyClick(Row().cbxGraphicMode, Qt::Key_Down);
    EXPECT_EQ(Row().cbxGraphicMode->currentText(), "1024 x 768");
    EXPECT_EQ(window->Settings().ScreenHeight, 768);
    EXPECT_EQ(window->Changes().WorkingList()[0].ScreenHeight, 768) << "the picture's entry follows";
    EXPECT_EQ(window->Settings().GlobalScreenHeight, 0);
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled());

    // The click goes near the left edge, onto the box itself, so that it does not depend on the
    // width of the widget or its text.
    QTest::mouseClick(Row().chbGlobalDisplayMode, Qt::LeftButton, {},
                      QPoint(8, Row().chbGlobalDisplayMode->height() / 2));
    EXPECT_TRUE(window->Settings().GlobalDisplayMode);
    // The combo now stands for the global height, which is still 0, so it leaves the picture's 768
    // and goes back to the first line. The pale yellow background marks this state.
    EXPECT_EQ(Row().cbxGraphicMode->currentIndex(), 0) << "the global height, still the default";
    EXPECT_EQ(Row().cbxGraphicMode->palette().color(QPalette::Base), QColor(255, 255, 175));
    QTest::keyClick(Row().cbxGraphicMode, Qt::Key_Down);
    EXPECT_EQ(window->Settings().GlobalScreenHeight, 600);
    EXPECT_EQ(window->Settings().ScreenHeight, 768) << "the picture keeps its own";
}

TEST_F(DisplayModeChoice, TheAutomaticChangeForcesOneModeForAll) {
    Registry registry;
    for (int n = 1; n <= 2; ++n)
        ASSERT_TRUE(registry.WriteString(kSaver + "\\Image" + std::to_string(n), "Filename",
                                         Picture("p" + std::to_string(n) + ".bmp")));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 2));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "CurrentImageInList", 1));
    ASSERT_TRUE(registry.WriteString(kSaver, "ImageFileName", (TestFolder() / "p1.bmp").string()));
    ASSERT_TRUE(registry.WriteBool(kSaver, "UseImageList", true));
    // A global height is stored without GlobalDisplayMode, so the combo can show 800 x 600 only
    // because the automatic change forces the global choice.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "GlobalScreenHeight", 600));
    Open();
    EXPECT_TRUE(Row().chbGlobalDisplayMode->isChecked());
    EXPECT_FALSE(Row().chbGlobalDisplayMode->isEnabled());
    EXPECT_FALSE(window->Settings().GlobalDisplayMode) << "the stored choice keeps its value";
    EXPECT_EQ(Row().cbxGraphicMode->currentText(), "800 x 600");
    // Setting the index from code does not emit the combo's activated signal, so the handler is
    // called directly. Index 2 is 1024 x 768.
    Row().cbxGraphicMode->setCurrentIndex(2);
    Row().cbxGraphicModeChange();
    EXPECT_EQ(window->Settings().GlobalScreenHeight, 768);
    // Without the list nothing forces the global mode any more. The box returns to its stored
    // false, and the combo to the picture's height, which was never stored and is therefore the
    // default.
    window->Panel().chbUseImageList->click();
    EXPECT_TRUE(Row().chbGlobalDisplayMode->isEnabled());
    EXPECT_FALSE(Row().chbGlobalDisplayMode->isChecked());
    EXPECT_EQ(Row().cbxGraphicMode->currentIndex(), 0) << "the picture's own height again";
}

}  // namespace
}  // namespace lmv::test
