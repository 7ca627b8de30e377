// The base of the option dialogs that take a whole number of seconds.
#pragma once

#include "viewer/options/ValueDialog.h"

namespace lmv {

// A whole number of seconds in a range; a text that is no number cancels.
class TSingleValueDialog : public TValueDialog {
public:
    TSingleValueDialog(QWidget* owner, const char* objectName, const char* labelName, const char* editName,
                       int maxLength, bool decimals, int low, int high);
    void SetValue(int value);
    int Value = 0;

private:
    void sbtOkClick() override;
    int low_, high_;
};

}  // namespace lmv
