#include "screensaver/show/PreviewHost.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include "platform/ForeignWindow.h"
#include "platform/Registry.h"
#include "screensaver/settings/SaverRun.h"
#include "screensaver/show/PreviewStrip.h"
#include "screensaver/texts/PlainMessage.h"

namespace lmv {
namespace {

constexpr int kPreviewTick = 30;
// How often a hosted window looks whether its host window still exists.
constexpr int kHostCheckInterval = 500;
constexpr const char* kPreviewPositionValue = "PositionInImageForPreview";

// A timer of the window's, running from now on.
QTimer* StartTimer(QWidget& owner, const char* name, int interval, std::function<void()> tick) {
    auto* timer = new QTimer(&owner);
    timer->setObjectName(name);
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, &owner, std::move(tick));
    timer->start();
    return timer;
}

}  // namespace

TPreviewHost::TPreviewHost(QWidget& window, TSaverRun& run, TNotifications notifications)
    : Window_(window), Run_(run), Notify_(std::move(notifications)) {
    imgPreview = new QLabel(&Window_);
    imgPreview->setObjectName("imgPreview");
    imgPreview->hide();
}

bool TPreviewHost::StartPreview(std::uint32_t host) {
    ReadPreviewPosition();
    if (!AttachToHostWindow(host, QSize(kPreviewWidth, kPreviewHeight))) return false;
    imgPreview->setPixmap(QPixmap::fromImage(MakePreviewStrip()));
    imgPreview->move(0, 0);
    tmrPreview = StartTimer(Window_, "tmrPreview", kPreviewTick, [this] { tmrPreviewTimer(); });
    return true;
}

bool TPreviewHost::AttachToHostWindow(std::uint32_t host, std::optional<QSize> size) {
    const std::optional<ForeignWindowSize> hostSize = ForeignWindowSizeOf(host);
    if (!hostSize) {
        if (host != 0) qWarning("the window 0x%x to draw in does not exist", host);
        return false;
    }
    HostWindow_ = QWindow::fromWinId(host);
    if (HostWindow_ == nullptr) return false;
    HostWindowId_ = host;
    EmbedInHostWindow(Window_, QRect(QPoint(0, 0), size.value_or(QSize(hostSize->width, hostSize->height))));
    tmrHostWindow = StartTimer(Window_, "tmrHostWindow", kHostCheckInterval, [this] { tmrHostWindowTimer(); });
    return true;
}

// A child that takes no input, as a disabled child window would: the host
// decides when its window ends.
void TPreviewHost::EmbedInHostWindow(QWidget& widget, QRect geometry) {
    widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    widget.setGeometry(geometry);
    widget.setAttribute(Qt::WA_NativeWindow);
    widget.winId();
    widget.windowHandle()->setParent(HostWindow_);
    widget.windowHandle()->setGeometry(geometry);
}

// The host closed its window: what showed in it ends with it.
void TPreviewHost::tmrHostWindowTimer() {
    if (!ForeignWindowExists(HostWindowId_)) Notify_.hostWindowClosed();
}

void TPreviewHost::ReadPreviewPosition() {
    Registry registry;
    const std::int32_t stored =
        registry.ReadInteger(ScreenSaverKey(Run_.ProgramName()), kPreviewPositionValue).value_or(0);
    if (!registry.IsReadable()) {
        // The preview's own values must not go into a store it could not read.
        registry.WithholdWrites();
        ShowPlainMessage("Impossible to read registry");
        PreviewPosition_ = 0;
        return;
    }
    PreviewPosition_ = stored >= 0 && stored < kPreviewPeriod ? stored : 0;
    Run_.PublishRunningFlag();
}

void TPreviewHost::WritePreviewPosition() {
    Registry registry;
    if (registry.WritesWithheld()) return;  // said when it could not be read
    if (!registry.WriteInteger(ScreenSaverKey(Run_.ProgramName()), kPreviewPositionValue, PreviewPosition_))
        ShowPlainMessage("Impossible to write registry");
}

void TPreviewHost::tmrPreviewTimer() {
    PreviewPosition_ = NextPreviewPosition(PreviewPosition_);
    Window_.update();
}

void TPreviewHost::PaintPreview(QPainter& painter) const { painter.drawPixmap(-PreviewPosition_, 0, imgPreview->pixmap()); }

void TPreviewHost::StopPreview() {
    if (tmrPreview) tmrPreview->stop();
}

}  // namespace lmv
