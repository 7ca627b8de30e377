// What the main window gives every window that talks to the product site:
// the connection values, the site, and the texts of those windows.
#include <QAction>
#include <QLabel>
#include <QPointer>

#include "platform/Processes.h"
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

void TfrmLumivista::OpenInBrowser(const std::string& address) {
    // The handler may give up after this window is gone.
    const QPointer<TfrmLumivista> self(this);
    OpenPageInBrowser(address, [self] {
        if (self) self->Message(WebTextsFor(self->Language).noWebBrowser, kMessageWarning, kMessageButtonOk);
    });
}

void TfrmLumivista::RedrawPictureAfterDialog() {
    if (DisplayReady() && !ImageFileName.empty()) DisplayAtPosition(PositionInImage, false);
}

// Of every web window made so far, or of `only` (a window just made).
void TfrmLumivista::ApplyWebDialogTexts(QWidget* only) {
    const TWebTexts& texts = WebTextsFor(Language);
    const auto wanted = [only](QWidget* window) { return window && (!only || window == only); };
    const auto caption = [this](const char* menuItem) { return DialogCaptionFromMenu(Action(menuItem)->text()); };
    if (auto* info = frmImageInfo.IfMade(); wanted(info)) {
        info->SetTexts(texts.imageInfo, texts.mapWindow);
        info->setWindowTitle(caption("mnuImageInfo"));
    }
    if (auto* proxy = frmProxySettings.IfMade(); wanted(proxy)) {
        proxy->SetTexts(texts.proxySettings);
        proxy->setWindowTitle(caption("mnuNetworkSettings"));
    }
    if (auto* search = frmPanoramaSearch.IfMade(); wanted(search)) {
        search->SetTexts(texts.panoramaSearch);
        search->setWindowTitle(caption("mnuSearchforimage"));
    }
    if (auto* versions = frmGetVersionsFromWebsite.IfMade(); wanted(versions)) versions->SetTexts(texts.version);
    if (auto* question = frmSignalNewVersionInitialization.IfMade(); wanted(question))
        question->SetTexts(texts.signalNewVersion);
    if (!only) imgWarning->setToolTip(texts.warningSignHint);
}

}  // namespace lmv
