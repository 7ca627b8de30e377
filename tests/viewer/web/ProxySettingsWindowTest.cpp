// The network settings dialog: which boxes are usable, the connection test
// against the local site directly and through a real proxy, and the command
// that keeps the values.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "LocalHttpServer.h"
#include "TinyProxy.h"
#include "shared/ProductSiteClient.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/web/ProxySettings_fm.h"

namespace lmv::test {
namespace {

// The English texts, matching the language 0 the fixture loads.
constexpr const char* kOk = "Connection OK";
constexpr const char* kFailed = "Connection failed";

// Works the dialog alone, without the viewer: the tests call its click handlers or send keys, then
// read the result text and what the local server received.
class ProxyDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.SetTexts(WebTextsFor(0).proxySettings);
        // Set before the dialog is given the site, and needed again after each later change of
        // address, as the test of wrong replies does.
        site.ProductSiteAddress = server.Address();
        dialog.SetProductSite(site);
    }
    // Fills the boxes as a user would. An empty authentication name leaves that check box off,
    // although the user name and password are still entered.
    void TypeProxy(int port, bool authenticate, const std::string& user, const std::string& password) {
        dialog.SetUseProxy(true);
        dialog.SetProxyServer("127.0.0.1");
        dialog.SetProxyPort(port);
        dialog.SetProxyUsername(user);
        dialog.SetProxyPassword(password);
        dialog.SetProxyAuthenticate(authenticate ? "Basic" : "");
    }

    // Answers with the confirmation text of default settings, the same text that site holds, so an
    // untouched fixture passes the connection test.
    LocalHttpServer server{HttpReply(200, ProductSiteSettings{}.ConnectionTestConfirmation)};
    ProductSiteSettings site;
    TfrmProxySettings dialog{nullptr};
};

TEST_F(ProxyDialogTest, BoxesFollowTheTwoCheckBoxes) {
    dialog.SetUseProxy(false);
    for (QWidget* box : {static_cast<QWidget*>(dialog.edtProxyServer), static_cast<QWidget*>(dialog.edtProxyPort),
                         static_cast<QWidget*>(dialog.chkProxyAuthenticate), static_cast<QWidget*>(dialog.edtProxyPassword)})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    dialog.SetUseProxy(true);
    EXPECT_TRUE(dialog.edtProxyServer->isEnabled());
    // The name and password need both boxes checked, so the proxy alone does not enable them.
    EXPECT_FALSE(dialog.edtProxyUsername->isEnabled());
    dialog.SetProxyAuthenticate("Basic");
    EXPECT_TRUE(dialog.edtProxyUsername->isEnabled());
    EXPECT_TRUE(dialog.edtProxyPassword->isEnabled());
    EXPECT_EQ(dialog.edtProxyPassword->echoMode(), QLineEdit::Password);
    dialog.edtProxyPort->setText("80a");
    // Text that is not wholly a number reads as 0 and not as the 80 it starts with.
    EXPECT_EQ(dialog.ProxyPort(), 0);
    EXPECT_EQ(dialog.edtProxyPort->maxLength(), 6);
}

// Enter on a port no connection can use shows the given port again and
// keeps the dialog open; a usable port, or no proxy at all, closes it.
TEST_F(ProxyDialogTest, EnterRefusesAPortOutsideTheRangeAConnectionCanUse) {
    struct Case {
        bool useProxy;
        const char* typed;
        bool accepted;
    };
    // The limits are tried from both sides: 1 and 65535 pass, while 0, 70000, a negative number,
    // an empty box and letters do not. The last case shows that 0 is accepted without a proxy.
    for (const Case& c : {Case{true, "70000", false}, {true, "-1", false}, {true, "0", false}, {true, "", false},
                          {true, "x1", false}, {true, "65535", true}, {true, "1", true}, {false, "0", true}}) {
        dialog.SetUseProxy(c.useProxy);
        // This is the port a refused entry must return to, which is why the checks below expect
        // 3128 and not the typed text.
        dialog.SetProxyPort(c.useProxy ? 3128 : 0);
        // The same dialog serves every case, so an Accepted left from an earlier one must be
        // cleared first.
        dialog.setResult(0);
        dialog.show();
        dialog.edtProxyPort->setText(QString::fromLatin1(c.typed));
        // Without a proxy the port box is disabled and would take no key, so Enter goes to the
        // check box instead.
        QTest::keyClick(c.useProxy ? static_cast<QWidget*>(dialog.edtProxyPort) : dialog.chkUseProxy, Qt::Key_Return);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(dialog.edtProxyPort->text(), "3128") << c.typed;
            // The whole port is selected, so the next keystroke replaces it.
            EXPECT_EQ(dialog.edtProxyPort->selectedText(), "3128") << c.typed;
        }
        dialog.hide();
    }
}

