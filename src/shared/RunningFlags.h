// The screen saver's running flags: one per mode, a Boolean value of the
// screen saver's settings key that exists while a copy runs in that mode.
// Each flag is backed by a lock file in the runtime folder, held by the copy
// that set it, so a flag whose copy died reads as absent; setting a flag
// checks and takes it in one step under a lock shared by every copy and by
// the viewer. The viewer and the screen saver both read the flags here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileLock.h"

namespace lmv {

enum class TRunningFlag { PreviewMode, ExecutionMode, ParametersMode, PasswordMode };

inline constexpr TRunningFlag kAllRunningFlags[] = {TRunningFlag::PreviewMode, TRunningFlag::ParametersMode,
                                                    TRunningFlag::ExecutionMode, TRunningFlag::PasswordMode};

// The value name: "PreviewMode", "ExecutionMode", "ParametersMode", "PasswordMode".
const char* RunningFlagName(TRunningFlag flag);

// The lock file behind a flag; empty when there is no private runtime folder.
std::filesystem::path RunningFlagLockPath(const std::string& programName, TRunningFlag flag);

// True while a live copy holds the flag. Without a runtime folder the stored
// value alone answers.
bool IsRunningFlagSet(const std::string& programName, TRunningFlag flag);

// The process id of the copy that holds the flag, as it wrote it beside its
// lock; nothing when the flag is free or its holder named no process.
std::optional<std::int64_t> RunningFlagHolder(const std::string& programName, TRunningFlag flag);

// When the value of a flag just set goes into the key.
enum class TFlagValue {
    Now,
    // Once Publish() is called: a copy that reads the store first writes
    // nothing into one it finds unreadable. The lock holds the flag meanwhile;
    // without a runtime folder the value is the flag and is written at once.
    OnPublish,
};

// A flag set by this copy: the value stays in the key and the lock held until
// Clear() or the end of the object's life, whichever comes first.
class RunningFlagHold {
public:
    ~RunningFlagHold();
    RunningFlagHold(const RunningFlagHold&) = delete;
    RunningFlagHold& operator=(const RunningFlagHold&) = delete;

    TRunningFlag Flag() const { return flag_; }
    // Writes the value, unless it was written or the store fails a read of
    // it: then the process writes nothing more into that store. Silent.
    void Publish();
    // Deletes the value written, then lets the lock go. Silent on failure.
    void Clear();

private:
    friend std::unique_ptr<RunningFlagHold> TrySetRunningFlag(const std::string&, TRunningFlag,
                                                              const std::vector<TRunningFlag>&, TFlagValue);
    RunningFlagHold(std::string programName, TRunningFlag flag);

    std::string programName_;
    TRunningFlag flag_;
    std::unique_ptr<FileLock> lock_;
    bool published_ = false;
    bool cleared_ = false;
};

// Sets the flag when neither it nor any of the blockers is set, in one step:
// nothing when one of them is set. The value is written true as Publish()
// writes it, now or later; a failure to write it is silent (the lock still
// holds the flag).
std::unique_ptr<RunningFlagHold> TrySetRunningFlag(const std::string& programName, TRunningFlag flag,
                                                   const std::vector<TRunningFlag>& blockers = {},
                                                   TFlagValue value = TFlagValue::Now);

// Deletes the stored values of the flags that no live copy holds (left by a
// copy that ended abnormally); without a runtime folder, all four. Silent on
// failure; a store that fails the reads is left as it is for the rest of the
// process.
void ClearModeFlags(const std::string& programName);

// The screen saver's presence, in place of its single-instance semaphore: a
// lock shared by every running copy for its whole life. The first copy (no
// other holds it) clears the stale flags.
class ScreenSaverPresence {
public:
    explicit ScreenSaverPresence(const std::string& programName);
    bool FirstCopy() const { return firstCopy_; }

private:
    FileLock lock_;
    bool firstCopy_ = true;
};

// The presence lock's file: a fixed prefix followed by the program name.
std::filesystem::path ScreenSaverPresencePath(const std::string& programName);

}  // namespace lmv
