// What the main window gives every window that talks to the product site:
// the connection values, the site, and the texts of those windows.
#include <QAction>
#include <QLabel>

#include "platform/Registry.h"
#include "viewer/shell/GetVersionsFromWebsite_fm.h"
#include "viewer/shell/ImageInfo_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/PanoramaSearch_fm.h"
#include "viewer/shell/ProxySettings_fm.h"
#include "viewer/shell/SignalNewVersionInitialization_fm.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/texts/WebTexts.h"

namespace lmv {

WebConnection TfrmLumivista::Connection() const {
    WebConnection connection;
    connection.InternetConnection = InternetConnection;
    connection.UseProxy = UseProxy;
    connection.ProxyServer = ProxyServer;
    connection.ProxyPort = ProxyPort;
    connection.ProxyAuthenticate = ProxyAuthenticate;
    connection.ProxyUsername = ProxyUsername;
    connection.ProxyPassword = ProxyPassword;
    connection.UserCode = UserCode;
    return connection;
}

ProductSiteSettings TfrmLumivista::ProductSite() const { return ReadProductSiteSettings(Registry()); }

void TfrmLumivista::RedrawPictureAfterDialog() {
    if (DisplayReady && !ImageFileName.empty()) DisplayAtPosition(PositionInImage, false);
}

void TfrmLumivista::ApplyWebDialogTexts() {
    const TWebTexts& texts = WebTextsFor(Language);
    const auto caption = [this](const char* menuItem) { return DialogCaptionFromMenu(Action(menuItem)->text()); };
    frmImageInfo->SetTexts(texts.imageInfo, texts.mapWindow);
    frmImageInfo->setWindowTitle(caption("mnuImageInfo"));
    frmProxySettings->SetTexts(texts.proxySettings);
    frmProxySettings->setWindowTitle(caption("mnuNetworkSettings"));
    frmPanoramaSearch->SetTexts(texts.panoramaSearch);
    frmPanoramaSearch->setWindowTitle(caption("mnuSearchforimage"));
    frmGetVersionsFromWebsite->SetTexts(texts.version);
    frmSignalNewVersionInitialization->SetTexts(texts.signalNewVersion);
    imgWarning->setToolTip(texts.warningSignHint);
}

}  // namespace lmv
