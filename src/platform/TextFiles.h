// Text and file helpers shared by every reader and writer of the suite.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextCodec.h"

namespace lmv {

// The whole file, or nothing when it cannot be read or is no regular file
// (OpenRegularFile). maxBytes guards against a file that is far larger than
// any the caller expects.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = 64u << 20);
// Text file read as TextFromFileBytes reads its bytes.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = 64u << 20);
// The form of the text file at path, for a new content that replaces it;
// the suite's own form when it is missing or cannot be read.
TextForm TextFormOfFile(const std::filesystem::path& path);

// Writes to a temporary file in the same folder, flushes it to disk and
// renames it over path; on any failure the old file stays and false is returned.
// An existing file keeps its permissions. Only what FileToReplace allows is
// replaced: a symbolic link to a regular file of this user of the same kind
// keeps pointing at that file, which is the one replaced; a FIFO, a device or
// a link to anything else is left alone and false returned.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Flushes everything written to the file system that holds the folder.
bool SyncFileSystemOf(const std::filesystem::path& folder);

// A new content and the file it replaces.
struct PendingReplacement {
    std::filesystem::path target;
    std::string temporary;
};

// The new content of path in a temporary file beside it, not yet flushed, for
// an AtomicFileBatch to replace later; nothing when WriteFileAtomically would
// refuse the file or the write fails, with failure (when given) the system's
// error number, or 0 when the file is not one to replace. Safe to call on
// several threads at once.
std::optional<PendingReplacement> WriteReplacement(const std::filesystem::path& path, std::string_view bytes,
                                                   int* failure = nullptr);
// Removes the temporary file of a replacement given up.
void DiscardReplacement(const PendingReplacement& replacement);
// A failure that the same write may overcome once the replacements under way
// are done and their replaced files freed: the disk or the quota was full, or
// no file handle was left.
bool IsLackOfRoom(int failure);
// Removes what a process killed before its renames left in folder: the
// temporary files of WriteReplacement and WriteFileAtomically (hidden regular
// files named "." + the replaced file's name + the suite's own mark + six
// letters or digits) whose replaced name ours accepts. Nothing else is
// touched, however alike its name.
void RemoveLeftoverReplacements(const std::filesystem::path& folder,
                                const std::function<bool(std::string_view replacedName)>& ours);

// What became of one file of a batch.
enum class ReplaceOutcome {
    Replaced,
    Failed,   // it could not be replaced, and is as it was
    Stopped,  // the batch was stopped before it: it is as it was
};

// Replaces many files as WriteFileAtomically replaces one, with one flush to
// disk for them all instead of two for each: Add takes each new content
// written by WriteReplacement, Commit syncs their file system once and then
// renames each over its file. A file is replaced whole or not at all; the temporaries
// of a batch that is never committed are removed. The blocks of the replaced
// files are freed after the commit, on a thread of its own, for a bounded
// number of files at once.
class AtomicFileBatch {
public:
    AtomicFileBatch() = default;
    AtomicFileBatch(const AtomicFileBatch&) = delete;
    AtomicFileBatch& operator=(const AtomicFileBatch&) = delete;
    ~AtomicFileBatch();

    // A replacement written beforehand; the batch owns its temporary file from now on.
    void Add(PendingReplacement replacement);
    // For each file added since the last commit, in order: whether it was replaced.
    std::vector<bool> Commit();
    // As Commit, except that once stop is set (from any thread) the files not
    // yet renamed stay as they were.
    std::vector<ReplaceOutcome> CommitUnlessStopped(const std::atomic<bool>& stop);
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<PendingReplacement> entries_;
};

// Waits until the replaced files of every commit so far have been freed, so
// that their room on the disk and their handles are there again.
void WaitForReplacedFilesFreed();

// Case-insensitive comparison of ASCII letters (names of keys, sections, placeholders).
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

}  // namespace lmv
