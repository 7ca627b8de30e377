// New-version signalling against a local product site: the quiet check and
// the offer at start, the first-run question, the check on demand, and no
// request at all without full internet use.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "LocalHttpServer.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/web/GetVersionsFromWebsite_fm.h"
#include "viewer/web/SignalNewVersionInitialization_fm.h"

namespace lmv::test {
namespace {

// Starts the viewer against a local HTTP server and reads the outcome from the dialogs recorded in
// requests, the HTTP requests the server received and the addresses passed on to be opened.
// Replies and stored settings have to be in place before Start, because the check belongs to the
// start itself. The reply is built from own, the running program's version, so a test can put the
// site level with it or ahead of it. Tests that start the viewer more than once reset window
// between passes.
class VersionCheckTest : public ViewerWindowTest {
protected:
    // Serves reply to every request and makes it the product site.
    void Serve(CannedReply reply) {
        // The old server goes only after the new one exists, so the two have different addresses
        // and the product site must be set again. Recorded requests go with the old server: counts
        // begin at zero after each call.
        server = std::make_unique<LocalHttpServer>(std::move(reply));
        UseProductSite(server->Address());
    }
    std::vector<std::string> ModalKinds() const {
        std::vector<std::string> kinds;
        for (const ModalRequest& request : requests) kinds.push_back(request.kind);
        return kinds;
    }
    // Callers test this with isVisibleTo(window), which ignores whether the window itself is on
    // screen. findChild returns null when no label has this name, so renaming the label would
    // crash the tests rather than fail them.
    QLabel* WarningSign() const { return window->findChild<QLabel*>("imgWarning"); }

    std::unique_ptr<LocalHttpServer> server;
    OpenedAddresses opened;
    const FileVersionNumbers own = OwnVersion();
};

TEST_F(VersionCheckTest, ANewerReleaseIsOfferedAfterTheStartAndOkOpensTheDownload) {
    // The site is one release ahead with build 1, so the release number alone has to make it
    // newer, whatever own.build is.
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release + 1, 1)));
    StoreInteger("SignalNewVersion", 2);
    Start();
    ASSERT_EQ(ModalKinds(), std::vector<std::string>({"new-version"}));
    // The quiet check and the offer each asked once.
    EXPECT_EQ(server->Requests().size(), 2u);
    // rfind from position 0 can match only at the start, so a result of 0 means that the query
    // begins with this text.
    EXPECT_EQ(server->Requests()[0].Query().rfind("getcurrentversions=", 0), 0u);
    // The dialog is read after it was answered, so its window must outlive the closing. The cast
    // is unchecked and relies on the kind asserted above.
    auto* dialog = static_cast<TfrmGetVersionsFromWebsite*>(requests[0].window);
    EXPECT_EQ(dialog->lblNewVersionAvailable->text(), "A new version of Lumivista is available");
    EXPECT_TRUE(dialog->lblDownloadIt->text().startsWith("Would you like to download it from 127.0.0.1:"));
    EXPECT_FALSE(dialog->sbtWhatsNew->isHidden());
    ASSERT_EQ(opened.list.size(), 1u);
    // ver carries the build of the running program, not the build 1 that the site announced.
    EXPECT_NE(opened.list[0].find("/?download=lumivista.zip&prog=exe&ver=" + std::to_string(own.build) + "&lang=En"),
              std::string::npos);
    EXPECT_FALSE(WarningSign()->isVisibleTo(window.get()));
}

