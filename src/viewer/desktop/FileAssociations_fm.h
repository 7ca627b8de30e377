// The file-associations dialog: one box per file type of the suite, checked
// when the viewer opens that type, beside the type's picture.
#pragma once

#include <array>

#include "viewer/texts/ViewerDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace lmv {

class TfrmFileAssociations final : public TViewerDialog {
public:
    explicit TfrmFileAssociations(QWidget* owner);

    // In the order lmv, lmq, lmx, lmz.
    void SetAssociated(const std::array<bool, 4>& associated);
    std::array<bool, 4> Associated() const;

    QCheckBox* chbAssociateLmv;
    QCheckBox* chbAssociateLmq;
    QCheckBox* chbAssociateLmx;
    QCheckBox* chbAssociateLmz;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // In the order lmv, lmq, lmx, lmz; the pictures are imgLmv ... imgLmz.
    std::array<QCheckBox*, 4> boxes_{};
    std::array<QLabel*, 4> pictures_{};
};

}  // namespace lmv
