// What a concern of the screen saver (the engine of a run, the panel of the
// configuration and the groups on it, ...) needs from the rest of it: a few
// small services, each named after what it offers. The main window provides
// those that no concern owns yet; a concern that comes to own one is handed
// out in its place, so that its users do not change. A concern adds what it
// needs to the service it belongs to, or a new small service here; never a
// way to the window itself.
#pragma once

class QWidget;

namespace lmv {

struct TScreenSaverSettings;

// The configuration panel, for the groups and the dialogs that sit on it.
class TPanelServices {
public:
    // The panel's frame (pnlParameters): the parent of its groups.
    virtual QWidget& PanelFrame() = 0;
    // A value changed: what is usable and the Apply button follow it.
    virtual void UpdateControlStates() = 0;
    virtual void UpdateApplyButton() = 0;

protected:
    ~TPanelServices() = default;
};

class TSaverServices {
public:
    virtual TScreenSaverSettings& Settings() = 0;
    // The window every mode shows: the owner of the concerns' windows and timers.
    virtual QWidget& MainWindow() = 0;
    virtual TPanelServices& Panel() = 0;

protected:
    ~TSaverServices() = default;
};

}  // namespace lmv
