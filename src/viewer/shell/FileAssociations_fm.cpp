/*
 * Builds a fixed-size dialog with four check boxes, one per file type, and carries their states in
 * and out as an array of four booleans. It changes no association itself: SetAssociated fills the
 * boxes, the user edits them, and Associated reads them back for the caller to act on.
 */
#include "viewer/shell/FileAssociations_fm.h"

#include <QCheckBox>
#include <QPushButton>

namespace lmv {

TfrmFileAssociations::TfrmFileAssociations(QWidget* owner)
    : TViewerDialog(owner, "frmFileAssociations", 360, 172) {
    const auto box = [this](const char* name, const char* caption, int top) {
        auto* check = new QCheckBox(QString::fromUtf8(caption), this);
        check->setObjectName(QString::fromLatin1(name));
        check->setGeometry(24, top, 320, 22);
        return check;
    };
    chbAssociateLmv = box("chbAssociateLmv", "Configuration files (.lmv)", 14);
    chbAssociateLmq = box("chbAssociateLmq", "List files (.lmq)", 42);
    chbAssociateLmx = box("chbAssociateLmx", "Screen saver export files (.lmx)", 70);
    chbAssociateLmz = box("chbAssociateLmz", "Simplified list files (.lmz)", 98);
    sbtOk = new QPushButton(QStringLiteral("OK"), this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(92, 134, 80, 26);
    sbtOk->setDefault(true);
    sbtCancel = new QPushButton(QStringLiteral("Cancel"), this);
    sbtCancel->setObjectName("sbtCancel");
    sbtCancel->setGeometry(188, 134, 80, 26);
    // Qt's Accepted is 1, but 2 is neither Accepted nor Rejected, so a caller must compare the
    // result with 1 rather than test it for non-zero.
    connect(sbtOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(sbtCancel, &QPushButton::clicked, this, [this] { done(2); });
}

void TfrmFileAssociations::SetAssociated(const std::array<bool, 4>& associated) {
    // Index i must mean the same file type here and in Associated, which holds because both go
    // through Boxes().
    for (std::size_t i = 0; i < 4; ++i) Boxes()[i]->setChecked(associated[i]);
}

std::array<bool, 4> TfrmFileAssociations::Associated() const {
    std::array<bool, 4> associated{};
    for (std::size_t i = 0; i < 4; ++i) associated[i] = Boxes()[i]->isChecked();
    return associated;
}

}  // namespace lmv
