/*
 * Decides whether the site offers something newer than what is installed, and fills in what to
 * show and download. The announced numbers, beta or regular, are chosen first, because the sibling
 * states and the final verdict are both measured against that choice.
 */
#include "viewer/web/VersionComparison.h"

#include <array>

namespace lmv {
namespace {

// Left as 65535, the marker would compare as a very high build and a missing file would look
// current.
int LocalBuild(int build) { return build == kMissingBuild ? 0 : build; }

// An announced build of 0 gives Current even for a missing file; against 12, a local 0 is Missing
// and a local 9 is Old.
TSiblingState SiblingState(int local, int web) {
    if (local >= web) return TSiblingState::Current;
    return local == 0 ? TSiblingState::Missing : TSiblingState::Old;
}

}  // namespace

TVersionComparison CompareVersions(const TLocalVersions& local, const CurrentVersions& web, bool betaWanted,
                                   const std::string& historyBaseName) {
    TVersionComparison c;
    c.betaShown = betaWanted && web.BetaVersion == 1;
    if (c.betaShown) {
        c.major = web.BetaMajor;
        c.minor = web.BetaMinor;
        c.release = web.BetaRelease;
        c.build = web.BetaBuild;
        c.year = web.BetaYear;
        c.screenSaverBuild = web.ScrBetaBuild;
        c.infoToolBuild = web.LmvInfoBetaBuild;
        c.betaNumber = web.BetaNumber;
        // Version 4.1.2 with build 37 and screen saver build 5 gives
        // beta_version/vexo412e37s5.zip.
        c.downloadFile = "beta_version/vexo" + std::to_string(c.major) + std::to_string(c.minor) +
                         std::to_string(c.release) + "e" + std::to_string(c.build) + "s" +
                         std::to_string(c.screenSaverBuild) + ".zip";
        c.historyFile = "download/beta_version/" + historyBaseName + ".txt";
    } else {
        c.major = web.Major;
        c.minor = web.Minor;
        c.release = web.Release;
        c.build = web.Build;
        c.year = web.Year;
        c.screenSaverBuild = web.ScrBuild;
        c.infoToolBuild = web.LmvInfoBuild;
        c.downloadFile = "lumivista.zip";
        c.historyFile = historyBaseName + ".txt";
    }
    c.localScreenSaverBuild = LocalBuild(local.screenSaverBuild);
    c.localInfoToolBuild = LocalBuild(local.infoToolBuild);
    c.screenSaver = SiblingState(c.localScreenSaverBuild, c.screenSaverBuild);
    c.infoTool = SiblingState(c.localInfoToolBuild, c.infoToolBuild);

    const std::array<int, 3> mine{local.major, local.minor, local.release};
    const std::array<int, 3> theirs{c.major, c.minor, c.release};
    // The arrays compare element by element, so 4.10.0 beats 4.9.7; builds count only when all
    // three numbers match.
    if (mine != theirs) {
        c.newerVersion = theirs > mine;
    } else {
        const bool siblingsEqual = c.localScreenSaverBuild == c.screenSaverBuild && c.localInfoToolBuild == c.infoToolBuild;
        // A missing sibling counts as build 0, so it alone can make the offer newer. The last case
        // lets a regular release replace a prerelease with identical builds.
        c.newerVersion = local.build < c.build || c.localScreenSaverBuild < c.screenSaverBuild ||
                         c.localInfoToolBuild < c.infoToolBuild ||
                         (local.build == c.build && siblingsEqual && local.prerelease && !c.betaShown);
    }
    return c;
}

}  // namespace lmv
