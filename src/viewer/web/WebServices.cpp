/*
 * Carries out the viewer's web commands: opening site pages in the browser, running the network
 * settings dialog and running the panorama search. The menu commands first give context help its
 * chance, then go on only with full internet use. Connection and ProductSite read their sources
 * afresh at every call, so a page or search gets the present values. The viewer settings link the
 * two dialogs: values are copied in before a dialog runs and taken back after it closes.
 * MakeWindowsOnUse has to run before a command reaches either dialog.
 */
#include "viewer/web/WebServices.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/FileVersionInfo.h"
#include "shared/ProductSiteAddresses.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/web/PanoramaSearch_fm.h"
#include "viewer/web/ProxySettings_fm.h"

namespace lmv {

TWebServices::TWebServices(TViewerServices& services, TViewerMenus& menus) : services_(services), menus_(menus) {}

void TWebServices::Connect(TWebNotifications notifications) { notifications_ = std::move(notifications); }

// Hands each window holder a factory that creates the dialog as a child of the main window. The
// factories keep a reference to the window services, which therefore have to outlive them.
void TWebServices::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    const auto plain = [&windows]<class T>(TMadeOnUse<T>& window) {
        MakeOnUse(windows, window, [&windows] { return new T(&windows.MainWindow()); }, nullptr);
    };
    const PageOpener browser = BrowserOpener();
    // The opener is captured by copy, because the local variable is gone by the time a dialog is
    // made on use.
    const auto withBrowser = [&windows, browser]<class T>(TMadeOnUse<T>& window) {
        MakeOnUse(windows, window, [&windows, browser] { return new T(&windows.MainWindow(), browser); }, nullptr);
    };
    withBrowser(frmPanoramaSearch);
    plain(frmProxySettings);
}

// The result is a snapshot: a later change of the settings does not reach it, so a caller has to
// ask again after the network settings dialog has run.
WebConnection TWebServices::Connection() const {
    const ViewerSettings& settings = services_.Settings();
    WebConnection connection;
    connection.InternetConnection = settings.InternetConnection;
    connection.UseProxy = settings.UseProxy;
    connection.ProxyServer = settings.ProxyServer;
    connection.ProxyPort = settings.ProxyPort;
    connection.ProxyAuthenticate = settings.ProxyAuthenticate;
    connection.ProxyUsername = settings.ProxyUsername;
    connection.ProxyPassword = settings.ProxyPassword;
    connection.UserCode = settings.UserCode;
    return connection;
}

ProductSiteSettings TWebServices::ProductSite() const { return ReadProductSiteSettings(Registry()); }

// Failure is reported through a callback that may run later, so the callback carries its own copy
// of the mail flag and a guarded pointer to the main window.
void TWebServices::OpenInBrowser(const std::string& address) {
    // The handler may give up after the main window is gone.
    const QPointer<QWidget> window(&services_.Windows().MainWindow());
    // A mail address goes to the mail program, and the message names it.
    const bool mail = QUrl(QString::fromStdString(address)).scheme().compare("mailto", Qt::CaseInsensitive) == 0;
    OpenPageInBrowser(address, [this, window, mail] {
        // This test has to stay first: QPointer turns null when the window is destroyed, and
        // everything after it goes through members of this object.
        if (!window) return;
        // The language is looked up when the failure is reported, so the message follows a
        // language change made since the page was requested.
        const TWebTexts& texts = WebTextsFor(services_.Settings().Language);
        services_.Dialogs().Message(mail ? texts.noMailProgram : texts.noWebBrowser, kMessageWarning, kMessageButtonOk);
    });
}

// The returned function holds a plain pointer to this object and must not be called after the
// object is destroyed.
PageOpener TWebServices::BrowserOpener() {
    return [this](const std::string& address) { OpenInBrowser(address); };
}

void TWebServices::EnableCommands(bool enable) { services_.Commands().EnableCommands(enable, false); }

