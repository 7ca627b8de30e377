/*
 * Pure decisions for the title-and-logo and bubbles groups: they take settings or plain numbers
 * and return values, touching no widget and keeping no state. The caller applies the result, and
 * for folding it passes the current height and interval back in on the next tick.
 */
#include "screensaver/config/OverlayGroupRules.h"

#include <algorithm>
#include <filesystem>

#include "platform/RegularFiles.h"

namespace lmv {

namespace fs = std::filesystem;

std::uint32_t TitleShadowSampleColour(std::uint32_t titleColour) {
    // Red is the low byte. 0x7F7F7F sums to 381 and still gets white; 0x808080 sums to 384 and
    // gets black.
    const std::uint32_t red = titleColour & 0xFF, green = (titleColour >> 8) & 0xFF, blue = (titleColour >> 16) & 0xFF;
    return red > 190 || green > 170 || red + green + blue > 381 ? 0x000000 : 0xFFFFFF;
}

TTitleGroupStates TitleGroupStatesFor(const TScreenSaverSettings& s, bool pictureSet) {
    const bool positioned = s.TitleDisplay != 0;
    TTitleGroupStates states;
    states.fontSize = pictureSet && positioned;
    // Needs no picture: hot keys alone are enough, or a title (not a logo) with a position.
    states.show360 = s.HotKeysEnabled || (!s.LogoDisplay && positioned);
    states.name = pictureSet && positioned;
    states.removeName = states.name && !s.LogoFilename.empty();
    states.ratio = states.name && s.LogoAutoSize;
    // Usable only while some logo value differs from the factory ones.
    states.logoFactory = states.name && !LogoAtFactoryValues(s);
    states.samplesShowColours = states.fontSize;
    const auto colour = std::uint32_t(s.TitleColor);
    states.colourSample = colour;
    // Without a shadow the sample takes the title's own colour, so the two samples look like one.
    states.shadowSample = s.TitleShadow ? TitleShadowSampleColour(colour) : colour;
    return states;
}

bool LogoAtFactoryValues(const TScreenSaverSettings& s) {
    return s.LogoAutoSize && s.LogoRatio == kLogoFactoryRatio && s.LogoXMargin == kLogoFactoryXMargin &&
           s.LogoYMargin == kLogoFactoryYMargin;
}

bool BubblesAtFactoryValues(int size, int count, int speed, bool refresh) {
    return size == kBubblesFactorySize && count == kBubblesFactoryCount && speed == kBubblesFactorySpeed && refresh;
}

TFoldStep FoldTick(const TFoldingGroup& group, int height, int intervalMs, bool unfold) {
    // The last step is cut at the limit: 43 to 77 by 3 reaches 76 after 11 ticks and 77 on the
    // twelfth. Leaving an end switches to the fast interval, arriving switches back to the slow
    // one, and in between the interval passed in is kept. The arrival test comes last because it
    // looks at the new height.
    TFoldStep next{height, intervalMs};
    if (unfold) {
        if (height == group.folded) next.intervalMs = kFoldFastMs;
        if (height < group.unfolded) next.height = std::min(height + group.step, group.unfolded);
        if (next.height >= group.unfolded) next.intervalMs = kFoldSlowMs;
    } else {
        if (height == group.unfolded) next.intervalMs = kFoldFastMs;
        if (height > group.folded) next.height = std::max(height - group.step, group.folded);
        if (next.height <= group.folded) next.intervalMs = kFoldSlowMs;
    }
    return next;
}

TLogoDialogStart LogoDialogStart(const std::string& logoFilename, const std::string& lastLogoPath,
                                 const std::string& fallbackFolder) {
    if (!logoFilename.empty()) {
        const fs::path logo(logoFilename);
        return {logo.parent_path().string(), logo.filename().string(), false};
    }
    // Only the fallback branch reports that the remembered folder should be forgotten.
    if (IsFolder(lastLogoPath)) return {lastLogoPath, {}, false};
    return {fallbackFolder, {}, true};
}

}  // namespace lmv
