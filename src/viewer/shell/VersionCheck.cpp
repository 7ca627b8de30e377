// New-version signalling: the first-run question, the quiet check at start
// and after a change of the network settings, the offer after the splash,
// the check on demand, the version differences of the programs beside the
// viewer, and the viewer's other links to the product site.
#include <QLabel>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/SpecialFolders.h"
#include "shared/FileVersionInfo.h"
#include "shared/ProductSiteAddresses.h"
#include "viewer/shell/GetVersionsFromWebsite_fm.h"
#include "viewer/shell/ScreenSaverIntegration.h"
#include "viewer/shell/SiblingPrograms.h"
#include "viewer/shell/SignalNewVersionInitialization_fm.h"
#include "viewer/shell/ViewerServices.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/shell/WebServices.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

// The year the program was released, shown beside its version.
constexpr int kProgramReleaseYear = 2025;

// Gate of the automatic checks: with any other mode, CheckNewVersionQuietly and OfferNewVersion do
// not query the site and only hide the warning sign.
bool SignalsNewVersions(int mode) { return mode == snFinal || mode == snFinalOrBeta; }

}  // namespace

// Whatever code the dialog ends with is turned into a mode and stored, so SignalModeForAnswer has
// to cover a dialog closed without a choice too. The new mode takes effect at the next automatic
// check; none is started here.
void TWebServices::AskSignalNewVersion() {
    services_.Dialogs().PlaceDialogOverImage(*frmSignalNewVersionInitialization,
                                             frmSignalNewVersionInitialization->sbtFinal);
    const int answer = ExecModal(*frmSignalNewVersionInitialization,
                                 ModalRequest{"signal-new-version", {}, {}, {}, frmSignalNewVersionInitialization});
    services_.Settings().SignalNewVersion = TSignalNewVersionMode(SignalModeForAnswer(answer));
}

// Fills the one version window that the quiet check, the offer and the check on demand share. Each
// of them calls this again just before CheckVersionsOnWebsite, so that a language, connection or
// beta choice changed since the last check is used.
void TWebServices::PrepareVersionCheck(bool showBuilds) {
    TVersionCheckSetup setup;
    FileVersionNumbers own;
    // Only the numbers written into own are wanted here; the returned text is dropped.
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
    setup.connection = Connection();
    setup.site = ProductSite();
    // A check on demand can run in any signalling mode; the beta versions are asked for only in
    // this one.
    setup.betaWanted = services_.Settings().SignalNewVersion == snFinalOrBeta;
    setup.debugVisible = services_.Program().IsViewerDebug();
    setup.showBuilds = showBuilds;
    setup.language = services_.Settings().Language;
    frmGetVersionsFromWebsite->Prepare(setup);
}

// Compares without opening a window: the result of the check is dropped, and only a connection
// failure becomes visible, through the warning sign.
void TWebServices::CheckNewVersionQuietly() {
    const ViewerSettings& settings = services_.Settings();
    if (settings.InternetConnection == icFull && SignalsNewVersions(settings.SignalNewVersion)) {
        PrepareVersionCheck(true);
        frmGetVersionsFromWebsite->CheckVersionsOnWebsite();
        ShowConnectionWarning(frmGetVersionsFromWebsite->ConnectionError());
    } else {
        // Clears a sign left by an earlier failed check, for example after the user has restricted
        // the internet connection in the settings.
        ShowConnectionWarning(false);
    }
}

// Runs the check and opens the window only when CheckVersionsOnWebsite returns true. The commands
// and the cursor changed for the dialog are put back before the method goes on, so an early return
// added between them would leave the commands disabled.
void TWebServices::OfferNewVersion() {
    const ViewerSettings& settings = services_.Settings();
    if (settings.InternetConnection != icFull || !SignalsNewVersions(settings.SignalNewVersion)) {
        ShowConnectionWarning(false);
        return;
    }
    PrepareVersionCheck(false);
    if (frmGetVersionsFromWebsite->CheckVersionsOnWebsite()) {
        EnableCommands(false);
        services_.Dialogs().PlaceDialogOverImage(*frmGetVersionsFromWebsite, frmGetVersionsFromWebsite->sbtOk);
        // The dialog needs a visible mouse cursor, which full screen mode may have hidden;
        // RestoreFullScreenCursor below is its counterpart and must follow on every path.
        services_.FullScreenMode().ShowCursorAgain();
        const int result = ExecModal(*frmGetVersionsFromWebsite,
                                     ModalRequest{"new-version", frmGetVersionsFromWebsite->windowTitle().toStdString(),
                                                  {}, {}, frmGetVersionsFromWebsite});
        // The browser is opened only after ExecModal has returned, and only for an accepted
        // dialog; closing it in another way just continues with the clean-up.
        if (result == QDialog::Accepted) OpenInBrowser(frmGetVersionsFromWebsite->DownloadAddress());
        services_.FullScreenMode().RestoreFullScreenCursor();
        EnableCommands(true);
    }
    // Reached with or without an offer, so a successful check also removes the sign of an earlier
    // failure.
    ShowConnectionWarning(frmGetVersionsFromWebsite->ConnectionError());
}

