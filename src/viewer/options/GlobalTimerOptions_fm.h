// The scroll timer that holds for every picture.
#pragma once

#include "viewer/options/GlobalValueDialog.h"

namespace lmv {

class TfrmGlobalTimerOptions final : public TGlobalValueDialog {
public:
    explicit TfrmGlobalTimerOptions(QWidget* owner);
    void SetGlobalTimerEnabled(bool on) { SetEnabledValue(on); }
    void SetGlobalTimerValue(int milliseconds) { SetValue(milliseconds); }
};

}  // namespace lmv
