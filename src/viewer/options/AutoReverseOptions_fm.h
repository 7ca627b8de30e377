// The reverse delay of the scroll, in seconds.
#pragma once

#include "viewer/options/ValueDialog.h"

namespace lmv {

class TfrmAutoReverseOptions final : public TValueDialog {
public:
    explicit TfrmAutoReverseOptions(QWidget* owner);
    void SetReverseDelay(int milliseconds);
    int ReverseDelay = 0;

private:
    void sbtOkClick() override;
};

}  // namespace lmv
