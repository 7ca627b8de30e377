// Keeps the system's screen saver from starting over a running copy: off at
// the start of every mode with a window, said again every 30 s, on again
// when the window goes.
#pragma once

class QObject;
class QTimer;

namespace lmv {

class TSystemSaverHold {
public:
    // owner: the window whose life the hold lasts.
    explicit TSystemSaverHold(QObject& owner);
    ~TSystemSaverHold() { RestoreSystemScreenSaver(); }
    TSystemSaverHold(const TSystemSaverHold&) = delete;
    TSystemSaverHold& operator=(const TSystemSaverHold&) = delete;

    void DisableSystemScreenSaver();
    // Nothing unless it was disabled.
    void RestoreSystemScreenSaver();

    QTimer* const tmrDisableScreenSaver;

private:
    bool SystemSaverSuppressed = false;
};

}  // namespace lmv
