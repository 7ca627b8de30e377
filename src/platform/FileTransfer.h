// Copying and moving whole files so that nothing is lost on the way: a copy
// is written beside its target, flushed, compared with its source and only
// then renamed over the target; a move is a rename on the same file system,
// else such a copy followed by the deletion of the source.
#pragma once

#include <filesystem>

namespace lmv {

// The source must be a regular file; the target may replace what
// FileToReplace allows. False (and the target as it was) on any failure.
bool CopyFileVerified(const std::filesystem::path& source, const std::filesystem::path& target);

// False, with the source in place, when the file could not be moved.
bool MoveFileSafely(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace lmv
