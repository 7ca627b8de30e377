/*
 * Tracks which modes the running screen saver copies are in, with a held lock file as the proof
 * that a copy is alive and a stored Boolean as the visible value. Checking, setting and cleaning
 * up run under one guard lock per program name, so that testing a flag and taking it is one step
 * between copies. A successful set returns a hold object that owns the flag's lock and gives up
 * both value and lock when it is cleared or destroyed. Without a runtime folder the lock paths are
 * empty and the stored value decides alone.
 */
#include "shared/RunningFlags.h"

#include <charconv>

#include <unistd.h>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

// Only its use matters: its holders are the running copies.
constexpr const char* kPresencePrefix = "Kq7Rw2Tz9Lm4Vx8Bn3Hc6Pd1Fs5Gj0Yt7Ue2Ia9Ox4Ql8Wr3Mz6Nb1Cv5Xk0Dh7Sf2Pg9";

bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// An empty result stands both for a name that is not a plain file name and for an absent runtime
// folder. A program name with a slash in it, such as "a/b", therefore behaves as if there were no
// folder.
std::filesystem::path RuntimeFile(const std::string& name) {
    if (!PlainFileName(name)) return {};
    const std::filesystem::path folder = RuntimeFolder();
    return folder.empty() ? folder : folder / name;
}

std::filesystem::path GuardPath(const std::string& programName) {
    return RuntimeFile(programName + "ScreenSaver.flags.lock");
}

// Holds the guard for the life of a check-and-set (or a clean-up).
class FlagsGuard {
public:
    explicit FlagsGuard(const std::string& programName) : lock_(GuardPath(programName)) {
        lock_.Lock(FileLock::Mode::Exclusive);
    }

private:
    FileLock lock_;
};

bool StoredFlag(const std::string& programName, TRunningFlag flag) {
    return Registry().ReadBool(ScreenSaverKey(programName), RunningFlagName(flag)).value_or(false);
}

// Takes no guard itself: the caller holds it already, which lets TrySetRunningFlag test several
// blockers and take the flag without letting go in between.
bool FlagSetUnderGuard(const std::string& programName, TRunningFlag flag) {
    const std::filesystem::path path = RunningFlagLockPath(programName, flag);
    return path.empty() ? StoredFlag(programName, flag) : FileLock::HeldElsewhere(path);
}

}  // namespace

const char* RunningFlagName(TRunningFlag flag) {
    switch (flag) {
        case TRunningFlag::PreviewMode: return "PreviewMode";
        case TRunningFlag::ExecutionMode: return "ExecutionMode";
        case TRunningFlag::ParametersMode: return "ParametersMode";
        case TRunningFlag::PasswordMode: return "PasswordMode";
    }
    return "";
}

std::filesystem::path RunningFlagLockPath(const std::string& programName, TRunningFlag flag) {
    return RuntimeFile(programName + "ScreenSaver." + RunningFlagName(flag) + ".lock");
}

std::filesystem::path ScreenSaverPresencePath(const std::string& programName) {
    return RuntimeFile(kPresencePrefix + programName + ".lock");
}

bool IsRunningFlagSet(const std::string& programName, TRunningFlag flag) {
    const FlagsGuard guard(programName);
    return FlagSetUnderGuard(programName, flag);
}

std::optional<std::int64_t> RunningFlagHolder(const std::string& programName, TRunningFlag flag) {
    const std::filesystem::path path = RunningFlagLockPath(programName, flag);
    const FlagsGuard guard(programName);
    // The content counts only while the lock is held, since the text of a holder that has ended
    // would name a dead process.
    if (path.empty() || !FileLock::HeldElsewhere(path)) return std::nullopt;
    const std::string text = FileLock::ReadContent(path);
    std::int64_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    // Parsing stops at the first character that is not a digit, so "4210 x" gives 4210. Empty text
    // or a number too large for 64 bits is an error and gives nothing.
    if (error != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

RunningFlagHold::RunningFlagHold(std::string programName, TRunningFlag flag)
    : programName_(std::move(programName)), flag_(flag) {}

RunningFlagHold::~RunningFlagHold() { Clear(); }

void RunningFlagHold::Publish() {
    if (published_ || cleared_) return;
    // Set before the write is tried, so that a second call does nothing and Clear() deletes the
    // value whatever became of the write.
    published_ = true;
    Registry registry;
    const std::string key = ScreenSaverKey(programName_);
    // What this copy has not read it must not write over.
    registry.ValueExists(key, RunningFlagName(flag_));
    if (!registry.IsReadable()) {
        registry.WithholdWrites();
        return;
    }
    registry.WriteBool(key, RunningFlagName(flag_), true);
}

void RunningFlagHold::Clear() {
    if (cleared_) return;
    // Makes the destructor harmless after an explicit Clear(): a second deletion could remove a
    // value that another copy has set since.
    cleared_ = true;
    // The value goes first: once the lock is free another copy may set it again.
    if (published_) Registry().DeleteValue(ScreenSaverKey(programName_), RunningFlagName(flag_));
    lock_.reset();
}

std::unique_ptr<RunningFlagHold> TrySetRunningFlag(const std::string& programName, TRunningFlag flag,
                                                   const std::vector<TRunningFlag>& blockers, TFlagValue value) {
    const FlagsGuard guard(programName);
    for (const TRunningFlag blocker : blockers)
        if (FlagSetUnderGuard(programName, blocker)) return nullptr;
    // Created after the guard, so on an early return it is destroyed first, while the guard is
    // still held.
    std::unique_ptr<RunningFlagHold> hold(new RunningFlagHold(programName, flag));
    const std::filesystem::path path = RunningFlagLockPath(programName, flag);
    if (path.empty()) {
        if (StoredFlag(programName, flag)) {
            hold->cleared_ = true;  // not ours to delete
            return nullptr;
        }
    } else {
        hold->lock_ = std::make_unique<FileLock>(path);
        if (!hold->lock_->TryLock(FileLock::Mode::Exclusive)) {
            hold->cleared_ = true;
            return nullptr;
        }
        hold->lock_->WriteContent(std::to_string(::getpid()));
    }
    if (value == TFlagValue::Now || path.empty()) hold->Publish();
    return hold;
}

void ClearModeFlags(const std::string& programName) {
    const FlagsGuard guard(programName);
    Registry registry;
    const std::string key = ScreenSaverKey(programName);
    for (const TRunningFlag flag : kAllRunningFlags) {
        const std::filesystem::path path = RunningFlagLockPath(programName, flag);
        if (!path.empty() && FileLock::HeldElsewhere(path)) continue;
        // This is the read that IsReadable() then judges, so that a failed read is not taken for
        // an absent value.
        const bool stored = registry.ValueExists(key, RunningFlagName(flag));
        if (!registry.IsReadable()) {
            registry.WithholdWrites();
            return;
        }
        if (stored) registry.DeleteValue(key, RunningFlagName(flag));
    }
}

ScreenSaverPresence::ScreenSaverPresence(const std::string& programName) : lock_(ScreenSaverPresencePath(programName)) {
    if (!lock_.IsOpen()) return;  // no presence can be known: as the first copy
    firstCopy_ = lock_.TryLock(FileLock::Mode::Exclusive);
    // Changing to a shared lock lets later copies hold it beside this one, while their own
    // exclusive try still fails and tells them they are not the first.
    lock_.Lock(FileLock::Mode::Shared);
}

}  // namespace lmv
