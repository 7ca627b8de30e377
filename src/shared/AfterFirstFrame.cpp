#include "shared/AfterFirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/MadeOnUse.h"

namespace lmv {
namespace {

// Watches the window and its native window: an expose while shown, or an
// update request (the toolkit sends it to one or the other), is handled by
// painting the window and handing the frame to the screen; what is posted
// meanwhile runs after that.
class FrameWatcher : public QObject {
public:
    FrameWatcher(QWidget& window, std::function<void()> then)
        : QObject(&window), window_(&window), handle_(window.windowHandle()), then_(std::move(then)) {
        window.installEventFilter(this);
        handle_->installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const bool frame = (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) &&
                           handle_ && handle_->isExposed();
        if (frame && then_) {
            window_->removeEventFilter(this);
            handle_->removeEventFilter(this);
            QMetaObject::invokeMethod(window_, std::move(then_), Qt::QueuedConnection);
            then_ = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QWindow> handle_;
    std::function<void()> then_;
};

}  // namespace

void AfterNextFrame(QWidget& window, std::function<void()> then) {
    QWidget* top = window.window();
    // The native window exists once the window was shown; made here, it is the one shown later.
    if (!top->windowHandle()) top->winId();
    new FrameWatcher(*top, std::move(then));
    // A window already on the screen paints its next frame when asked to.
    if (top->windowHandle()->isExposed()) top->update();
}

TAfterFirstFrame::TAfterFirstFrame() {
    next_.setSingleShot(true);
    next_.setInterval(0);
    connect(&next_, &QTimer::timeout, this, &TAfterFirstFrame::RunNext);
}

void TAfterFirstFrame::Add(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    if (started_ && !scheduled_) {
        scheduled_ = true;
        next_.start();
    }
}

void TAfterFirstFrame::StartAfterNextFrameOf(QWidget& window) {
    QPointer<TAfterFirstFrame> self(this);
    scheduled_ = true;
    AfterNextFrame(window, [self] {
        if (!self) return;
        self->started_ = true;
        self->RunNext();
    });
}

void TAfterFirstFrame::RunNext() {
    scheduled_ = false;
    if (tasks_.empty()) return;
    const std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Each in its own turn of the loop, so that input and the scrolling go on between them.
    if (!tasks_.empty()) {
        scheduled_ = true;
        next_.start();
    }
    try {
        task();
    } catch (const TWindowUnavailable&) {
        // Reported already; the other tasks still run.
    }
}

}  // namespace lmv
