/*
 * Builds and runs the display-mode row, a combo box of screen heights with a "Global" check box
 * beside it. The check box decides which of two stored heights the combo shows and changes: the
 * one for all pictures or the current picture's own. FillItems loads the list and
 * ShowDisplayModeChoice brings the row in line with the settings, so the list has to be filled
 * before a stored height can be found in it. The user's choices go back through the two handlers,
 * which store the value and then let the panel refresh its controls and its Apply button.
 */
#include "screensaver/config/DisplayModeChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/show/DisplayModeSwitch.h"

namespace lmv {
namespace {

const QColor kGlobalColour(255, 255, 175);  // light yellow

}  // namespace

TDisplayModeChoice::TDisplayModeChoice(TSaverServices& services) : services_(services) {
    pnlDisplayMode = MakeControl<QFrame>(&services_.Panel().PanelFrame(), "pnlDisplayMode", QRect(212, 142, 232, 26));
    MakeControl<QLabel>(pnlDisplayMode, "lblDisplayMode", QRect(0, 3, 76, 20));
    cbxGraphicMode = MakeControl<QComboBox>(pnlDisplayMode, "cbxGraphicMode", QRect(78, 1, 94, 24));
    cbxGraphicMode->setMaxVisibleItems(11);
    cbxGraphicMode->addItem(QStringLiteral("Default"));
    chbGlobalDisplayMode = MakeControl<QCheckBox>(pnlDisplayMode, "chbGlobalDisplayMode", QRect(176, 3, 56, 20));
    OnActivated(cbxGraphicMode, this, &TDisplayModeChoice::cbxGraphicModeChange);
    OnClick(chbGlobalDisplayMode, this, &TDisplayModeChoice::chbGlobalDisplayModeClick);
}

void TDisplayModeChoice::FillItems() {
    // Item 0, "Default", is kept and the sizes are added after it, so a second call replaces the
    // old sizes and does not repeat them.
    const QSignalBlocker blocker(cbxGraphicMode);
    while (cbxGraphicMode->count() > 1) cbxGraphicMode->removeItem(1);
    cbxGraphicMode->addItems(DisplayModeItems(services_.DisplayModes().Table()));
}

void TDisplayModeChoice::SelectDisplayModeItem(int height) {
    QStringList items;
    for (int i = 0; i < cbxGraphicMode->count(); ++i) items << cbxGraphicMode->itemText(i);
    const QSignalBlocker blocker(cbxGraphicMode);
    cbxGraphicMode->setCurrentIndex(DisplayModeItemIndex(items, height));
}

// The stored choice keeps its value while "Global" is forced on.
void TDisplayModeChoice::ShowDisplayModeChoice(bool globalForced) {
    TScreenSaverSettings& s = services_.Settings();
    {
        const QSignalBlocker blocker(chbGlobalDisplayMode);
        chbGlobalDisplayMode->setChecked(globalForced || s.GlobalDisplayMode);
        // The enabled state also tells chbGlobalDisplayModeClick whether the tick is the user's
        // own.
        chbGlobalDisplayMode->setEnabled(!globalForced);
    }
    // Read back after the box is set, so a forced "Global" picks the global height as well.
    const bool global = chbGlobalDisplayMode->isChecked();
    // A reference, so that the reset to 0 below reaches the stored setting and not a copy.
    std::int32_t& height = global ? s.GlobalScreenHeight : s.ScreenHeight;
    SelectDisplayModeItem(height);
    // A size the screen does not offer is forgotten.
    if (cbxGraphicMode->currentIndex() == 0) height = 0;
    services_.DisplayModes().SetHeight(height);
    QPalette palette = cbxGraphicMode->palette();
    palette.setColor(QPalette::Base, global ? kGlobalColour : QColor(Qt::white));
    palette.setColor(QPalette::Button,
                     global ? kGlobalColour : services_.Windows().MainWindow().palette().color(QPalette::Button));
    cbxGraphicMode->setPalette(palette);
}

void TDisplayModeChoice::cbxGraphicModeChange() {
    TScreenSaverSettings& s = services_.Settings();
    const bool global = chbGlobalDisplayMode->isChecked();
    const std::int32_t height = HeightOfDisplayModeItem(cbxGraphicMode->currentText());
    services_.DisplayModes().SetHeight(height);
    (global ? s.GlobalScreenHeight : s.ScreenHeight) = height;
    services_.Panel().UpdateControlStates();
    // Only a picture's own height belongs to its stored parameters; the global one is left out.
    if (!global) services_.PictureValues().StoreCurrentImageParameters(s.ImageFileName);
    services_.Panel().UpdateApplyButton();
}

void TDisplayModeChoice::chbGlobalDisplayModeClick() {
    // A disabled box shows the forced tick, which must not overwrite the stored choice.
    if (chbGlobalDisplayMode->isEnabled()) services_.Settings().GlobalDisplayMode = chbGlobalDisplayMode->isChecked();
    services_.Panel().UpdateControlStates();
    services_.Panel().UpdateApplyButton();
}

}  // namespace lmv