TEST_F(VersionCheckTest, InFullScreenTheOfferPutsTheCursorBackOnThePanelOrHidesItAgain) {
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release + 1, 1)));
    StoreInteger("SignalNewVersion", 2);
    // The viewer starts in full screen and offers the new version after its splash.
    StoreInteger("FullScreen", 1);
    StoreInteger("SplashDisplay", 1);
    StoreString("ImageFileName", WritePicture("Wide.jpg", 2400, 300).string());
    // overrideCursor() is null while no override is set, so it is tested before its shape is read.
    const auto cursorHidden = [] {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor;
    };
    for (const bool panelShown : {false, true}) {
        TfrmFullScreen* fullScreen = nullptr;
        // A failed ASSERT leaves only this lambda, not the test. fullScreen then stays null, and
        // the ASSERT_NE after the wait is what stops the test.
        whileOpen = [&](const ModalRequest& request) {
            ASSERT_EQ(request.kind, "new-version");
            fullScreen = window->FullScreenWindow();
            ASSERT_TRUE(fullScreen->isVisible());
            EXPECT_FALSE(cursorHidden()) << "the offer is answered with the mouse";
            if (panelShown) fullScreen->ToggleFullScreenPanel();
            // Puts the mouse at a fixed spot, so that the position checked later has to come from
            // the viewer.
            QCursor::setPos(5, 5);
        };
        Start();
        // The offer can come after Start has returned, once the splash is over, hence the wait.
        ASSERT_TRUE(WaitFor([&] { return !requests.empty(); }, 10000));
        ASSERT_NE(fullScreen, nullptr);
        EXPECT_EQ(cursorHidden(), !panelShown);
        if (panelShown) {
            const QRect panel = fullScreen->findChild<QWidget*>("pnlFullScreenControlPanel")->geometry();
            // The centre is rounded up for odd sizes: a panel 301 wide gives (301 + 1) / 2 = 151.
            // The cursor belongs 25 pixels below the vertical centre.
            EXPECT_EQ(QCursor::pos(), fullScreen->mapToGlobal(QPoint(panel.left() + (panel.width() + 1) / 2,
                                                                     panel.top() + (panel.height() + 1) / 2 + 25)));
        }
        window.reset();
        // Without this the next pass would stop waiting at once, on the offer of this pass.
        requests.clear();
    }
}

TEST_F(VersionCheckTest, TheSameVersionIsNotSignalled) {
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release, own.build)));
    // 3 is the mode that the answer kSignalAnswerBeta stores in the first-run test; it checks at
    // start just as 2 does.
    StoreInteger("SignalNewVersion", 3);
    Start();
    EXPECT_TRUE(requests.empty());
    // Both checks ask the site even when there is nothing to signal, so the count of two does not
    // depend on an offer.
    EXPECT_EQ(server->Requests().size(), 2u);
    EXPECT_TRUE(opened.list.empty());
    EXPECT_FALSE(WarningSign()->isVisibleTo(window.get()));
}

TEST_F(VersionCheckTest, AFailedCheckRaisesTheWarningSignQuietly) {
    // Two kinds of failure: a well-formed error status, and bytes that are no HTTP reply at all.
    // Both must end in the sign and not in a dialog.
    for (const CannedReply& reply : {HttpReply(500, "down"), CannedReply{"garbage without status"}}) {
        Serve(reply);
        StoreInteger("SignalNewVersion", 2);
        Start();
        EXPECT_TRUE(requests.empty());
        EXPECT_TRUE(WarningSign()->isVisibleTo(window.get()));
        window.reset();
    }
}

// The network settings' dialog, kept or cancelled, is followed by a quiet
// check with them: the warning sign follows the site as it then answers.
TEST_F(VersionCheckTest, ClosingTheNetworkSettingsChecksQuietlyAgain) {
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release, own.build)));
    StoreInteger("SignalNewVersion", 2);
    TfrmLumivista& viewer = Start();
    ASSERT_FALSE(WarningSign()->isVisibleTo(window.get()));
    // 1 accepts the settings dialog and 2 cancels it; the check has to follow either way.
    for (const int closedWith : {1, 2}) {
        answer = closedWith;
        Serve(HttpReply(500, "down"));
        viewer.Action("mnuNetworkSettings")->trigger();
        EXPECT_EQ(ModalKinds().back(), "proxy-settings");
        // One request on the fresh server: closing the dialog runs the quiet check alone, where
        // the start makes two requests.
        EXPECT_EQ(server->Requests().size(), 1u) << closedWith;
        EXPECT_TRUE(WarningSign()->isVisibleTo(window.get())) << closedWith;
        // The site answers again, which shows that the sign is also taken down and does not stay
        // after one failure.
        Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release, own.build)));
        viewer.Action("mnuNetworkSettings")->trigger();
        EXPECT_FALSE(WarningSign()->isVisibleTo(window.get())) << closedWith;
    }
}

