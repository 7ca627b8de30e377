// Greying out the commands around modal dialogs and long commands: the
// nesting depth lets only the outermost pair change the controls, each then
// enabled as far as the current picture allows. Context-help mode enables
// every command instead, so that each one can show its help.
#pragma once

#include "viewer/settings/ViewerServices.h"

namespace lmv {

class TViewerMenus;

class TCommandEnabling final : public TCommandServices {
public:
    TCommandEnabling(TViewerServices& services, TViewerMenus& menus);

    void EnableCommands(bool enable, bool reset) override;
    bool CommandsEnabled() const override { return CommandLockDepth == 0; }
    // 0 when commands are free, one less for each disable still open.
    int LockDepth() const { return CommandLockDepth; }
    // Leaves the depth as it is.
    void EnableAllCommands();

private:
    // The main window's menus and tool bar (the full-screen window keeps its own).
    void EnableMainWindowCommands(bool enable, bool picture);
    // The control panel and the full-screen window's buttons, in full screen too.
    void EnablePanelCommands(bool enable, bool picture);
    void EnableItems(std::initializer_list<const char*> names, bool on);
    void EnableButtons(std::initializer_list<const char*> names, bool on);
    void EnableControls(std::initializer_list<const char*> names, bool on);

    TViewerServices& services_;
    TViewerMenus& menus_;
    int CommandLockDepth = 0;
};

}  // namespace lmv
