// The changed parameter files of a run, replaced batch by batch: a batch
// gathers for a short while, then a thread of its own flushes it to disk
// once and renames each file over the old one, while the next batch
// gathers. One batch at a time is under way and a batch holds a bounded
// number of files, so that a run holds as much on the disk whatever the
// folder's size. What became of each file comes back in the run's order.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TextFiles.h"

namespace lmv {

struct TWrittenFile {
    std::string fileName;
    ReplaceOutcome outcome = ReplaceOutcome::Failed;
};

// Replaces one batch, as AtomicFileBatch::CommitUnlessStopped does.
using TReplaceBatch =
    std::function<std::vector<ReplaceOutcome>(AtomicFileBatch& files, const std::atomic<bool>& stop)>;

class TRunWrites {
public:
    // replace: AtomicFileBatch's own when empty.
    explicit TRunWrites(TReplaceBatch replace = {});
    // Stops and waits for the batch under way.
    ~TRunWrites();
    TRunWrites(const TRunWrites&) = delete;
    TRunWrites& operator=(const TRunWrites&) = delete;

    // A changed file; no replacement when its new content could not be written.
    void Add(std::string fileName, std::optional<PendingReplacement> replacement);
    // Hands the gathered batch over when no batch is under way and it has
    // gathered for a while or is full; with now, whenever none is under way.
    void HandOver(bool now);
    // The gathered batch is full and waits for the one under way.
    bool Full() const;
    // Nothing gathered, nothing under way, nothing left to report.
    bool Idle() const;
    // The files not yet replaced stay as they were (Stopped): the gathered
    // batch is given up, the one under way ends before its next rename.
    void Stop();
    // The files whose batch is done, in order, at once. Rethrows what a batch threw.
    std::vector<TWrittenFile> Done();

private:
    struct Batch {
        std::unique_ptr<AtomicFileBatch> files;  // first: it outlives the commit that uses it
        std::vector<std::pair<std::string, bool>> names;  // false: not written, not in files
        std::future<std::vector<ReplaceOutcome>> outcomes;
    };
    static bool Finished(const Batch& batch);
    static void Collect(Batch& batch, std::vector<TWrittenFile>& done);

    TReplaceBatch replace_;
    std::atomic<bool> stop_{false};
    Batch gathering_;
    std::chrono::steady_clock::time_point gatheringSince_;
    std::deque<Batch> underWay_;  // the last one may still run; those before it are done
    std::vector<TWrittenFile> givenUp_;  // the files of the gathered batch when the run stopped
};

}  // namespace lmv
