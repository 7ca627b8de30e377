// The interface language: every caption, hint and message text of the viewer
// switched at run time, the table of message texts it chose, and the two
// language commands.
#pragma once

#include <functional>

#include <QString>

#include "platform/MadeOnUse.h"

class QLabel;
class QWidget;

namespace lmv {

class TCapture;
class TDisplayEngine;
class TFullScreenDisplayModes;
class TPicturePreparation;
class TScreenSaverLink;
class TSlideShow;
class TToolBarPanel;
class TViewerHelp;
class TViewerMenus;
class TViewerServices;
class TViewerSound;
struct TViewerTexts;
class TPictureInformation;
class TVersionCheck;
class TWebServices;
class TWindowLayout;
class TfrmAbout;
class TfrmDefaultValues;
class TfrmExifParameters;
class TfrmGlobalMapParameters;
class TfrmLogoRatioOptions;
class TfrmTitleOptions;
struct ViewerSettings;

// The controls and the window's own dialogs whose texts it sets; the window made them and keeps them.
struct TLanguageControls {
    TToolBarPanel* ToolBar = nullptr;
    QLabel* imgWarning = nullptr;
    QLabel* lblImagesPerSecond = nullptr;
    TMadeOnUse<TfrmExifParameters>* frmExifParameters = nullptr;
    TMadeOnUse<TfrmGlobalMapParameters>* frmGlobalMapParameters = nullptr;
    TMadeOnUse<TfrmTitleOptions>* frmTitleOptions = nullptr;
    TMadeOnUse<TfrmLogoRatioOptions>* frmLogoRatioOptions = nullptr;
    TMadeOnUse<TfrmDefaultValues>* frmDefaultValues = nullptr;
    TMadeOnUse<TfrmAbout>* frmAbout = nullptr;
};

// What the window rebuilds from the new texts.
struct TLanguageWindow {
    std::function<void()> stretchFilterMenu;
};

class TLanguages {
public:
    TLanguages(TViewerServices& services, TViewerMenus& menus, TFullScreenDisplayModes& displayModes,
               TWindowLayout& layout, TCapture& capture, TSlideShow& slideShow, TWebServices& web,
               TVersionCheck& versionCheck, TPictureInformation& pictureInformation, TViewerSound& sound,
               TPicturePreparation& preparation, TDisplayEngine& engine, TScreenSaverLink& screenSaverLink,
               TViewerHelp& help);
    TLanguages(const TLanguages&) = delete;
    TLanguages& operator=(const TLanguages&) = delete;

    // Once the window has made its controls.
    void Connect(const TLanguageControls& controls, TLanguageWindow window);

    // The message texts of the language applied last (English before the first).
    const TViewerTexts& Texts() const { return *Texts_; }
    // Applies the texts of the language code to every window; nothing when it is the code shown.
    void SetLanguage(int code);
    // The texts of the owned windows: of every one made so far, or of `only` (a window just made).
    void ApplyDialogTexts(QWidget* only);
    void mnuEnglishClick();
    void mnuFrancaisClick();

private:
    QWidget* WindowNamed(const QString& name);
    void ApplyMenuCaptions();
    void ApplyControlCaptions(const QWidget* only = nullptr);
    void ApplyDialogCaptions(QWidget* only = nullptr);
    void SwitchLanguage(int code);

    TViewerServices& services_;
    ViewerSettings& settings_;
    TViewerMenus& menus_;
    TFullScreenDisplayModes& displayModes_;
    TWindowLayout& layout_;
    TCapture& capture_;
    TSlideShow& slideShow_;
    TWebServices& web_;
    TVersionCheck& versionCheck_;
    TPictureInformation& pictureInformation_;
    TViewerSound& sound_;
    TPicturePreparation& preparation_;
    TDisplayEngine& engine_;
    TScreenSaverLink& screenSaverLink_;
    TViewerHelp& help_;
    TLanguageControls controls_;
    TLanguageWindow windowHooks_;
    const TViewerTexts* Texts_;
};

}  // namespace lmv
