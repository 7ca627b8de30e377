// The information updater beside the viewer, and the builds of the two
// sibling programs as the version check reads them.
#pragma once

#include <filesystem>

namespace lmv {

// LmvInfo in the viewer's folder, else in its sub-folder LmvInfo; empty when neither exists.
std::filesystem::path LocateInfoUpdater();

// The build number of a program file; kMissingBuild (65535) for an empty
// path or a file that carries no version.
int SiblingBuild(const std::filesystem::path& program);

}  // namespace lmv
