// The screen saver's settings store as the window uses it: the settings and
// the working list read at creation (with what the reading found missing),
// the writes after a run, from the configuration and of the list alone (the
// "Saving data" panel over a long list), the Version sub-key, and the current
// picture's parameter file with its entry of the working list.
#pragma once

#include <functional>
#include <string>

#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettingsStore.h"
#include "screensaver/show/PictureChanges.h"
#include "shared/PictureInfo.h"

class QFrame;
class QProgressBar;
class QWidget;

namespace lmv {

class Registry;
class TConfigurationPanel;
class TDebugLog;
class TDisplayModeSwitch;
class TSaverRun;
class TSaverScrollEngine;
class TShowListLoading;
class TShowSound;

// What the mode made that the reading and writing use; the window made them and keeps them.
struct TSaverSettingsIOControls {
    TConfigurationPanel* panel = nullptr;  // configuration mode only
    TSaverScrollEngine* engine = nullptr;  // a run's only
};

// What stays the window's own, told while the settings are read.
struct TSaverSettingsIOWindow {
    // The viewer's debug code was read: the screen saver's debug mode follows it.
    std::function<void(bool on)> debugModeRead;
};

class TSaverSettingsIO final : public TStoreServices, public TPictureValueServices {
public:
    TSaverSettingsIO(QWidget& window, TSaverServices& services, TSaverRun& run, TDebugLog& debugLog,
                     TPictureChanges& changes, TDisplayModeSwitch& displayModes, TShowSound& sound,
                     TShowListLoading& showListLoading);
    TSaverSettingsIO(const TSaverSettingsIO&) = delete;
    TSaverSettingsIO& operator=(const TSaverSettingsIO&) = delete;

    void Connect(const TSaverSettingsIOControls& controls, TSaverSettingsIOWindow window);

    // ---- the store
    // Once, at creation in a run and the configuration: the settings, the
    // working list and, in a show, the show's list.
    void ReadScreenSaverSettings();
    void WriteScreenSaverSettings(TSaverSettingsWrite which) override;
    void WriteVersionSubKey() override;
    bool WritesWithheld() const override { return SkipSettingsSave_ || StoreUnreadable_; }
    // The run's end writes the whole key; the next run starts where this one left.
    void WriteSettingsAfterRun();

    // Nothing is written during a run whose missing pictures were not removed
    // from the stored list; their removal answered Yes lifts it.
    bool SkipSettingsSave() const { return SkipSettingsSave_; }
    void SetSkipSettingsSave(bool skip) { SkipSettingsSave_ = skip; }
    // A show whose list holds no picture it can show: the start ends.
    bool ShowListEmpty() const { return ShowListEmpty_; }
    // Stored pictures whose files are missing, left out of the working list.
    bool MissingImagesFound() const { return MissingImagesFound_; }
    int MissingImagesCount() const { return MissingImagesCount_; }

    // ---- the picture's parameter file and its list entry
    bool ReadPictureParameterFile(bool informationOnly) override;
    void StoreCurrentImageParameters(const std::string& file) override;
    void SaveEntryParameters(TImageListEntry& entry) const override;
    int PositionToStore() const override;
    int DirectionToStore() const override;
    void PlaceReadIntoSettings() override;
    const TPictureInfo& PictureInformation() const override { return PictureInfo_; }

private:
    TImageList& WorkingList() const { return changes_.WorkingList(); }
    void ReadWorkingListFromStore(Registry& registry);
    // The table of the sizes the screen offers, and the panel's row of them.
    void FillDisplayModeTables();
    TSettingsScope SettingsScope() const;
    std::string AbsoluteLogoFilename() const;
    bool ListNumberedAsStored() const;
    bool WriteImageListToRegistry(Registry& registry);
    void ShowSavingPanel(int count);
    void AdvanceSavingPanel(int done);
    std::string CurrentParameterFileName() const;

    QWidget& window_;
    TSaverServices& services_;
    TScreenSaverSettings& settings_;
    TSaverRun& run_;
    TDebugLog& debugLog_;
    TPictureChanges& changes_;
    TDisplayModeSwitch& displayModes_;
    TShowSound& sound_;
    TShowListLoading& showListLoading_;
    TSaverSettingsIOControls controls_;
    TSaverSettingsIOWindow windowTold_;

    bool SkipSettingsSave_ = false;
    bool ShowListEmpty_ = false;
    bool MissingImagesFound_ = false;
    int MissingImagesCount_ = 0;
    bool StoreUnreadable_ = false;
    int StoredListCount_ = 0;  // NumberOfImagesInList as the key holds it
    // The working list as the configuration opened with it.
    TImageList SnapshotList;
    TPictureInfo PictureInfo_;
    QFrame* pnlSavingData = nullptr;
    QProgressBar* prbSavingData = nullptr;
};

}  // namespace lmv
