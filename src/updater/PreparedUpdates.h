// The run's parameter files prepared ahead of it on a few threads: each
// record's file read and compared and, when it differs, its new content
// written beside it. The run takes them in the records' order and decides
// what becomes of them; nothing is replaced here, so that a Stop between two
// records leaves every later file as it was.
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
    TParameterFileChange::Kind kind = TParameterFileChange::Kind::PassedOver;
    std::string fileName;  // the file's name in the folder, when found
    // Changed: the new content beside the file; none when the file cannot be written.
    std::optional<PendingReplacement> replacement;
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

private:
    struct Slot {
        bool done = false;
        TPreparedUpdate update;
        std::exception_ptr failure;
    };
    Slot Prepare(std::size_t index) const;
    void Work();

    const TFolderFiles& files_;
    const std::vector<TPanoramaInfoRecord>& records_;
    std::vector<char> repeated_;  // names a file that a later record names
    std::mutex mutex_;
    std::condition_variable ready_;  // a slot is done
    std::condition_variable room_;   // a slot was taken, or the end
    std::vector<Slot> slots_;
    std::size_t claimed_ = 0;  // the next record a thread prepares
    std::size_t taken_ = 0;    // the next record Next hands out
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace lmv
