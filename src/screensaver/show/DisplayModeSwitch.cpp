#include "screensaver/show/DisplayModeSwitch.h"

#include <QWidget>
#include <QtGlobal>

#include "platform/DisplayModes.h"
#include "platform/Registry.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/settings/ScreenSaverSettingsStore.h"
#include "screensaver/settings/VirtualDisplay.h"
#include "screensaver/show/PreviewHost.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "screensaver/texts/ShowTexts.h"
#include "shared/MessageDialog_fm.h"

namespace lmv {
namespace {

constexpr int kFailureTimeOutMs = 10000;

}  // namespace

TDisplayModeSwitch::TDisplayModeSwitch(TSaverServices& services) : services_(services) {}

TDisplayModeSwitch::~TDisplayModeSwitch() {
    if (!DisplayModeSwitched) return;
    std::string error;
    SystemDisplayModes().RestoreMode(error);
}

const TDisplayModeTable& TDisplayModeSwitch::Table() {
    if (TableListed) return DisplayModeTable;
    TableListed = true;
    // An unreadable store has been reported once, by the settings reader.
    const Registry registry;
    const bool readable = registry.IsReadable();
    const std::string& programName = services_.Run().ProgramName();
    const auto storedRate = [&](int width, int height, int depth) {
        return readable ? lmv::ReadDisplayFrequency(registry, programName, width, height, depth) : 0;
    };
    DisplayModeTable =
        FillDisplayModeTable(SystemDisplayModes().ListModes(), services_.Settings().DisplayFrequencyType, storedRate);
    return DisplayModeTable;
}

// A mode the display refuses leaves the screen as it was, and the run says so
// instead of going on as if it had switched.
void TDisplayModeSwitch::SwitchDisplayMode(bool switchOn, bool restoreWhenNone) {
    TSaverWindowServices& windows = services_.Windows();
    // A host's window keeps the size its host gives it: the screen stays as it is under it.
    if (windows.VirtualDisplay().IsVirtualDisplayActive() || services_.PreviewHost().Hosted()) return;
    std::string error;
    // The desktop's own mode needs no table.
    const std::optional<DisplayMode> mode =
        switchOn && ResolutionOfHeight(DisplayModeHeight) >= 0 ? DisplayModeRequest(Table(), DisplayModeHeight)
                                                               : std::nullopt;
    if (switchOn && mode) {
        if (!SystemDisplayModes().SwitchMode(*mode, error)) {
            qWarning("display mode %s refused: %s", qPrintable(DisplayModeText(*mode)), error.c_str());
            ReportDisplayModeFailure(services_.ShowTexts().txtDisplayModeNotSwitched.arg(DisplayModeText(*mode)));
            return;
        }
        DisplayModeSwitched = true;
    } else if (!switchOn || restoreWhenNone) {
        if (!DisplayModeSwitched) return;
        DisplayModeSwitched = false;
        if (!SystemDisplayModes().RestoreMode(error)) {
            qWarning("display mode not restored: %s", error.c_str());
            ReportDisplayModeFailure(services_.ShowTexts().txtDisplayModeNotRestored);
            return;
        }
    } else {
        return;
    }
    // The window covers the screen in its new size.
    if (!services_.Run().Hidden()) windows.MainWindow().setGeometry(windows.VirtualDisplay().DisplayRect());
}

void TDisplayModeSwitch::ReportDisplayModeFailure(const QString& text) {
    QWidget& window = services_.Windows().MainWindow();
    window.unsetCursor();
    ShowMessageDialogScr(text.toStdString(), kMessageWarning, kMessageButtonOk, false, false, kFailureTimeOutMs,
                         kMessageResultOk);
    if (!services_.Run().Hidden()) window.setCursor(Qt::BlankCursor);
}

}  // namespace lmv
