// The base of the scroll timer and increment options that hold for every
// picture, or for none.
#pragma once

#include "viewer/options/ValueDialog.h"

class QCheckBox;
class QLabel;

namespace lmv {

// A show option that is either global with its value or left to each
// picture: OK reports OK only when the switch or the value changed.
class TGlobalValueDialog : public TValueDialog {
public:
    TGlobalValueDialog(QWidget* owner, const char* objectName, const char* checkName, const char* labelName,
                       const char* editName, int maxLength, double scale, int low, int high);
    void SetEnabledValue(bool on);
    void SetValue(int value);
    bool Enabled = false;
    int Value = 0;
    bool GivenEnabled = false;
    int GivenValue = 0;
    QCheckBox* CheckBox() const { return check_; }

protected:
    void reject() override;

private:
    void sbtOkClick() override;
    void CheckBoxClick();
    // An edit that holds no number shows the given value again.
    void ValidateValue();
    QString Shown(int value) const;
    QCheckBox* check_;
    QLabel* label_;
    QLabel* unit_;
    double scale_;
    int low_, high_;
};

}  // namespace lmv
