// The comparison of the installed programs with the current versions the
// product site announces, without the window that shows it.
#pragma once

#include <string>

#include "shared/ProductSiteReplies.h"

namespace lmv {

// A build number the version check reads for a program file that is missing.
inline constexpr int kMissingBuild = 65535;

struct TLocalVersions {
    int major = 0, minor = 0, release = 0, build = 0;
    bool prerelease = false;
    int screenSaverBuild = kMissingBuild;
    int infoToolBuild = kMissingBuild;
};

enum class TSiblingState { Current, Old, Missing };

struct TVersionComparison {
    bool newerVersion = false;
    bool betaShown = false;
    // The announced version (the beta's when it is shown).
    int major = 0, minor = 0, release = 0, build = 0, year = 0;
    int screenSaverBuild = 0, infoToolBuild = 0;
    int betaNumber = 0;  // for the " beta N" suffix when betaShown
    // The local sibling builds, 0 for a missing file.
    int localScreenSaverBuild = 0, localInfoToolBuild = 0;
    TSiblingState screenSaver = TSiblingState::Current;
    TSiblingState infoTool = TSiblingState::Current;
    std::string downloadFile;  // a path on the site
    std::string historyFile;   // a path on the site, for historyBaseName
};

// historyBaseName is "history" or "historique" (the interface language's).
TVersionComparison CompareVersions(const TLocalVersions& local, const CurrentVersions& web, bool betaWanted,
                                   const std::string& historyBaseName);

}  // namespace lmv
