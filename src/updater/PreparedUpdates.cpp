/*
 * Worker threads claim record indexes in order under one mutex, prepare them with the mutex
 * released, and store each result in the slot of the same index, so Next can hand them out in
 * record order whichever finishes first. Claims stop at kAhead records beyond the last one taken.
 * A replacement belongs to its slot until Next moves it out; the destructor and WriteNoMoreAhead
 * discard those still held.
 */
#include "updater/PreparedUpdates.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "platform/ParallelFor.h"

namespace lmv {
namespace {

// Reading and writing beside the files overlaps on a few threads; more only
// queue on the folder's lock.
constexpr int kPreparingThreads = 3;
// How far the threads may run ahead of the run: what a Stop leaves to undo.
constexpr std::size_t kAhead = 64;

}  // namespace

TPreparedUpdates::TPreparedUpdates(const TFolderFiles& files, const std::vector<TPanoramaInfoRecord>& records)
    : files_(files), records_(records), repeated_(records.size(), 0), slots_(records.size()) {
    std::unordered_set<std::string> named;
    // Going backwards, the first insertion of a path is its last mention, so earlier mentions get
    // the flag: files A, B, A give 1, 0, 0.
    for (std::size_t i = records.size(); i-- > 0;)
        if (const auto file = files.Find(records[i].FileName)) repeated_[i] = !named.insert(file->string()).second;
    // One worker is left free for the run where possible: a WorkerCount() of 2 gives one thread, 8
    // gives three.
    const int threads = std::clamp(WorkerCount() - 1, 1, kPreparingThreads);
    for (int t = 0; t < threads && std::size_t(t) < records.size(); ++t) {
        try {
            // repeated_ must be complete by now, since Prepare reads it without the lock.
            threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // fewer threads; with none, Next prepares each record itself
        }
    }
}

TPreparedUpdates::~TPreparedUpdates() {
    {
        // Setting the flag under the lock keeps a thread that has just tested its wait condition
        // from sleeping through the notification.
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    room_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    for (std::size_t i = taken_; i < slots_.size(); ++i)
        if (slots_[i].update.replacement) DiscardReplacement(*slots_[i].update.replacement);
}

// Runs without the lock, so it reads only members that stay fixed after construction; writeAhead_
// comes in as a copy. Exceptions are kept in the slot, as one leaving a worker thread would end
// the program.
TPreparedUpdates::Slot TPreparedUpdates::Prepare(std::size_t index, bool writeAhead) const {
    Slot slot;
    slot.done = true;
    if (repeated_[index]) return slot;
    try {
        TPreparedUpdate& update = slot.update;
        update.change = PrepareParameterFileUpdate(files_, records_[index]);
        if (update.change.kind == TParameterFileChange::Kind::Changed) {
            int failure = 0;
            if (writeAhead) update.replacement = WriteChangedParameterFile(update.change, &failure);
            update.writeLeft = !update.replacement && (!writeAhead || IsLackOfRoom(failure));
        }
    } catch (...) {
        slot.failure = std::current_exception();
    }
    return slot;
}

void TPreparedUpdates::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        room_.wait(lock, [this] { return ending_ || claimed_ == records_.size() || claimed_ < taken_ + kAhead; });
        if (ending_ || claimed_ == records_.size()) return;
        const std::size_t index = claimed_++;
        const bool writeAhead = writeAhead_;
        // Raised in the same locked stretch that read writeAhead_, so WriteNoMoreAhead waits for
        // each record still prepared under the old value.
        ++preparing_;
        lock.unlock();
        Slot slot = Prepare(index, writeAhead);
        lock.lock();
        slots_[index] = std::move(slot);
        if (--preparing_ == 0) idle_.notify_all();
        ready_.notify_all();
    }
}

// Must not be called once AtEnd() is true, because taken_ would then index past the last slot.
TPreparedUpdate TPreparedUpdates::Next() {
    Slot slot;
    if (threads_.empty()) {
        slot = Prepare(taken_++, writeAhead_);
    } else {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return slots_[taken_].done; });
        slot = std::move(slots_[taken_++]);
        lock.unlock();
        room_.notify_all();
    }
    if (slot.failure) std::rethrow_exception(slot.failure);
    return std::move(slot.update);
}

void TPreparedUpdates::WriteNoMoreAhead() {
    std::unique_lock lock(mutex_);
    // Cleared before the wait, which releases the lock: records claimed meanwhile already see
    // false and write nothing.
    writeAhead_ = false;
    // A record being prepared may still write; it is done in a moment.
    idle_.wait(lock, [this] { return preparing_ == 0; });
    for (std::size_t i = taken_; i < claimed_; ++i) {
        TPreparedUpdate& update = slots_[i].update;
        if (!update.replacement) continue;
        DiscardReplacement(*update.replacement);
        update.replacement.reset();
        update.writeLeft = true;
    }
}

}  // namespace lmv
