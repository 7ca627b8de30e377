// Drawing into a window of another program: the preview's parent, or the
// window the system's screen saver covers the screen with.
#include <QTimer>
#include <QWindow>

#include "platform/ForeignWindow.h"
#include "screensaver/shell/Panorama_fm.h"

namespace lmv {
namespace {

// How often a hosted window looks whether its host window still exists.
constexpr int kHostCheckInterval = 500;

}  // namespace

bool TfrmScreenSaver::AttachToHostWindow(std::uint32_t host, std::optional<QSize> size) {
    const std::optional<ForeignWindowSize> hostSize = ForeignWindowSizeOf(host);
    if (!hostSize) {
        if (host != 0) qWarning("the window 0x%x to draw in does not exist", host);
        return false;
    }
    HostWindow_ = QWindow::fromWinId(host);
    if (HostWindow_ == nullptr) return false;
    HostWindowId_ = host;
    EmbedInHostWindow(*this, QRect(QPoint(0, 0), size.value_or(QSize(hostSize->width, hostSize->height))));
    tmrHostWindow = new QTimer(this);
    tmrHostWindow->setObjectName("tmrHostWindow");
    tmrHostWindow->setInterval(kHostCheckInterval);
    connect(tmrHostWindow, &QTimer::timeout, this, &TfrmScreenSaver::tmrHostWindowTimer);
    tmrHostWindow->start();
    return true;
}

// A child that takes no input, as a disabled child window would: the host
// decides when its window ends.
void TfrmScreenSaver::EmbedInHostWindow(QWidget& widget, QRect geometry) {
    widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    widget.setGeometry(geometry);
    widget.setAttribute(Qt::WA_NativeWindow);
    widget.winId();
    widget.windowHandle()->setParent(HostWindow_);
    widget.windowHandle()->setGeometry(geometry);
}

// The host closed its window: what showed in it ends with it.
void TfrmScreenSaver::tmrHostWindowTimer() {
    if (!ForeignWindowExists(HostWindowId_)) EndNow();
}

}  // namespace lmv
