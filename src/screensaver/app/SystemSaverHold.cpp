/*
 * Switches the system's screen saver off and repeats that from a timer until the restore. A flag
 * remembers that it was switched off, so a second restore, such as the destructor's after an
 * explicit one, does nothing.
 */
#include "screensaver/app/SystemSaverHold.h"

#include <QTimer>

#include "platform/ScreenSaverControl.h"

namespace lmv {
namespace {

constexpr int kDisableScreenSaverInterval = 30000;

}  // namespace

// The owner deletes the timer, so the hold must go before the owner's children do: its destructor
// may still stop the timer.
TSystemSaverHold::TSystemSaverHold(QObject& owner) : tmrDisableScreenSaver(new QTimer(&owner)) {
    tmrDisableScreenSaver->setObjectName("tmrDisableScreenSaver");
    tmrDisableScreenSaver->setInterval(kDisableScreenSaverInterval);
    QObject::connect(tmrDisableScreenSaver, &QTimer::timeout, tmrDisableScreenSaver,
                     [] { SystemScreenSaverControl().SetSystemScreenSaverActive(false); });
}

void TSystemSaverHold::DisableSystemScreenSaver() {
    SystemScreenSaverControl().SetSystemScreenSaverActive(false);
    SystemSaverSuppressed = true;
    tmrDisableScreenSaver->start();
}

void TSystemSaverHold::RestoreSystemScreenSaver() {
    if (!SystemSaverSuppressed) return;
    // Left running, the timer would switch the saver off again at its next tick.
    tmrDisableScreenSaver->stop();
    SystemScreenSaverControl().SetSystemScreenSaverActive(true);
    SystemSaverSuppressed = false;
}

}  // namespace lmv
