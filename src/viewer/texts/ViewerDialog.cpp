/*
 * Gives the viewer's dialogs their shared setup: owner, object name, title bar buttons and
 * starting client size.
 */
#include "viewer/texts/ViewerDialog.h"

namespace lmv {

TViewerDialog::TViewerDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight)
    : QDialog(owner) {
    setObjectName(QString::fromLatin1(objectName));
    // Takes the "?" button off the title bar on platforms that would show one.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(clientWidth, clientHeight);
}

}  // namespace lmv
