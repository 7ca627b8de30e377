/*
 * Shows a text in a modal box with a single OK button, run through ExecModal together with a
 * description of the request.
 */
#include "screensaver/texts/PlainMessage.h"

#include <QMessageBox>

#include "platform/ModalResponder.h"

namespace lmv {

void ShowPlainMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromStdString(text), QMessageBox::Ok);
    box.setObjectName("plainMessage");
    // Characters such as "<" appear as written instead of being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    ExecModal(box, ModalRequest{kPlainMessageKind, "", text, {"OK"}, &box});
}

}  // namespace lmv
