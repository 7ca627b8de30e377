// The viewer's settings store as the window uses it: reading it at the start
// (with its failure message) and applying what was read, in the store's
// order, to the menus and the concerns; the show subset and the full set with
// what they are written with; the settings handed to a restarted copy; the
// reset of "Exit and reset parameters"; and the picture's parameter file:
// reading it into the display state, applying a display state, and "Save
// parameters".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/MadeOnUse.h"
#include "viewer/picture/ParameterFile.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettingsStore.h"

class QWidget;

namespace lmv {

class Image32View;
class TCapture;
class TDebugMode;
class TDisplayEngine;
class TExifInfo;
class TFileAssociations;
class TFileOpening;
class TPictureHistory;
class TFullScreenDisplayModes;
class TFullScreenMode;
class TLanguages;
class TOptionCommands;
class TPicturePreparation;
class TScreenSaverLink;
class TScrolling;
class TSlideShow;
class TViewerDialogs;
class TViewerHelp;
class TViewerMenus;
class TViewerSound;
class TPictureInformation;
class TWindowLayout;
class TfrmAbout;
class TfrmApplicationMessage;
struct ViewerSettings;

// The controls and windows it sets from the settings; the window made them and keeps them.
struct TViewerSettingsIOControls {
    Image32View* ImageAffichee = nullptr;
    TMadeOnUse<TfrmAbout>* frmAbout = nullptr;
    TMadeOnUse<TfrmApplicationMessage>* frmApplicationMessage = nullptr;
};

// What stays the window's own, asked or told in the order the settings are applied.
struct TViewerSettingsIOWindow {
    std::function<bool()> startedForRestart;
    // The settings read at the start are applied: the start-up goes on.
    std::function<void()> settingsApplied;
};

class TViewerSettingsIO final : public TSettingsStoreServices, public TPictureParameterServices {
public:
    TViewerSettingsIO(QWidget& window, TViewerServices& services, TViewerMenus& menus, TViewerDialogs& dialogs,
                      TDebugMode& debug, TFileAssociations& fileAssociations, TFileOpening& fileOpening,
                      TPictureHistory& history, TPicturePreparation& preparation, TDisplayEngine& engine,
                      TScrolling& scrolling, TWindowLayout& layout, TFullScreenMode& fullScreenMode,
                      TFullScreenDisplayModes& displayModes, TCapture& capture, TSlideShow& slideShow,
                      TScreenSaverLink& screenSaverLink, TViewerSound& sound, TPictureInformation& pictureInformation,
                      TViewerHelp& help, TLanguages& languages, TOptionCommands& options);
    ~TViewerSettingsIO();
    TViewerSettingsIO(const TViewerSettingsIO&) = delete;
    TViewerSettingsIO& operator=(const TViewerSettingsIO&) = delete;

    // Once the window has made its controls.
    void Connect(const TViewerSettingsIOControls& controls, TViewerSettingsIOWindow window);

    // ---- the store
    // Once, at the start: read (the user told when it cannot be), applied; the start-up then goes on.
    void ReadParametersFromRegistry();
    void WriteParametersToRegistry(TSettingsWrite which, bool deleteApplicationTitle = false);
    void WriteSettings(TSettingsWrite which) override { WriteParametersToRegistry(which); }
    // Before a restart: the full set into the store, or, when the store could
    // not be read this session, to the new copy (RestartSettings.h); the user
    // is told when neither can be written.
    void WriteSettingsForRestart();
    void ClearParametersFromRegistry();

    // ---- the picture's parameter file
    void ReadImageParameters(bool applyDisplay, bool ignoreFile) override;
    void ApplyDisplayState(const TImageParameters& display, bool alwaysSetMirror) override;
    void UnlockPosition() override;
    void mnuSaveparametersClick();

private:
    void ApplySettingsRead();
    // Takes the window's place into the settings; what the full set is written with.
    TFullWriteOptions PrepareFullWrite(bool deleteApplicationTitle);
    TParameterSave WriteImageParametersOfPicture();
    const std::string& ProgramName() const;

    QWidget& window_;
    TViewerServices& services_;
    ViewerSettings& settings_;
    TViewerMenus& menus_;
    TViewerDialogs& dialogs_;
    TDebugMode& debug_;
    TFileAssociations& fileAssociations_;
    TFileOpening& fileOpening_;
    TPictureHistory& history_;
    TPicturePreparation& preparation_;
    TDisplayEngine& engine_;
    TScrolling& scrolling_;
    TWindowLayout& layout_;
    TFullScreenMode& fullScreenMode_;
    TFullScreenDisplayModes& displayModes_;
    TCapture& capture_;
    TSlideShow& slideShow_;
    TScreenSaverLink& screenSaverLink_;
    TViewerSound& sound_;
    TPictureInformation& pictureInformation_;
    TViewerHelp& help_;
    TLanguages& languages_;
    TOptionCommands& options_;
    TViewerSettingsIOControls controls_;
    TViewerSettingsIOWindow windowTold_;
    // Reads a picture's Exif position for its parameter file.
    std::unique_ptr<TExifInfo> Exif;
};

}  // namespace lmv