void TWebServices::ShowConnectionWarning(bool shown) { warningSign_->setVisible(shown); }

void TWebServices::mnuCheckNewVersionClick() {
    // A command of viewer debug: context help only ends the mode.
    if (services_.Menus().CheckContextHelp(nullptr)) return;
    // Offered only with full internet use.
    if (services_.Settings().InternetConnection != icFull) return;
    EnableCommands(false);
    // The signalling mode is not tested here: a check on demand also runs for a user who declined
    // the automatic ones. The window then opens whatever the check returns, since the user is
    // waiting for an answer.
    PrepareVersionCheck(true);
    frmGetVersionsFromWebsite->CheckVersionsOnWebsite();
    services_.Dialogs().PlaceDialogOverImage(*frmGetVersionsFromWebsite, frmGetVersionsFromWebsite->sbtOk);
    ExecModal(*frmGetVersionsFromWebsite, ModalRequest{"new-version", frmGetVersionsFromWebsite->windowTitle().toStdString(),
                                                       {}, {}, frmGetVersionsFromWebsite});
    EnableCommands(true);
}

void TWebServices::mnuHomepageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp740")) return;
    if (services_.Settings().InternetConnection != icFull) return;
    OpenInBrowser(SitePageAddress(ProductSite(), Connection(), SitePage::Home, SiteProgram::Viewer,
                                  services_.Settings().Language));
}

void TWebServices::mnuCheckWebForUpdateClick() {
    if (services_.Menus().CheckContextHelp("lblHelp750")) return;
    if (services_.Settings().InternetConnection != icFull) return;
    FileVersionNumbers own;
    // Must come before the address is built: the call returns the version text and also fills own,
    // whose prerelease number goes into the same address.
    const std::string version = GetFileVersionString(ExecutablePath(), 3, false, own);
    OpenInBrowser(WebUpdatePage(ProductSite(), Connection(), SiteProgram::Viewer, version, own.prerelease,
                                services_.Settings().Language));
}

// The help window's web links: pages in the interface language, with the full internet connection only.
void TWebServices::OpenHelpSitePage(SitePage page) {
    // Common gate for the three HelpUrl handlers at the end, which therefore do no test of their
    // own.
    if (services_.Settings().InternetConnection != icFull) return;
    OpenInBrowser(
        SitePageAddress(ProductSite(), Connection(), page, SiteProgram::Viewer, services_.Settings().Language));
}

// Keeps the latest result for TellVersionMismatchOnce; a later check replaces it, in either
// direction.
void TWebServices::InfoToolVersionChecked(bool mismatch) { InfoToolVersionMismatch = mismatch; }

// Shows at most one message while this object lives. Calls without a mismatch leave
// VersionMessageShown unset, so a mismatch found later is still told.
void TWebServices::TellVersionMismatchOnce(bool screenSaverMismatch, bool withInfoTool) {
    const bool infoToolMismatch = withInfoTool && InfoToolVersionMismatch;
    if ((!screenSaverMismatch && !infoToolMismatch) || VersionMessageShown) return;
    EnableCommands(false);
    // Set before the message opens, so that a second call arriving while it is on screen returns
    // at the test above.
    VersionMessageShown = true;
    const TViewerTexts& t = services_.Texts();
    // With both mismatches but withInfoTool false, infoToolMismatch is false and the text names
    // the screen saver alone. The last case can only be the info tool, because the test above has
    // excluded "neither".
    const QString first = screenSaverMismatch && infoToolMismatch ? t.txtBothVersionsMismatch
                          : screenSaverMismatch                   ? t.txtScreenSaverVersionMismatch
                                                                  : t.txtLmvInfoVersionMismatch;
    services_.Dialogs().Message(first + t.txtReinstallAdvice, kMessageWarning, kMessageButtonOk);
    EnableCommands(true);
}

void TWebServices::HelpUrlPanoramasClick() { OpenHelpSitePage(SitePage::Panoramas); }
void TWebServices::HelpUrlDeveloperClick() { OpenHelpSitePage(SitePage::Developer); }
void TWebServices::HelpUrlSubmitClick() { OpenHelpSitePage(SitePage::Submission); }

}  // namespace lmv
