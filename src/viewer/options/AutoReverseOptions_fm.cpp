/*
 * Lets the user edit one delay as text in seconds while ReverseDelay holds milliseconds;
 * SetReverseDelay fills the edit and OK reads it back.
 */
#include "viewer/options/AutoReverseOptions_fm.h"

#include <QLabel>
#include <QLineEdit>

#include "viewer/options/OptionValues.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {

TfrmAutoReverseOptions::TfrmAutoReverseOptions(QWidget* owner)
    : TValueDialog(owner, "frmAutoReverseOptions", 220, 90, "edtReverseDelay", QStringLiteral(".")) {
    MakeLabel(this, "lblReverseDelay", QStringLiteral("Reverse delay"), QRect(12, 14, 104, 22));
    MakeLabel(this, "lblSeconds", QStringLiteral("s"), QRect(184, 14, 20, 22));
    Edit()->setMaxLength(6);
}

void TfrmAutoReverseOptions::SetReverseDelay(int milliseconds) {
    ReverseDelay = milliseconds;
    Edit()->setText(SecondsText(milliseconds));
}

void TfrmAutoReverseOptions::sbtOkClick() {
    // Text that yields no value closes the dialog as a cancel, so ReverseDelay keeps the number it
    // had before.
    const auto value = ReverseDelayFromText(Edit()->text());
    if (!value) {
        reject();
        return;
    }
    ReverseDelay = *value;
    accept();
}

}  // namespace lmv
