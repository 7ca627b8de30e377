/*
 * Builds one text for both the message and the returned exception; going through ExecModal lets an
 * installed responder answer without a box being shown.
 */
#include "platform/MadeOnUse.h"

#include <QMessageBox>

#include "platform/ModalResponder.h"

namespace lmv {

TWindowUnavailable ReportUnmadeWindow(const char* name, const char* reason) {
    const std::string text = std::string("The window \"") + name + "\" could not be opened (" + reason + ").";
    QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdString(text), QMessageBox::Ok);
    box.setObjectName("plainMessage");
    // Markup characters in the name or reason then show literally.
    box.setTextFormat(Qt::PlainText);
    ExecModal(box, ModalRequest{"plain-message", "", text, {"OK"}, &box});
    return TWindowUnavailable(text);
}

}  // namespace lmv
