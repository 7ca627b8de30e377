// The dialogs the configuration panel opens: the about box and the gradient
// setup, made once and shown modally over the panel.
#pragma once

namespace lmv {

class TConfigurationPanel;
class TConfigurationStates;
class TfrmAboutScr;
class TfrmGradientSetup;
class TSaverServices;

class TConfigurationDialogs {
public:
    TConfigurationDialogs(TSaverServices& services, TConfigurationPanel& panel, TConfigurationStates& states);
    TConfigurationDialogs(const TConfigurationDialogs&) = delete;
    TConfigurationDialogs& operator=(const TConfigurationDialogs&) = delete;

    void MakeDialogs();
    TfrmAboutScr& AboutBox() { return *frmAboutScr; }
    TfrmGradientSetup& GradientSetup() { return *frmGradientSetup; }

    void sbtAboutClick();
    void sbtGradientSetupClick();

private:

    TSaverServices& services_;
    TConfigurationPanel& panel_;
    TConfigurationStates& states_;
    TfrmAboutScr* frmAboutScr = nullptr;
    TfrmGradientSetup* frmGradientSetup = nullptr;
};

}  // namespace lmv
