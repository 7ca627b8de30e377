/*
 * Decides from the settings whether the product site is asked for versions, and shows the outcome
 * as a window, a warning sign or nothing. Each check first hands a fresh setup to the version
 * window, then lets that window ask the site, and reads the result from it. Connect and
 * MakeWindowsOnUse have to run before the checks, which use the sign and the window without
 * testing for them. The version differences of the neighbouring programs take a separate path,
 * with two flags that last as long as this object.
 */
#include "viewer/web/VersionCheck.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "shared/FileVersionInfo.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"
#include "viewer/saverlink/SiblingPrograms.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/web/GetVersionsFromWebsite_fm.h"
#include "viewer/web/SignalNewVersionInitialization_fm.h"
#include "viewer/web/WebServices.h"

namespace lmv {
namespace {

// The year the program was released, shown beside its version.
constexpr int kProgramReleaseYear = 2025;

// The undefined and off modes both mean no check.
bool SignalsNewVersions(int mode) { return mode == snFinal || mode == snFinalOrBeta; }

}  // namespace

TVersionCheck::TVersionCheck(TViewerServices& services, TWebServices& web) : services_(services), web_(web) {}

// Only the address is kept, so the sign must outlive its use here. Both CheckNewVersionQuietly and
// OfferNewVersion end by setting its visibility.
void TVersionCheck::Connect(QWidget& warningSign) { warningSign_ = &warningSign; }

void TVersionCheck::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    MakeOnUse(
        windows, frmSignalNewVersionInitialization,
        [&windows] { return new TfrmSignalNewVersionInitialization(&windows.MainWindow()); }, nullptr);
    // The browser opener is fetched now and stored in the lambda, not when the window is made.
    MakeOnUse(
        windows, frmGetVersionsFromWebsite,
        [&windows, browser = web_.BrowserOpener()] {
            return new TfrmGetVersionsFromWebsite(&windows.MainWindow(), browser);
        },
        nullptr);
}

// IfMade leaves out windows not made yet, so applying texts does not create them. A null `only`
// means every window already made.
void TVersionCheck::ApplyTexts(const QWidget* only) {
    const TWebTexts& texts = WebTextsFor(services_.Settings().Language);
    const auto wanted = [only](QWidget* window) { return window && (!only || window == only); };
    if (auto* versions = frmGetVersionsFromWebsite.IfMade(); wanted(versions)) versions->SetTexts(texts.version);
    if (auto* question = frmSignalNewVersionInitialization.IfMade(); wanted(question))
        question->SetTexts(texts.signalNewVersion);
}

// The first-run question is not counted here.
bool TVersionCheck::AnyWindowVisible() const { return frmGetVersionsFromWebsite.IsVisible(); }

void TVersionCheck::EnableCommands(bool enable) { services_.Commands().EnableCommands(enable, false); }

// Esc ends the question with 2, which is stored as mode 0, so the setting stays undefined.
void TVersionCheck::AskSignalNewVersion() {
    services_.Dialogs().PlaceDialogOverImage(*frmSignalNewVersionInitialization,
                                             frmSignalNewVersionInitialization->sbtFinal);
    const int answer = ExecModal(*frmSignalNewVersionInitialization,
                                 ModalRequest{"signal-new-version", {}, {}, {}, frmSignalNewVersionInitialization});
    services_.Settings().SignalNewVersion = TSignalNewVersionMode(SignalModeForAnswer(answer));
}

// Everything is gathered anew for each check, so a changed language, connection or signal mode
// takes effect without remaking the window. Beta versions are wanted only in the mode that signals
// both kinds.
void TVersionCheck::PrepareVersionCheck(bool showBuilds) {
    TVersionCheckSetup setup;
    FileVersionNumbers own;
    GetFileVersionString(ExecutablePath(), 0, true, own);
    setup.local.major = own.major;
    setup.local.minor = own.minor;
    setup.local.release = own.release;
    setup.local.build = own.build;
    setup.local.prerelease = own.prerelease;
    const std::string screenSaver = LocateScreenSaver(services_.Program().ProgramName());
    setup.local.screenSaverBuild = SiblingBuild(screenSaver);
    setup.local.infoToolBuild = SiblingBuild(LocateInfoUpdater());
    setup.releaseYear = kProgramReleaseYear;
    setup.connection = web_.Connection();
    setup.site = web_.ProductSite();
    setup.betaWanted = services_.Settings().SignalNewVersion == snFinalOrBeta;
    setup.debugVisible = services_.Program().IsViewerDebug();
    setup.showBuilds = showBuilds;
    setup.language = services_.Settings().Language;
    frmGetVersionsFromWebsite->Prepare(setup);
}

