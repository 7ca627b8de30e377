// The picture commands beside Load and Discard: Refresh image reads the
// picture again, Apply default parameters puts the defaults for new pictures
// on the current one after a question, and the three toggles flip their
// setting and check mark and reach the store at the next full write.
#include <QAction>

#include "../ViewerWindowFixture.h"
#include "Fixtures.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "shared/Debug.h"
#include "viewer/picture/FileNames.h"
#include "viewer/picture/ParameterFile.h"

namespace lmv::test {
namespace {

// Adds nothing to the viewer fixture; the name groups these tests.
class FilesMenuCommands : public ViewerWindowTest {};

TEST_F(FilesMenuCommands, RefreshImageShowsThePictureAsItIsNowOnDisk) {
    const auto picture = WritePicture("Changing.bmp", 1200, 300);
    StoreString("ImageFileName", picture.string());
    // The stored height equals the picture's 300 rows, so it is shown unscaled and ScaledWidth has
    // to match the source width after the refresh.
    StoreInteger("ImageHeight", 300);
    TfrmLumivista& viewer = Start();
    ASSERT_EQ(viewer.DisplayGeometry().SourceWidth, 1200);
    // The path stays the same and only the content changes, so a refresh that skipped an already
    // loaded name would still report 1200.
    WritePicture("Changing.bmp", 1800, 300);
    viewer.Action("mnuRefreshimage")->trigger();
    EXPECT_EQ(viewer.Settings().ImageFileName, picture.string());
    EXPECT_EQ(viewer.DisplayGeometry().SourceWidth, 1800);
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth, 1800);
    EXPECT_TRUE(viewer.DisplayReady());
    EXPECT_TRUE(requests.empty());
}

TEST_F(FilesMenuCommands, RefreshImageShowsOnlyInViewerDebugMode) {
    for (const bool debug : {false, true}) {
        // The value has to be stored before Start, and the window is dropped at the end of each
        // pass so that the next viewer starts with the other value.
        StoreInteger("Debug", debug ? EncodeDebugFlags(kDebugUnlocked | kDebugViewer) : 0);
        TfrmLumivista& viewer = Start();
        EXPECT_EQ(viewer.Action("mnuRefreshimage")->isVisible(), debug) << debug;
        window.reset();
    }
}

// The picture's own file asks for increment 9 and a 25 ms timer; the
// defaults for new pictures are 1 and 10 ms.
TEST_F(FilesMenuCommands, ApplyDefaultParametersAsksAndThenReplacesTheDisplayState) {
    const auto picture = WritePicture("Own.bmp", 1200, 300);
    WriteBytes(GetParameterFileName(picture.string()), "[Misc]\nScrollIncrement=9\nScrollTimer=25\n");
    TfrmLumivista& viewer = Start({picture.string()});
    ASSERT_EQ(viewer.Settings().ScrollIncrement, 9);
    ASSERT_EQ(viewer.Settings().ScrollTimer, 25);
    // Set after loading, so it stands in the live settings only. It must outlast the defaults,
    // which replace the display state but not the sound or the picture's name.
    viewer.Settings().SoundFilename = "/music/theme.wav";

    // The answer is the number of the choice counted from 1: 2 is Cancel, which must leave the
    // increment at 9, and 1 is OK.
    answer = 2;
    viewer.Action("mnuApplydefaultparameters")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "Are you sure you want to apply the\rdefault parameters to this panorama?");
    EXPECT_EQ(requests[0].choices, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 9);

    answer = 1;
    viewer.Action("mnuApplydefaultparameters")->trigger();
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 1);
    EXPECT_EQ(viewer.Settings().ScrollTimer, 10);
    EXPECT_EQ(viewer.Settings().SoundFilename, "/music/theme.wav");
    EXPECT_EQ(viewer.Settings().ImageFileName, picture.string());
    EXPECT_TRUE(viewer.DisplayReady());
}

TEST_F(FilesMenuCommands, TheTogglesFlipTheirSettingAndReachTheStoreAtTheNextFullWrite) {
    struct Toggle {
        const char* item;
        bool ViewerSettings::*setting;
        const char* value;
    };
    for (const Toggle& t :
         {Toggle{"mnuRestoreImageParameters", &ViewerSettings::RestoreImageParameters, "RestoreImageParameters"},
          Toggle{"mnuUnloadimageforscreensaverpreview", &ViewerSettings::UnloadImageForScreenSaverPreview,
                 "UnloadImageForScreenSaverPreview"},
          Toggle{"mnu360Coefficientdisplay", &ViewerSettings::Display360Coefficient, "Display360Coefficient"}}) {
        SCOPED_TRACE(t.item);
        TfrmLumivista& viewer = Start();
        // Read from the running viewer, so the test holds whichever way a setting starts out.
        const bool before = viewer.Settings().*t.setting;
        QAction* item = viewer.Action(t.item);
        item->trigger();
        EXPECT_EQ(viewer.Settings().*t.setting, !before);
        EXPECT_EQ(item->isChecked(), !before);
        // The store must not have the new value yet. A value that is absent passes as well,
        // because an empty optional differs from any number.
        EXPECT_NE(Registry().ReadInteger(ProductKey("Lumivista"), t.value), std::optional<int>(!before));
        // Two more flips end at the same state as the first, three in all, so the item must follow
        // its setting in both directions.
        item->trigger();
        item->trigger();
        EXPECT_EQ(item->isChecked(), !before);
        // Closing does the full write, so the store is read only after it. The window itself is
        // released afterwards to let the next toggle start a new viewer.
        viewer.close();
        EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), t.value), std::optional<int>(!before));
        window.reset();
    }
}

}  // namespace
}  // namespace lmv::test
