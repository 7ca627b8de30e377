// The network settings command (menu, the control panel's warning sign and
// the panorama search's error question).
#include <QLabel>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "viewer/shell/ProxySettings_fm.h"
#include "viewer/shell/ViewerServices.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/shell/ViewerSettingsStore.h"
#include "viewer/shell/WebServices.h"

namespace lmv {

void TWebServices::mnuNetworkSettingsClick() {
    // The help check comes first, so that help on the command is available even when internet use
    // is restricted.
    if (services_.Menus().CheckContextHelp("lblHelp684_1")) return;
    // The command is offered only with full internet use.
    if (services_.Settings().InternetConnection != icFull) return;
    OpenNetworkSettings(false);
}

// Copies the settings into the dialog, runs it modally and copies them back only when it is
// accepted. UserCode goes in but is not read back. With fromSearch true the commands are left as
// the caller set them, neither disabled nor enabled here.
void TWebServices::OpenNetworkSettings(bool fromSearch) {
    if (!fromSearch) EnableCommands(false);
    ViewerSettings& settings = services_.Settings();
    frmProxySettings->SetProductSite(ProductSite());
    frmProxySettings->SetViewerDebug(services_.Program().IsViewerDebug());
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
    if (result == QDialog::Accepted) {
        settings.UseProxy = frmProxySettings->UseProxy();
        // Accepting clears ProxyAuto whatever was entered, even when nothing was changed.
        settings.ProxyAuto = false;
        settings.ProxyPort = frmProxySettings->ProxyPort();
        settings.ProxyServer = frmProxySettings->ProxyServer();
        settings.ProxyUsername = frmProxySettings->ProxyUsername();
        settings.ProxyPassword = frmProxySettings->ProxyPassword();
        settings.ProxyAuthenticate = frmProxySettings->ProxyAuthenticate();
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
    }
    // Called after a cancel as well, and before the commands come back. The hook may be empty,
    // hence the test.
    if (notifications_.networkSettingsClosed) notifications_.networkSettingsClosed();
    // The same test as at the top, so disabling and enabling stay paired; an early return added
    // between them would leave the commands disabled.
    if (!fromSearch) EnableCommands(true);
}

}  // namespace lmv
