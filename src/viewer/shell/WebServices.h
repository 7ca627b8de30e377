// The viewer's ways to the product site: the picture information with its
// map, the panorama search, the network settings, the new-version check and
// the site's pages. It owns those windows and the version difference of the
// information updater, which is told once per run, and reaches the rest of
// the viewer only through its services.
#pragma once

#include <string>

#include "platform/MadeOnUse.h"
#include "shared/ProductSiteSettings.h"

class QWidget;

namespace lmv {

class TViewerMenus;

class TfrmGetVersionsFromWebsite;
class TfrmImageInfo;
class TfrmPanoramaSearch;
class TfrmProxySettings;
class TfrmSignalNewVersionInitialization;
class TViewerServices;
enum class SitePage;

class TWebServices {
public:
    TWebServices(TViewerServices& services, TViewerMenus& menus);
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    // The control panel's warning sign, made by the window.
    void Connect(QWidget& warningSign);
    // Its windows, children of the main window made on use.
    void MakeWindowsOnUse();
    // The texts of its windows once made, or only of `only`.
    void ApplyTexts(const QWidget* only);

    WebConnection Connection() const;
    ProductSiteSettings ProductSite() const;
    void OpenInBrowser(const std::string& address);

    void mnuImageInfoClick();
    void ShowImageMap();
    void SetMapMode(int mode);
    // Tells the map-mode items apart by the item that was clicked.
    void mnuMapEnabledClick();
    void mnuNetworkSettingsClick();
    void AskSignalNewVersion();
    void CheckNewVersionQuietly();
    void OfferNewVersion();
    void mnuCheckNewVersionClick();
    void mnuHomepageClick();
    void mnuCheckWebForUpdateClick();
    void HelpUrlPanoramasClick();
    void HelpUrlDeveloperClick();
    void HelpUrlSubmitClick();
    void mnuSearchforimageClick();

    // The information updater beside the viewer is of another version.
    void InfoToolVersionChecked(bool mismatch);
    // A version difference is told once per run: the screen saver's and,
    // with `withInfoTool`, the information updater's.
    void TellVersionMismatchOnce(bool screenSaverMismatch, bool withInfoTool);
    // The picture-information window belongs to the picture being left.
    void PictureLeft();
    // One of its windows shows (the full-screen panel stays while it does).
    bool AnyWindowVisible() const;
    // Closed before a second viewer's command runs; none before they are made.
    QWidget* ImageInfoWindow() const;
    QWidget* MapWindow() const;

private:
    void FillImageInfo();
    void RedrawPictureAfterDialog();
    void OpenNetworkSettings(bool fromSearch);
    void PrepareVersionCheck(bool showBuilds);
    void OpenHelpSitePage(SitePage page);
    void EnableCommands(bool enable);
    // The warning sign shows that the product site could not be reached.
    void ShowConnectionWarning(bool shown);

    TViewerServices& services_;
    TViewerMenus& menus_;
    QWidget* warningSign_ = nullptr;
    TMadeOnUse<TfrmPanoramaSearch> frmPanoramaSearch{"frmPanoramaSearch"};
    TMadeOnUse<TfrmProxySettings> frmProxySettings{"frmProxySettings"};
    TMadeOnUse<TfrmImageInfo> frmImageInfo{"frmImageInfo"};
    TMadeOnUse<TfrmSignalNewVersionInitialization> frmSignalNewVersionInitialization{"frmSignalNewVersionInitialization"};
    TMadeOnUse<TfrmGetVersionsFromWebsite> frmGetVersionsFromWebsite{"frmGetVersionsFromWebsite"};
    bool InfoToolVersionMismatch = false;
    bool VersionMessageShown = false;
};

}  // namespace lmv
