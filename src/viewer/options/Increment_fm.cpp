/*
 * Edits one scroll increment in a small strip: the setter fills field and edit, and OK reads the
 * edit back.
 */
#include "viewer/options/Increment_fm.h"

#include <QLineEdit>

#include "viewer/options/OptionValues.h"

namespace lmv {

TfrmIncrement::TfrmIncrement(QWidget* owner) : TValueDialog(owner, "frmIncrement", 109, 24, "edtIncrement", {}) {}

void TfrmIncrement::SetScrollIncrement(int increment) {
    ScrollIncrement = increment;
    Edit()->setText(QString::number(increment));
}

void TfrmIncrement::sbtOkClick() {
    // Text that yields no increment keeps the old one; the strip still closes as accepted.
    if (const auto value = IncrementFromText(Edit()->text())) ScrollIncrement = *value;
    accept();
}

}  // namespace lmv
