// The viewer's side of its screen saver: the screen-saver and Show menus,
// the start of a preview or show with the picture unloaded and reloaded
// around it (the child process watched until it ends), the export of the
// current picture, the import of an export file, the show's options the
// screen saver reads, and keeping the system screen saver off with its
// indicator and debug read-out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QString>
#include <QTimer>

#include "platform/MadeOnUse.h"
#include "viewer/settings/ViewerServices.h"

class QLabel;
class QWidget;

namespace lmv {

class Image32View;
class TDisplayEngine;
class TFileOpening;
class TPictureHistory;
class TGradient;
class TPicturePreparation;
class TScrolling;
class TToolBarPanel;
class TViewerMenus;
class TViewerSound;
class TVersionCheck;
class TfrmApplicationMessage;
class TfrmScreenSaverExport;
struct ViewerSettings;

// The controls it draws into or puts its labels on; the window made them and keeps them.
struct TScreenSaverLinkControls {
    // The scroll panel, which holds the indicator and the debug read-out.
    QWidget* pnlScroll = nullptr;
    TGradient* grdBackground = nullptr;
    Image32View* ImageAffichee = nullptr;
    TToolBarPanel* ToolBar = nullptr;
    TMadeOnUse<TfrmApplicationMessage>* frmApplicationMessage = nullptr;
};

// What it asks the window.
struct TScreenSaverLinkWindow {
    // The question before an import, in the message dialog's language.
    std::function<QString()> importQuestion;
};

class TScreenSaverLink final : public TScreenSaverServices {
public:
    TScreenSaverLink(QWidget& window, TViewerServices& services, TViewerMenus& menus, TScrolling& scrolling,
                     TDisplayEngine& engine, TPicturePreparation& preparation, TFileOpening& fileOpening,
                     TPictureHistory& history, TViewerSound& sound, TVersionCheck& versionCheck);
    ~TScreenSaverLink();
    TScreenSaverLink(const TScreenSaverLink&) = delete;
    TScreenSaverLink& operator=(const TScreenSaverLink&) = delete;

    // Once the window has made its controls: the timers and the labels.
    void Connect(const TScreenSaverLinkControls& controls, TScreenSaverLinkWindow window);
    // The import window is made at its first use.
    void MakeWindowsOnUse();

    // ---- the screen-saver menu
    void mnuExportToScreenSaverClick();
    void mnuConfigureScreenSaverClick();
    void mnuPreviewScreenSaverClick();
    void mnuAutoselectScreenSaverClick();
    void mnuPanoramaShowClick();
    void mnuDisableScreenSaverClick(int mode);
    void SetAutoSelectScreenSaver(bool value);
    void SetDisableScreenSaverMode(int mode);

    // ---- the screen saver as the files opened and the full screen reach it
    void SetScreenSaverSuppression(bool enable) override;
    bool ImageListHasImages() override;
    void StartScreenSaver(bool show, bool viewerClosing) override;
    void ImportExportFile(const std::string& path) override;
    void RunScreenSaverCommand(const std::string& command) override;
    void ListScreenSaverOnDesktop() override;
    // The located screen saver; with activate it also becomes the system
    // screen saver, and a choice that cannot be made is told once a run.
    std::string LocateAndSelectScreenSaver(bool activate);

    // ---- the start: the version found, the import run instead of the viewer
    // The screen saver found is of another version: it is never started.
    bool VersionMismatch() const { return ScreenSaverVersionMismatch; }
    void SetVersionMismatch(bool mismatch) { ScreenSaverVersionMismatch = mismatch; }
    TfrmScreenSaverExport& ImportWindow();
    bool ImportWindowVisible() const;

    // ---- viewer debug: the read-out shows, and the re-assertion takes the debug period
    void ViewerDebugApplied(bool viewerDebug);
    // The debug period changed: the running re-assertion takes it at once.
    void ReapplySuppression();
    // Re-asserts that the system screen saver stays off.
    const QTimer& SuppressionTimer() const { return tmrDisableScreensaver; }

    // ---- the Show menu
    bool SelectImageList();
    void UpdatePanoramaShowCaption();
    void SetShowLogo(bool value);
    void SetTitleDisplayPosition(int value);
    void StoreTitleFontSize(int value);
    void SetRandomShow(int value);
    void mnuSelectImageListClick();
    void mnuTitleDisplayClick(int position);
    void mnuShow360Click();
    void mnuBackAndForthForNon360Click();
    void mnuRandomClick(int value);
    void mnuRunInALoopClick();
    void mnuAskForListNameClick();

private:
    bool ScreenSaverConfigurationOpen() const;
    // With the screen saver's settings panel open the user is told to close it first: true then.
    bool RefusedWhileConfigurationOpen();
    const std::string& ProgramName() const;
    // The show's settings reach the store at once.
    void WriteShowSubset();
    void tmrReloadImageTimer();
    void tmrDisableScreensaverTimer();
    bool WriteCurrentPictureToScreenSaver();
    int SuppressionPeriodMs() const;
    QString SuppressionDebugText(const char* prefix) const;
    void SetDebugSuppressionText(const QString& text);

    QWidget& window_;
    TViewerServices& services_;
    ViewerSettings& settings_;
    TViewerMenus& menus_;
    TScrolling& scrolling_;
    TDisplayEngine& engine_;
    TPicturePreparation& preparation_;
    TFileOpening& fileOpening_;
    TPictureHistory& history_;
    TViewerSound& sound_;
    TVersionCheck& versionCheck_;
    TScreenSaverLinkControls controls_;
    TScreenSaverLinkWindow windowAsks_;

    TMadeOnUse<TfrmScreenSaverExport> frmScreenSaverExport{"frmScreenSaverExport"};
    QTimer tmrReloadImage;
    QTimer tmrDisableScreensaver;
    QLabel* imgSSDisabled = nullptr;
    QLabel* lblDisableScreenSaverDebug = nullptr;
    bool DebugLabelInverted = false;
    bool ScreenSaverVersionMismatch = false;
    bool SystemScreenSaverChoiceTold = false;
    // The viewer has left the system screen saver enabled.
    bool SystemScreenSaverEnabled = true;
    // The preview or show copy the viewer started, watched until it ends.
    std::int64_t ScreenSaverChild = 0;
    std::string ScreenSaverChildPath;
    bool ScreenSaverRunSeen = false;
    // The picture was unloaded for that run and comes back when it ends.
    bool ImageUnloadedForScreenSaver = false;
};

}  // namespace lmv