// The answer about a newer version is dropped here; only a connection error becomes visible,
// through the sign.
void TVersionCheck::CheckNewVersionQuietly() {
    const ViewerSettings& settings = services_.Settings();
    if (settings.InternetConnection == icFull && SignalsNewVersions(settings.SignalNewVersion)) {
        PrepareVersionCheck(true);
        frmGetVersionsFromWebsite->CheckVersionsOnWebsite();
        ShowConnectionWarning(frmGetVersionsFromWebsite->ConnectionError());
    } else {
        // Takes down a sign left by an earlier check once the settings no longer allow one.
        ShowConnectionWarning(false);
    }
}

void TVersionCheck::OfferNewVersion() {
    const ViewerSettings& settings = services_.Settings();
    if (settings.InternetConnection != icFull || !SignalsNewVersions(settings.SignalNewVersion)) {
        ShowConnectionWarning(false);
        return;
    }
    PrepareVersionCheck(false);
    // The window opens only when the check returns true. Commands are off while it is open, and
    // the cursor is brought back for it in full-screen mode and restored afterwards.
    if (frmGetVersionsFromWebsite->CheckVersionsOnWebsite()) {
        EnableCommands(false);
        services_.Dialogs().PlaceDialogOverImage(*frmGetVersionsFromWebsite, frmGetVersionsFromWebsite->sbtOk);
        services_.FullScreenMode().ShowCursorAgain();
        const int result = ExecModal(*frmGetVersionsFromWebsite,
                                     ModalRequest{"new-version", frmGetVersionsFromWebsite->windowTitle().toStdString(),
                                                  {}, {}, frmGetVersionsFromWebsite});
        if (result == QDialog::Accepted) web_.OpenInBrowser(frmGetVersionsFromWebsite->DownloadAddress());
        services_.FullScreenMode().RestoreFullScreenCursor();
        EnableCommands(true);
    }
    // Reached with or without an offer, so a failed connection shows the sign although no window
    // opened.
    ShowConnectionWarning(frmGetVersionsFromWebsite->ConnectionError());
}

void TVersionCheck::ShowConnectionWarning(bool shown) { warningSign_->setVisible(shown); }

// Unlike OfferNewVersion, this does not look at the signal mode, and it opens the window whatever
// the check returns.
void TVersionCheck::mnuCheckNewVersionClick() {
    // A command of viewer debug: context help only ends the mode.
    if (services_.Menus().CheckContextHelp(nullptr)) return;
    // Offered only with full internet use.
    if (services_.Settings().InternetConnection != icFull) return;
    // Commands go off before the site is asked, not just before the window opens.
    EnableCommands(false);
    PrepareVersionCheck(true);
    frmGetVersionsFromWebsite->CheckVersionsOnWebsite();
    services_.Dialogs().PlaceDialogOverImage(*frmGetVersionsFromWebsite, frmGetVersionsFromWebsite->sbtOk);
    ExecModal(*frmGetVersionsFromWebsite, ModalRequest{"new-version", frmGetVersionsFromWebsite->windowTitle().toStdString(),
                                                       {}, {}, frmGetVersionsFromWebsite});
    EnableCommands(true);
}

// Only noted here; TellVersionMismatchOnce reads it later, so this has to be called first for the
// difference to be told.
void TVersionCheck::InfoToolVersionChecked(bool mismatch) { InfoToolVersionMismatch = mismatch; }

// The one message is used up only when a difference is really told; a call that finds none leaves
// it for a later call. Without `withInfoTool` a noted difference of the updater is ignored.
void TVersionCheck::TellVersionMismatchOnce(bool screenSaverMismatch, bool withInfoTool) {
    const bool infoToolMismatch = withInfoTool && InfoToolVersionMismatch;
    if ((!screenSaverMismatch && !infoToolMismatch) || VersionMessageShown) return;
    EnableCommands(false);
    // Set before the message opens, so a call arriving while it is open returns at the test above.
    VersionMessageShown = true;
    const TViewerTexts& t = services_.Texts();
    // The last case needs no test: with neither difference the method has already returned, so
    // only the updater's remains.
    const QString first = screenSaverMismatch && infoToolMismatch ? t.txtBothVersionsMismatch
                          : screenSaverMismatch                   ? t.txtScreenSaverVersionMismatch
                                                                  : t.txtLmvInfoVersionMismatch;
    services_.Dialogs().Message(first + t.txtReinstallAdvice, kMessageWarning, kMessageButtonOk);
    EnableCommands(true);
}

}  // namespace lmv
