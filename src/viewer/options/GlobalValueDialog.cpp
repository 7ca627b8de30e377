/*
 * Runs a dialog of one check box and one number edit. Enabled and Value are the working state,
 * GivenEnabled and GivenValue the state to fall back to. Typed text reaches Value only through
 * ValidateValue, on OK or on a click of the check box. The two setters change a field and its
 * controls together, so writing the fields directly would leave the controls behind.
 */
#include "viewer/options/GlobalValueDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "viewer/options/OptionValues.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {

TGlobalValueDialog::TGlobalValueDialog(QWidget* owner, const char* objectName, const char* checkName,
                                       const char* labelName, const char* editName, int maxLength, double scale,
                                       int low, int high)
    : TValueDialog(owner, objectName, 220, 110, editName, scale == 1 ? QString() : QStringLiteral(".")),
      check_(new QCheckBox(this)),
      scale_(scale),
      low_(low),
      high_(high) {
    check_->setObjectName(QString::fromLatin1(checkName));
    check_->setGeometry(12, 10, 196, 22);
    label_ = MakeLabel(this, labelName, QString(), QRect(30, 40, 80, 22));
    Edit()->setGeometry(112, 40, 60, 22);
    Edit()->setMaxLength(maxLength);
    unit_ = MakeLabel(this, "lblUnit", scale == 1 ? QString() : QStringLiteral("s"), QRect(176, 40, 16, 22));
    OkButton()->move(70, 74);
    CancelButton()->move(114, 74);
    // The clicked signal comes from the user only; SetEnabledValue calls setChecked, which would
    // raise toggled.
    connect(check_, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
}

QString TGlobalValueDialog::Shown(int value) const {
    return scale_ == 1 ? QString::number(value) : SecondsText(value);
}

void TGlobalValueDialog::SetEnabledValue(bool on) {
    Enabled = on;
    check_->setChecked(on);
    for (QWidget* w : {static_cast<QWidget*>(label_), static_cast<QWidget*>(Edit()), static_cast<QWidget*>(unit_)})
        w->setEnabled(on);
}

void TGlobalValueDialog::SetValue(int value) {
    Value = value;
    Edit()->setText(Shown(value));
}

void TGlobalValueDialog::ValidateValue() {
    if (const auto value = ScaledValueFromText(Edit()->text(), scale_, low_, high_)) {
        // Writing the value back also puts the text into its standard form.
        SetValue(*value);
    } else {
        SetValue(GivenValue);
    }
}

void TGlobalValueDialog::CheckBoxClick() {
    SetEnabledValue(check_->isChecked());
    ValidateValue();
    if (Enabled) {
        Edit()->setFocus();
        Edit()->selectAll();
    }
}

void TGlobalValueDialog::sbtOkClick() {
    ValidateValue();
    // An OK without a difference closes as rejected. The base's reject is named because there is
    // nothing to put back.
    if (Enabled != GivenEnabled || Value != GivenValue)
        accept();
    else
        TValueDialog::reject();
}

// Fields and controls return to the given state before closing, so a reader finds no abandoned
// edit.
void TGlobalValueDialog::reject() {
    SetEnabledValue(GivenEnabled);
    SetValue(GivenValue);
    TValueDialog::reject();
}

}  // namespace lmv
