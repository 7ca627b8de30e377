// The scroll timer's strip, opened over its read-out, in seconds.
#pragma once

#include "viewer/options/ValueDialog.h"

namespace lmv {

class TfrmTimer final : public TValueDialog {
public:
    explicit TfrmTimer(QWidget* owner);
    void SetScrollTimer(int milliseconds);
    int ScrollTimer = 1;
    int Minimum = 1;

private:
    void sbtOkClick() override;
};

}  // namespace lmv