TEST_F(ProxyDialogTest, WithoutProxyTheTestGoesStraightToTheSite) {
    // Nothing listens on this port, so the test could not succeed if the unticked proxy were used
    // after all.
    TypeProxy(FreeLoopbackPort(), true, "u", "p");
    dialog.SetUseProxy(false);
    dialog.sbtTestConnectionClick();
    EXPECT_EQ(dialog.ResultText(), kOk);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target.rfind("/panoramasearch.php?connectiontest=", 0), 0u);
    EXPECT_FALSE(server.Requests()[0].HasHeader("proxy-authorization"));
}

TEST_F(ProxyDialogTest, ThroughAProxyWithBasicAuthentication) {
    TinyProxy proxy("alice", "s3cret-pw");
    TypeProxy(proxy.Port(), true, "alice", "s3cret-pw");
    dialog.sbtTestConnectionClick();
    EXPECT_EQ(dialog.ResultText(), kOk) << proxy.Log();

    // Only the password changes, so the failure comes from the proxy's refusal and not from the
    // connection.
    dialog.SetProxyPassword("wrong");
    dialog.sbtTestConnectionClick();
    EXPECT_EQ(dialog.ResultText(), kFailed);
    // Without authentication the proxy refuses: the second test sent no credentials.
    dialog.SetProxyPassword("s3cret-pw");
    dialog.SetProxyAuthenticate("");
    dialog.sbtTestConnectionClick();
    EXPECT_EQ(dialog.ResultText(), kFailed);
    // Only the first test reached the site; the proxy stopped the other two before passing them
    // on.
    EXPECT_EQ(server.Requests().size(), 1u);
    // The buttons must be usable again after a failed test too, or the dialog could not be retried
    // or closed with them.
    for (QPushButton* button : {dialog.sbtTestConnection, dialog.sbtOk, dialog.sbtCancel}) EXPECT_TRUE(button->isEnabled());
}

TEST_F(ProxyDialogTest, CredentialsGoOnlyWhenAuthenticationIsChecked) {
    // Records what it receives and answers with the confirmation itself, so both tests succeed and
    // their headers can be compared.
    LocalHttpServer recordingProxy(HttpReply(200, site.ConnectionTestConfirmation));
    TypeProxy(recordingProxy.Port(), true, "bob", "pw");
    dialog.sbtTestConnectionClick();
    dialog.SetProxyAuthenticate("");
    dialog.sbtTestConnectionClick();
    const auto requests = recordingProxy.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Basic authentication joins name and password with a colon and encodes them in Base64, so
    // this value follows from the bob and pw typed above.
    EXPECT_EQ(requests[0].Header("proxy-authorization"), "Basic Ym9iOnB3");
    EXPECT_FALSE(requests[1].HasHeader("proxy-authorization"));
    // A keystroke in any box makes the result untested again.
    EXPECT_EQ(dialog.ResultText(), kOk);
    // The old result belonged to the old values, so even one more digit in the port withdraws it.
    QTest::keyClicks(dialog.edtProxyPort, "1");
    EXPECT_EQ(dialog.ResultText(), "Connection not tested yet");
}

TEST_F(ProxyDialogTest, DeadProxyAndNearlyRightRepliesFail) {
    TypeProxy(FreeLoopbackPort(), false, "", "");
    dialog.sbtTestConnectionClick();
    EXPECT_EQ(dialog.ResultText(), kFailed);

    dialog.SetUseProxy(false);
    // The reply must equal the confirmation exactly: a trailing line break, an empty body or some
    // other page all fail, even with status 200.
    for (const std::string& body : {site.ConnectionTestConfirmation + "\r\n", std::string(), std::string("<html>")}) {
        LocalHttpServer almost(HttpReply(200, body));
        // Every server has its own port and lives for one round only, so the dialog must be given
        // the new address each time.
        site.ProductSiteAddress = almost.Address();
        dialog.SetProductSite(site);
        dialog.sbtTestConnectionClick();
        EXPECT_EQ(dialog.ResultText(), kFailed) << body;
    }
}

TEST_F(ProxyDialogTest, DebugModeShowsTheRawReplyAsHint) {
    dialog.SetViewerDebug(true);
    dialog.SetUseProxy(false);
    dialog.sbtTestConnectionClick();
    EXPECT_EQ(dialog.lblResult->toolTip().toStdString(), site.ConnectionTestConfirmation);
}

using NetworkSettingsCommandTest = ViewerWindowTest;

