// The display mode of a run or a show: the sizes the screen offers, the
// switch for a picture, and the way back to the mode the run found.
#include <QComboBox>
#include <QtGlobal>

#include "platform/DisplayModes.h"
#include "platform/Registry.h"
#include "screensaver/MessageDialogScr_fm.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/ScreenSaverSettingsStore.h"
#include "screensaver/ShowTexts.h"
#include "shared/MessageDialog_fm.h"

namespace lmv {
namespace {

constexpr int kFailureTimeOutMs = 10000;

}  // namespace

void TfrmScreenSaver::FillDisplayModeTables() {
    // An unreadable store is reported once, by the settings reader that calls this.
    const Registry registry;
    const bool readable = registry.IsReadable();
    DisplayModeTable = FillDisplayModeTable(
        SystemDisplayModes().ListModes(), DisplayFrequencyType, [&](int width, int height, int depth) {
            return readable ? lmv::ReadDisplayFrequency(registry, ProgramName, width, height, depth) : 0;
        });
    if (!cbxGraphicMode) return;
    const QSignalBlocker blocker(cbxGraphicMode);
    while (cbxGraphicMode->count() > 1) cbxGraphicMode->removeItem(1);
    cbxGraphicMode->addItems(DisplayModeItems(DisplayModeTable));
}

// A mode the display refuses leaves the screen as it was, and the run says so
// instead of going on as if it had switched.
void TfrmScreenSaver::SwitchDisplayMode(bool switchOn, bool restoreWhenNone) {
    // A host's window keeps the size its host gives it: the screen stays as it is under it.
    if (VirtualDisplay.IsVirtualDisplayActive() || HostWindow_) return;
    std::string error;
    const std::optional<DisplayMode> mode = DisplayModeRequest(DisplayModeTable, DisplayModeHeight);
    if (switchOn && mode) {
        if (!SystemDisplayModes().SwitchMode(*mode, error)) {
            qWarning("display mode %s refused: %s", qPrintable(DisplayModeText(*mode)), error.c_str());
            ReportDisplayModeFailure(ShowTexts().txtDisplayModeNotSwitched.arg(DisplayModeText(*mode)));
            return;
        }
        DisplayModeSwitched = true;
    } else if (!switchOn || restoreWhenNone) {
        if (!DisplayModeSwitched) return;
        DisplayModeSwitched = false;
        if (!SystemDisplayModes().RestoreMode(error)) {
            qWarning("display mode not restored: %s", error.c_str());
            ReportDisplayModeFailure(ShowTexts().txtDisplayModeNotRestored);
            return;
        }
    } else {
        return;
    }
    // The window covers the screen in its new size.
    if (!Hidden_) setGeometry(VirtualDisplay.DisplayRect());
}

void TfrmScreenSaver::ReportDisplayModeFailure(const QString& text) {
    unsetCursor();
    ShowMessageDialogScr(text.toStdString(), kMessageWarning, kMessageButtonOk, false, false, kFailureTimeOutMs,
                         kMessageResultOk);
    if (!Hidden_) setCursor(Qt::BlankCursor);
}

}  // namespace lmv
