// The variables a program sets for its own toolkit stay in its process: a
// program it starts, in each of the three ways, gets the user's values.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/ProgramEnvironment.h"
#include "platform/Processes.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Writes the environment it runs in to the file it is given.
fs::path EnvironmentWriter(const fs::path& folder, const std::string& name) {
    const fs::path script = folder / name;
    WriteBytes(script, "#!/bin/sh\nenv > \"$1.part\" && mv \"$1.part\" \"$1\"\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TEST(ProgramEnvironment, AStartedProgramGetsTheUsersValuesOfTheToolkitVariables) {
    const fs::path folder = TestFolder() / "bin";
    fs::create_directories(folder);
    const fs::path writer = EnvironmentWriter(folder, "writer");
    // As the desktop's handler for addresses, first on the path.
    EnvironmentWriter(folder, "xdg-open");
    const ScopedEnvironment path("PATH", folder.string() + ":" + std::getenv("PATH"));
    const ScopedEnvironment changed("LMV_TEST_TOOLKIT_CHOICE", "users");
    const ScopedEnvironment removed("LMV_TEST_TOOLKIT_SCALE", "1.5");
    // Names of the test's own: what the process remembers of them harms no other test.
    SetOwnProcessVariable("LMV_TEST_TOOLKIT_CHOICE", "ours");
    UnsetOwnProcessVariable("LMV_TEST_TOOLKIT_SCALE");
    ASSERT_EQ(qgetenv("LMV_TEST_TOOLKIT_CHOICE"), "ours");

    const fs::path started = TestFolder() / "started.env";
    const fs::path watched = TestFolder() / "watched.env";
    const fs::path opened = TestFolder() / "opened.env";
    ASSERT_TRUE(StartProgram(writer.string(), {started.string()}));
    ASSERT_TRUE(StartProgramProcess(writer.string(), {watched.string()}));
    ASSERT_TRUE(OpenWithDesktop(opened.string()));
    for (const fs::path& file : {started, watched, opened}) {
        ASSERT_TRUE(PumpUntil([&] { return fs::exists(file); }, 20000)) << file;
        const std::string environment = "\n" + ReadBytes(file);
        EXPECT_NE(environment.find("\nLMV_TEST_TOOLKIT_CHOICE=users\n"), std::string::npos) << file;
        EXPECT_NE(environment.find("\nLMV_TEST_TOOLKIT_SCALE=1.5\n"), std::string::npos) << file;
        EXPECT_NE(environment.find("\nPATH=" + folder.string() + ":"), std::string::npos) << "the rest as it is";
    }
}

}  // namespace
}  // namespace lmv::test