TEST_F(VersionCheckTest, NothingIsSentWithoutFullInternetUseOrWithSignallingOff) {
    // The site is a major version ahead, so silence can only come from the settings and not from a
    // lack of news.
    Serve(HttpReply(200, CurrentVersionsReply(own.major + 1, 0, 0, 0)));
    struct Case {
        int internet, signal;
    };
    // Case{2, 3} has signalling on but not full internet use, and Case{1, 1} the reverse. Case{0,
    // 0} would bring up the first-run question if the internet setting did not prevent it.
    for (const Case c : {Case{0, 2}, Case{0, 0}, Case{2, 3}, Case{1, 1}}) {
        StoreInteger("InternetConnection", c.internet);
        StoreInteger("SignalNewVersion", c.signal);
        TfrmLumivista& viewer = Start();
        // The commands that reach the site do nothing without full internet use.
        if (c.internet != 1)
            for (const char* item : {"mnuSearchforimage", "mnuNetworkSettings", "mnuHomepage", "mnuCheckWebForUpdate",
                                     "mnuCheckNewVersion"})
                viewer.Action(item)->trigger();
        EXPECT_TRUE(requests.empty()) << c.internet << " " << c.signal;
        // One server serves all the cases, so a request made in an earlier pass would show up here
        // too.
        EXPECT_TRUE(server->Requests().empty()) << c.internet << " " << c.signal;
        EXPECT_TRUE(opened.list.empty());
        EXPECT_FALSE(WarningSign()->isVisibleTo(window.get()));
        window.reset();
    }
}

TEST_F(VersionCheckTest, TheFirstRunQuestionStoresTheAnswer) {
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release, own.build)));
    struct Case {
        int answer, mode;
        std::size_t siteRequests;
    };
    // An undefined answer leaves mode 0, the value that brings up the question, so it is asked
    // again at the next start.
    for (const Case c : {Case{kSignalAnswerBeta, 3, 2}, Case{kSignalAnswerOff, 1, 0}, Case{kSignalAnswerUndefined, 0, 0}}) {
        // The previous pass wrote its answer when the window closed; without 0 here the question
        // would not appear.
        StoreInteger("SignalNewVersion", 0);
        requests.clear();
        // The server is shared by the passes, so only the growth counts: the second pass starts at
        // 2, ends at 2 and yields 0.
        const std::size_t before = server->Requests().size();
        answer = c.answer;
        Start();
        EXPECT_EQ(ModalKinds(), std::vector<std::string>({"signal-new-version"}));
        EXPECT_EQ(window->Settings().SignalNewVersion, c.mode);
        EXPECT_EQ(server->Requests().size() - before, c.siteRequests);
        window.reset();  // the close writes the answer
        EXPECT_EQ(Registry().ReadInteger("Software\\Corvane\\Lumivista", "SignalNewVersion"), c.mode);
    }
}

