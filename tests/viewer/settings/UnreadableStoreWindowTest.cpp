// A viewer whose settings store could not be read at start (a full or
// read-only home): it says so, goes on from the defaults without using the
// internet until the user chooses, and never writes its defaults over the
// store, not even once the store can be read again before it closes.
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QLocale>

#include "../ViewerWindowFixture.h"
#include "ChildProgram.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "TestInChild.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "viewer/settings/RestartSettings.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

class UnreadableStoreAtStart : public ViewerWindowTest {
protected:
    // The user's settings and history, as a store holds them.
    void StoreUsersSettings() {
        StoreString("ImageFileName", WritePicture("A.jpg", 900, 200).string());
        StoreInteger("ScrollTimer", 33);
        StoreInteger("InternetConnection", 0);
        Registry registry;
        for (int n = 1; n <= 10; ++n)
            ASSERT_TRUE(registry.WriteString(ProductKey("Lumivista") + "\\OldFile" + std::to_string(n), "Name",
                                             WritePicture("H" + std::to_string(n) + ".jpg", 300, 100).string()));
    }
    // The store moves aside and text takes its place; Restore() puts it back.
    void MakeUnreadable() {
        fs::rename(RegistryFile(), aside_);
        WriteBytes(RegistryFile(), "no room left to read the settings store");
    }
    void Restore() { fs::rename(aside_, RegistryFile()); }

private:
    const fs::path aside_ = TestFolder() / "store-aside.sqlite3";
};

TEST_F(UnreadableStoreAtStart, TheSessionUsesNoInternetAndNeverWritesOverTheStore) {
    StoreUsersSettings();
    const std::string stored = Dump(ProductKey("Lumivista"));
    MakeUnreadable();
    TfrmLumivista& viewer = Start();

    ASSERT_EQ(requests.size(), 1u) << "the first-run question about new versions would have gone to the site";
    EXPECT_EQ(requests[0].text, viewer.Texts().txtRegistryReadError.toStdString());
    EXPECT_EQ(viewer.Settings().InternetConnection, icNone);
    EXPECT_TRUE(viewer.MenuChecked("mnuInternetConnectionNone"));
    EXPECT_FALSE(viewer.Action("mnuCheckWebForUpdate")->isVisible());

    // Room comes back before the user quits; the user then opens a picture and chooses full internet use.
    Restore();
    viewer.FileOpening().OpenFile(WritePicture("B.jpg", 900, 200).string());
    ASSERT_TRUE(WaitFor([&] { return !viewer.Preparation().Busy() && viewer.windowTitle().contains(QStringLiteral("B.jpg")); }));
    viewer.Action("mnuInternetConnectionAll")->trigger();
    EXPECT_EQ(viewer.Settings().InternetConnection, icFull) << "the user's choice holds for the session";
    viewer.close();
    window.reset();

    EXPECT_EQ(requests.size(), 1u) << "nothing else was reported";
    EXPECT_EQ(Dump(ProductKey("Lumivista")), stored);
}

// A restart in such a session (here the store can be read again by then)
// comes back with the session's values, handed over in a private file that
// the new copy removes, and the store is still never written.
TEST_F(UnreadableStoreAtStart, ARestartKeepsTheSessionsValuesAndTheStoreAsItIs) {
    const ProgramStarter previous = SetProgramStarter([](const std::string&, const std::vector<std::string>&) { return true; });
    StoreUsersSettings();
    const std::string stored = Dump(ProductKey("Lumivista"));
    MakeUnreadable();
    TfrmLumivista& viewer = Start();
    ASSERT_FALSE(requests.empty());
    ASSERT_EQ(requests[0].text, viewer.Texts().txtRegistryReadError.toStdString());
    Restore();
    viewer.Action("mnuInternetConnectionAll")->trigger();
    const int sessionTimer = viewer.Settings().ScrollTimer;
    viewer.Action("mnuNoBorders")->trigger();
    const fs::path handed = RestartSettingsPath("Lumivista");
    ASSERT_TRUE(fs::is_regular_file(handed));
    EXPECT_EQ(fs::status(handed).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    window.reset();

    requests.clear();
    TfrmLumivista& restarted = Start({"Restart"});
    EXPECT_TRUE(restarted.Settings().NoBorders);
    EXPECT_EQ(restarted.Settings().InternetConnection, icFull);
    EXPECT_EQ(restarted.Settings().ScrollTimer, sessionTimer) << "not the store's 33";
    EXPECT_FALSE(fs::exists(handed)) << "the handed file outlives its reading";
    for (const ModalRequest& request : requests) EXPECT_NE(request.text, restarted.Texts().txtRegistryReadError.toStdString());
    restarted.close();
    window.reset();
    EXPECT_EQ(Dump(ProductKey("Lumivista")), stored);
    SetProgramStarter(previous);
}

// The message speaks the language the viewer is about to take, the system's;
// a process's system language is fixed at its start, so on another system
// the test runs again in a process of a French one.
TEST_F(UnreadableStoreAtStart, OnAFrenchSystemTheMessageIsInFrench) {
    if (QLocale::system().language() != QLocale::French) {
        ASSERT_FALSE(InTestChild()) << "the French environment did not make a French system";
        RunCurrentTestInChild({{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
                              {"LANGUAGE"});
        return;
    }
    MakeUnreadable();
    TfrmLumivista& viewer = Start();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].text, "Impossible de lire les paramètres de la base de registres");
    EXPECT_EQ(viewer.Settings().Language, 1);
}

}  // namespace
}  // namespace lmv::test
