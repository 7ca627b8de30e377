/*
 * Small helpers for the panel's controls: look, silent setting and pointer test. The quiet setters
 * block the control's signals while the value goes in, so handlers bound through OnClick or
 * OnValueChanged stay still.
 */
#include "screensaver/config/ConfigurationWidgets.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCursor>
#include <QPalette>
#include <QSpinBox>

namespace lmv {

void ColourText(QWidget* widget, const QColor& colour, bool bold) {
    QPalette palette = widget->palette();
    // The disabled colours stay as they were, so a disabled control still looks greyed.
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText}) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
    }
    widget->setPalette(palette);
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

QFont PanelFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

void SetCheckedQuietly(QAbstractButton* button, bool on) {
    const QSignalBlocker blocker(button);
    button->setChecked(on);
}

void SetValueQuietly(QSpinBox* spin, int value) {
    const QSignalBlocker blocker(spin);
    spin->setValue(value);
}

void SetValueQuietly(QAbstractSlider* bar, int value) {
    const QSignalBlocker blocker(bar);
    bar->setValue(value);
}

bool PointerInside(const QWidget* widget) {
    const QPoint at = widget->mapFromGlobal(QCursor::pos());
    // The far edges count too: at width 10, x from 0 to 10 is inside, one more than the widget's
    // own columns.
    return at.x() >= 0 && at.y() >= 0 && at.x() <= widget->width() && at.y() <= widget->height();
}

}  // namespace lmv
