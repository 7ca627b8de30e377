// The changed parameter files of a run, replaced batch by batch: a batch
// gathers for a short while, then a thread of its own flushes it to disk
// once and renames each file over the old one, while the next batch
// gathers. What became of each file comes back in the run's order.
#pragma once

#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TextFiles.h"

namespace lmv {

struct TWrittenFile {
    std::string fileName;
    bool replaced = false;  // false: it could not be written, and is as it was
};

class TRunWrites {
public:
    TRunWrites();
    // Waits for the batches under way.
    ~TRunWrites();
    TRunWrites(const TRunWrites&) = delete;
    TRunWrites& operator=(const TRunWrites&) = delete;

    // A changed file; no replacement when its new content could not be written.
    void Add(std::string fileName, std::optional<PendingReplacement> replacement);
    // Hands the gathered batch over once it has gathered for a while.
    void HandOverWhenDue();
    // The files whose batch is done, in order, at once; with all, every file
    // added, waiting for what is under way. Rethrows what a batch threw.
    std::vector<TWrittenFile> Done(bool all);

private:
    struct Batch {
        std::unique_ptr<AtomicFileBatch> files;  // first: it outlives the commit that uses it
        std::vector<std::pair<std::string, bool>> names;  // false: not written, not in files
        std::future<std::vector<bool>> replaced;
    };
    void HandOver();
    static void Collect(Batch& batch, std::vector<TWrittenFile>& done);

    Batch gathering_;
    std::chrono::steady_clock::time_point gatheringSince_;
    std::deque<Batch> underWay_;
};

}  // namespace lmv
