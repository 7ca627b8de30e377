#include "updater/RunWrites.h"

#include <utility>

namespace lmv {
namespace {

// Long enough that one flush serves many files, short enough that the
// flushes overlap the run and the list follows it.
constexpr std::chrono::milliseconds kGathering{200};
// A batch's temporaries lie on the disk beside the files they replace until
// its commit, which then holds some of the replaced files open a while.
constexpr std::size_t kMostFilesInBatch = 256;

std::vector<ReplaceOutcome> CommitUnlessStopped(AtomicFileBatch& files, const std::atomic<bool>& stop) {
    return files.CommitUnlessStopped(stop);
}

}  // namespace

TRunWrites::TRunWrites(TReplaceBatch replace)
    : replace_(replace ? std::move(replace) : TReplaceBatch(CommitUnlessStopped)) {
    gathering_.files = std::make_unique<AtomicFileBatch>();
}

TRunWrites::~TRunWrites() {
    stop_ = true;
    for (Batch& batch : underWay_)
        if (batch.outcomes.valid()) batch.outcomes.wait();
}

void TRunWrites::Add(std::string fileName, std::optional<PendingReplacement> replacement) {
    if (gathering_.names.empty()) gatheringSince_ = std::chrono::steady_clock::now();
    const bool written = replacement.has_value();
    if (written) gathering_.files->Add(std::move(*replacement));
    gathering_.names.emplace_back(std::move(fileName), written);
}

// A deferred batch counts as finished: it is replaced when its result is asked for.
bool TRunWrites::Finished(const Batch& batch) {
    return batch.outcomes.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

void TRunWrites::HandOver(bool now) {
    if (gathering_.names.empty() || (!underWay_.empty() && !Finished(underWay_.back()))) return;
    if (!now && gathering_.names.size() < kMostFilesInBatch &&
        std::chrono::steady_clock::now() - gatheringSince_ < kGathering)
        return;
    Batch batch = std::exchange(gathering_, Batch{std::make_unique<AtomicFileBatch>(), {}, {}});
    // Without a thread to spare the batch is replaced when its result is asked for.
    batch.outcomes = std::async(std::launch::async | std::launch::deferred,
                                [this, files = batch.files.get()] { return replace_(*files, stop_); });
    underWay_.push_back(std::move(batch));
}

bool TRunWrites::Full() const {
    return gathering_.names.size() >= kMostFilesInBatch && !underWay_.empty() && !Finished(underWay_.back());
}

bool TRunWrites::Idle() const { return gathering_.names.empty() && underWay_.empty() && givenUp_.empty(); }

void TRunWrites::Stop() {
    stop_ = true;
    for (auto& [name, written] : gathering_.names)
        givenUp_.push_back({std::move(name), written ? ReplaceOutcome::Stopped : ReplaceOutcome::Failed});
    // The batch's temporaries go with it.
    gathering_ = Batch{std::make_unique<AtomicFileBatch>(), {}, {}};
}

void TRunWrites::Collect(Batch& batch, std::vector<TWrittenFile>& done) {
    const std::vector<ReplaceOutcome> outcomes = batch.outcomes.get();
    std::size_t next = 0;
    for (auto& [name, written] : batch.names)
        done.push_back({std::move(name), written ? outcomes.at(next++) : ReplaceOutcome::Failed});
}

std::vector<TWrittenFile> TRunWrites::Done() {
    std::vector<TWrittenFile> done;
    while (!underWay_.empty() && Finished(underWay_.front())) {
        Batch batch = std::move(underWay_.front());
        underWay_.pop_front();
        Collect(batch, done);
    }
    if (underWay_.empty()) {
        for (TWrittenFile& file : givenUp_) done.push_back(std::move(file));
        givenUp_.clear();
    }
    return done;
}

}  // namespace lmv
