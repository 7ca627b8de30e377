#include "viewer/picture/PictureCompletion.h"

#include <QMetaObject>
#include <QObject>

#include "platform/PictureLoader.h"
#include "shared/PanoramaBuffer.h"
#include "shared/SeamLines.h"

namespace lmv {

void TPictureCompletion::Start(TCompletionPlan plan, QObject* receiver, std::function<void(TCompletionResult&)> done) {
    Cancel();
    if (plan.Empty()) return;
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    worker_ = std::make_unique<TaskThread>(
        [plan = std::move(plan), cancelled = cancelled_, receiver, done = std::move(done)] {
            auto result = std::make_shared<TCompletionResult>();
            try {
                const PictureFile file(plan.file);
                if (plan.seamLines) result->seamLines = DecodeSeamLines(file, plan.vertical, cancelled.get());
                if (!plan.overview.isEmpty())
                    result->overview = LoadScaledPicture(file, plan.overview, plan.overviewFilter, cancelled.get());
            } catch (const std::exception&) {
                // Gone, changed or cancelled: what was made still counts; the rest stays undone.
            }
            // The receiver owns this object, which waits for the work before it goes.
            QMetaObject::invokeMethod(
                receiver,
                [cancelled, result, done] {
                    if (!cancelled->load()) done(*result);
                },
                Qt::QueuedConnection);
        });
}

void TPictureCompletion::Cancel() {
    if (cancelled_) cancelled_->store(true);
    worker_.reset();  // waits: the work stops at its next band
    cancelled_.reset();
}

}  // namespace lmv
