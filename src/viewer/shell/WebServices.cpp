/*
 * Opens web pages in the user's browser and supplies the connection values, texts and windows that
 * go with them. The menu and help handlers first test whether they may act, then build an address
 * from ProductSite, Connection and the interface language, and all end in OpenInBrowser, which
 * tells the user when no program could be started. Connection and ProductSite read their sources
 * again on each call, so a changed setting holds for the next click. MakeWindowsOnUse says how the
 * panorama search and the proxy settings are built, and ApplyTexts reaches them only once they
 * exist.
 */
#include "viewer/shell/WebServices.h"

#include <QAction>
#include <QPointer>
#include <QUrl>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/FileVersionInfo.h"
#include "shared/ProductSiteAddresses.h"
#include "viewer/shell/PanoramaSearch_fm.h"
#include "viewer/shell/ProxySettings_fm.h"
#include "viewer/shell/ViewerServices.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/shell/ViewerMenus.h"

namespace lmv {

TWebServices::TWebServices(TViewerServices& services, TViewerMenus& menus) : services_(services), menus_(menus) {}

void TWebServices::Connect(TWebNotifications notifications) { notifications_ = std::move(notifications); }

void TWebServices::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    // The window class is deduced from the holder passed in, so one lambda serves every window
    // whose constructor takes nothing but its owner.
    const auto plain = [&windows]<class T>(TMadeOnUse<T>& window) {
        MakeOnUse(windows, window, [&windows] { return new T(&windows.MainWindow()); }, nullptr);
    };
    // The makers below copy this opener instead of referring to it, because they may run after
    // this function has returned and its locals are gone.
    const PageOpener browser = BrowserOpener();
    const auto withBrowser = [&windows, browser]<class T>(TMadeOnUse<T>& window) {
        MakeOnUse(windows, window, [&windows, browser] { return new T(&windows.MainWindow(), browser); }, nullptr);
    };
    withBrowser(frmPanoramaSearch);
    plain(frmProxySettings);
}

// The result is a copy taken at this moment: settings changed later do not reach a connection that
// was already handed out.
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

void TWebServices::OpenInBrowser(const std::string& address) {
    // The handler may give up after the main window is gone.
    const QPointer<QWidget> window(&services_.Windows().MainWindow());
    // A mail address goes to the mail program, and the message names it.
    const bool mail = QUrl(QString::fromStdString(address)).scheme().compare("mailto", Qt::CaseInsensitive) == 0;
    // The guard is tested before anything is reached through `this`, so a call that comes late
    // ends quietly. The language is looked up here and not outside, so the message follows the
    // setting at the time of the failure.
    OpenPageInBrowser(address, [this, window, mail] {
        if (!window) return;
        const TWebTexts& texts = WebTextsFor(services_.Settings().Language);
        services_.Dialogs().Message(mail ? texts.noMailProgram : texts.noWebBrowser, kMessageWarning, kMessageButtonOk);
    });
}

// The returned opener holds `this`, so whoever keeps it must not call it after this object is
// gone.
PageOpener TWebServices::BrowserOpener() {
    return [this](const std::string& address) { OpenInBrowser(address); };
}

void TWebServices::EnableCommands(bool enable) { services_.Commands().EnableCommands(enable, false); }

void TWebServices::ApplyTexts(const QWidget* only) {
    const TWebTexts& texts = WebTextsFor(services_.Settings().Language);
    // A window not made yet is null and is refused first. With `only` null both windows pass; with
    // `only` set to the proxy window, the search window fails the comparison and keeps its texts.
    const auto wanted = [only](QWidget* window) { return window && (!only || window == only); };
    const auto caption = [this](const char* menuItem) {
        return DialogCaptionFromMenu(menus_.Action(QString::fromLatin1(menuItem))->text());
    };
    if (auto* proxy = frmProxySettings.IfMade(); wanted(proxy)) {
        proxy->SetTexts(texts.proxySettings);
        // The title comes from the menu item's present text, so the menus must already be in the
        // new language when this runs.
        proxy->setWindowTitle(caption("mnuNetworkSettings"));
    }
    if (auto* search = frmPanoramaSearch.IfMade(); wanted(search)) {
        search->SetTexts(texts.panoramaSearch);
        search->setWindowTitle(caption("mnuSearchforimage"));
    }
}

bool TWebServices::AnyWindowVisible() const {
    return frmPanoramaSearch.IsVisible();
}

void TWebServices::mnuHomepageClick() {
    // Context help is asked before the connection is tested, so the help for this item can be
    // reached without a full connection too.
    if (services_.Menus().CheckContextHelp("lblHelp740")) return;
    if (services_.Settings().InternetConnection != icFull) return;
    OpenInBrowser(SitePageAddress(ProductSite(), Connection(), SitePage::Home, SiteProgram::Viewer,
                                  services_.Settings().Language));
}

void TWebServices::mnuCheckWebForUpdateClick() {
    if (services_.Menus().CheckContextHelp("lblHelp750")) return;
    if (services_.Settings().InternetConnection != icFull) return;
    FileVersionNumbers own;
    // The call also fills `own`, so it has to stand before the line that reads own.prerelease.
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

}  // namespace lmv
