/*
 * Sets the text colour, weight and face of the configuration's controls by changing copies of
 * their palette and font and handing these back.
 */
#include "screensaver/ConfigurationWidgets.h"

#include <QPalette>

namespace lmv {

void ColourText(QWidget* widget, const QColor& colour, bool bold) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText}) {
        // The disabled colours are left alone, so a disabled control still looks greyed.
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
    // A size in pixels does not grow with the screen's dpi.
    font.setPixelSize(11);
    return font;
}

}  // namespace lmv
