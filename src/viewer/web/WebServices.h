// The viewer's ways to the product site: the connection and the site's
// settings, the panorama search, the network settings and the site's pages.
// It owns those windows, opens pages in the desktop's browser, and reaches
// the rest of the viewer only through its services.
#pragma once

#include <functional>
#include <string>

#include "platform/MadeOnUse.h"
#include "platform/Processes.h"
#include "shared/ProductSiteSettings.h"

class QWidget;

namespace lmv {

class TViewerMenus;

class TfrmPanoramaSearch;
class TfrmProxySettings;
class TViewerServices;
enum class SitePage;

// What the web services tell the window.
struct TWebNotifications {
    // The network settings' dialog closed: the new-version check runs with them.
    std::function<void()> networkSettingsClosed;
};

class TWebServices {
public:
    TWebServices(TViewerServices& services, TViewerMenus& menus);
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    void Connect(TWebNotifications notifications);
    // Its windows, children of the main window made on use.
    void MakeWindowsOnUse();
    // The texts of its windows once made, or only of `only`.
    void ApplyTexts(const QWidget* only);

    WebConnection Connection() const;
    ProductSiteSettings ProductSite() const;
    void OpenInBrowser(const std::string& address);
    // For the windows with ways to the browser: says so when none opened the page.
    PageOpener BrowserOpener();

    void mnuNetworkSettingsClick();
    void mnuHomepageClick();
    void mnuCheckWebForUpdateClick();
    void HelpUrlPanoramasClick();
    void HelpUrlDeveloperClick();
    void HelpUrlSubmitClick();
    void mnuSearchforimageClick();

    // The panorama search shows (the full-screen panel stays while it does).
    bool AnyWindowVisible() const;

private:
    void OpenNetworkSettings(bool fromSearch);
    void OpenHelpSitePage(SitePage page);
    void EnableCommands(bool enable);

    TViewerServices& services_;
    TViewerMenus& menus_;
    TWebNotifications notifications_;
    TMadeOnUse<TfrmPanoramaSearch> frmPanoramaSearch{"frmPanoramaSearch"};
    TMadeOnUse<TfrmProxySettings> frmProxySettings{"frmProxySettings"};
};

}  // namespace lmv
