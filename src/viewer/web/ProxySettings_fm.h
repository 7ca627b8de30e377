// The network settings dialog: the proxy values every request to the
// product site uses, and a test of them against the site.
#pragma once

#include <string>

#include "shared/ProductSiteSettings.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/texts/WebTexts.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lmv {

class TfrmProxySettings final : public TViewerDialog {
    Q_OBJECT
public:
    explicit TfrmProxySettings(QWidget* owner);

    void SetTexts(const TProxySettingsTexts& texts);
    void SetProductSite(const ProductSiteSettings& site) { site_ = site; }
    // The hint of the result label shows the site's raw reply.
    void SetViewerDebug(bool on) { viewerDebug_ = on; }

    // Setters, in the order the opening command uses them.
    void SetUseProxy(bool on);
    void SetUserCode(const std::string& code) { userCode_ = code; }
    void SetProxyPort(int port);
    void SetProxyServer(const std::string& server);
    void SetProxyUsername(const std::string& user);
    void SetProxyPassword(const std::string& password);
    void SetProxyAuthenticate(const std::string& scheme);
    void ResetResult();

    bool UseProxy() const;
    int ProxyPort() const;  // 0 when the box holds no port (no number, or one outside 1..65535)
    std::string ProxyServer() const;
    std::string ProxyUsername() const;
    std::string ProxyPassword() const;
    std::string ProxyAuthenticate() const;  // "Basic" or empty

    void sbtTestConnectionClick();
    // OK: a port outside 1..65535 is refused while a proxy is used.
    void sbtOkClick();
    QString ResultText() const;
    static constexpr int kLowestPort = 1;
    static constexpr int kHighestPort = 65535;

    QCheckBox* chkUseProxy;
    QLabel* lblProxyServer;
    QLineEdit* edtProxyServer;
    QLabel* lblProxyPort;
    QLineEdit* edtProxyPort;
    QCheckBox* chkProxyAuthenticate;
    QLabel* lblProxyUsername;
    QLineEdit* edtProxyUsername;
    QLabel* lblProxyPassword;
    QLineEdit* edtProxyPassword;
    QPushButton* sbtTestConnection;
    QGroupBox* gbxResult;
    QLabel* lblResult;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;

private:
    void EnableControls();
    void ShowResult(const QString& text, const char* colour);
    void ValueChanged();
    WebConnection TypedConnection() const;

    TProxySettingsTexts texts_;
    ProductSiteSettings site_;
    std::string userCode_;
    int givenPort_ = 0;
    bool viewerDebug_ = false;
};

}  // namespace lmv
