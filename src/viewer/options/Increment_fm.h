// The scroll increment's strip, opened over its read-out.
#pragma once

#include "viewer/options/ValueDialog.h"

namespace lmv {

class TfrmIncrement final : public TValueDialog {
public:
    explicit TfrmIncrement(QWidget* owner);
    void SetScrollIncrement(int increment);
    int ScrollIncrement = 1;

private:
    void sbtOkClick() override;
};

}  // namespace lmv
