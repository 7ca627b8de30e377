// What a preparation leaves until the picture's first frame is on the screen:
// the lines of the 360-degree test of a picture the decoder reduced (decoded
// at full size on their own), and the overview for a complete-image window
// that is hidden. Worked on a thread of its own, from the file opened anew;
// the results come back to the main thread, unless they were cancelled (by
// the next preparation) first.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

#include <QSize>

#include "platform/Bitmap32.h"
#include "platform/TaskThread.h"

class QObject;

namespace lmv {

class SeamLines;

struct TCompletionPlan {
    std::filesystem::path file;
    bool vertical = false;
    bool seamLines = false;  // the 360-degree test's lines are to be decoded
    QSize overview;          // not empty: the picture scaled to this size
    StretchFilterKind overviewFilter = StretchFilterKind::Linear;
    bool Empty() const { return !seamLines && overview.isEmpty(); }
};

struct TCompletionResult {
    std::unique_ptr<SeamLines> seamLines;  // when asked and decoded
    Bitmap32 overview;                     // when asked and made
};

class TPictureCompletion {
public:
    TPictureCompletion() = default;
    ~TPictureCompletion() { Cancel(); }
    TPictureCompletion(const TPictureCompletion&) = delete;
    TPictureCompletion& operator=(const TPictureCompletion&) = delete;

    // Starts the plan; `done` runs later on receiver's thread with what was
    // made (a file that cannot be read any more gives nothing). A plan under
    // way is cancelled first. The receiver must outlive this object.
    void Start(TCompletionPlan plan, QObject* receiver, std::function<void(TCompletionResult&)> done);
    // The work under way stops at its next band; its results never arrive.
    void Cancel();

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::unique_ptr<TaskThread> worker_;
};

}  // namespace lmv
