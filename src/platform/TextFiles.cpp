#include "platform/TextFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFiles.h"

namespace lmv {
namespace {

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// The temporary beside target: "." + its name + the suite's mark + the six
// letters or digits that mkostemp puts in place of the Xs. The mark is what
// tells our temporaries from a user's or another program's files that look
// alike, so that a clean-up never takes theirs.
constexpr std::string_view kTemporaryMark = ".lumivista-tmp-";
constexpr std::string_view kTemporaryEnd = "XXXXXX";

std::string TemporaryNameFor(const std::filesystem::path& target) {
    return (FolderOf(target) /
            ("." + target.filename().string() + std::string(kTemporaryMark) + std::string(kTemporaryEnd)))
        .string();
}

// The new content in a hidden file beside the one it replaces (what
// FileToReplace allows), with that file's permissions; flushed to disk when
// asked. Nothing, and no file left, on any failure, which *failure (when
// given) tells as errno does, 0 for a file that is not one to replace.
std::optional<PendingReplacement> WriteTemporaryFile(const std::filesystem::path& path, std::string_view bytes,
                                                     bool flush, int* failure) {
    const auto fail = [failure](int error) {
        if (failure != nullptr) *failure = error;
        return std::optional<PendingReplacement>();
    };
    if (path.empty() || !path.has_filename()) return fail(0);
    const auto replaced = FileToReplace(path);
    if (!replaced) return fail(0);
    PendingReplacement file{*replaced, TemporaryNameFor(*replaced)};
    FileHandle handle(::mkostemp(file.temporary.data(), O_CLOEXEC));
    if (!handle) return fail(errno);
    struct stat old {};
    const mode_t mode = ::stat(file.target.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    const bool ok = WriteAll(handle.get(), bytes) && ::fchmod(handle.get(), mode) == 0 &&
                    (!flush || ::fsync(handle.get()) == 0) && handle.Close();
    if (!ok) {
        const int error = errno;
        ::unlink(file.temporary.c_str());
        return fail(error);
    }
    return file;
}

// The replaced name of a temporary's name; nothing for any other name.
std::optional<std::string_view> ReplacedNameOfTemporary(std::string_view name) {
    const std::size_t suffix = kTemporaryMark.size() + kTemporaryEnd.size();
    if (name.size() < 2 + suffix || name.front() != '.') return std::nullopt;
    if (name.substr(name.size() - suffix, kTemporaryMark.size()) != kTemporaryMark) return std::nullopt;
    for (const char c : name.substr(name.size() - kTemporaryEnd.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
    return name.substr(1, name.size() - 1 - suffix);
}

bool RenameOverTarget(const PendingReplacement& file) {
    if (::rename(file.temporary.c_str(), file.target.c_str()) == 0) return true;
    ::unlink(file.temporary.c_str());
    return false;
}

// The replaced files held open after their renames, counted, so that a
// process never holds more of them than a small part of its file handles.
class HeldReplacedFiles {
public:
    // One more held file, when the budget allows it.
    bool Take(int budget) {
        const std::lock_guard lock(mutex_);
        if (held_ >= budget) return false;
        ++held_;
        return true;
    }
    void Give(int count) {
        {
            const std::lock_guard lock(mutex_);
            held_ -= count;
        }
        freed_.notify_all();
    }
    void WaitUntilNone() {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [this] { return held_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    int held_ = 0;
};

// Never destroyed: a release may still run on its thread while the process ends.
HeldReplacedFiles& Held() {
    static auto* const held = new HeldReplacedFiles;
    return *held;
}

// An eighth of the handles the process may open, at most 256.
int HeldFilesBudget() {
    constexpr rlim_t kMost = 256;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return int(kMost);
    return int(std::min(kMost, limit.rlim_cur / 8));
}

// The replaced file is held open across the rename, so that its blocks are
// freed when the handle closes, outside the folder's lock: where freed blocks
// are discarded at once, each free waits on the disk. Past the budget it is
// freed by the rename itself.
bool RenameHoldingReplacedFile(const PendingReplacement& file, FileHandle& replaced, int budget) {
    if (Held().Take(budget)) {
        replaced = FileHandle(::open(file.target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!replaced) Held().Give(1);
    }
    return RenameOverTarget(file);
}

// The renames share the folder's lock; a few threads overlap the journal
// work around it (the frees, which waited on the disk, come later).
constexpr int kReplacingThreads = 4;

// body(i) for each i of [0, count), on up to threads threads (the calling one among them).
void ForEachOnThreads(std::size_t count, int threads, const std::function<void(std::size_t)>& body) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) body(i);
    };
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads && std::size_t(t) < count; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads share the files
        }
    }
    work();
}

// Each free waits on the disk (where freed blocks are discarded at once) far
// longer than it works: many overlap, and the handles are back soon.
constexpr int kFreeingThreads = 16;

// The replaced files' blocks are freed after the batch is done, on threads
// of their own: nobody waits for those frees. A process that ends first has
// the system close what is left.
void ReleaseInBackground(std::vector<FileHandle> replaced) {
    replaced.erase(std::remove_if(replaced.begin(), replaced.end(), [](const FileHandle& h) { return !h; }),
                   replaced.end());
    const int count = int(replaced.size());
    if (count == 0) return;
    const auto release = [count](std::vector<FileHandle> handles) {
        ForEachOnThreads(handles.size(), kFreeingThreads, [&handles](std::size_t i) { handles[i].Close(); });
        Held().Give(count);
    };
    try {
        std::thread(release, std::move(replaced)).detach();
    } catch (const std::system_error&) {
        release(std::move(replaced));  // no thread: they close here
    }
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const FileHandle file = OpenRegularFile(path);
    if (!file) return std::nullopt;
    return ReadAll(file, maxBytes);
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    auto bytes = ReadWholeFile(path, maxBytes);
    if (!bytes) return std::nullopt;
    return TextFromFileBytes(*bytes);
}

TextForm TextFormOfFile(const std::filesystem::path& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? DecodeFileText(*bytes).form : TextForm();
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const auto file = WriteTemporaryFile(path, bytes, true, nullptr);
    if (!file || !RenameOverTarget(*file)) return false;
    SyncFolder(FolderOf(file->target));
    return true;
}

std::optional<PendingReplacement> WriteReplacement(const std::filesystem::path& path, std::string_view bytes,
                                                   int* failure) {
    return WriteTemporaryFile(path, bytes, false, failure);
}

void DiscardReplacement(const PendingReplacement& replacement) { ::unlink(replacement.temporary.c_str()); }

bool IsLackOfRoom(int failure) {
    return failure == ENOSPC || failure == EDQUOT || failure == EMFILE || failure == ENFILE;
}

void RemoveLeftoverReplacements(const std::filesystem::path& folder,
                                const std::function<bool(std::string_view replacedName)>& ours) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto replaced = ReplacedNameOfTemporary(name);
        std::error_code typeError;
        if (replaced && ours(*replaced) && it->symlink_status(typeError).type() == std::filesystem::file_type::regular)
            ::unlink(it->path().c_str());
    }
}

AtomicFileBatch::~AtomicFileBatch() {
    for (const PendingReplacement& file : entries_) DiscardReplacement(file);
}

void AtomicFileBatch::Add(PendingReplacement replacement) { entries_.push_back(std::move(replacement)); }

std::vector<bool> AtomicFileBatch::Commit() {
    const std::atomic<bool> never{false};
    std::vector<bool> replaced;
    for (const ReplaceOutcome outcome : CommitUnlessStopped(never)) replaced.push_back(outcome == ReplaceOutcome::Replaced);
    return replaced;
}

std::vector<ReplaceOutcome> AtomicFileBatch::CommitUnlessStopped(const std::atomic<bool>& stop) {
    std::vector<std::filesystem::path> folders;
    for (const PendingReplacement& file : entries_)
        if (std::find(folders.begin(), folders.end(), FolderOf(file.target)) == folders.end())
            folders.push_back(FolderOf(file.target));
    // One flush of each file system that holds a folder of the batch, before any file is replaced.
    std::vector<std::filesystem::path> unsynced;
    for (const std::filesystem::path& folder : folders)
        if (!stop && !SyncFileSystemOf(folder)) unsynced.push_back(folder);
    // A file added twice gets its last content; the renames run in no set order.
    std::unordered_map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < entries_.size(); ++i) last[entries_[i].target.string()] = i;
    std::vector<char> replace(entries_.size(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        replace[i] = last.at(entries_[i].target.string()) == i &&
                     std::find(unsynced.begin(), unsynced.end(), FolderOf(entries_[i].target)) == unsynced.end();
    std::vector<ReplaceOutcome> done(entries_.size(), ReplaceOutcome::Failed);
    std::vector<FileHandle> replacedFiles(entries_.size());
    const int budget = HeldFilesBudget();
    ForEachOnThreads(entries_.size(), kReplacingThreads, [&](std::size_t i) {
        if (replace[i] && !stop) {
            done[i] = RenameHoldingReplacedFile(entries_[i], replacedFiles[i], budget) ? ReplaceOutcome::Replaced
                                                                                      : ReplaceOutcome::Failed;
            return;
        }
        if (replace[i]) done[i] = ReplaceOutcome::Stopped;
        ::unlink(entries_[i].temporary.c_str());
    });
    std::vector<ReplaceOutcome> outcomes(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) outcomes[i] = done[last.at(entries_[i].target.string())];
    entries_.clear();
    for (const std::filesystem::path& folder : folders) SyncFolder(folder);
    ReleaseInBackground(std::move(replacedFiles));
    return outcomes;
}

void WaitForReplacedFilesFreed() { Held().WaitUntilNone(); }

bool SyncFileSystemOf(const std::filesystem::path& folder) {
    const FileHandle fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && ::syncfs(fd.get()) == 0;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToUpper(c);
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLower(c);
    return out;
}

}  // namespace lmv
