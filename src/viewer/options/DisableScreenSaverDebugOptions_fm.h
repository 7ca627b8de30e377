// In debug mode: how long the system screen saver stays off, in seconds.
#pragma once

#include "viewer/options/SingleValueDialog.h"

namespace lmv {

class TfrmDisableScreenSaverDebugOptions final : public TSingleValueDialog {
public:
    explicit TfrmDisableScreenSaverDebugOptions(QWidget* owner);
    void SetDebugDisableInterval(int seconds) { SetValue(seconds); }
};

}  // namespace lmv
