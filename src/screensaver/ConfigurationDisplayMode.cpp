// The configuration's display-mode choice: the sizes the screen offers, one
// for the current picture or one for all, and the two timers of the panel
// that follow outside changes (the viewer's global filter, the map mark).
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "platform/Registry.h"
#include "screensaver/ConfigurationWidgets.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/ScreenSaverSettingsStore.h"
#include "shared/VexoConv.h"

namespace lmv {
namespace {

const QColor kGlobalColour(255, 255, 175);  // light yellow
const QColor kMapMarkOffColour(0, 0, 255);
constexpr int kMapMarkMs = 2000;

bool MapMarkOffered(const QLabel& mark) { return mark.palette().color(QPalette::WindowText) == kMapMarkOffColour; }

}  // namespace

void TfrmScreenSaver::BuildDisplayModeRow() {
    pnlDisplayMode = MakeControl<QFrame>(pnlParameters, "pnlDisplayMode", QRect(212, 142, 232, 26));
    MakeControl<QLabel>(pnlDisplayMode, "lblDisplayMode", QRect(0, 3, 76, 20));
    cbxGraphicMode = MakeControl<QComboBox>(pnlDisplayMode, "cbxGraphicMode", QRect(78, 1, 94, 24));
    cbxGraphicMode->setMaxVisibleItems(11);
    cbxGraphicMode->addItem(QStringLiteral("Default"));
    chbGlobalDisplayMode = MakeControl<QCheckBox>(pnlDisplayMode, "chbGlobalDisplayMode", QRect(176, 3, 56, 20));
    connect(cbxGraphicMode, &QComboBox::activated, this, &TfrmScreenSaver::cbxGraphicModeChange);
    connect(chbGlobalDisplayMode, &QCheckBox::clicked, this, &TfrmScreenSaver::chbGlobalDisplayModeClick);

    tmrMapEnabled = new QTimer(this);
    tmrMapEnabled->setObjectName("tmrMapEnabled");
    tmrMapEnabled->setInterval(kMapMarkMs);
    tmrMapEnabled->setSingleShot(true);
    connect(tmrMapEnabled, &QTimer::timeout, this, &TfrmScreenSaver::tmrMapEnabledTimer);
    lblMapMark->installEventFilter(this);
}

void TfrmScreenSaver::SelectDisplayModeItem(int height) {
    QStringList items;
    for (int i = 0; i < cbxGraphicMode->count(); ++i) items << cbxGraphicMode->itemText(i);
    const QSignalBlocker blocker(cbxGraphicMode);
    cbxGraphicMode->setCurrentIndex(DisplayModeItemIndex(items, height));
}

// "Global" is forced on while the automatic change needs one mode for all;
// the stored choice keeps its value meanwhile.
void TfrmScreenSaver::ShowDisplayModeChoice(bool globalForced) {
    {
        const QSignalBlocker blocker(chbGlobalDisplayMode);
        chbGlobalDisplayMode->setChecked(globalForced || GlobalDisplayMode);
        chbGlobalDisplayMode->setEnabled(!globalForced);
    }
    const bool global = chbGlobalDisplayMode->isChecked();
    std::int32_t& height = global ? GlobalScreenHeight : ScreenHeight;
    SelectDisplayModeItem(height);
    // A size the screen does not offer is forgotten.
    if (cbxGraphicMode->currentIndex() == 0) height = 0;
    DisplayModeHeight = height;
    QPalette palette = cbxGraphicMode->palette();
    palette.setColor(QPalette::Base, global ? kGlobalColour : QColor(Qt::white));
    palette.setColor(QPalette::Button, global ? kGlobalColour : this->palette().color(QPalette::Button));
    cbxGraphicMode->setPalette(palette);
}

void TfrmScreenSaver::cbxGraphicModeChange() {
    const bool global = chbGlobalDisplayMode->isChecked();
    DisplayModeHeight = HeightOfDisplayModeItem(cbxGraphicMode->currentText());
    (global ? GlobalScreenHeight : ScreenHeight) = DisplayModeHeight;
    UpdateControlStates();
    if (!global) StoreCurrentImageParameters(ImageFileName);
    UpdateApplyButton();
}

void TfrmScreenSaver::chbGlobalDisplayModeClick() {
    if (chbGlobalDisplayMode->isEnabled()) GlobalDisplayMode = chbGlobalDisplayMode->isChecked();
    UpdateControlStates();
    UpdateApplyButton();
}

// The viewer may change its global filter while the panel is open.
void TfrmScreenSaver::tmrGlobalStretchFilterTimer() {
    const Registry registry;
    const std::string key = ProductKey(ProgramName);
    const bool on = registry.ReadInteger(key, "GlobalStretchFilter").value_or(0) != 0;
    const auto stored = registry.ReadInteger(key, "GlobalStretchFilterValue");
    const std::int32_t filter = stored ? std::int32_t(StretchFilterFromStored(*stored)) : 0;
    if (on == GlobalStretchFilter && filter == GlobalStretchFilterValue) return;
    GlobalStretchFilter = on;
    GlobalStretchFilterValue = filter;
    ShowGlobalStretchFilter();
}

// Blue: the map key is offered but off; a click turns it on, a second one
// takes the offer away.
void TfrmScreenSaver::lblMapMarkClick() {
    QPalette palette = lblMapMark->palette();
    if (MapMarkOffered(*lblMapMark)) {
        palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
        ShowMapAllowed = true;
    } else {
        palette.setColor(QPalette::WindowText, kMapMarkOffColour);
        lblMapMark->hide();
        ShowMapAllowed = false;
    }
    lblMapMark->setPalette(palette);
    UpdateApplyButton();
}

void TfrmScreenSaver::tmrMapEnabledTimer() {
    tmrMapEnabled->stop();
    if (MapMarkOffered(*lblMapMark)) lblMapMark->hide();
}

}  // namespace lmv
