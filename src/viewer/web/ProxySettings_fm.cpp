/*
 * Shows the proxy values in a fixed-size form, lets the user edit them and tries them against the
 * product site before they are accepted. The caller fills the form through the setters and reads
 * it back through the getters, which look at the controls directly, so there is no second copy of
 * the values to keep in step. The test uses the same getters. Every change of a value drops the
 * last test result, and both check boxes decide which fields can be edited.
 */
#include "viewer/web/ProxySettings_fm.h"

#include <charconv>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/ProductSiteClient.h"
#include "shared/ProductSiteReplies.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {
TfrmProxySettings::TfrmProxySettings(QWidget* owner) : TViewerDialog(owner, "frmProxySettings", 374, 299) {
    setFixedSize(374, 299);
    chkUseProxy = Placed(new QCheckBox(this), "chkUseProxy", QRect(16, 12, 125, 22));
    lblProxyServer = MakeLabel(this, "lblProxyServer", {}, QRect(32, 44, 128, 22));
    edtProxyServer = Placed(new QLineEdit(this), "edtProxyServer", QRect(162, 44, 196, 22));
    lblProxyPort = MakeLabel(this, "lblProxyPort", {}, QRect(32, 72, 128, 22));
    edtProxyPort = Placed(new QLineEdit(this), "edtProxyPort", QRect(162, 72, 70, 22));
    // Six characters still allow 999999, so the length does not keep the port in range; ProxyPort
    // does that.
    edtProxyPort->setMaxLength(6);
    chkProxyAuthenticate = Placed(new QCheckBox(this), "chkProxyAuthenticate", QRect(32, 104, 320, 22));
    lblProxyUsername = MakeLabel(this, "lblProxyUsername", {}, QRect(48, 134, 112, 22));
    edtProxyUsername = Placed(new QLineEdit(this), "edtProxyUsername", QRect(162, 134, 196, 22));
    lblProxyPassword = MakeLabel(this, "lblProxyPassword", {}, QRect(48, 162, 112, 22));
    edtProxyPassword = Placed(new QLineEdit(this), "edtProxyPassword", QRect(162, 162, 196, 22));
    edtProxyPassword->setEchoMode(QLineEdit::Password);
    sbtTestConnection = Placed(new QPushButton(this), "sbtTestConnection", QRect(16, 204, 130, 28));
    gbxResult = Placed(new QGroupBox(this), "gbxResult", QRect(156, 196, 202, 44));
    lblResult = MakeLabel(gbxResult, "lblResult", {}, QRect(8, 16, 188, 22));
    lblResult->setAlignment(Qt::AlignCenter);
    sbtOk = Placed(new QPushButton(this), "sbtOk", QRect(106, 258, 75, 28));
    sbtCancel = Placed(new QPushButton(this), "sbtCancel", QRect(193, 258, 75, 28));
    sbtOk->setDefault(true);
    // With auto-default off, Enter on these buttons goes to OK, the dialog's default button.
    for (QPushButton* button : {sbtTestConnection, sbtCancel}) button->setAutoDefault(false);
    connect(sbtOk, &QPushButton::clicked, this, &TfrmProxySettings::sbtOkClick);
    connect(sbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbtTestConnection, &QPushButton::clicked, this, &TfrmProxySettings::sbtTestConnectionClick);
    for (QCheckBox* box : {chkUseProxy, chkProxyAuthenticate})
        connect(box, &QCheckBox::toggled, this, [this] {
            EnableControls();
            ValueChanged();
        });
    // textChanged also fires when a setter changes the text, so filling the form resets the result
    // as typing does.
    for (QLineEdit* edit : {edtProxyServer, edtProxyPort, edtProxyUsername, edtProxyPassword})
        connect(edit, &QLineEdit::textChanged, this, &TfrmProxySettings::ValueChanged);
    EnableControls();
}

// The texts are kept because the result label changes later, during a test or an edit. Setting
// them again also takes the label back to "not tested".
void TfrmProxySettings::SetTexts(const TProxySettingsTexts& texts) {
    texts_ = texts;
    chkUseProxy->setText(texts.chkUseProxy);
    chkUseProxy->resize(texts.chkUseProxyWidth, chkUseProxy->height());
    lblProxyServer->setText(texts.lblProxyServer);
    lblProxyPort->setText(texts.lblProxyPort);
    chkProxyAuthenticate->setText(texts.chkProxyAuthenticate);
    lblProxyUsername->setText(texts.lblProxyUsername);
    lblProxyPassword->setText(texts.lblProxyPassword);
    sbtTestConnection->setText(texts.sbtTestConnection);
    gbxResult->setTitle(texts.lblResultTitle);
    sbtOk->setText(texts.sbtOk);
    sbtCancel->setText(texts.sbtCancel);
    ResetResult();
}

// setChecked emits toggled only when the state changes, so the fields are brought in line here for
// the unchanged case too.
void TfrmProxySettings::SetUseProxy(bool on) {
    chkUseProxy->setChecked(on);
    EnableControls();
}
// The port is remembered so that sbtOkClick can put it back over an unusable entry.
void TfrmProxySettings::SetProxyPort(int port) {
    givenPort_ = port;
    edtProxyPort->setText(QString::number(port));
}
void TfrmProxySettings::SetProxyServer(const std::string& server) {
    edtProxyServer->setText(QString::fromStdString(server));
}
void TfrmProxySettings::SetProxyUsername(const std::string& user) {
    edtProxyUsername->setText(QString::fromStdString(user));
}
void TfrmProxySettings::SetProxyPassword(const std::string& password) {
    edtProxyPassword->setText(QString::fromStdString(password));
}
// Any non-empty scheme ticks the box; the name itself is not kept, and a ticked box reads back as
// "Basic".
void TfrmProxySettings::SetProxyAuthenticate(const std::string& scheme) {
    chkProxyAuthenticate->setChecked(!scheme.empty());
    EnableControls();
}

