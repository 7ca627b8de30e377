// Every caption of the configuration panel and of the dialogs it opens fits
// its control in English and in French, in each layout of the panel.
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "CaptionFit.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/GradientSetup_fm.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/config/ListEditorLink.h"
#include "screensaver/config/TitleLogoGroup.h"

namespace lmv::test {
namespace {

// Measures the captions of a real settings window once per language. Each test goes through Open,
// which stores the settings that select a layout and only then builds the window, because the
// window reads them from the registry. The tests then join the captions found cut into one string,
// so an empty string means that all fit and a failure names the culprits.
const std::string kSaver = ScreenSaverKey("Lumivista");

class CaptionFit : public testing::TestWithParam<int> {
protected:
    // Returns void because ASSERT_TRUE is only allowed in void functions. The test's parameter
    // goes in as the stored language code.
    void Open(bool bubblesEnabled, const std::string& picture) {
        Registry registry;
        ASSERT_TRUE(registry.WriteString(kSaver, "ImageFileName", picture));
        ASSERT_TRUE(registry.WriteInteger(kSaver, "TitleDisplay", 1));
        ASSERT_TRUE(registry.WriteBool(kSaver, "BubblesEnabled", bubblesEnabled));
        ASSERT_TRUE(registry.WriteBool(kSaver, "HotKeysEnabled", true));
        ASSERT_TRUE(registry.WriteInteger(kSaver, "Language", GetParam()));
        window = MakeSaverWindow("/c");
        window->AskRemoveMissingImages();
        // Shown by hand so that the mark is visible in each layout, whatever the settings make of
        // it.
        window->Panel().lblMapMark->show();
    }
    std::string Picture() {
        const auto path = TestFolder() / "p.jpg";
        WriteBytes(path, "picture");
        return path.string();
    }
    // Declared before the window, so it is destroyed after it and still stands in while the window
    // closes.
    ScopedRecordingScreenSaverControl control;
    std::unique_ptr<TfrmScreenSaver> window;
};

TEST_P(CaptionFit, TheTitleLayoutAndTheRunOptions) {
    Open(true, Picture());
    EXPECT_EQ(Joined(CutCaptions(window.get())), "");
}

TEST_P(CaptionFit, TheLogoLayout) {
    Open(false, Picture());
    window->Panel().TitleGroup().cbxTitle->setCurrentIndex(1);
    // The handler is called directly, so the layout switches even if setting the index from code
    // does not trigger it.
    window->Panel().TitleGroup().cbxTitleChange();
    window->Settings().LogoFilename = Picture();
    window->Panel().TitleGroup().ShowLogoName();
    EXPECT_EQ(Joined(CutCaptions(window.get())), "");
}

TEST_P(CaptionFit, WithoutAPictureAndInTheDialogs) {
    Open(false, "");
    EXPECT_EQ(Joined(CutCaptions(window.get())), "");
    EXPECT_EQ(Joined(CutCaptions(&window->Panel().Dialogs().GradientSetup())), "");
    EXPECT_EQ(Joined(CutCaptions(window->ListEditor().frmImageList)), "");
}

// 0 and 1 are the stored language codes. The lambda's result becomes the test name's suffix, so it
// must differ for each value.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 1 ? "French" : "English"; });

}  // namespace
}  // namespace lmv::test
