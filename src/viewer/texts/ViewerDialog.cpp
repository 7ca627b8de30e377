#include "viewer/texts/ViewerDialog.h"

#include <QLabel>

namespace lmv {

TViewerDialog::TViewerDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight)
    : QDialog(owner) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(clientWidth, clientHeight);
}

QLabel* PlainLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment alignment) {
    auto* label = Placed(new QLabel(parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

}  // namespace lmv