// A null `only` means both windows. IfMade leaves a window that was never used unmade. The titles
// come from the menu items' current text, so the menus need their texts in the new language before
// this runs.
void TWebServices::ApplyTexts(const QWidget* only) {
    const TWebTexts& texts = WebTextsFor(services_.Settings().Language);
    const auto wanted = [only](QWidget* window) { return window && (!only || window == only); };
    const auto caption = [this](const char* menuItem) {
        return DialogCaptionFromMenu(menus_.Action(QString::fromLatin1(menuItem))->text());
    };
    if (auto* proxy = frmProxySettings.IfMade(); wanted(proxy)) {
        proxy->SetTexts(texts.proxySettings);
        proxy->setWindowTitle(caption("mnuNetworkSettings"));
    }
    if (auto* search = frmPanoramaSearch.IfMade(); wanted(search)) {
        search->SetTexts(texts.panoramaSearch);
        search->setWindowTitle(caption("mnuSearchforimage"));
    }
}

// Only the panorama search counts here; an open network settings dialog does not make this true.
bool TWebServices::AnyWindowVisible() const {
    return frmPanoramaSearch.IsVisible();
}

void TWebServices::mnuHomepageClick() {
    // Context help is checked before the internet setting, so the check is made whatever that
    // setting is.
    if (services_.Menus().CheckContextHelp("lblHelp740")) return;
    if (services_.Settings().InternetConnection != icFull) return;
    OpenInBrowser(SitePageAddress(ProductSite(), Connection(), SitePage::Home, SiteProgram::Viewer,
                                  services_.Settings().Language));
}

void TWebServices::mnuCheckWebForUpdateClick() {
    if (services_.Menus().CheckContextHelp("lblHelp750")) return;
    if (services_.Settings().InternetConnection != icFull) return;
    FileVersionNumbers own;
    // The prerelease flag is read from `own` after this call, which is why the version string is
    // fetched in a statement of its own.
    const std::string version = GetFileVersionString(ExecutablePath(), 3, false, own);
    OpenInBrowser(WebUpdatePage(ProductSite(), Connection(), SiteProgram::Viewer, version, own.prerelease,
                                services_.Settings().Language));
}

// The help window's web links: pages in the interface language, with the full internet connection only.
void TWebServices::OpenHelpSitePage(SitePage page) {
    if (services_.Settings().InternetConnection != icFull) return;
    OpenInBrowser(
        SitePageAddress(ProductSite(), Connection(), page, SiteProgram::Viewer, services_.Settings().Language));
}

void TWebServices::HelpUrlPanoramasClick() { OpenHelpSitePage(SitePage::Panoramas); }
void TWebServices::HelpUrlDeveloperClick() { OpenHelpSitePage(SitePage::Developer); }
void TWebServices::HelpUrlSubmitClick() { OpenHelpSitePage(SitePage::Submission); }

// The network settings command: the menu, the control panel's warning sign
// and the panorama search's error question.
void TWebServices::mnuNetworkSettingsClick() {
    if (services_.Menus().CheckContextHelp("lblHelp684_1")) return;
    // The command is offered only with full internet use.
    if (services_.Settings().InternetConnection != icFull) return;
    OpenNetworkSettings(false);
}

