// The viewer's help: the help window built in the help language, laid out on
// the work area for the running configuration, the commands that open it at
// fixed places, the Questions menu, the width option and the export; and
// context help: the mode, the check every command makes first, and the
// control panel's clicks mapped to their paragraphs.
#pragma once

#include <functional>
#include <optional>

#include <QPoint>
#include <QString>

#include "platform/MadeOnUse.h"
#include "viewer/settings/ViewerServices.h"

class QAction;
class QWidget;

namespace lmv {

class Image32View;
class TCapture;
class TCommandEnabling;
class TDisplayEngine;
class TFullScreenDisplayModes;
class TPicturePreparation;
class TToolBarPanel;
class TViewerDialogs;
class TViewerMenus;
class TViewerSound;
class TWebServices;
class TWindowPlacement;
class TfrmHelp;
class TfrmHelpDisplayOptions;
class TfrmHelpExport;
struct TViewerHelpFacts;
struct ViewerSettings;

// The controls context help changes and listens to; the window made them and keeps them.
struct TViewerHelpControls {
    TToolBarPanel* ToolBar = nullptr;
    Image32View* ImageAffichee = nullptr;
    QWidget* pnlControl = nullptr;
    QWidget* pnlScroll = nullptr;
};

// What it asks and tells the window about the window's own state.
struct TViewerHelpWindow {
    std::function<bool()> mirrorButtonDown;
    // Context help was switched on or off: the default-values dialog offers its own only then.
    std::function<void(bool)> contextHelpAvailable;
};

class TViewerHelp final : public THelpServices {
public:
    TViewerHelp(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation,
                TDisplayEngine& engine, TWindowPlacement& placement, TViewerDialogs& dialogs,
                TCommandEnabling& commandEnabling,
                TViewerSound& sound, TCapture& capture, TFullScreenDisplayModes& displayModes, TWebServices& web);
    TViewerHelp(const TViewerHelp&) = delete;
    TViewerHelp& operator=(const TViewerHelp&) = delete;

    // Once the window has made its controls and menus.
    void Connect(const TViewerHelpControls& controls, const TViewerHelpWindow& window);
    void MakeWindowsOnUse();

    // ---- building and laying out
    void SetHelpLanguage(int code);
    void DimensionHelp();
    // The settings read at start: the wheel step, the texts, the help language.
    void ApplyHelpSettings();
    // The help window's own texts follow the interface language.
    void ApplyHelpTexts();
    // The green colouring is done once, with the first build.
    bool HelpColoursApplied() const { return HelpColoursApplied_; }

    // ---- the help window (made on first use)
    TfrmHelp* HelpWindow() const;
    TfrmHelp* HelpWindowIfMade() const;
    bool HelpWindowVisible() const;
    void ShowHelpLabel(const char* helpLabel);
    TfrmHelpDisplayOptions* HelpDisplayOptionsIfMade() const;
    TfrmHelpExport* HelpExportIfMade() const;

    // ---- context help
    // True when context-help mode showed the label's help: the command stops there.
    bool CheckContextHelp(const char* helpLabel);
    bool ContextHelpActive() const { return ContextHelpActive_; }
    void SetViewerContextHelpMode(bool on);

    // ---- commands
    void tlbHelpClick();
    void mnuHlpHelpClick();
    void mnuFaqClick();
    void mnuKeyboardControlsClick();
    void mnuCommandLineClick();
    void mnuUpdateLmvInfoClick();
    void mnuQuestionClick(QAction* item);
    void mnuHelpDisplayWidthClick();
    void mnuHlpExportHelpClick();
    void mnuContextHelpEnabledClick();
    void mnuContextHelpClick();

    // ---- the help window through full screen and a failed load
    std::optional<QPoint> HelpWindowPlace() const override;
    void MoveHelpWindow(QPoint place) override;
    void RaiseHelpWindow() override;

private:
    void ConnectContextHelp();
    void SetUpHelp();
    void BuildHelpWindow();
    TViewerHelpFacts HelpFacts() const;
    void FillWebLinkPages(TViewerHelpFacts& facts) const;
    void BuildHelp(int language);
    void BuildEnglishHelp();
    void BuildFrenchHelp();
    void ColorImageDependentHelp();
    bool HelpConditionHolds(const QString& condition) const;
    void pnlControlClick(QPoint atScrollPanel);
    void mnuQuestionsClick();
    void mnuLanguageClick();
    void CloseMenusIfHelpShown(bool shown);

    TViewerServices& services_;
    ViewerSettings& settings_;
    TViewerMenus& menus_;
    TPicturePreparation& preparation_;
    TDisplayEngine& engine_;
    TWindowPlacement& placement_;
    TViewerDialogs& dialogs_;
    TCommandEnabling& commandEnabling_;
    TViewerSound& sound_;
    TCapture& capture_;
    TFullScreenDisplayModes& displayModes_;
    TWebServices& web_;
    TViewerHelpControls controls_;
    TViewerHelpWindow window_;
    bool ContextHelpActive_ = false;
    bool HelpColoursApplied_ = false;
    TMadeOnUse<TfrmHelp> frmHelp{"frmHelp"};
    TMadeOnUse<TfrmHelpDisplayOptions> frmHelpDisplayOptions{"frmHelpDisplayOptions"};
    TMadeOnUse<TfrmHelpExport> frmHelpExport{"frmHelpExport"};
};

}  // namespace lmv
