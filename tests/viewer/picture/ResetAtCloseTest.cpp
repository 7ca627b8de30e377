// The close after "Exit and reset parameters": the settings go, and a reset
// the store refuses is reported as the failed write it is.
#include "../ViewerWindowFixture.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "platform/TextFiles.h"
#include "viewer/picture/FileNames.h"

namespace lmv::test {
namespace {

class ResetAtClose : public ViewerWindowTest {};

TEST_F(ResetAtClose, ClearsTheViewerSettingsWithoutAMessage) {
    TfrmLumivista& viewer = Start();
    ASSERT_TRUE(Registry().KeyExists(ProductKey("Lumivista")));
    viewer.SetResetOnExit(true);
    viewer.close();
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(Registry().KeyExists(ProductKey("Lumivista")));
}

TEST_F(ResetAtClose, AStoreThatRefusesTheResetIsReportedAsAFailedWrite) {
    TfrmLumivista& viewer = Start();
    viewer.SetResetOnExit(true);
    const std::string garbage(8192, '\x5A');
    ASSERT_TRUE(WriteFileAtomically(RegistryFile(), "SQLite format 3" + garbage));
    viewer.close();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "Impossible to write parameters to registry");
    EXPECT_EQ(requests[0].caption, "Error");
}

}  // namespace
}  // namespace lmv::test
