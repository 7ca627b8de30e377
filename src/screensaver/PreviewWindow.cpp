// The preview: the picture strip moving inside the host's window.
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include "platform/ForeignWindow.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/PreviewStrip.h"

namespace lmv {
namespace {

constexpr int kPreviewTick = 30;
// How often the preview looks whether its host window still exists.
constexpr int kHostCheckInterval = 500;

}  // namespace

void TfrmScreenSaver::CreatePreview() {
    SaverMode = smPreview;
    DisableSystemScreenSaver();
    ReadPreviewPosition();

    PreviewHost_ = Arguments_.size() >= 2 ? ParseWindowId(Arguments_[1]).value_or(0) : 0;
    HostWindow_ = ForeignWindowExists(PreviewHost_) ? QWindow::fromWinId(PreviewHost_) : nullptr;
    if (HostWindow_ == nullptr) {
        StartFailed_ = true;
        return;
    }
    // A child that takes no input, as a disabled child window would.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    setGeometry(0, 0, kPreviewWidth, kPreviewHeight);
    setAttribute(Qt::WA_NativeWindow);
    winId();
    windowHandle()->setParent(HostWindow_);
    windowHandle()->setGeometry(0, 0, kPreviewWidth, kPreviewHeight);
    imgPreview->setPixmap(QPixmap::fromImage(MakePreviewStrip()));
    imgPreview->move(0, 0);

    tmrAnimation->setInterval(kPreviewTick);
    tmrAnimation->start();
    tmrHostWindow = new QTimer(this);
    tmrHostWindow->setObjectName("tmrHostWindow");
    tmrHostWindow->setInterval(kHostCheckInterval);
    connect(tmrHostWindow, &QTimer::timeout, this, &TfrmScreenSaver::tmrHostWindowTimer);
    tmrHostWindow->start();
}

// The host closed its window: the preview ends with it.
void TfrmScreenSaver::tmrHostWindowTimer() {
    if (!ForeignWindowExists(PreviewHost_)) EndNow();
}

}  // namespace lmv
