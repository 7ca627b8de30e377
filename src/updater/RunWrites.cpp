#include "updater/RunWrites.h"

#include <utility>

namespace lmv {
namespace {

// Long enough that one flush serves many files, short enough that the
// flushes overlap the run and the list follows it.
constexpr std::chrono::milliseconds kGathering{200};

}  // namespace

TRunWrites::TRunWrites() { gathering_.files = std::make_unique<AtomicFileBatch>(); }

TRunWrites::~TRunWrites() {
    for (Batch& batch : underWay_)
        if (batch.replaced.valid()) batch.replaced.wait();
}

void TRunWrites::Add(std::string fileName, std::optional<PendingReplacement> replacement) {
    if (gathering_.names.empty()) gatheringSince_ = std::chrono::steady_clock::now();
    const bool written = replacement.has_value();
    if (written) gathering_.files->Add(std::move(*replacement));
    gathering_.names.emplace_back(std::move(fileName), written);
}

void TRunWrites::HandOverWhenDue() {
    if (!gathering_.names.empty() && std::chrono::steady_clock::now() - gatheringSince_ >= kGathering) HandOver();
}

void TRunWrites::HandOver() {
    if (gathering_.names.empty()) return;
    Batch batch = std::exchange(gathering_, Batch{std::make_unique<AtomicFileBatch>(), {}, {}});
    // Without a thread to spare the batch is replaced when its result is asked for.
    batch.replaced = std::async(std::launch::async | std::launch::deferred,
                                [files = batch.files.get()] { return files->Commit(); });
    underWay_.push_back(std::move(batch));
}

void TRunWrites::Collect(Batch& batch, std::vector<TWrittenFile>& done) {
    const std::vector<bool> replaced = batch.replaced.get();
    std::size_t next = 0;
    for (auto& [name, written] : batch.names) done.push_back({std::move(name), written && replaced.at(next++)});
}

std::vector<TWrittenFile> TRunWrites::Done(bool all) {
    if (all) HandOver();
    std::vector<TWrittenFile> done;
    while (!underWay_.empty()) {
        if (!all && underWay_.front().replaced.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
        Batch batch = std::move(underWay_.front());
        underWay_.pop_front();
        Collect(batch, done);
    }
    return done;
}

}  // namespace lmv
