// New-version signalling: the first-run question, the quiet check at start
// and after a change of the network settings, the offer after the splash,
// the check on demand, and the viewer's other links to the product site.
#include <QLabel>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/SpecialFolders.h"
#include "shared/FileVersionInfo.h"
#include "shared/ProductSiteAddresses.h"
#include "viewer/shell/GetVersionsFromWebsite_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ScreenSaverIntegration.h"
#include "viewer/shell/SiblingPrograms.h"
#include "viewer/shell/SignalNewVersionInitialization_fm.h"

namespace lmv {
namespace {

// The year the program was released, shown beside its version.
constexpr int kProgramReleaseYear = 2025;

bool SignalsNewVersions(int mode) { return mode == snFinal || mode == snFinalOrBeta; }

}  // namespace

void TfrmLumivista::AskSignalNewVersion() {
    PlaceDialogOverImage(*frmSignalNewVersionInitialization, frmSignalNewVersionInitialization->sbtFinal);
    const int answer = ExecModal(*frmSignalNewVersionInitialization,
                                 ModalRequest{"signal-new-version", {}, {}, {}, frmSignalNewVersionInitialization});
    SignalNewVersion = TSignalNewVersionMode(SignalModeForAnswer(answer));
}

void TfrmLumivista::PrepareVersionCheck(bool showBuilds) {
    TVersionCheckSetup setup;
    FileVersionNumbers own;
    GetFileVersionString(ExecutablePath(), 0, true, own);
    setup.local.major = own.major;
    setup.local.minor = own.minor;
    setup.local.release = own.release;
    setup.local.build = own.build;
    setup.local.prerelease = own.prerelease;
    const std::string screenSaver = LocateScreenSaver(ProgramName_);
    setup.local.screenSaverBuild = SiblingBuild(screenSaver);
    setup.local.infoToolBuild = SiblingBuild(LocateInfoUpdater());
    setup.releaseYear = kProgramReleaseYear;
    setup.connection = Connection();
    setup.site = ProductSite();
    setup.betaWanted = SignalNewVersion == snFinalOrBeta;
    setup.debugVisible = IsViewerDebug();
    setup.showBuilds = showBuilds;
    setup.language = Language;
    frmGetVersionsFromWebsite->Prepare(setup);
}

void TfrmLumivista::CheckNewVersionQuietly() {
    if (InternetConnection == icFull && SignalsNewVersions(SignalNewVersion)) {
        PrepareVersionCheck(true);
        frmGetVersionsFromWebsite->CheckVersionsOnWebsite();
        imgWarning->setVisible(frmGetVersionsFromWebsite->ConnectionError());
    } else {
        imgWarning->setVisible(false);
    }
}

void TfrmLumivista::OfferNewVersion() {
    if (InternetConnection != icFull || !SignalsNewVersions(SignalNewVersion)) {
        imgWarning->setVisible(false);
        return;
    }
    PrepareVersionCheck(false);
    if (frmGetVersionsFromWebsite->CheckVersionsOnWebsite()) {
        EnableCommands(false);
        PlaceDialogOverImage(*frmGetVersionsFromWebsite, frmGetVersionsFromWebsite->sbtOk);
        FullScreenMode_.ShowCursorAgain();
        const int result = ExecModal(*frmGetVersionsFromWebsite,
                                     ModalRequest{"new-version", frmGetVersionsFromWebsite->windowTitle().toStdString(),
                                                  {}, {}, frmGetVersionsFromWebsite});
        if (result == QDialog::Accepted) OpenInBrowser(frmGetVersionsFromWebsite->DownloadAddress());
        FullScreenMode_.RestoreFullScreenCursor();
        EnableCommands(true);
    }
    imgWarning->setVisible(frmGetVersionsFromWebsite->ConnectionError());
}

void TfrmLumivista::mnuCheckNewVersionClick() {
    // A command of viewer debug: context help only ends the mode.
    if (CheckContextHelp(nullptr)) return;
    // Offered only with full internet use.
    if (InternetConnection != icFull) return;
    EnableCommands(false);
    PrepareVersionCheck(true);
    frmGetVersionsFromWebsite->CheckVersionsOnWebsite();
    PlaceDialogOverImage(*frmGetVersionsFromWebsite, frmGetVersionsFromWebsite->sbtOk);
    ExecModal(*frmGetVersionsFromWebsite, ModalRequest{"new-version", frmGetVersionsFromWebsite->windowTitle().toStdString(),
                                                       {}, {}, frmGetVersionsFromWebsite});
    EnableCommands(true);
}

void TfrmLumivista::mnuHomepageClick() {
    if (CheckContextHelp("lblHelp740")) return;
    if (InternetConnection != icFull) return;
    OpenInBrowser(SitePageAddress(ProductSite(), Connection(), SitePage::Home, SiteProgram::Viewer, Language));
}

void TfrmLumivista::mnuCheckWebForUpdateClick() {
    if (CheckContextHelp("lblHelp750")) return;
    if (InternetConnection != icFull) return;
    FileVersionNumbers own;
    const std::string version = GetFileVersionString(ExecutablePath(), 3, false, own);
    OpenInBrowser(WebUpdatePage(ProductSite(), Connection(), SiteProgram::Viewer, version, own.prerelease, Language));
}

// The help window's web links: pages in the interface language, with the full internet connection only.
void TfrmLumivista::OpenHelpSitePage(SitePage page) {
    if (InternetConnection != icFull) return;
    OpenInBrowser(SitePageAddress(ProductSite(), Connection(), page, SiteProgram::Viewer, Language));
}

void TfrmLumivista::HelpUrlPanoramasClick() { OpenHelpSitePage(SitePage::Panoramas); }
void TfrmLumivista::HelpUrlDeveloperClick() { OpenHelpSitePage(SitePage::Developer); }
void TfrmLumivista::HelpUrlSubmitClick() { OpenHelpSitePage(SitePage::Submission); }

}  // namespace lmv
