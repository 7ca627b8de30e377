// How long a still picture shows in the slide show, in seconds.
#pragma once

#include "viewer/options/SingleValueDialog.h"

namespace lmv {

class TfrmStillImageDisplayOptions final : public TSingleValueDialog {
public:
    explicit TfrmStillImageDisplayOptions(QWidget* owner);
    void SetStillImageDisplayDuration(int seconds) { SetValue(seconds); }
};

}  // namespace lmv
