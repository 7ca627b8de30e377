/*
 * Takes one whole number through the value dialog's field: SetValue fills it, and OK reads it
 * back, brought into low_..high_, before the owner reads Value.
 */
#include "viewer/options/SingleValueDialog.h"

#include <QLineEdit>

#include "viewer/options/OptionValues.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {

TSingleValueDialog::TSingleValueDialog(QWidget* owner, const char* objectName, const char* labelName,
                                       const char* editName, int maxLength, bool decimals, int low, int high)
    : TValueDialog(owner, objectName, 336, 90, editName, decimals ? QStringLiteral(".") : QString()),
      low_(low),
      high_(high) {
    // Wide enough for the longest caption of either language.
    MakeLabel(this, labelName, QString(), QRect(12, 14, 228, 22));
    // The base puts the field at 120, where the 228-wide caption would run under it.
    Edit()->setGeometry(244, 14, 60, 22);
    MakeLabel(this, "lblUnit", QStringLiteral("s"), QRect(308, 14, 16, 22));
    Edit()->setMaxLength(maxLength);
}

void TSingleValueDialog::SetValue(int value) {
    Value = value;
    Edit()->setText(QString::number(value));
}

void TSingleValueDialog::sbtOkClick() {
    // With a range of 1 to 3600, "2.5" gives 2 (halves go to even) and "9999" gives 3600.
    const auto value = ScaledValueFromText(Edit()->text(), 1, low_, high_);
    if (!value) {
        reject();
        return;
    }
    Value = *value;
    accept();
}

}  // namespace lmv
