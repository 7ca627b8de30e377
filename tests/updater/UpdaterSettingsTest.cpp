/*
 * Writes values into a Registry store, reads them back with ReadUpdaterSettings in its Start,
 * Request and Clock modes, and checks what each mode fills in and what it resets. The same own and
 * viewer objects go through successive reads, so a value left over from an earlier read would
 * show. Further tests cover a store that cannot be read, which must leave the last values alone,
 * and the functions that write the updater's own values.
 */
#include "updater/UpdaterSettings.h"

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "platform/ProtectedSetting.h"
#include "platform/Registry.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

// Gives each test a registry whose viewer key holds only Debug, and the two value sets that the
// reads fill.
class UpdaterSettingsTest : public testing::Test {
protected:
    Registry registry;
    TUpdaterOwnSettings own;
    TUpdaterViewerValues viewer;

    void SetUp() override {
        registry.WriteInteger(kUpdaterViewerKey, "Debug", 0);  // a store that exists
    }
    void StoreViewerConnection() {
        registry.WriteInteger(kUpdaterViewerKey, "InternetConnection", 1);
        registry.WriteBool(kUpdaterViewerKey, "UseProxy", true);
        registry.WriteString(kUpdaterViewerKey, "ProxyServer", "proxy.example");
        registry.WriteInteger(kUpdaterViewerKey, "ProxyPort", 3128);
        registry.WriteString(kUpdaterViewerKey, "ProxyAuthenticate", "Basic");
        registry.WriteString(kUpdaterViewerKey, "ProxyUsername", "ann");
        // ASSERT leaves only this helper, not the test that called it: on a failure the test goes
        // on, already marked as failed and without a UserCode in the store.
        ASSERT_TRUE(WriteProtectedString(registry, kUpdaterViewerKey, "ProxyPassword", "s3cret"));
        registry.WriteString(kUpdaterViewerKey, "UserCode", "U123");
    }
};

TEST_F(UpdaterSettingsTest, EachModeReadsItsValuesAndResetsTheViewersFirst) {
    StoreViewerConnection();
    registry.WriteInteger(kUpdaterViewerKey, "Debug", 7423);  // any code: the flags decode from it
    registry.WriteString(kUpdaterKey, "LastImageFolder", "/pictures");
    registry.WriteInteger(kUpdaterKey, "XPosition", 12);
    registry.WriteBool(kUpdaterKey, "DataFromWeb", false);

    ASSERT_TRUE(ReadUpdaterSettings(registry, TUpdaterRead::Start, own, viewer));
    EXPECT_EQ(own.LastImageFolder, "/pictures");
    EXPECT_EQ(own.XPosition, 12);
    EXPECT_FALSE(own.DataFromWeb);
    EXPECT_EQ(viewer.Debug, 7423);
    // StoreViewerConnection has put a server in the store, so the empty value shows that this mode
    // did not take it.
    EXPECT_EQ(viewer.connection.ProxyServer, "");  // proxy values only for a request

    ASSERT_TRUE(ReadUpdaterSettings(registry, TUpdaterRead::Request, own, viewer));
    EXPECT_TRUE(viewer.connection.UseProxy);
    EXPECT_EQ(viewer.connection.ProxyServer, "proxy.example");
    EXPECT_EQ(viewer.connection.ProxyPort, 3128);
    EXPECT_EQ(viewer.connection.ProxyAuthenticate, "Basic");
    EXPECT_EQ(viewer.connection.ProxyUsername, "ann");
    EXPECT_EQ(viewer.connection.ProxyPassword, "s3cret");
    EXPECT_EQ(viewer.connection.UserCode, "U123");

    // The request before this filled both values, so finding them empty proves the reset and not
    // merely that nothing was read.
    ASSERT_TRUE(ReadUpdaterSettings(registry, TUpdaterRead::Clock, own, viewer));
    EXPECT_EQ(viewer.connection.ProxyPassword, "");
    EXPECT_EQ(viewer.connection.UserCode, "");

    // Without full internet use a request reads no proxy values either.
    registry.WriteInteger(kUpdaterViewerKey, "InternetConnection", 2);
    // UseProxy and UserCode are still in the store; the changed InternetConnection alone keeps
    // them from being read.
    ASSERT_TRUE(ReadUpdaterSettings(registry, TUpdaterRead::Request, own, viewer));
    EXPECT_EQ(viewer.connection.InternetConnection, 2);
    EXPECT_FALSE(viewer.connection.UseProxy);
    EXPECT_EQ(viewer.connection.UserCode, "");

    // A value that is gone reads as its reset value.
    registry.DeleteValue(kUpdaterViewerKey, "InternetConnection");
    ASSERT_TRUE(ReadUpdaterSettings(registry, TUpdaterRead::Clock, own, viewer));
    // The last read gave 2, so the 1 comes from the reset and is not left over.
    EXPECT_EQ(viewer.connection.InternetConnection, 1);
}