// With fromSearch true the search command has already disabled the commands and still has its
// dialog open. Touching them here would enable them again under that dialog, so only a direct call
// switches them off and on.
void TWebServices::OpenNetworkSettings(bool fromSearch) {
    if (!fromSearch) EnableCommands(false);
    ViewerSettings& settings = services_.Settings();
    frmProxySettings->SetProductSite(ProductSite());
    frmProxySettings->SetViewerDebug(services_.Program().IsViewerDebug());
    // The dialog object is kept between uses, so its fields are filled again each time; otherwise
    // edits from a cancelled run would still stand in it.
    frmProxySettings->SetUseProxy(settings.UseProxy);
    frmProxySettings->SetUserCode(settings.UserCode);
    frmProxySettings->SetProxyPort(settings.ProxyPort);
    frmProxySettings->SetProxyServer(settings.ProxyServer);
    frmProxySettings->SetProxyUsername(settings.ProxyUsername);
    frmProxySettings->SetProxyPassword(settings.ProxyPassword);
    frmProxySettings->SetProxyAuthenticate(settings.ProxyAuthenticate);
    frmProxySettings->ResetResult();
    services_.Dialogs().PlaceDialogOverImage(*frmProxySettings, frmProxySettings->sbtOk);
    // The request names no value of the dialog: the password stays inside it.
    const int result = ExecModal(*frmProxySettings, ModalRequest{"proxy-settings",
                                                                  frmProxySettings->windowTitle().toStdString(), {}, {},
                                                                  frmProxySettings});
    // A cancelled dialog leaves the settings untouched. On acceptance the values are stored before
    // the notification below, so its receiver already finds the new ones.
    if (result == QDialog::Accepted) {
        settings.UseProxy = frmProxySettings->UseProxy();
        settings.ProxyAuto = false;
        settings.ProxyPort = frmProxySettings->ProxyPort();
        settings.ProxyServer = frmProxySettings->ProxyServer();
        settings.ProxyUsername = frmProxySettings->ProxyUsername();
        settings.ProxyPassword = frmProxySettings->ProxyPassword();
        settings.ProxyAuthenticate = frmProxySettings->ProxyAuthenticate();
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
    // Runs after a cancelled dialog too. The function may be empty, for instance when Connect was
    // not called, and calling an empty std::function throws.
    if (notifications_.networkSettingsClosed) notifications_.networkSettingsClosed();
    if (!fromSearch) EnableCommands(true);
}


// The "Search for image" command; the search itself is the dialog's
// (PanoramaSearch_fm).
void TWebServices::mnuSearchforimageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp412")) return;
    // Offered only with full internet use.
    ViewerSettings& settings = services_.Settings();
    if (settings.InternetConnection != icFull) return;
    EnableCommands(false);
    TPanoramaSearchSetup setup;
    setup.connection = Connection();
    setup.site = ProductSite();
    setup.language = settings.Language;
    setup.viewerDebug = services_.Program().IsViewerDebug();
    // Slot 0 is for the current picture's folder and is left alone when no picture is named. The
    // earlier paths start at slot 1 either way, so `folders` needs room for one entry more than
    // OldPath.
    if (!settings.ImageFileName.empty())
        setup.folders[0] = std::filesystem::path(settings.ImageFileName).parent_path().string();
    std::copy(settings.OldPath.begin(), settings.OldPath.end(), setup.folders.begin() + 1);
    setup.keyword = settings.PanoramaSearchKeyword;
    setup.wholeWord = settings.PanoramaSearchWholeword;
    // A stored 1 means publication date and any other number means file name. Only 1 or 0 is
    // written back below, so a stored 5 becomes 0.
    setup.order = settings.PanoramaSearchDisplayOrder == 1 ? SearchOrder::PublicationDate : SearchOrder::FileName;
    // After a failed search the network settings open from the dialog, which then uses them.
    frmPanoramaSearch->SetNetworkSettingsOpener([this](WebConnection& connection) {
        // Runs while the search is still open, hence true for fromSearch. The dialog's connection
        // is then replaced with a fresh snapshot, since the one in `setup` predates the change.
        OpenNetworkSettings(true);
        connection = Connection();
        return true;
    });
    frmPanoramaSearch->Open(setup);
    services_.Dialogs().PlaceDialogOverImage(*frmPanoramaSearch, frmPanoramaSearch->sbtLoadPanorama);
    const int result = ExecModal(*frmPanoramaSearch, ModalRequest{"panorama-search",
                                                                  frmPanoramaSearch->windowTitle().toStdString(),
                                                                  setup.keyword, {}, frmPanoramaSearch});
    // The search terms are kept even when the dialog is cancelled; only opening a picture depends
    // on the result.
    settings.PanoramaSearchKeyword = frmPanoramaSearch->Keyword();
    settings.PanoramaSearchWholeword = frmPanoramaSearch->WholeWord();
    settings.PanoramaSearchDisplayOrder = frmPanoramaSearch->Order() == SearchOrder::PublicationDate ? 1 : 0;
    // Accepting without a chosen file opens nothing. The commands stay disabled until the picture
    // call has returned.
    if (result == QDialog::Accepted && !frmPanoramaSearch->ChosenFile().empty())
        services_.FileDialogs().OpenChosenPicture(frmPanoramaSearch->ChosenFile().string());
    EnableCommands(true);
}

}  // namespace lmv
