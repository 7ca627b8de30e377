// The screen saver's main window, one class for every mode: the preview
// inside its host's window, the run and the panorama show over the whole
// virtual screen, the configuration panel, and the password mode that never
// shows. It makes the concerns of the mode, keeps the language and the debug
// log, and hands its events on to the concerns.
#pragma once

#include <memory>

#include <QWidget>

#include "screensaver/app/SaverSettingsIO.h"
#include "screensaver/app/SystemSaverHold.h"
#include "screensaver/bubbles/RunBubbles.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/settings/DebugLog.h"
#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/SaverMode.h"
#include "screensaver/settings/SaverRun.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/settings/ScreenSaverSettingsStore.h"
#include "screensaver/settings/VirtualDisplay.h"
#include "screensaver/show/DisplayModeSwitch.h"
#include "screensaver/show/PictureChanges.h"
#include "screensaver/show/PreviewHost.h"
#include "screensaver/show/SaverTitle.h"
#include "screensaver/show/ShowControls.h"
#include "screensaver/show/ShowListLoading.h"
#include "screensaver/show/ShowSound.h"
#include "screensaver/texts/ShowTexts.h"

class QKeyEvent;
class QMouseEvent;

namespace lmv {

class TConfigurationHelp;
class TConfigurationPanel;
class TListEditorLink;
class TfrmMessageDialogScr;
class TSaverScrollEngine;
struct TScreenSaverTexts;

class TfrmScreenSaver : public QWidget, private TSaverServices, private TSaverWindowServices, private TFrameServices {
    Q_OBJECT
public:
    // FormCreate: builds what the chosen mode needs.
    explicit TfrmScreenSaver(TScreenSaverStartup startup);
    // FormDestroy.
    ~TfrmScreenSaver() override;

    // The settings: read at the start, written by the configuration and at the end of a run.
    TScreenSaverSettings& Settings() override { return Settings_; }
    const TScreenSaverSettings& Settings() const { return Settings_; }

    // The creation could not go on (a preview whose host window does not
    // exist): the program ends with a failure, no window shown.
    bool StartFailed() const { return Run_.StartFailed(); }
    // Password mode did its work at creation, or a show found no picture or
    // none it could show: the program ends.
    bool EndsAtOnce() const {
        return Run_.SaverMode() == smPassword || Run_.StartFailed() || SettingsIO_.ShowListEmpty() || Run_.Hidden();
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
    // The scroll engine of a run or a show.
    TSaverScrollEngine& Engine() { return *Engine_; }
    TDisplayModeSwitch& DisplayModes() override { return DisplayModes_; }
    // The settings store, the working list's reading and writing, the picture's parameter file.
    TSaverSettingsIO& SettingsIO() { return SettingsIO_; }
    // The configuration's panel, its help and the list editor (configuration mode only).
    TConfigurationPanel& Panel() override { return *Panel_; }
    TConfigurationHelp& Help() override { return *Help_; }
    TListEditorLink& ListEditor() override { return *ListEditor_; }

    // The working list and the changes over it.
    TPictureChanges& Changes() override { return Changes_; }
    const TPictureChanges& Changes() const { return Changes_; }
    // The title or logo over the run's pictures.
    TSaverTitle& Title() { return Title_; }

    // The bubbles over a run.
    const TRunBubbles& RunBubbles() const { return RunBubbles_; }

    // The show's screen while its list is read.
    const TShowListLoading& ShowListLoading() const { return ShowListLoading_; }

    // The preview and the window of another program drawn into.
    TPreviewHost& PreviewHost() override { return PreviewHost_; }

    // Input during a run or a show, the info panel and the show's menu.
    TShowControls& Controls() { return Controls_; }

    // The texts of the interface language.
    void ApplyLanguage(int languageCode) override;
    const TScreenSaverTexts& Texts() const override;
    int AppliedLanguage() const override { return AppliedLanguage_; }
    bool DebugMode() const override { return ScreenSaverDebug_; }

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
    TSaverWindowServices& Windows() override { return *this; }
    TFrameServices& Frame() override { return *this; }
    TStoreServices& Store() override { return SettingsIO_; }
    TPictureValueServices& PictureValues() override { return SettingsIO_; }
    QWidget& MainWindow() override { return *this; }
    const TVirtualDisplay& VirtualDisplay() const override { return VirtualDisplay_; }

    void CreatePreview();
    void CreateExecute();
    void CreateParameters();
    void CreatePassword();
    // What the settings store uses and tells, once the mode has made it.
    void ConnectSettingsIO();

    bool FormCloseQuery();
    void FormHide();
    void RedrawFrame() override;
    void MakeEngine();

    void CreateMessageDialog();
    const TShowTexts& ShowTexts() const override;

    // First, so that it is made before every concern, as the base it was.
    TScreenSaverSettings Settings_;
    bool ScreenSaverDebug_ = false;
    TDebugLog DebugLog_;
    std::unique_ptr<TfrmMessageDialogScr> frmMessageDialogScr;  // parentless: it goes with this window
    TSaverRun Run_;
    TPreviewHost PreviewHost_{*this, Run_, {.hostWindowClosed = [this] { EndNow(); }}};
    TSystemSaverHold SystemSaver_{*this};
    TDisplayModeSwitch DisplayModes_{*this};
    TShowSound Sound_{*this};
    TShowListLoading ShowListLoading_{*this};
    TRunBubbles RunBubbles_{*this, [this] { Controls_.RepaintInfoPanel(); }};
    TPictureChanges Changes_{*this, Run_, DisplayModes_};
    TSaverTitle Title_{*this};
    TSaverSettingsIO SettingsIO_{*this, Services(), Run_, DebugLog_, Changes_, DisplayModes_, Sound_, ShowListLoading_};
    TVirtualDisplay VirtualDisplay_;
    int AppliedLanguage_ = 0;
    std::unique_ptr<TSaverScrollEngine> Engine_;
    TShowControls Controls_{*this, Services(), Run_, Changes_, RunBubbles_, SettingsIO_.PictureInformation()};
    std::unique_ptr<TConfigurationPanel> Panel_;
    std::unique_ptr<TConfigurationHelp> Help_;
    std::unique_ptr<TListEditorLink> ListEditor_;
};

}  // namespace lmv
