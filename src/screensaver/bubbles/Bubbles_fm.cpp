/*
 * Shows a topmost window filled with a gradient, whose mask leaves holes where the bubbles are, so
 * that what lies beneath shows through. A thread only keeps the time: it queues each step for the
 * interface thread, where the bubbles move, the mask is rebuilt and the colours advance. Key and
 * mouse events are passed to the owner.
 */
#include "screensaver/bubbles/Bubbles_fm.h"

#include <chrono>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "screensaver/show/NoPictureMotion.h"
#include "shared/Gradient.h"
#include "shared/RGBHSV.h"

namespace lmv {
namespace {

// At most about 25 steps a second.
constexpr int kStepMs = 40;

std::uint32_t FullColour(double hue) { return HSVToStoredColour(hue, 1.0, 1.0); }

}  // namespace

TThreadBubbleMove::TThreadBubbleMove(std::function<void()> requestStep) : requestStep_(std::move(requestStep)) {}

TThreadBubbleMove::~TThreadBubbleMove() { Stop(); }

// A second call while the thread runs does nothing. After Stop() it can be started again, since
// Stop() joins the thread and the ending mark is cleared here.
void TThreadBubbleMove::Start() {
    if (thread_.joinable()) return;
    // A delay set before the start is no wake-up: it is simply the first wait.
    const std::lock_guard lock(mutex_);
    ending_ = false;
    delayChanged_ = false;
    thread_ = std::thread([this] { Run(); });
}

void TThreadBubbleMove::ChangeDelay(int milliseconds) {
    delay_.store(milliseconds);
    {
        // The mark is set under the lock so that it cannot fall between the thread's test and its
        // wait, where the wake-up would be lost.
        const std::lock_guard lock(mutex_);
        delayChanged_ = true;
    }
    wake_.notify_one();
}

void TThreadBubbleMove::Stop() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    // Joined with the lock released: the thread needs the lock to see the ending mark, and holding
    // it here would block both for good.
    if (thread_.joinable()) thread_.join();
}

// The step is requested without the lock, so Stop() and ChangeDelay() need not wait for it. A
// changed delay ends the wait at once and brings the next step early.
void TThreadBubbleMove::Run() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
        lock.unlock();
        requestStep_();
        lock.lock();
        wake_.wait_for(lock, std::chrono::milliseconds(delay_.load()), [this] { return ending_ || delayChanged_; });
        delayChanged_ = false;
    }
}

TfrmBubbles::TfrmBubbles(QWidget* owner, QRect geometry)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::BypassWindowManagerHint),
      owner_(owner) {
    setObjectName("frmBubbles");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    grdBubbles = new TGradient(this);
    grdBubbles->setObjectName("grdBubbles");
    grdBubbles->SetDoubleGradient(true);
    grdBubbles->SetNoFlicker(false);  // painted with the window's own buffer
    grdBubbles->setMouseTracking(true);
    grdBubbles->setGeometry(rect());
}

// The thread must end before the members go, because its request uses them.
TfrmBubbles::~TfrmBubbles() { StopBubbles(); }

void TfrmBubbles::StartBubbles(bool refresh, const TBubbleParameters& parameters) {
    Refresh = refresh;
    Moving = parameters.maxSpeed > 0;
    Hues = {1.0, 0.17, 0.5};
    random_.seed(std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    Bubbles = CreateBubbles(parameters, size(), random_);
    // The mask is set before show(), so the window does not first appear without its holes.
    UpdateBubblesRegion();
    // The step is queued for the interface thread; one waits at most.
    mover_ = std::make_unique<TThreadBubbleMove>([this] {
        if (stepQueued_.exchange(true)) return;
        QMetaObject::invokeMethod(this, [this] {
            // Cleared before the step, so the thread can queue the next one while this one works.
            stepQueued_ = false;
            MoveBubbles();
        }, Qt::QueuedConnection);
    });
    mover_->ChangeDelay(kStepMs);
    mover_->Start();
    show();
    raise();
}

// A step already queued can still run after this.
void TfrmBubbles::StopBubbles() {
    if (mover_) mover_->Stop();
}

void TfrmBubbles::ExcludeTitleArea(QRect area) { title_ = area; }

void TfrmBubbles::ExcludeInfoPanelArea(bool on, QRect area) {
    if (on) infoPanel_ = area;
    else infoPanel_.reset();
}

void TfrmBubbles::UpdateBubblesRegion() {
    if (infoPanel_ && Refresh && OnRepaintInfoPanel) OnRepaintInfoPanel();
    setMask(BubblesRegion(size(), Bubbles, title_, infoPanel_));
    if (Refresh && OnShapeChanged) OnShapeChanged();
}

void TfrmBubbles::MoveBubbles() {
    // Should a callback of the step let events run, a queued step could enter here again; it is
    // dropped.
    if (stepRunning_) return;
    stepRunning_ = true;
    // Bubbles that stand still need no new mask, unless the title or panel area must be kept free.
    // The colours change in either case.
    if ((Moving || title_ || infoPanel_) && !Bubbles.empty()) {
        lmv::MoveBubbles(Bubbles, size());
        UpdateBubblesRegion();
    }
    raise();
    CycleBubblesGradient();
    ++steps_;
    stepRunning_ = false;
}

void TfrmBubbles::CycleBubblesGradient() {
    // The first call only starts the clock and counts 0 ms. Later ones pass the real time since
    // the last, so late steps do not slow the colours.
    const int elapsed = lastColourStep_.isValid() ? int(lastColourStep_.restart()) : 0;
    if (!lastColourStep_.isValid()) lastColourStep_.start();
    AdvanceGradientHues(Hues, elapsed);
    grdBubbles->SetColors(FullColour(Hues[0]), FullColour(Hues[1]), FullColour(Hues[2]));
}

// The run reacts to input over the bubbles as over itself.
void TfrmBubbles::Forward(QEvent* event) {
    // Sent at once, not queued, as the event belongs to the caller. Mouse positions stay relative
    // to this window.
    if (owner_) QCoreApplication::sendEvent(owner_, event);
}

void TfrmBubbles::keyPressEvent(QKeyEvent* event) { Forward(event); }
void TfrmBubbles::mousePressEvent(QMouseEvent* event) { Forward(event); }
void TfrmBubbles::mouseDoubleClickEvent(QMouseEvent* event) { Forward(event); }
void TfrmBubbles::mouseMoveEvent(QMouseEvent* event) { Forward(event); }

}  // namespace lmv
