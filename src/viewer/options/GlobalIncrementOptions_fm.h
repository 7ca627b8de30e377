// The scroll increment that holds for every picture.
#pragma once

#include "viewer/options/GlobalValueDialog.h"

namespace lmv {

class TfrmGlobalIncrementOptions final : public TGlobalValueDialog {
public:
    explicit TfrmGlobalIncrementOptions(QWidget* owner);
    void SetGlobalIncrementEnabled(bool on) { SetEnabledValue(on); }
    void SetGlobalIncrementValue(int increment) { SetValue(increment); }
};

}  // namespace lmv
