/*
 * Writes one language's texts into the controls of a window. Each entry is matched by object name
 * to the widgets below the window, and the widget's type decides which of its caption and items
 * are used.
 */
#include "screensaver/texts/ControlTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "screensaver/config/RadioGroup.h"
#include "screensaver/texts/ScreenSaverTexts.h"

namespace lmv {
namespace {

void ApplyTo(QWidget& widget, const TControlText& control) {
    // An empty hint leaves the present tooltip in place, and an empty caption below leaves a
    // button's text; titles and labels are overwritten even by an empty caption.
    if (!control.hint.isEmpty()) widget.setToolTip(control.hint);
    if (auto* group = qobject_cast<TRadioGroup*>(&widget)) {
        group->setTitle(control.caption);
        group->SetItems(control.items);
    } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        box->setTitle(control.caption);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        // Only the fixed items: a combo may hold more after them.
        const QSignalBlocker blocker(combo);
        // Existing items are renamed in place, which keeps the selection; with two items present
        // and three texts, the third is appended.
        for (int i = 0; i < control.items.size(); ++i) {
            if (i < combo->count()) combo->setItemText(i, control.items[i]);
            else combo->addItem(control.items[i]);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        if (!control.caption.isEmpty()) button->setText(control.caption);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(control.caption);
    }
}

}  // namespace

// The search goes through all descendants, dialogs owned by the window included, hence the check
// of each widget's own window.
void ApplyControlTexts(QWidget& window, const std::vector<TControlText>& controls) {
    for (const TControlText& control : controls)
        for (QWidget* widget : window.findChildren<QWidget*>(QLatin1String(control.objectName)))
            if (widget->window() == &window) ApplyTo(*widget, control);
}

}  // namespace lmv
