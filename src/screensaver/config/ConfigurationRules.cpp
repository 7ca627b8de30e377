/*
 * Works out, from settings and a picture list passed in, what the panel's controls show and allow,
 * and whether anything has been edited. The functions change neither their arguments nor any
 * shared state, so they can be called in any order and as often as needed. PanelStatesFor gathers
 * the enabling rules in one result, while small converters translate between control positions and
 * stored codes. For the comparison, TakeSnapshot copies the values, and DiffersFromSnapshot later
 * checks the list first and then the named values through the settings table's getters.
 */
#include "screensaver/config/ConfigurationRules.h"

#include <algorithm>
#include <cstring>
#include "screensaver/settings/ScreenSaverSettingsTable.h"

namespace lmv {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// The lowest byte is red, so this is red 255, green 191, blue 191; the yellow below has only its
// blue lowered, to 175.
constexpr std::uint32_t kLightRed = 0xBFBFFF;
constexpr std::uint32_t kLightYellow = 0xAFFFFF;

std::uint32_t GlobalSpinColour(bool global, bool incrementFromWidth) {
    if (!global) return kWhite;
    return incrementFromWidth ? kLightRed : kLightYellow;
}

// Compares the text, not the pointers. Callers must check for null, which means that the table has
// no setting of that name.
const TScreenSaverSetting* SettingNamed(const char* name) {
    for (const TScreenSaverSetting& setting : ScreenSaverSettingsTable())
        if (std::strcmp(setting.field.name, name) == 0) return &setting;
    return nullptr;
}

}  // namespace

// Having a picture (w) gates most controls. pictureInList affects only addToList, so callers that
// don't read that field may pass false.
TPanelStates PanelStatesFor(const TScreenSaverSettings& s, int listCount, bool pictureInList) {
    const bool w = !s.ImageFileName.empty();
    TPanelStates states;
    states.pictureControls = w;
    states.gradientSetup = !w;
    states.aspectRatioVisible = s.IncrementFromWidth && w;
    states.stretchFilterEnabled = w && !s.GlobalStretchFilter;
    states.stretchFilterGlobalMark = s.GlobalStretchFilter;
    states.addToList = w && !pictureInList;
    states.reverseDelay = s.AutoReverse != 0 && w;
    // A global increment stays editable with scrolling off; the picture's own one needs
    // AutoScroll. The timer below follows the same rule.
    states.increment = (s.AutoScroll || s.GlobalIncrement) && w;
    states.scrSizeVisible = s.IncrementFromWidth && !s.GlobalIncrement;
    states.incrementShown = s.GlobalIncrement ? s.GlobalIncrementValue : s.ScrollIncrement;
    states.incrementColour = GlobalSpinColour(s.GlobalIncrement, s.IncrementFromWidth);
    states.timer = (s.AutoScroll || s.GlobalTimer) && w;
    states.timerShown = s.GlobalTimer ? s.GlobalTimerValue : s.ScrollTimer;
    states.timerColour = GlobalSpinColour(s.GlobalTimer, s.IncrementFromWidth);
    states.direction = s.AutoScroll && w;
    states.autoChangeEnabled = listCount > 1;
    // A list of one has nothing to change to, so UseImageList alone has no effect with listCount
    // 1.
    const bool autoChange = states.autoChangeEnabled && s.UseImageList;
    states.intervalSpin = autoChange;
    // Only the counter for the chosen unit matters: with ImageChangeByTimes on, an interval of 10
    // is ignored and ImageChangeTimes decides.
    const bool changesBySomething = (!s.ImageChangeByTimes && s.ImageChangeInterval != 0) ||
                                    (s.ImageChangeByTimes && s.ImageChangeTimes != 0) || s.HotKeysEnabled;
    // Forced when the picture can change or there is none. With five entries, automatic change on,
    // a zero interval, no change by times and hot keys off, it stays free as long as a picture is
    // set.
    states.globalDisplayModeForced = (autoChange && changesBySomething) || !w;
    return states;
}

TDiscardButton DiscardButtonFor(bool pending, bool pictureSet) {
    // A picture set in any way, restored or newly chosen, ends the pending discard.
    if (pending && pictureSet) return {false, false, true};
    if (pending) return {true, true, true};
    return {false, false, pictureSet};
}

TInterval IntervalAfterSpinChange(std::int32_t value, bool inSeconds) {
    // 59 stays 59 seconds, while 60 and 75 both become 1 minute. A value already in minutes passes
    // unchanged.
    if (inSeconds && value >= 60) return {1, false};
    if (inSeconds && value == 0) return {0, false};
    return {value, inSeconds};
}

