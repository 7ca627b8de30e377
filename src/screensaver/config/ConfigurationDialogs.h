// The dialogs the configuration panel opens: the about box and the gradient
// setup, made once and shown modally over the panel.
#pragma once

#include "screensaver/engine/ImageList.h"

class QWidget;

namespace lmv {

class TConfigurationPanel;
class TConfigurationStates;
class TfrmAboutScr;
class TfrmGradientSetup;
class TSaverServices;
struct TScreenSaverTexts;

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
    QWidget& Window() const;
    TImageList& WorkingList() const;
    const TScreenSaverTexts& Texts() const;

    TSaverServices& services_;
    TConfigurationPanel& panel_;
    TConfigurationStates& states_;
    TfrmAboutScr* frmAboutScr = nullptr;
    TfrmGradientSetup* frmGradientSetup = nullptr;
};

}  // namespace lmv
