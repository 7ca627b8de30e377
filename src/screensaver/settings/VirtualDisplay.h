// The screen saver's read-only view of the viewer's virtual-screen settings:
// never shown, nothing written.
#pragma once

#include <string>

#include <QRect>

#include "shared/VirtualScreen_fm.h"

namespace lmv {

class TVirtualDisplay {
public:
    // Stores the key name (the program name) and reads the settings.
    void OpenVirtualDisplaySettings(const std::string& programName);
    // From the viewer's key, whether or not its advanced settings were ever
    // written; a use flag is off unless its value says on.
    void ReadVirtualDisplaySettings();

    void SetDisplayContext(TDisplayContext context) { context_ = context; }
    TDisplayContext DisplayContext() const { return context_; }

    bool IsVirtualDisplayActive() const;
    int VirtualDisplayWidth() const;
    int VirtualDisplayHeight() const;
    int VirtualDisplayLeft() const;
    int VirtualDisplayTop() const;
    // Left, top, width and height in one.
    QRect DisplayRect() const;
    // The display rectangle less the desktop's panels (unless they are ignored).
    QRect WorkArea() const;

    bool OpenPopupsInFirstScreen() const { return settings_.OpenPopupsInFirstScreen; }
    const TVirtualScreenSettings& Settings() const { return settings_; }

private:
    std::string keyName_;
    TVirtualScreenSettings settings_ = UseFlagsOff();
    TDisplayContext context_ = TDisplayContext::ScreenSaver;

    static TVirtualScreenSettings UseFlagsOff();
};

}  // namespace lmv
