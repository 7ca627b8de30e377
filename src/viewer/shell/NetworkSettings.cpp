// The network settings command of the main window (menu, the control
// panel's warning sign and the panorama search's error question).
#include <QLabel>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ProxySettings_fm.h"

namespace lmv {

void TfrmLumivista::mnuNetworkSettingsClick() {
    if (CheckContextHelp("lblHelp684_1")) return;
    // The command is offered only with full internet use.
    if (InternetConnection != icFull) return;
    OpenNetworkSettings(false);
}

void TfrmLumivista::OpenNetworkSettings(bool fromSearch) {
    if (!fromSearch) EnableCommands(false);
    frmProxySettings->SetProductSite(ProductSite());
    frmProxySettings->SetViewerDebug(IsViewerDebug());
    frmProxySettings->SetUseProxy(UseProxy);
    frmProxySettings->SetUserCode(UserCode);
    frmProxySettings->SetProxyPort(ProxyPort);
    frmProxySettings->SetProxyServer(ProxyServer);
    frmProxySettings->SetProxyUsername(ProxyUsername);
    frmProxySettings->SetProxyPassword(ProxyPassword);
    frmProxySettings->SetProxyAuthenticate(ProxyAuthenticate);
    frmProxySettings->ResetResult();
    PlaceDialogOverImage(*frmProxySettings, frmProxySettings->sbtOk);
    // The request names no value of the dialog: the password stays inside it.
    const int result = ExecModal(*frmProxySettings, ModalRequest{"proxy-settings", frmProxySettings->windowTitle().toStdString(),
                                                                  {}, {}, frmProxySettings});
    if (result == QDialog::Accepted) {
        UseProxy = frmProxySettings->UseProxy();
        ProxyAuto = false;
        ProxyPort = frmProxySettings->ProxyPort();
        ProxyServer = frmProxySettings->ProxyServer();
        ProxyUsername = frmProxySettings->ProxyUsername();
        ProxyPassword = frmProxySettings->ProxyPassword();
        ProxyAuthenticate = frmProxySettings->ProxyAuthenticate();
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
    CheckNewVersionQuietly();
    if (!fromSearch) EnableCommands(true);
}

}  // namespace lmv
