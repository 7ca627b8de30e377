// The configuration panel's rules that need no window: which controls are
// usable for the values being edited, the interval and code conversions of
// its controls, and the comparison with the values it opened with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/ScreenSaverSettings.h"

namespace lmv {

// What the panel's controls show and allow for the current values.
struct TPanelStates {
    bool pictureControls = false;  // Scroll, mirror, reverse, orientation, frame sync, slide mode, title combos, Global boxes
    bool gradientSetup = false;    // enabled and visible
    bool aspectRatioVisible = false;
    bool stretchFilterEnabled = false;
    bool stretchFilterGlobalMark = false;
    bool addToList = false;
    bool reverseDelay = false;
    bool increment = false;
    bool scrSizeVisible = false;
    std::int32_t incrementShown = 0;
    std::uint32_t incrementColour = 0xFFFFFF;  // $00BBGGRR
    bool timer = false;
    std::int32_t timerShown = 0;
    std::uint32_t timerColour = 0xFFFFFF;
    bool direction = false;  // left and right buttons, coloured arrows
    bool intervalSpin = false;
    bool autoChangeEnabled = false;
    bool globalDisplayModeForced = false;  // checked and disabled
};

// The panel's enabling rules for the settings, a list of listCount entries,
// and whether the current picture is in it.
TPanelStates PanelStatesFor(const TScreenSaverSettings& settings, int listCount, bool pictureInList);

// The discard button: its caption (true: "Restore") and whether it is
// usable; a pending discard ends once a picture is set again.
struct TDiscardButton {
    bool pending = false;
    bool restoreCaption = false;
    bool enabled = false;
};
TDiscardButton DiscardButtonFor(bool pending, bool pictureSet);

// The interval spin's new value and unit after the user typed value: in
// seconds, 60 or more is 1 minute and 0 switches to minutes.
struct TInterval {
    std::int32_t value = 0;
    bool inSeconds = false;
};
TInterval IntervalAfterSpinChange(std::int32_t value, bool inSeconds);

// Combo index <-> in-memory stretch filter (the combo lists Nearest, Draft,
// Cosine, Linear, Mitchell, Spline, Lanczos).
std::int32_t StretchFilterOfComboIndex(int index);
int ComboIndexOfStretchFilter(std::int32_t filter);

// "Reverse:" lists Auto, Off, On; the value is 2, 0, 1.
std::int32_t AutoReverseOfItem(int item);
int ItemOfAutoReverse(std::int32_t autoReverse);

// A mirror turns reversing off and no mirror turns it on, unless it is automatic.
std::int32_t AutoReverseAfterMirror(bool mirror, std::int32_t autoReverse);

// The values the panel edits, by their stored names.
const std::vector<const char*>& SnapshotValueNames();

// The edited values as the panel opened or last applied them, with the list.
struct TSettingsSnapshot {
    TScreenSaverSettings values;
    TImageList list;
    int currentIndex = -1;  // of the first current entry, 0-based
};
TSettingsSnapshot TakeSnapshot(const TScreenSaverSettings& settings, const TImageList& list);
// Any edited value (doubles compared exactly), the list or its current entry differs.
bool DiffersFromSnapshot(const TSettingsSnapshot& snapshot, const TScreenSaverSettings& settings,
                         const TImageList& list);

// The 0-based index of the first current entry, -1 when none is.
int CurrentEntryIndex(const TImageList& list);

}  // namespace lmv
