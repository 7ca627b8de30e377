/*
 * Checks how CompareVersions weighs installed versions against published ones, and which file
 * names it derives. Local and Web take the same six numbers in the same order, so a table row
 * reads as a direct comparison. The first test covers the decision and the state of the two
 * sibling programs; the second keeps one local version and changes only the wish for a beta, the
 * history name and BetaVersion.
 */
#include "viewer/web/VersionComparison.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TLocalVersions Local(int major, int minor, int release, int build, int screenSaver, int infoTool,
                     bool prerelease = false) {
    TLocalVersions local;
    local.major = major;
    local.minor = minor;
    local.release = release;
    local.build = build;
    local.screenSaverBuild = screenSaver;
    local.infoToolBuild = infoTool;
    local.prerelease = prerelease;
    return local;
}

CurrentVersions Web(int major, int minor, int release, int build, int screenSaver, int infoTool) {
    CurrentVersions web;
    web.Major = major;
    web.Minor = minor;
    web.Release = release;
    web.Build = build;
    web.ScrBuild = screenSaver;
    web.LmvInfoBuild = infoTool;
    return web;
}

TEST(VersionComparison, DecisionBySiblingsBuildsAndPrerelease) {
    // This beta carries the same numbers as the local prerelease, which is why the row that shows
    // it expects nothing newer, while the row with finals only expects the final to be offered.
    CurrentVersions withBeta = Web(2, 3, 1, 10, 5, 5);
    withBeta.BetaVersion = 1;
    withBeta.BetaMajor = 2;
    withBeta.BetaMinor = 3;
    withBeta.BetaRelease = 1;
    withBeta.BetaBuild = 10;
    withBeta.ScrBetaBuild = 5;
    withBeta.LmvInfoBetaBuild = 5;
    struct Case {
        const char* name;
        TLocalVersions local;
        CurrentVersions web;
        bool betaWanted;
        bool newer;
        TSiblingState screenSaver, infoTool;
    };
    const auto current = TSiblingState::Current;
    // The release outranks the builds: local 2.4.0 build 1 is not outdated by 2.3.9 build 99, yet
    // its siblings are still Old, 1 being below 99. In the last row missing siblings count as
    // Current against a default-constructed reply.
    const Case cases[] = {
        {"all equal", Local(2, 3, 1, 10, 5, 5), Web(2, 3, 1, 10, 5, 5), false, false, current, current},
        {"updater behind", Local(2, 3, 1, 10, 5, 4), Web(2, 3, 1, 10, 5, 5), false, true, current,
         TSiblingState::Old},
        {"screen saver missing", Local(2, 3, 1, 10, kMissingBuild, 5), Web(2, 3, 1, 10, 5, 5), false, true,
         TSiblingState::Missing, current},
        {"viewer build behind", Local(2, 3, 1, 9, 5, 5), Web(2, 3, 1, 10, 5, 5), false, true, current, current},
        {"prerelease, finals only: the final is offered", Local(2, 3, 1, 10, 5, 5, true), Web(2, 3, 1, 10, 5, 5),
         false, true, current, current},
        {"prerelease with the published beta shown: nothing", Local(2, 3, 1, 10, 5, 5, true), withBeta, true, false,
         current, current},
        {"newer local release wins over builds", Local(2, 4, 0, 1, 1, 1), Web(2, 3, 9, 99, 99, 99), false, false,
         TSiblingState::Old, TSiblingState::Old},
        {"newer web release", Local(2, 3, 9, 99, 99, 99), Web(2, 4, 0, 1, 1, 1), false, true, current, current},
        {"a garbled reply is version 0", Local(1, 0, 0, 1, kMissingBuild, kMissingBuild), CurrentVersions{}, false,
         false, current, current},
    };
    for (const Case& c : cases) {
        const TVersionComparison result = CompareVersions(c.local, c.web, c.betaWanted, "history");
        EXPECT_EQ(result.newerVersion, c.newer) << c.name;
        EXPECT_EQ(result.screenSaver, c.screenSaver) << c.name;
        EXPECT_EQ(result.infoTool, c.infoTool) << c.name;
    }
}

TEST(VersionComparison, BetaShownOnlyWhenWantedAndPublished) {
    CurrentVersions web = Web(2, 3, 1, 10, 5, 6);
    web.BetaVersion = 1;
    // The beta builds differ from the final's 10, 5 and 6, so a mix-up would show: 2, 4, 0, build
    // 12 and screen saver 7 become 240e12s7 in the download name.
    web.BetaNumber = 4;
    web.BetaMajor = 2;
    web.BetaMinor = 4;
    web.BetaRelease = 0;
    web.BetaBuild = 12;
    web.BetaYear = 2026;
    web.ScrBetaBuild = 7;
    web.LmvInfoBetaBuild = 8;
    const TLocalVersions local = Local(2, 3, 1, 10, 5, 6);

    const TVersionComparison beta = CompareVersions(local, web, true, "historique");
    EXPECT_TRUE(beta.betaShown);
    EXPECT_TRUE(beta.newerVersion);
    EXPECT_EQ(beta.downloadFile, "beta_version/vexo240e12s7.zip");
    EXPECT_EQ(beta.historyFile, "download/beta_version/historique.txt");
    EXPECT_EQ(beta.betaNumber, 4);
    EXPECT_EQ(beta.infoToolBuild, 8);

    // Without the wish the final is compared instead; it equals the local version, so nothing is
    // newer.
    const TVersionComparison final = CompareVersions(local, web, false, "history");
    EXPECT_FALSE(final.betaShown);
    EXPECT_FALSE(final.newerVersion);
    EXPECT_EQ(final.downloadFile, "lumivista.zip");
    EXPECT_EQ(final.historyFile, "history.txt");

    // The other beta fields stay filled in: clearing BetaVersion alone must hide a beta that is
    // wanted.
    web.BetaVersion = 0;
    EXPECT_FALSE(CompareVersions(local, web, true, "history").betaShown);
}

}  // namespace
}  // namespace lmv
