// New-version signalling: the first-run question, the quiet check at start
// and after a change of the network settings, the offer after the splash and
// the check on demand, with the control panel's warning sign when the product
// site could not be reached; and the version differences of the programs
// beside the viewer, told once per run. It owns the version windows.
#pragma once

#include "platform/MadeOnUse.h"

class QWidget;

namespace lmv {

class TfrmGetVersionsFromWebsite;
class TfrmSignalNewVersionInitialization;
class TViewerServices;
class TWebServices;

class TVersionCheck {
public:
    TVersionCheck(TViewerServices& services, TWebServices& web);
    TVersionCheck(const TVersionCheck&) = delete;
    TVersionCheck& operator=(const TVersionCheck&) = delete;

    // The control panel's warning sign, made by the window.
    void Connect(QWidget& warningSign);
    // Its windows, children of the main window made on use.
    void MakeWindowsOnUse();
    // The texts of its windows once made, or only of `only`.
    void ApplyTexts(const QWidget* only);

    void AskSignalNewVersion();
    void CheckNewVersionQuietly();
    void OfferNewVersion();
    void mnuCheckNewVersionClick();

    // The information updater beside the viewer is of another version.
    void InfoToolVersionChecked(bool mismatch);
    // A version difference is told once per run: the screen saver's and,
    // with `withInfoTool`, the information updater's.
    void TellVersionMismatchOnce(bool screenSaverMismatch, bool withInfoTool);
    // The version window shows (the full-screen panel stays while it does).
    bool AnyWindowVisible() const;

private:
    void PrepareVersionCheck(bool showBuilds);
    void EnableCommands(bool enable);
    // The warning sign shows that the product site could not be reached.
    void ShowConnectionWarning(bool shown);

    TViewerServices& services_;
    TWebServices& web_;
    QWidget* warningSign_ = nullptr;
    TMadeOnUse<TfrmSignalNewVersionInitialization> frmSignalNewVersionInitialization{"frmSignalNewVersionInitialization"};
    TMadeOnUse<TfrmGetVersionsFromWebsite> frmGetVersionsFromWebsite{"frmGetVersionsFromWebsite"};
    bool InfoToolVersionMismatch = false;
    bool VersionMessageShown = false;
};

}  // namespace lmv
