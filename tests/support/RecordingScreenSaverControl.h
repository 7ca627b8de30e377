// A system screen-saver control that only records what it was asked,
// installed for the life of a test.
#pragma once

#include <memory>
#include <vector>

#include "platform/ScreenSaverControl.h"

namespace lmv::test {

class RecordingScreenSaverControl : public ScreenSaverControl {
public:
    void SetSystemScreenSaverActive(bool active) override { calls.push_back(active); }
    // Each call's argument, in order: false is "off", true is "on".
    std::vector<bool> calls;
};

class ScopedRecordingScreenSaverControl {
public:
    ScopedRecordingScreenSaverControl()
        : control_(std::make_shared<RecordingScreenSaverControl>()), previous_(SetSystemScreenSaverControl(control_)) {}
    ~ScopedRecordingScreenSaverControl() { SetSystemScreenSaverControl(previous_); }
    ScopedRecordingScreenSaverControl(const ScopedRecordingScreenSaverControl&) = delete;
    ScopedRecordingScreenSaverControl& operator=(const ScopedRecordingScreenSaverControl&) = delete;

    const std::vector<bool>& Calls() const { return control_->calls; }

private:
    std::shared_ptr<RecordingScreenSaverControl> control_;
    std::shared_ptr<ScreenSaverControl> previous_;
};

}  // namespace lmv::test
