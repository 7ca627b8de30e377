// What a concern of the screen saver (the engine of a run, the panel of the
// configuration and the groups on it, ...) needs from the rest of it: a few
// small services, each named after what it offers. The main window provides
// those that no concern owns yet; a concern that comes to own one is handed
// out in its place, so that its users do not change. A concern adds what it
// needs to the service it belongs to, or a new small service here; never a
// way to the window itself.
#pragma once

#include <string>

#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/SaverMode.h"

class QWidget;

namespace lmv {

class TConfigurationHelp;
class TDisplayModeSwitch;
class TListEditorLink;
class TPictureChanges;
class TPreviewHost;
class TVirtualDisplay;
struct TPictureInfo;
struct TScreenSaverSettings;
struct TScreenSaverTexts;
struct TShowTexts;

enum class TSaverSettingsWrite { All, ListOnly };

// The mode this copy runs in, and the end of its window.
class TRunServices {
public:
    // Whose keys the settings and the running flags are in.
    virtual const std::string& ProgramName() const = 0;
    virtual TSaverMode SaverMode() const = 0;
    virtual bool PanoramaShowMode() const = 0;
    // The window has hidden for good: the run is over.
    virtual bool Hidden() const = 0;

protected:
    ~TRunServices() = default;
};

// The window every mode shows, where it shows.
class TSaverWindowServices {
public:
    // The owner of the concerns' windows and timers.
    virtual QWidget& MainWindow() = 0;
    virtual const TVirtualDisplay& VirtualDisplay() const = 0;
    // A run's least exit: the window closes once its exit is allowed.
    virtual void RequestExit() = 0;
    // Ends the mode without asking anything more.
    virtual void EndNow() = 0;

protected:
    ~TSaverWindowServices() = default;
};

// The run's frame on the screen, for what is drawn over it.
class TFrameServices {
public:
    // The current frame drawn again where it stands; nothing without a picture.
    virtual void RedrawFrame() = 0;

protected:
    ~TFrameServices() = default;
};

// The settings key: the writes of the settings and of the version.
class TStoreServices {
public:
    virtual void WriteScreenSaverSettings(TSaverSettingsWrite which) = 0;
    // The Version sub-key of the screen saver's key.
    virtual void WriteVersionSubKey() = 0;
    // Nothing goes into the key in this run: it could not be read, or missing
    // pictures were kept in its list.
    virtual bool WritesWithheld() const = 0;

protected:
    ~TStoreServices() = default;
};

// The current picture's values, its parameter file and its list entry.
class TPictureValueServices {
public:
    // The picture's parameter file: with informationOnly its descriptions,
    // author, map and sound, else its display values; false without one.
    virtual bool ReadPictureParameterFile(bool informationOnly) = 0;
    // The current picture's values into its entry of the working list.
    virtual void StoreCurrentImageParameters(const std::string& file) = 0;
    virtual void SaveEntryParameters(TImageListEntry& entry) const = 0;
    // The picture's descriptions, author and map from its parameter file.
    virtual const TPictureInfo& PictureInformation() const = 0;
    // The scroll position and direction that a write of the settings or of
    // an entry takes: the engine's while there is one.
    virtual int PositionToStore() const = 0;
    virtual int DirectionToStore() const = 0;
    // The settings' position and direction were read anew (from the store, a
    // list entry or a parameter file): the engine takes them.
    virtual void PlaceReadIntoSettings() = 0;

protected:
    ~TPictureValueServices() = default;
};

// The configuration panel, for the groups and the dialogs that sit on it.
class TPanelServices {
public:
    // The panel's frame (pnlParameters): the parent of its groups.
    virtual QWidget& PanelFrame() = 0;
    // A value changed: what is usable and the Apply button follow it.
    virtual void UpdateControlStates() = 0;
    virtual void UpdateApplyButton() = 0;
    // The list editor's choice: its current entry's picture and values.
    virtual void ImageListEntryChosen(const TImageListEntry& entry) = 0;
    // The name box follows the list editor while it is open.
    virtual void ShowPanelName(const std::string& path) = 0;

protected:
    ~TPanelServices() = default;
};

class TSaverServices {
public:
    virtual TScreenSaverSettings& Settings() = 0;
    // The working list and the changes from one of its pictures to the next.
    virtual TPictureChanges& Changes() = 0;
    virtual const TScreenSaverTexts& Texts() const = 0;
    virtual const TShowTexts& ShowTexts() const = 0;
    // The interface language the texts are in: 0 English, 1 French.
    virtual int AppliedLanguage() const = 0;
    // The interface language (a Language code): every text of every window follows.
    virtual void ApplyLanguage(int languageCode) = 0;
    // Debug mode: figures over the run in place of its title and its no-picture text.
    virtual bool DebugMode() const = 0;
    virtual TRunServices& Run() = 0;
    virtual TSaverWindowServices& Windows() = 0;
    virtual TFrameServices& Frame() = 0;
    virtual TStoreServices& Store() = 0;
    virtual TPictureValueServices& PictureValues() = 0;
    virtual TDisplayModeSwitch& DisplayModes() = 0;
    // The preview, and the window of another program that a preview or a run draws into.
    virtual TPreviewHost& PreviewHost() = 0;
    // The configuration's parts (configuration mode only).
    virtual TPanelServices& Panel() = 0;
    virtual TConfigurationHelp& Help() = 0;
    virtual TListEditorLink& ListEditor() = 0;

protected:
    ~TSaverServices() = default;
};

}  // namespace lmv
