// "Save parameters" of the running window over what stands beside the
// picture under the parameter file's name.
#include <filesystem>

#include <QAction>

#include "../ViewerWindowFixture.h"
#include "FifoReleaser.h"
#include "Fixtures.h"
#include "TestEnvironment.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

class SaveParameters : public ViewerWindowTest {};

TEST_F(SaveParameters, AFifoOfTheParameterFileNameGetsAClearErrorAndStays) {
    const fs::path picture = WritePicture("Fifo.jpg", 900, 200);
    StoreString("ImageFileName", picture.string());
    TfrmLumivista& viewer = Start();
    const fs::path parameterFile = picture.parent_path() / "Fifo_jpg.lmv";
    FifoReleaser fifo(parameterFile);
    requests.clear();

    viewer.Action("mnuSaveparameters")->trigger();

    EXPECT_FALSE(fifo.ReleasedABlockedOpen()) << "the save waited on the FIFO";
    EXPECT_TRUE(fs::is_fifo(parameterFile));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, modal_kind::kMessage);
    // The product folder is shown with its placeholder.
    EXPECT_EQ(requests[0].text, "Impossible to save parameters:\r<Documents>/Lumivista/Fifo_jpg.lmv\ris not a parameter file.");
    EXPECT_FALSE(viewer.Engine().Suspended());
}

// Another user's link beside the picture, to a parameter file of this user elsewhere.
TEST_F(SaveParameters, ALinkOfAnotherUserIsRefusedInWordsAndTheFileItNamesStays) {
    const fs::path picture = WritePicture("Shared.jpg", 900, 200);
    const fs::path mine = TestFolder() / "Mine_jpg.lmv";
    WriteBytes(mine, "[Author]\nName=Me\n");
    const fs::path parameterFile = picture.parent_path() / "Shared_jpg.lmv";
    if (!MakeLinkOfAnotherUser(mine, parameterFile)) GTEST_SKIP() << "needs root to give a link away";
    StoreString("ImageFileName", picture.string());
    TfrmLumivista& viewer = Start();
    requests.clear();

    viewer.Action("mnuSaveparameters")->trigger();

    EXPECT_EQ(ReadBytes(mine), "[Author]\nName=Me\n");
    EXPECT_TRUE(fs::is_symlink(parameterFile));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, modal_kind::kMessage);
    EXPECT_EQ(requests[0].text,
              "Impossible to save parameters:\r<Documents>/Lumivista/Shared_jpg.lmv\ris a link that another user made.");
    EXPECT_FALSE(viewer.Engine().Suspended());
}

// The picture deleted while it was shown: the save says so and leaves no parameter file behind.
TEST_F(SaveParameters, APictureDeletedMeanwhileIsNamedAsNotFoundAndGetsNoParameterFile) {
    const fs::path picture = WritePicture("Gone.jpg", 900, 200);
    StoreString("ImageFileName", picture.string());
    TfrmLumivista& viewer = Start();
    ASSERT_EQ(viewer.Settings().ImageFileName, picture.string());
    fs::remove(picture);
    requests.clear();

    viewer.Action("mnuSaveparameters")->trigger();

    EXPECT_FALSE(fs::exists(picture.parent_path() / "Gone_jpg.lmv"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, modal_kind::kMessage);
    EXPECT_EQ(requests[0].text, "File <Documents>/Lumivista/Gone.jpg not found.");
    EXPECT_EQ(requests[0].choices, (std::vector<std::string>{"Cancel"}));
    EXPECT_FALSE(viewer.Engine().Suspended());
}

}  // namespace
}  // namespace lmv::test
