// The configuration panel's controls kept in step with the values: what they
// show, what is usable, and whether there is anything to apply.
#pragma once

#include <string>

#include "screensaver/config/ConfigurationRules.h"

namespace lmv {

class TConfigurationPanel;
class TSaverServices;

class TConfigurationStates {
public:
    // The panel's controls are read when a value is shown, so they may be built later.
    TConfigurationStates(TSaverServices& services, TConfigurationPanel& panel);
    TConfigurationStates(const TConfigurationStates&) = delete;
    TConfigurationStates& operator=(const TConfigurationStates&) = delete;

    // What the panel compares with for Apply.
    void TakeSettingsSnapshot();
    const TSettingsSnapshot& Snapshot() const { return Snapshot_; }
    void UpdateApplyButton();

    // The values into the panel's controls, without running their handlers.
    void ShowSettingsInPanel();
    void ShowGroupValuesInPanel();
    void ShowPictureValuesInPanel();
    void ShowImageFileName();
    // True while the panel sets its own controls: their handlers wait.
    const bool& SettingPanelValues() const { return SettingPanelValues_; }

    void UpdateControlStates();
    void UpdateImageChangeControls();
    void SetGlobalIncrement(bool on);
    void SetGlobalTimer(bool on);
    void SetIntervalInSeconds(bool on);
    void SetUseImageList(bool on);
    void SetStretchFilterCombo();
    void ShowGlobalStretchFilter();
    // The two groups fold while a modal window of the panel is open.
    void StopGroupTimers();
    void RestartGroupTimers();

    bool IsImageInList(const std::string& file) const;
    int FindImageInList(const std::string& file, bool load);

    // "Discard" took the picture away and shows "Restore".
    bool DiscardPending() const { return DiscardPending_; }
    void SetDiscardPending(bool on) { DiscardPending_ = on; }
    // The automatic change as the settings or the user last chose it, which a
    // restored picture and the list editor bring back.
    bool RememberedAutoChange() const { return RememberedAutoChange_; }
    void SetRememberedAutoChange(bool on) { RememberedAutoChange_ = on; }

private:
    // Vertical pictures hide the arrows across, horizontal ones those up and down.
    void ShowDirectionArrows(bool coloured);

    TSaverServices& services_;
    TConfigurationPanel& panel_;
    TSettingsSnapshot Snapshot_;
    bool DiscardPending_ = false;
    bool RememberedAutoChange_ = false;
    bool SettingPanelValues_ = false;
};

}  // namespace lmv
