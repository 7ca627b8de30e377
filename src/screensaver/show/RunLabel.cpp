/*
 * Builds a label as a child of the given widget, which therefore owns and deletes it; plain text
 * format shows markup in a text as it is written.
 */
#include "screensaver/show/RunLabel.h"

#include <QLabel>

namespace lmv {

QLabel* MakeRunLabel(QWidget& parent, const char* name) {
    auto* label = new QLabel(&parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(24);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->hide();
    return label;
}

}  // namespace lmv