TEST_F(VersionCheckTest, TheCheckOnDemandShowsTheBuildsAndTheFileName) {
    // The viewer's own numbers equal the site's, so only the last argument, the LmvInfo build 5,
    // can be ahead.
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release, own.build, 0, 5)));
    StoreInteger("SignalNewVersion", 2);
    // Declines the offer at start, which would otherwise open the download and fill opened.
    answer = 2;
    TfrmLumivista& viewer = Start();
    requests.clear();  // the offer at start
    viewer.Action("mnuCheckNewVersion")->trigger();
    ASSERT_EQ(ModalKinds(), std::vector<std::string>({"new-version"}));
    auto* dialog = static_cast<TfrmGetVersionsFromWebsite*>(requests[0].window);
    // The same label asks about the download in the offer at start; on demand it names the file.
    EXPECT_EQ(dialog->lblDownloadIt->text(), "Filename on website: lumivista.zip");
    EXPECT_TRUE(dialog->sbtCancel->isHidden());
    EXPECT_FALSE(dialog->lblProgramBuilds->isHidden());
    EXPECT_TRUE(dialog->lblWebBuilds->text().endsWith("LmvInfo: 5"));
    // No updater beside the test program: the web build is ahead.
    EXPECT_EQ(dialog->lblNewVersionAvailable->text(), "A new version of Lumivista is available");
    EXPECT_TRUE(opened.list.empty());
}

TEST_F(VersionCheckTest, WithoutABrowserWhatsNewSaysSo) {
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release + 1, 1)));
    StoreInteger("SignalNewVersion", 2);
    // While this object lives it receives the addresses in place of opened; false makes it record
    // an address and report failure.
    const OpenedAddresses refused(false);
    answer = 2;
    whileOpen = [](const ModalRequest& request) {
        // The click below brings up a second modal, the message, so the kind is checked before the
        // cast.
        if (request.kind != "new-version") return;
        auto* dialog = static_cast<TfrmGetVersionsFromWebsite*>(request.window);
        QTest::mouseClick(dialog->sbtWhatsNew, Qt::LeftButton);
    };
    Start();
    ASSERT_EQ(refused.list.size(), 1u);
    EXPECT_NE(refused.list[0].find("?history="), std::string::npos) << refused.list[0];
    ASSERT_EQ(ModalKinds(), (std::vector<std::string>{"new-version", "message"}));
    EXPECT_EQ(requests[1].text, kNoBrowserMessage);
}

TEST_F(VersionCheckTest, WithoutBuildsTheLocalLineNamesAMissingUpdater) {
    // The version equals the running one; the LmvInfo build 5 is what leads to an offer here.
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release, own.build, 0, 5)));
    StoreInteger("SignalNewVersion", 2);
    answer = 2;
    Start();
    ASSERT_EQ(ModalKinds(), std::vector<std::string>({"new-version"}));
    auto* dialog = static_cast<TfrmGetVersionsFromWebsite*>(requests[0].window);
    EXPECT_TRUE(dialog->lblProgramBuilds->isHidden());
    EXPECT_EQ(dialog->lblProgramVersion->toolTip(), " LmvInfo missing ");
    EXPECT_TRUE(opened.list.empty());  // Cancel
}

TEST_F(VersionCheckTest, BothWindowsShownForRealAndAnsweredWithKeysAndClicks) {
    Serve(HttpReply(200, CurrentVersionsReply(own.major, own.minor, own.release + 1, 1)));
    StoreInteger("SignalNewVersion", 0);
    // An empty responder lets the real windows open. Both handlers must be registered before
    // Start, which does not return until the windows are answered.
    SetModalResponder({});
    WhenModalShows("frmSignalNewVersionInitialization", [](QWidget& window) {
        QTest::mouseClick(static_cast<TfrmSignalNewVersionInitialization&>(window).sbtFinal, Qt::LeftButton);
    });
    // Then the offer of the newer release: Esc declines it.
    WhenModalShows("frmGetVersionsFromWebsite", [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    Start();
    // sbtFinal stores 2, between the 1 of kSignalAnswerOff and the 3 of kSignalAnswerBeta. The
    // check then runs within the same start.
    EXPECT_EQ(window->Settings().SignalNewVersion, 2);
    EXPECT_EQ(server->Requests().size(), 2u);
    EXPECT_TRUE(opened.list.empty());
}

}  // namespace
}  // namespace lmv::test
