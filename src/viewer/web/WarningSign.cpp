/*
 * Restyles the label passed in as a bold white exclamation mark, centred on dark red.
 */
#include "viewer/web/WarningSign.h"

#include <QLabel>

namespace lmv {

void MakeWarningSign(QLabel* label) {
    label->setText(QStringLiteral("!"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: white; background: #c00000; font-weight: bold; }"));
}

}  // namespace lmv
