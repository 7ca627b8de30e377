/*
 * Gets a colour from the modal responder or the user, and packs colours into integers with red in
 * the lowest byte.
 */
#include "shared/ColourChoice.h"

#include <QColorDialog>

#include "platform/ModalResponder.h"

namespace lmv {

QColor ChooseColour(QWidget* parent, const QColor& current) {
    QColorDialog dialog(current, parent);
    // An answer replaces running the dialog, which is built beforehand because the responder
    // receives its address.
    if (const auto answer = AnswerModal({"colour", "", current.name().toStdString(), {}, &dialog}))
        return answer->result == QDialog::Accepted ? QColor(QString::fromStdString(answer->text)) : QColor();
    return dialog.exec() == QDialog::Accepted ? dialog.currentColor() : QColor();
}

// 0x0080FF gives red 255, green 128 and blue 0.
QColor ColourFromStored(int stored) { return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF); }

int StoredFromColour(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

}  // namespace lmv
