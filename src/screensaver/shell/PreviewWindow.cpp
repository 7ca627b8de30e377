// The preview: the picture strip moving inside the host's window.
#include <cstdlib>

#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include "screensaver/engine/SaverScrollEngine.h"
#include "screensaver/shell/HostWindowArgument.h"
#include "screensaver/shell/Panorama_fm.h"
#include "screensaver/shell/PreviewStrip.h"

namespace lmv {
namespace {

constexpr int kPreviewTick = 30;

}  // namespace

void TfrmScreenSaver::CreatePreview() {
    Run_.SetSaverMode(smPreview);
    MakeEngine();
    const THostWindowArgument host =
        HostWindowArgument(smPreview, false, Run_.Arguments(), std::getenv("XSCREENSAVER_WINDOW"))
            .value_or(THostWindowArgument{});
    // Drawn for the system's screen saver, which is not held off: that would
    // work against the screen saver that shows it.
    if (!host.fromSystemScreenSaver) SystemSaver_.DisableSystemScreenSaver();
    ReadPreviewPosition();
    if (!AttachToHostWindow(host.id, QSize(kPreviewWidth, kPreviewHeight))) {
        Run_.FailStart();
        return;
    }
    imgPreview->setPixmap(QPixmap::fromImage(MakePreviewStrip()));
    imgPreview->move(0, 0);
    QTimer& animation = Engine_->AnimationTimer();
    animation.setInterval(kPreviewTick);
    animation.start();
}

}  // namespace lmv
