// The screen saver's main window, one class for every mode: the preview
// inside its host's window, the run and the panorama show over the whole
// virtual screen, the configuration panel, and the password mode that never
// shows. Its methods are spread over the files of screensaver/shell (the
// modes) and screensaver/engine (the run), one file per concern.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/engine/DisplayModeSwitch.h"
#include "screensaver/engine/ImageList.h"
#include "screensaver/engine/PictureChanges.h"
#include "screensaver/engine/RunBubbles.h"
#include "screensaver/engine/SaverTitle.h"
#include "screensaver/engine/ShowControls.h"
#include "screensaver/engine/ShowListLoading.h"
#include "screensaver/engine/ShowSound.h"
#include "screensaver/shell/DebugLog.h"
#include "screensaver/shell/SaverMode.h"
#include "screensaver/shell/SaverRun.h"
#include "screensaver/shell/SaverServices.h"
#include "screensaver/shell/ScreenSaverSettings.h"
#include "screensaver/shell/ScreenSaverSettingsStore.h"
#include "screensaver/shell/SystemSaverHold.h"
#include "screensaver/shell/VirtualDisplay.h"
#include "screensaver/texts/ShowTexts.h"
#include "shared/PictureInfo.h"

class QKeyEvent;
class QMouseEvent;
class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class QWindow;