std::int32_t StretchFilterOfComboIndex(int index) {
    // The position is the combo index and the content the filter code. ComboIndexOfStretchFilter
    // holds the inverse, so both must change together: index 4 gives 6, and 6 gives 4 again. An
    // index outside the table, such as -1 for no selection, gives 2, which is index 3.
    static constexpr std::int32_t kFilters[] = {0, 1, 3, 2, 6, 4, 5};
    return index >= 0 && index < 7 ? kFilters[index] : 2;
}

int ComboIndexOfStretchFilter(std::int32_t filter) {
    switch (filter) {
        case 0: return 0;
        case 1: return 1;
        case 3: return 2;
        case 4: return 5;
        case 5: return 6;
        case 6: return 4;
        default: return 3;
    }
}

// Items 0, 1, 2 give 2, 0, 1; the item must be in that range. The inverse below clamps first, so a
// stored 7 counts as 2 and selects item 0.
std::int32_t AutoReverseOfItem(int item) { return (item + 2) % 3; }
int ItemOfAutoReverse(std::int32_t autoReverse) { return (std::clamp(autoReverse, 0, 2) + 1) % 3; }

std::int32_t AutoReverseAfterMirror(bool mirror, std::int32_t autoReverse) {
    if (autoReverse == 2) return autoReverse;
    return mirror ? 0 : 1;
}

const std::vector<const char*>& SnapshotValueNames() {
    // A value must be listed here for its change to enable Apply. The names must match the
    // settings table exactly, since DiffersFromSnapshot skips unknown ones without a message.
    static const std::vector<const char*> names = {
        // The panel.
        "ImageFileName", "ImagePreview", "UseImageList", "ImageChangeInterval", "IntervalInSeconds",
        "ImageChangeTimes", "ImageChangeByTimes", "ExitOnMouseMove", "HotKeysEnabled", "Language", "AutoScrollOff",
        "BackAndForthForNon360", "AutoScroll", "ScrollDirection", "AutoReverse", "Orientation", "ScrollTimer",
        "GlobalTimer", "GlobalTimerValue", "ScrollIncrement", "GlobalIncrement", "GlobalIncrementValue",
        "ReverseDelay", "StretchFilter", "AddMirror", "SynchronizeOnFrame", "IncrementFromWidth",
        "AspectRatioNumerator", "AspectRatioDenominator",
        // Title and logo, bubbles, display modes.
        "LogoDisplay", "LogoFilename", "LogoAutoSize", "LogoRatio", "LogoXMargin", "LogoYMargin", "TitleDisplay",
        "TitleFontSize", "TitleColor", "TitleShadow", "TitleShow360", "Bubbles", "RefreshBubbles", "BubblesSize",
        "BubblesCount", "BubblesSpeed", "ScreenHeight", "GlobalScreenHeight", "GlobalDisplayMode",
        // The rest of the configuration's windows.
        "ScrollInAboutPanel", "HelpLanguage", "ShowMapAllowed", "LastImageListPath", "RandomImageSelection",
        "SortByName", "AltExtNameColors", "SaveShowParameters", "GradientSaturation", "GradientBrightness",
        "GradientOrientation", "DoubleGradient", "MessageIfNoImage", "DoubleBuffering"};
    return names;
}

TSettingsSnapshot TakeSnapshot(const TScreenSaverSettings& settings, const TImageList& list) {
    // Values and list are copied, so later edits to the live ones don't reach the snapshot.
    return {settings, list, CurrentEntryIndex(list)};
}

bool DiffersFromSnapshot(const TSettingsSnapshot& snapshot, const TScreenSaverSettings& settings,
                         const TImageList& list) {
    // Moving the current mark counts as a change even if the lists are otherwise equal.
    if (!ImageListsEqual(snapshot.list, list) || snapshot.currentIndex != CurrentEntryIndex(list)) return true;
    for (const char* name : SnapshotValueNames()) {
        const TScreenSaverSetting* setting = SettingNamed(name);
        if (setting && setting->field.access.get(snapshot.values) != setting->field.access.get(settings)) return true;
    }
    return false;
}

int CurrentEntryIndex(const TImageList& list) {
    const auto found = std::find_if(list.begin(), list.end(), [](const TImageListEntry& e) { return e.Current; });
    return found == list.end() ? -1 : int(found - list.begin());
}

}  // namespace lmv