TEST_F(NetworkSettingsCommandTest, OkKeepsTheValuesWithThePasswordProtected) {
    StoreInteger("UseProxy", 1);
    StoreString("ProxyServer", "old.proxy");
    // Set so that the later check for 0 shows that OK switches the automatic choice off.
    StoreInteger("ProxyAuto", 1);
    whileOpen = [](const ModalRequest& request) {
        if (request.kind != "proxy-settings") return;
        auto* dialog = static_cast<TfrmProxySettings*>(request.window);
        EXPECT_EQ(dialog->ProxyServer(), "old.proxy");
        EXPECT_EQ(dialog->ResultText(), "Connection not tested yet");
        dialog->SetProxyServer("proxy.example");
        dialog->SetProxyPort(3128);
        dialog->SetProxyAuthenticate("Basic");
        dialog->SetProxyUsername("carol");
        dialog->SetProxyPassword("pa55-word");
    };
    TfrmLumivista& viewer = Start();
    viewer.Action("mnuNetworkSettings")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    // The text recorded for the dialog must not reveal the password either.
    EXPECT_EQ(requests[0].text.find("pa55"), std::string::npos);

    const Registry store;
    const std::string key = "Software\\Corvane\\Lumivista";
    EXPECT_EQ(store.ReadString(key, "ProxyServer"), "proxy.example");
    EXPECT_EQ(store.ReadInteger(key, "ProxyPort"), 3128);
    EXPECT_EQ(store.ReadString(key, "ProxyAuthenticate"), "Basic");
    EXPECT_EQ(store.ReadInteger(key, "ProxyAuto"), 0);
    // The password is kept as binary data, so reading it as a string finds nothing; the bytes must
    // not contain the typed text either.
    EXPECT_FALSE(store.ReadString(key, "ProxyPassword").has_value());
    const auto stored = store.ReadBinary(key, "ProxyPassword");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::string(stored->begin(), stored->end()).find("pa55-word"), std::string::npos);

    // Cancel keeps the values.
    answer = 2;
    whileOpen = [](const ModalRequest& request) {
        if (request.kind == "proxy-settings") static_cast<TfrmProxySettings*>(request.window)->SetProxyServer("x");
    };
    viewer.Action("mnuNetworkSettings")->trigger();
    EXPECT_EQ(store.ReadString(key, "ProxyServer"), "proxy.example");
}

// With "Use proxy server" unticked OK takes any port box: what is kept is
// what the settings read back, a port or the default.
TEST_F(NetworkSettingsCommandTest, APortTypedBeforeUntickingTheProxyIsKeptAsItReadsBack) {
    StoreInteger("UseProxy", 1);
    StoreInteger("ProxyPort", 3128);
    TfrmLumivista& viewer = Start();
    // Each typed port is paired with the value kept. 65535 is the highest that survives; 65536 and
    // above become 0, as a typed 0 does.
    for (const auto& [typed, kept] : std::vector<std::pair<const char*, int>>{
             {"70000", 0}, {"65536", 0}, {"0", 0}, {"8080", 8080}, {"65535", 65535}}) {
        // Copies the text under its own name, since a structured binding cannot be captured
        // directly in C++17.
        whileOpen = [typed = typed](const ModalRequest& request) {
            if (request.kind != "proxy-settings") return;
            auto* dialog = static_cast<TfrmProxySettings*>(request.window);
            // The previous round left the proxy off, so it is ticked again before typing and
            // unticked only afterwards.
            dialog->SetUseProxy(true);
            dialog->edtProxyPort->setText(QString::fromLatin1(typed));
            dialog->chkUseProxy->setChecked(false);
        };
        viewer.Action("mnuNetworkSettings")->trigger();
        // The running settings and the stored value are both compared, so the two cannot drift
        // apart unnoticed.
        EXPECT_EQ(viewer.Settings().ProxyPort, kept) << typed;
        EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), "ProxyPort"), kept) << typed;
    }
}

TEST_F(NetworkSettingsCommandTest, ShownForRealTestedAndKeptWithKeys) {
    LocalHttpServer site(HttpReply(200, ProductSiteSettings{}.ConnectionTestConfirmation));
    UseProductSite(site.Address());
    TfrmLumivista& viewer = Start();
    SetModalResponder({});
    bool tested = false;
    WhenModalShows("frmProxySettings", [&](QWidget& window) {
        auto& dialog = static_cast<TfrmProxySettings&>(window);
        // The first click turns the proxy on and the second off again, so the connection test
        // below goes directly to the site.
        QTest::mouseClick(dialog.chkUseProxy, Qt::LeftButton);
        EXPECT_TRUE(dialog.edtProxyServer->isEnabled());
        QTest::mouseClick(dialog.chkUseProxy, Qt::LeftButton);
        QTest::mouseClick(dialog.sbtTestConnection, Qt::LeftButton);
        // Noted while the dialog is still open. It also stays false if the dialog never appeared,
        // so the check at the end covers that too.
        tested = dialog.ResultText() == kOk;
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    viewer.Action("mnuNetworkSettings")->trigger();
    EXPECT_TRUE(tested);
    EXPECT_EQ(site.Requests().size(), 1u);
}

}  // namespace
}  // namespace lmv::test
