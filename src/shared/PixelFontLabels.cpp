/*
 * Makes fonts of a fixed pixel height, which don't follow the screen's resolution, and labels
 * placed by a given rectangle instead of a layout.
 */
#include "shared/PixelFontLabels.h"

#include <QLabel>

namespace lmv {

QFont ArialPixels(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* MakeCentredPlainLabel(QWidget* parent, const char* name, const QFont& font, QRect geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    // QLabel would otherwise guess, and show text resembling HTML as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace lmv
