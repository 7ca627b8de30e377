// The real updater killed in the middle of a run, as a crash or a power
// button would end it: the next run over the folder leaves no temporary of
// the killed one behind, and every file is whole.
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QToolButton>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "LocalHttpServer.h"
#include "ManagedDesktop.h"
#include "TestEnvironment.h"
#include "UpdaterTestSupport.h"
#include "platform/IniFile.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "shared/ProductSiteSettings.h"
#include "updater/LmvInfo_fm.h"
#include "updater/UpdaterSettings.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// The hidden files of the folder that are not the user's: every file of the test is visible.
std::vector<std::string> HiddenFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (const std::string name = it->path().filename().string(); name.front() == '.') names.push_back(name);
    return names;
}

TEST(UpdaterKilledRun, TheNextRunLeavesNoTemporaryOfAKilledRunBehind) {
    ManagedDesktop desktop(1280, 800);
    ASSERT_TRUE(desktop.Running()) << desktop.Failure();
    const ScopedEnvironment display("DISPLAY", desktop.DisplayName());
    const fs::path folder = TestFolder() / "pictures";
    fs::create_directories(folder);
    std::vector<TPanoramaInfoRecord> records;
    for (int n = 0; n < 3000; ++n) {
        records.push_back(SampleRecord("P" + std::to_string(10000 + n) + "_jpg.lmv"));
        WriteBytes(folder / records.back().FileName, "[Misc]\nImageWidth=600\nNote=" + std::string(2000, 'n') + "\n");
    }
    const LocalHttpServer site(HttpReply(200, Reply(records)));
    Registry registry;
    ASSERT_TRUE(registry.WriteString(kProductSiteKey, "ProductSiteAddress", site.Address()));
    ASSERT_TRUE(registry.WriteString(kUpdaterKey, "LastImageFolder", folder.string()));

    // Where a person clicks Update in the window.
    QPoint update;
    {
        TfrmLmvInfo layout;
        update = layout.sbtUpdate->mapTo(&layout, layout.sbtUpdate->rect().center());
    }
    ChildProgram killed("LmvInfo", {"en"}, TestFolder(), QStringLiteral("xcb"));
    ManagedWindow window;
    ASSERT_TRUE(WaitUntil([&] {
        for (const ManagedWindow& shown : desktop.Stacking())
            if (shown.title.rfind("LmvInfo", 0) == 0 && !shown.geometry.isEmpty()) window = shown;
        return window.id != 0 && desktop.ActiveWindow() == window.id;
    }, 30000)) << killed.Output();
    desktop.Click(window.geometry.topLeft() + update);
    // Killed as soon as the run has written new contents beside their files.
    ASSERT_TRUE(WaitUntil([&] { return !HiddenFiles(folder).empty() || !killed.Running(); }, 60000));
    ::kill(pid_t(killed.Pid()), SIGKILL);
    ASSERT_TRUE(killed.WaitForExit(10000));
    ASSERT_EQ(killed.EndingSignal(), SIGKILL) << killed.Output();
    ASSERT_FALSE(HiddenFiles(folder).empty()) << "the run was killed before it wrote anything";

    const ScopedModalResponder noMessages([](const ModalRequest&) { return ModalAnswer{1, {}}; });
    TfrmLmvInfo again;
    again.InitializeUpdater("en", false);
    again.sbtUpdateClick();
    EXPECT_EQ(again.Counts.notWritten, 0);
    EXPECT_EQ(again.Counts.updated + again.Counts.ok, int(records.size()));
    EXPECT_EQ(HiddenFiles(folder), std::vector<std::string>{});
    for (const TPanoramaInfoRecord& record : records)
        ASSERT_EQ(IniFile(folder / record.FileName).ReadString("Author", "Name", ""), record.AuthorName)
            << record.FileName;
}

}  // namespace
}  // namespace lmv::test
