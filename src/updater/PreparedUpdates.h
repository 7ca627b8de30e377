// The run's parameter files prepared ahead of it on a few threads: each
// record's file read and compared and, when it differs, its new content
// written beside it, as long as there is room for that. The run takes them in
// the records' order and decides what becomes of them; nothing is replaced
// here, so that a Stop between two records leaves every later file as it was.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/TextFiles.h"
#include "updater/ParameterFileUpdate.h"

namespace lmv {

struct TPreparedUpdate {
    TParameterFileChange change;  // what is to become of the file
    // Changed: the new content beside the file; none when it was not written.
    std::optional<PendingReplacement> replacement;
    // Changed and not written, for the run to write: there was no room for
    // it then, or nothing is written ahead any more. Otherwise a changed file
    // without a replacement cannot be written.
    bool writeLeft = false;
};

class TPreparedUpdates {
public:
    // files and records stay as they are while this lives. A record that
    // names a file a later record of the run names is passed over, so that
    // each file is updated and counted once, with the last record's data.
    TPreparedUpdates(const TFolderFiles& files, const std::vector<TPanoramaInfoRecord>& records);
    // The threads end; the new contents that were not taken are removed.
    ~TPreparedUpdates();
    TPreparedUpdates(const TPreparedUpdates&) = delete;
    TPreparedUpdates& operator=(const TPreparedUpdates&) = delete;

    bool AtEnd() const { return taken_ == records_.size(); }
    // The next record's update, waiting for it when it is not ready; rethrows
    // what its preparation threw.
    TPreparedUpdate Next();
    // From now on nothing is written ahead: the new contents written for the
    // records not yet taken are removed, and left for the run to write.
    void WriteNoMoreAhead();

private:
    struct Slot {
        bool done = false;
        TPreparedUpdate update;
        std::exception_ptr failure;
    };
    Slot Prepare(std::size_t index, bool writeAhead) const;
    void Work();

    const TFolderFiles& files_;
    const std::vector<TPanoramaInfoRecord>& records_;
    std::vector<char> repeated_;  // names a file that a later record names
    std::mutex mutex_;
    std::condition_variable ready_;  // a slot is done
    std::condition_variable room_;   // a slot was taken, or the end
    std::condition_variable idle_;   // no record is being prepared
    std::vector<Slot> slots_;
    std::size_t claimed_ = 0;  // the next record a thread prepares
    std::size_t taken_ = 0;    // the next record Next hands out
    int preparing_ = 0;        // records claimed and not yet done
    bool writeAhead_ = true;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace lmv