namespace lmv {

class TConfigurationHelp;
class TConfigurationPanel;
class TListEditorLink;
class Registry;
class TfrmMessageDialogScr;
class TSaverScrollEngine;
struct TScreenSaverTexts;

class TfrmScreenSaver : public QWidget,
                        public TScreenSaverSettings,
                        private TSaverServices,
                        private TSaverWindowServices,
                        private TFrameServices,
                        private TStoreServices,
                        private TPictureValueServices {
    Q_OBJECT
public:
    // FormCreate: builds what the chosen mode needs.
    explicit TfrmScreenSaver(TScreenSaverStartup startup);
    // FormDestroy.
    ~TfrmScreenSaver() override;

    // The creation could not go on (a preview whose host window does not
    // exist): the program ends with a failure, no window shown.
    bool StartFailed() const { return Run_.StartFailed(); }
    // Password mode did its work at creation, or a show found no picture or
    // none it could show: the program ends.
    bool EndsAtOnce() const {
        return Run_.SaverMode() == smPassword || Run_.StartFailed() || ShowListEmpty || Run_.Hidden();
    }

    // After creation, before the message loop: shows the window of the mode.
    void ShowForMode();
    // After the window shows, in a run and the configuration: asks whether
    // pictures whose files are missing go from the stored list.
    void AskRemoveMissingImages();

    // Ends a run, a show or the configuration without asking: a termination
    // signal, the end of the preview's host window.
    void EndNow() override;

    // Least exit of a run: any key or mouse button asks it.
    void RequestExit() override;

    // The mode, its switches and the window's end; the system's screen saver held off.
    TSaverRun& Run() override { return Run_; }
    TSystemSaverHold& SystemSaver() { return SystemSaver_; }
    // The show's sound, read with the picture's parameter file.
    const TShowSound& Sound() const { return Sound_; }
    // The scroll engine of a run, a show or a preview.
    TSaverScrollEngine& Engine() { return *Engine_; }
    TDisplayModeSwitch& DisplayModes() override { return DisplayModes_; }
    // The configuration's panel, its help and the list editor (configuration mode only).
    TConfigurationPanel& Panel() override { return *Panel_; }
    TConfigurationHelp& Help() override { return *Help_; }
    TListEditorLink& ListEditor() override { return *ListEditor_; }

    // Fields named as their routines know them.
    bool SkipSettingsSave = false;
    bool ShowListEmpty = false;
    std::int32_t PreviewPosition = 0;
    bool MissingImagesFound = false;
    int MissingImagesCount = 0;
    bool ScreenSaverDebug = false;
    TDebugLog DebugLog;

    // The working list and the changes over it; the list's copy taken when the configuration opens.
    TPictureChanges& Changes() override { return Changes_; }
    const TPictureChanges& Changes() const { return Changes_; }
    TImageList SnapshotList;
    // The title or logo over the run's pictures.
    TSaverTitle& Title() { return Title_; }

    // The current picture's information from its parameter file.
    TPictureInfo PictureInfo;

    // Controls named as the window's design names them.
    QLabel* imgPreview = nullptr;
    QTimer* tmrHostWindow = nullptr;
    QFrame* pnlSavingData = nullptr;
    QProgressBar* prbSavingData = nullptr;

    // The table of the sizes the screen offers, and the panel's row of them.
    void FillDisplayModeTables();

    // The bubbles over a run.
    const TRunBubbles& RunBubbles() const { return RunBubbles_; }

    std::unique_ptr<TfrmMessageDialogScr> frmMessageDialogScr;  // parentless: it goes with this window
    // The show's screen while its list is read.
    const TShowListLoading& ShowListLoading() const { return ShowListLoading_; }


    void ReadPreviewPosition();
    void WritePreviewPosition();
    // The Version sub-key of the screen saver's key.
    void WriteVersionSubKey() override;
    bool WritesWithheld() const override { return SkipSettingsSave || StoreUnreadable_; }

    void ReadScreenSaverSettings();
    void ReadWorkingListFromStore(Registry& registry);
    void WriteScreenSaverSettings(TSaverSettingsWrite which) override;
    // The picture's parameter file: with informationOnly its descriptions,
    // author, map and sound, else its display values; false without one.
    bool ReadPictureParameterFile(bool informationOnly) override;
    std::string CurrentParameterFileName() const;
    // The current picture's values into the first entry of that file.
    void StoreCurrentImageParameters(const std::string& file) override;
    void SaveEntryParameters(TImageListEntry& entry) const override;
    const TPictureInfo& PictureInformation() const override { return PictureInfo; }

    // Input during a run or a show, the info panel and the show's menu.
    TShowControls& Controls() { return Controls_; }

    // The texts of the interface language.
    void ApplyLanguage(int languageCode) override;
    const TScreenSaverTexts& Texts() const override;
    int AppliedLanguage() const override { return AppliedLanguage_; }
    bool DebugMode() const override { return ScreenSaverDebug; }


protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The services the window provides to its concerns.
    TSaverServices& Services() { return *this; }
    TScreenSaverSettings& Settings() override { return *this; }
    TSaverWindowServices& Windows() override { return *this; }
    TFrameServices& Frame() override { return *this; }
    TStoreServices& Store() override { return *this; }
    TPictureValueServices& PictureValues() override { return *this; }
    QWidget& MainWindow() override { return *this; }
    bool Hosted() const override { return HostWindow_ != nullptr; }
    const TVirtualDisplay& VirtualDisplay() const override { return VirtualDisplay_; }

    void FormCreateCommon();
    void CreatePreview();
    void CreateExecute();
    void CreateParameters();
    void CreatePassword();

    bool FormCloseQuery();
    void FormHide();
    // Makes the window a child of the host's window, of that size (the
    // host's own when none is given); false when the host does not exist.
    bool AttachToHostWindow(std::uint32_t host, std::optional<QSize> size);
    void EmbedInHostWindow(QWidget& widget, QRect geometry) override;
    void RedrawFrame() override;
    void tmrHostWindowTimer();
    void MakeEngine();
    int PositionToStore() const override;
    int DirectionToStore() const override;
    void PlaceReadIntoSettings() override;

    TSettingsScope SettingsScope() const;
    std::string AbsoluteLogoFilename() const;
    bool ListNumberedAsStored() const;
    bool WriteImageListToRegistry(Registry& registry);
    void ShowSavingPanel(int count);
    void AdvanceSavingPanel(int done);
    void CreateMessageDialog();
    const TShowTexts& ShowTexts() const override;
    void WriteSettingsAfterRun();

    std::uint32_t HostWindowId_ = 0;
    QWindow* HostWindow_ = nullptr;  // the window drawn into, when a host gives one
    TSaverRun Run_;
    TSystemSaverHold SystemSaver_{*this};
    TDisplayModeSwitch DisplayModes_{*this};
    TShowSound Sound_{*this};
    TShowListLoading ShowListLoading_{*this};
    TRunBubbles RunBubbles_{*this, [this] { Controls_.RepaintInfoPanel(); }};
    TPictureChanges Changes_{*this, Run_, DisplayModes_};
    TSaverTitle Title_{*this};
    TVirtualDisplay VirtualDisplay_;
    int AppliedLanguage_ = 0;
    bool StoreUnreadable_ = false;
    int StoredListCount_ = 0;  // NumberOfImagesInList as the key holds it
    std::unique_ptr<TSaverScrollEngine> Engine_;
    TShowControls Controls_{*this, Services(), Run_, Changes_, RunBubbles_, PictureInfo};
    std::unique_ptr<TConfigurationPanel> Panel_;
    std::unique_ptr<TConfigurationHelp> Help_;
    std::unique_ptr<TListEditorLink> ListEditor_;
};

}  // namespace lmv
