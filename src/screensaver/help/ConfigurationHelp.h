// The configuration's help: the help window built in both languages, the
// help, context-help and export buttons of the panel, and the paragraph of a
// control clicked in context-help mode. It exists in configuration mode only.
#pragma once

#include <memory>

class QPoint;
class QPushButton;
class QWidget;

namespace lmv {

class TSaverServices;
class TScreenSaverHelp;

class TConfigurationHelp {
public:
    // Puts every control of the panel into the panel that context-help mode
    // disables, and binds the panel's three help buttons.
    TConfigurationHelp(TSaverServices& services, QPushButton& help, QPushButton& exportHelp, QPushButton& contextHelp);
    ~TConfigurationHelp();
    TConfigurationHelp(const TConfigurationHelp&) = delete;
    TConfigurationHelp& operator=(const TConfigurationHelp&) = delete;

    // Builds the help window once the settings are read.
    void CreateHelp(int maxBufferLength, bool debug);
    // The help window and its export dialog; none before CreateHelp.
    TScreenSaverHelp* Help() const { return Help_.get(); }

    // Opens the help window at a paragraph ("lblHelp218", ...) for any window of the configuration.
    void ShowHelpAtLabel(const char* label);
    void CloseHelpWindow();
    // After CreateHelp.
    void ApplyHelpLanguage(int code);
    // The strip's and the export dialog's texts.
    void ApplyInterfaceLanguage(int language);
    void sbtHelpClick();
    void sbtExportHelpClick();
    void sbtContextHelpClick();

    bool ContextHelpActive() const { return ContextHelpActive_; }
    void SetContextHelpMode(bool on);
    // A click on the panel while context-help mode rests its controls.
    void pnlParametersClick(QPoint atPanel);

    // The help window's links to the site.
    void OpenPanoramasPage();
    void OpenDevPage();
    void OpenSubmitPage();

    QWidget* pnlDisableControls = nullptr;  // holds every control of the panel

private:

    TSaverServices& services_;
    QPushButton& sbtHelp_;
    QPushButton& sbtContextHelp_;
    std::unique_ptr<TScreenSaverHelp> Help_;
    bool ContextHelpActive_ = false;
};

}  // namespace lmv