TEST_F(UpdaterSettingsTest, APasswordInTheClearIsUsedAndTheViewersKeyIsLeftAsItIs) {
    StoreViewerConnection();
    // Removes the protected value first, so that the plain string is written as a new value with
    // its own type.
    registry.DeleteValue(kUpdaterViewerKey, "ProxyPassword");
    registry.WriteString(kUpdaterViewerKey, "ProxyPassword", "plain");
    ASSERT_TRUE(ReadUpdaterSettings(registry, TUpdaterRead::Request, own, viewer));
    EXPECT_EQ(viewer.connection.ProxyPassword, "plain");
    // Reading must not turn the viewer's value into the protected form; it would then no longer
    // have the type String.
    EXPECT_EQ(registry.ValueType(kUpdaterViewerKey, "ProxyPassword"), RegistryValueType::String);
    EXPECT_FALSE(registry.KeyExists(kUpdaterKey));  // reading creates nothing
}

TEST(UpdaterSettings, AStoreThatCannotBeReadKeepsTheLastValues) {
    TUpdaterOwnSettings own;
    TUpdaterViewerValues viewer;
    {
        Registry registry;
        // Zero differs from the reset value 1, so a failed read that had reset the values first
        // would be noticed.
        registry.WriteInteger(kUpdaterViewerKey, "InternetConnection", 0);
        registry.WriteInteger(kUpdaterViewerKey, "Debug", 7423);
        ASSERT_TRUE(ReadUpdaterSettings(registry, TUpdaterRead::Clock, own, viewer));
    }
    ASSERT_EQ(viewer.connection.InternetConnection, 0);
    // The file begins like an SQLite database but goes on with 8192 filler bytes, so it is there
    // and yet cannot be read as a store.
    ASSERT_TRUE(WriteFileAtomically(test::RegistryFile(), "SQLite format 3" + std::string(8192, '\x5A')));
    for (const TUpdaterRead mode : {TUpdaterRead::Start, TUpdaterRead::Request, TUpdaterRead::Clock}) {
        // A new Registry for each mode, so that none depends on what an earlier one has loaded.
        Registry broken;
        EXPECT_FALSE(ReadUpdaterSettings(broken, mode, own, viewer));
        EXPECT_EQ(viewer.connection.InternetConnection, 0);
        EXPECT_EQ(viewer.Debug, 7423);
    }
}

TEST_F(UpdaterSettingsTest, OwnValuesAreWrittenToTheUpdatersKey) {
    ASSERT_TRUE(WriteLastImageFolder(registry, "/home/ann/Pictures"));
    ASSERT_TRUE(WriteDataFromWeb(registry, false));
    ASSERT_TRUE(WriteWindowPosition(registry, -3, 44));
    ASSERT_TRUE(ReadUpdaterSettings(registry, TUpdaterRead::Start, own, viewer));
    EXPECT_EQ(own.LastImageFolder, "/home/ann/Pictures");
    EXPECT_FALSE(own.DataFromWeb);
    // A window may lie partly beyond the left edge of the screen, so a negative position has to
    // survive writing and reading.
    EXPECT_EQ(own.XPosition, -3);
    EXPECT_EQ(own.YPosition, 44);
    // Debug comes from SetUp; any other name here would mean that a writer had touched the
    // viewer's key.
    EXPECT_EQ(registry.ValueNames(kUpdaterViewerKey), (std::vector<std::string>{"Debug"}));
}

}  // namespace
}  // namespace lmv
