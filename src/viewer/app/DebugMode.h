// The debug mode: a stored code unlocks the debug menu; its switches show the
// debug-only items and are stored again as a code, with the webmaster mode
// and the screen saver of the viewer's own folder. What viewer debug changes
// in the other concerns is theirs, reached through the program's services.
#pragma once

#include <cstdint>

#include "viewer/settings/ViewerServices.h"

namespace lmv {

class TViewerMenus;

class TDebugMode final {
public:
    TDebugMode(TViewerServices& services, TViewerMenus& menus) : services_(services), menus_(menus) {}
    TDebugMode(const TDebugMode&) = delete;
    TDebugMode& operator=(const TDebugMode&) = delete;

    bool IsViewerDebug() const { return ViewerDebug; }
    // The stored code is read: several settings read next depend on viewer debug.
    void SettingsRead();
    void ApplyDebugCode(int code);

    void mnuViewerDebugEnabledClick();
    void mnuScreenSaverDebugEnabledClick();
    void mnuLmvInfoDebugEnabledClick();
    void mnuDisplaySpeedBufferClick();
    void mnuCancelDebugClick();
    void mnuWebmasterModeClick();
    void mnuUseScreensaverInViewerFolderClick();

private:
    void SaveDebugToRegistry();
    void ToggleDebugSwitch(std::uint8_t flag);

    TViewerServices& services_;
    TViewerMenus& menus_;
    std::uint8_t DebugFlags = 0;
    bool ViewerDebug = false;
};

}  // namespace lmv
