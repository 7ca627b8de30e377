// The display mode of a run or a show: the sizes the screen offers, the
// switch for a picture, and the way back to the mode the run found.
#pragma once

#include <cstdint>

#include "screensaver/show/DisplayModeTable.h"

class QString;

namespace lmv {

class TSaverServices;

class TDisplayModeSwitch {
public:
    explicit TDisplayModeSwitch(TSaverServices& services);
    // However the run ended, the display gets its mode back.
    ~TDisplayModeSwitch();
    TDisplayModeSwitch(const TDisplayModeSwitch&) = delete;
    TDisplayModeSwitch& operator=(const TDisplayModeSwitch&) = delete;

    // The modes the screen offers are listed when the table is next needed:
    // a run that keeps the desktop's mode never asks the display for them.
    void FillDisplayModeTables() { TableListed = false; }
    // switchOn: to the mode of Height(), when the screen offers it; else, or
    // with restoreWhenNone and no such mode, back to the mode the run found.
    void SwitchDisplayMode(bool switchOn, bool restoreWhenNone);

    const TDisplayModeTable& Table();
    // The height a run switches to, 0 for the desktop's mode.
    std::int32_t Height() const { return DisplayModeHeight; }
    void SetHeight(std::int32_t height) { DisplayModeHeight = height; }
    // This run's mode is in force.
    bool Switched() const { return DisplayModeSwitched; }

private:
    void ReportDisplayModeFailure(const QString& text);

    TSaverServices& services_;
    TDisplayModeTable DisplayModeTable{};
    bool TableListed = false;
    std::int32_t DisplayModeHeight = 0;
    bool DisplayModeSwitched = false;
};

}  // namespace lmv
