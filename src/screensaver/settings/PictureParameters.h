// A picture's display values as the screen saver takes them from the
// viewer's values for new pictures and from the picture's parameter file.
#pragma once

#include <cstdint>
#include <string>

#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/ScreenSaverSettings.h"

namespace lmv {

struct TPictureValues {
    bool AddMirror = false;
    bool AutoScroll = true;
    std::int32_t ScrollIncrement = 1;
    std::int32_t AutoReverse = 2;
    std::int32_t Orientation = 0;
    std::int32_t ScreenHeight = 0;  // FullScreenDisplayHeight of the file
    std::int32_t ScrollTimer = 10;
    std::int32_t ReverseDelay = 1500;
    std::int32_t ScrollDirection = 1;
    bool SynchronizeOnFrame = false;
    bool IncrementFromWidth = false;
    std::int32_t StretchFilter = 2;  // in memory
    std::int32_t AspectRatioNumerator = 2;  // ImageWidth of the file, as read
    std::int32_t AspectRatioDenominator = 1;  // ImageHeight
};

// The viewer's values for new pictures (DefaultAddMirrorImage ...); the
// aspect ratio is DefaultImageWidth / DefaultImageHeight as they are.
TPictureValues ViewerDefaultPictureValues(const TScreenSaverSettings& settings);

enum class TParameterFileRead { None, Read, Unreadable };

// Each key of section Misc of the picture's parameter file that exists
// replaces its value.
TParameterFileRead UpdateFromParameterFile(const std::string& picture, TPictureValues& values);
// The same with the parameter file's name found already.
TParameterFileRead UpdateFromParameterFileNamed(const std::string& file, TPictureValues& values);

// A list entry of those values (number, name, position and current flag left as new).
TImageListEntry EntryFromPictureValues(const TPictureValues& values);

// The current picture's values of the settings, and back.
TPictureValues PictureValuesOf(const TScreenSaverSettings& settings);
void ApplyPictureValues(const TPictureValues& values, TScreenSaverSettings& settings);
// A list entry's display values into the settings (its name and position stay apart).
void ApplyEntryValues(const TImageListEntry& entry, TScreenSaverSettings& settings);

}  // namespace lmv