void TfrmProxySettings::ResetResult() { ShowResult(texts_.notTested, "blue"); }

bool TfrmProxySettings::UseProxy() const { return chkUseProxy->isChecked(); }

// The whole trimmed text must be a number in range. " 8080 " gives 8080; "80a" stops before the
// letter, "70000" is above the highest port and an empty box has no digits, so all three give 0.
int TfrmProxySettings::ProxyPort() const {
    const std::string text = edtProxyPort->text().trimmed().toStdString();
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // What the settings read back: a port, or the default.
    const bool isPort = error == std::errc() && end == text.data() + text.size() && port >= kLowestPort &&
                        port <= kHighestPort;
    return isPort ? port : 0;
}

// Only the server name is trimmed: spaces in a user name or password are passed on as typed.
std::string TfrmProxySettings::ProxyServer() const { return edtProxyServer->text().trimmed().toStdString(); }
std::string TfrmProxySettings::ProxyUsername() const { return edtProxyUsername->text().toStdString(); }
std::string TfrmProxySettings::ProxyPassword() const { return edtProxyPassword->text().toStdString(); }
std::string TfrmProxySettings::ProxyAuthenticate() const {
    return chkProxyAuthenticate->isChecked() ? "Basic" : "";
}

// A proxy needs a port a connection can use: anything else shows the given
// port again, ready to be typed over, and the dialog stays open.
void TfrmProxySettings::sbtOkClick() {
    // Without a proxy the port does not matter, so a bad entry does not keep the dialog open. The
    // text is set before selectAll because setText clears the selection.
    if (UseProxy() && ProxyPort() == 0) {
        edtProxyPort->setText(QString::number(givenPort_));
        edtProxyPort->setFocus();
        edtProxyPort->selectAll();
        return;
    }
    accept();
}

QString TfrmProxySettings::ResultText() const { return lblResult->text(); }

// The credentials need both boxes ticked. A disabled box keeps its tick and a disabled field its
// text, so turning the proxy off and on again brings back the earlier state.
void TfrmProxySettings::EnableControls() {
    const bool proxy = chkUseProxy->isChecked();
    const bool credentials = proxy && chkProxyAuthenticate->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lblProxyServer), static_cast<QWidget*>(edtProxyServer),
                       static_cast<QWidget*>(lblProxyPort), static_cast<QWidget*>(edtProxyPort),
                       static_cast<QWidget*>(chkProxyAuthenticate)})
        w->setEnabled(proxy);
    for (QWidget* w : {static_cast<QWidget*>(lblProxyUsername), static_cast<QWidget*>(edtProxyUsername),
                       static_cast<QWidget*>(lblProxyPassword), static_cast<QWidget*>(edtProxyPassword)})
        w->setEnabled(credentials);
}

void TfrmProxySettings::ShowResult(const QString& text, const char* colour) {
    lblResult->setText(text);
    lblResult->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(QLatin1String(colour)));
}

// A result holds only for the values that were tested, so any edit takes it back, together with
// the raw reply in the hint.
void TfrmProxySettings::ValueChanged() {
    ResetResult();
    if (viewerDebug_) lblResult->setToolTip(QString());
}

// Built from what the form holds now, accepted or not. The user code has no field and comes from
// SetUserCode.
WebConnection TfrmProxySettings::TypedConnection() const {
    WebConnection connection;
    connection.UseProxy = UseProxy();
    connection.ProxyServer = ProxyServer();
    connection.ProxyPort = ProxyPort();
    connection.ProxyAuthenticate = ProxyAuthenticate();
    connection.ProxyUsername = ProxyUsername();
    connection.ProxyPassword = ProxyPassword();
    connection.UserCode = userCode_;
    return connection;
}

void TfrmProxySettings::sbtTestConnectionClick() {
    const WebConnection connection = TypedConnection();
    ShowResult(texts_.testing, "blue");
    if (viewerDebug_) lblResult->setToolTip(QString());
    // The buttons stay off until the reply has been judged, so neither a second test nor closing
    // by button can start meanwhile.
    for (QPushButton* button : {sbtTestConnection, sbtOk, sbtCancel}) button->setEnabled(false);
    // The "testing" state is painted before the window waits for the site.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const HttpResult reply = RequestConnectionTest(site_, connection);
    // An answer alone is not enough: its body must also confirm the connection, otherwise the test
    // counts as failed.
    if (reply.ok && IsConnectionConfirmed(reply.body, site_))
        ShowResult(texts_.succeeded, "green");
    else
        ShowResult(texts_.failed, "red");
    // Set after success and failure alike, so the hint also shows a reply that was not accepted.
    if (viewerDebug_) lblResult->setToolTip(QString::fromStdString(reply.body));
    for (QPushButton* button : {sbtTestConnection, sbtOk, sbtCancel}) button->setEnabled(true);
}

}  // namespace lmv
