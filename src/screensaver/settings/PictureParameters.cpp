/*
 * Moves a picture's display values between the settings, parameter files and list entries. A set
 * of values starts from the viewer's defaults or from the settings, is updated in place by a
 * parameter file, and is then copied into an entry or back into the settings. Since a file
 * replaces just the keys it has, one set passed from picture to picture carries earlier values
 * forward.
 */
#include "screensaver/settings/PictureParameters.h"

#include "platform/IniFile.h"
#include "shared/IniFields.h"
#include "shared/ParameterFileSections.h"

namespace lmv {
namespace {

using P = TPictureValues;
constexpr TWriteMode kRead = TWriteMode::Never;

// Maps the keys of a parameter file to the values; some names differ, as FullScreenDisplayHeight
// fills ScreenHeight, and ImageWidth and ImageHeight fill the two ratio terms. The rows are for
// reading only.
const std::vector<TFieldDef<P>>& MiscTable() {
    static const std::vector<TFieldDef<P>> table = {
        Field<&P::AddMirror>("AddMirror", TStoredAs::Boolean, kRead),
        Field<&P::AutoScroll>("AutoScroll", TStoredAs::Boolean, kRead),
        Field<&P::ScrollIncrement>("ScrollIncrement", TStoredAs::Integer, kRead, kIncrementRange),
        Field<&P::AutoReverse>("AutoReverse", TStoredAs::Integer, kRead, kAutoReverseRange),
        Field<&P::Orientation>("Orientation", TStoredAs::Integer, kRead, kOrientationRange),
        Field<&P::ScreenHeight>("FullScreenDisplayHeight", TStoredAs::Integer, kRead, kDisplayHeightRange),
        Field<&P::ScrollTimer>("ScrollTimer", TStoredAs::Integer, kRead, kMillisecondsRange),
        Field<&P::ReverseDelay>("ReverseDelay", TStoredAs::Integer, kRead, kReverseDelayRange),
        Field<&P::ScrollDirection>("ScrollDirection", TStoredAs::Integer, kRead, kScrollDirectionRange),
        Field<&P::SynchronizeOnFrame>("SynchronizeOnFrame", TStoredAs::Boolean, kRead),
        Field<&P::IncrementFromWidth>("IncrementFromWidth", TStoredAs::Boolean, kRead),
        // Kept as they are: a 0 in either makes the ratio 4 / 3.
        Field<&P::AspectRatioNumerator>("ImageWidth", TStoredAs::Integer, kRead, Clamped(0, 65535)),
        Field<&P::AspectRatioDenominator>("ImageHeight", TStoredAs::Integer, kRead, Clamped(0, 65535)),
        Field<&P::StretchFilter>("StretchFilter", TStoredAs::StretchFilterCode, kRead),
    };
    return table;
}

// Between the values and a record that holds fields of the same names.
template <class From, class To>
void CopyValues(const From& from, To& to) {
    // Each field is named by hand, so one left out would compile and keep the target's old value.
    // A list entry holds the codes in 8 bits and the height and ratio terms in 16, so values must
    // be within range before they are copied there, or they would change without notice.
    to.AddMirror = from.AddMirror;
    to.AutoScroll = from.AutoScroll;
    to.ScrollIncrement = from.ScrollIncrement;
    to.AutoReverse = from.AutoReverse;
    to.Orientation = from.Orientation;
    to.ScreenHeight = from.ScreenHeight;
    to.ScrollTimer = from.ScrollTimer;
    to.ReverseDelay = from.ReverseDelay;
    to.ScrollDirection = from.ScrollDirection;
    to.SynchronizeOnFrame = from.SynchronizeOnFrame;
    to.IncrementFromWidth = from.IncrementFromWidth;
    to.StretchFilter = from.StretchFilter;
    to.AspectRatioNumerator = from.AspectRatioNumerator;
    to.AspectRatioDenominator = from.AspectRatioDenominator;
}

}  // namespace

// Copied by hand because the settings' names carry a Default prefix, which CopyValues cannot
// match. A zero ratio term passes through unchanged.
TPictureValues ViewerDefaultPictureValues(const TScreenSaverSettings& settings) {
    TPictureValues values;
    values.AddMirror = settings.DefaultAddMirrorImage;
    values.AutoScroll = settings.DefaultAutoScroll;
    values.ScrollIncrement = settings.DefaultScrollIncrement;
    values.AutoReverse = settings.DefaultAutoReverse;
    values.Orientation = settings.DefaultOrientation;
    // The height has no default among the settings, so a new picture starts from 0.
    values.ScreenHeight = 0;
    values.ScrollTimer = settings.DefaultScrollTimer;
    values.ReverseDelay = settings.DefaultReverseDelay;
    values.ScrollDirection = settings.DefaultScrollDirection;
    values.SynchronizeOnFrame = settings.DefaultSynchronizeOnFrame;
    values.IncrementFromWidth = settings.DefaultIncrementFromWidth;
    values.StretchFilter = settings.DefaultStretchFilter;
    values.AspectRatioNumerator = settings.DefaultImageWidth;
    values.AspectRatioDenominator = settings.DefaultImageHeight;
    return values;
}

TParameterFileRead UpdateFromParameterFile(const std::string& picture, TPictureValues& values) {
    return UpdateFromParameterFileNamed(GetParameterFileName(picture), values);
}

TParameterFileRead UpdateFromParameterFileNamed(const std::string& file, TPictureValues& values) {
    std::error_code error;
    // With an error code, a lookup that fails does not throw; it counts as no file, so the result
    // is None and not Unreadable.
    if (!std::filesystem::exists(file, error)) return TParameterFileRead::None;
    if (!IsParameterFile(file)) return TParameterFileRead::Unreadable;
    IniFile ini{std::filesystem::path(file)};
    if (!ini.LoadedOk()) return TParameterFileRead::Unreadable;
    // Reached only after every check has passed, so None and Unreadable leave the values
    // untouched. A file with ScrollTimer as its only key changes that value and keeps the other
    // thirteen.
    IniFields(ini, kMisc).ReadAll(MiscTable(), values);
    return TParameterFileRead::Read;
}

TImageListEntry EntryFromPictureValues(const TPictureValues& values) {
    // Starts from the entry's own defaults, so the file name is empty and the number 0 until the
    // caller fills them in.
    TImageListEntry entry;
    CopyValues(values, entry);
    return entry;
}

TPictureValues PictureValuesOf(const TScreenSaverSettings& settings) {
    TPictureValues values;
    CopyValues(settings, values);
    return values;
}

void ApplyPictureValues(const TPictureValues& values, TScreenSaverSettings& settings) { CopyValues(values, settings); }

// The entry's own fields for name, number, position and current flag are not among those copied,
// so the caller has to carry over what it needs of them.
void ApplyEntryValues(const TImageListEntry& entry, TScreenSaverSettings& settings) { CopyValues(entry, settings); }

}  // namespace lmv
