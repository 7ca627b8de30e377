// The first argument's letters: which modes it asks for, in which order, and
// the show switches at their places.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "screensaver/settings/SaverMode.h"

namespace lmv::test {
namespace {

// Checks how the first command-line argument becomes candidate modes, show switches and finally a
// started mode. The table tests look at the parsing alone, with Modes() reducing the candidates to
// their modes so that order and number can be compared. The last two tests take running flags
// under one shared name. A flag stays set while the object that TrySetRunningFlag or
// ChooseSaverMode returned still holds it, so the expected mode depends on which of those objects
// are alive at that point.
std::vector<TSaverMode> Modes(const std::string& argument) {
    std::vector<TSaverMode> modes;
    for (const TModeCandidate& candidate : ModeCandidates(argument)) modes.push_back(candidate.mode);
    return modes;
}

TEST(SaverMode, LettersAnywhereInAnyCaseInTheOrderPSCA) {
    struct Case {
        const char* argument;
        std::vector<TSaverMode> modes;
    };
    const Case cases[] = {
        {"/p", {smPreview}},
        {"/S", {smExecute}},
        {"/c", {smParameters}},
        {"/CX", {smParameters}},
        {"/a", {smPassword}},
        {"-a", {smPassword}},
        {"/SLM", {smExecute}},
        {"cs", {smExecute, smParameters}},
        {"aps", {smPreview, smExecute, smPassword}},
        {"", {}},
        {"/x", {}},
        {"/help", {smPreview}},  // the letters are searched anywhere
    };
    for (const Case& test : cases) EXPECT_EQ(Modes(test.argument), test.modes) << test.argument;
}

// The switches a row leaves out keep their defaults, so a row also fails when an extra switch is
// set. "/SXM" shows that the fourth character is judged apart from the third: X turns on no
// panorama, yet M still turns on the sound.
TEST(SaverMode, ShowSwitchesAtTheirPlaces) {
    struct Case {
        const char* argument;
        TCommandLineFlags flags;
    };
    const Case cases[] = {
        {"/S", {}},
        {"/CX", {.KeepForegroundEnabled = true}},
        {"/SV", {.PanoramaShowMode = true}},
        {"/SL", {.PanoramaShowMode = true, .ShowLoop = true}},
        {"/slm", {.PanoramaShowMode = true, .ShowLoop = true, .ShowSound = true}},
        {"/SR", {.PanoramaShowMode = true, .ShowLoop = true, .ShowRandom = true}},
        {"/SQM", {.PanoramaShowMode = true, .ShowLoop = true, .ShowSequentialRandom = true, .ShowSound = true}},
        {"/SM", {}},   // M counts only as the fourth character
        {"/LS", {}},   // L counts only as the third
        {"/SXM", {.KeepForegroundEnabled = true, .ShowSound = true}},
    };
    for (const Case& test : cases) EXPECT_EQ(CommandLineFlags(test.argument), test.flags) << test.argument;
}

TEST(SaverMode, TheModeWordsOfTheDebugLog) {
    EXPECT_STREQ(SaverModeWord(smNone), "none");
    EXPECT_STREQ(SaverModeWord(smPreview), "preview");
    EXPECT_STREQ(SaverModeWord(smExecute), "execute");
    EXPECT_STREQ(SaverModeWord(smPassword), "password");
    EXPECT_STREQ(SaverModeWord(smParameters), "parameters");
    EXPECT_STREQ(SaverModeWord(9), "???");
}

TEST(SaverMode, TheFirstModeWhoseFlagsAreFreeStartsWithItsFlag) {
    const auto configuration = TrySetRunningFlag("Lumivista", TRunningFlag::ParametersMode);
    ASSERT_TRUE(configuration);
    TSaverStart start = ChooseSaverMode("Lumivista", "/sc");
    EXPECT_EQ(start.mode, smNone) << "S is blocked by the configuration, C by its own flag";

    // S comes first again and is still blocked, but A is free, so the choice falls through to the
    // password mode. The start object now owns that flag, which is why the second request for "/a"
    // below gets none.
    start = ChooseSaverMode("Lumivista", "/sa");
    EXPECT_EQ(start.mode, smPassword);
    ASSERT_TRUE(start.runningFlag);
    EXPECT_EQ(start.runningFlag->Flag(), TRunningFlag::PasswordMode);
    EXPECT_TRUE(IsRunningFlagSet("Lumivista", TRunningFlag::PasswordMode));
    EXPECT_FALSE(ChooseSaverMode("Lumivista", "/a").runningFlag);
}

// As an X11 screen saver moves on: the next run starts while the copy it asked
// to end still holds the flag.
TEST(SaverMode, WithPatienceARunWaitsForTheCopyBeforeItToEnd) {
    auto ending = TrySetRunningFlag("Lumivista", TRunningFlag::ExecutionMode);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ChooseSaverMode("Lumivista", "/s").mode, smNone) << "without patience it ends at once";

    // The thread releases the flag through a reference to the local variable, so it must be joined
    // before that variable goes out of scope.
    std::thread end([&ending] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ending.reset();
    });
    // The limit of 60 seconds is far above the 300 milliseconds the flag stays held, so a slow
    // machine does not turn the wait into a failure.
    const TSaverStart next = ChooseSaverMode("Lumivista", "/s", std::chrono::seconds(60));
    end.join();
    EXPECT_EQ(next.mode, smExecute);
    EXPECT_TRUE(next.runningFlag);
}

}  // namespace
}  // namespace lmv::test
