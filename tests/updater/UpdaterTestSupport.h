// Parameter files and records for the updater's tests.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "updater/PanoramaRecords.h"
#include "updater/RunWrites.h"

namespace lmv::test {

// A record with every field set to a value no default gives.
TPanoramaInfoRecord SampleRecord(const std::string& fileName);

// Misc with a picture width, then Author and Map holding exactly the record,
// in the form the INI writer gives.
std::string UpToDateParameterText(const TPanoramaInfoRecord& record);

// A section "N" of a panorama-information reply for the record's picture.
std::string ReplySection(int n, const TPanoramaInfoRecord& record);
// The whole reply of the product site for these records.
std::string Reply(const std::vector<TPanoramaInfoRecord>& records);

// Holds back the first batch of a run's writes until Release, the run's stop
// or a time-out of 20 s, calling whileHeld meanwhile every 100 ms (on the
// batch's thread); later batches are replaced at once.
class BatchGate {
public:
    explicit BatchGate(std::function<void()> whileHeld = {}) : whileHeld_(std::move(whileHeld)) {}
    // The replacer that the run's writes use; the gate outlives them.
    TReplaceBatch Replacer();
    void Release();
    int Batches() const;
    // The most batches replaced at once.
    int MostAtOnce() const;
    // The first batch was stopped while it was held.
    bool StoppedWhileHeld() const;

private:
    std::vector<ReplaceOutcome> Replace(AtomicFileBatch& files, const std::atomic<bool>& stop);

    std::function<void()> whileHeld_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    bool stoppedWhileHeld_ = false;
    int batches_ = 0;
    int running_ = 0;
    int mostAtOnce_ = 0;
};

// A file system of its own (a tmpfs) on folder, for this test's process
// alone, taken away with the object. Mounted() is false where the process
// may not mount.
class PrivateFileSystem {
public:
    explicit PrivateFileSystem(std::filesystem::path folder);
    ~PrivateFileSystem();
    PrivateFileSystem(const PrivateFileSystem&) = delete;
    PrivateFileSystem& operator=(const PrivateFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    // Bytes in use, in whole blocks.
    std::uintmax_t Used() const;
    // Its size becomes what is in use and that many bytes more.
    bool LeaveFree(std::uintmax_t bytes);

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace lmv::test
