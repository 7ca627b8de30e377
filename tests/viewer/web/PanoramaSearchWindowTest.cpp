// The panorama search against a local product site: the reply sorted into
// the pictures of the folder and those only on the site, in the chosen
// order; a found picture opens in the viewer; names that would leave the
// folder are never used; a failed search leads to the network settings.
#include <fstream>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "viewer/web/PanoramaSearch_fm.h"
#include "viewer/web/ProxySettings_fm.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Copies the texts in row order, so a comparison checks the sorting as well as the content.
std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
}

// Reads the three labels that together show one count, in the order CountLines fills them.
std::vector<std::string> Counts(const std::array<QLabel*, 3>& labels) {
    return {labels[0]->text().toStdString(), labels[1]->text().toStdString(), labels[2]->text().toStdString()};
}

// Runs the search dialog from the viewer's menu against a local site whose reply depends on the
// query. Most tests set whileOpen before triggering the menu action; it then works the dialog
// while it is open, and the checks on settings follow once the action returns.
class PanoramaSearchTest : public ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        // Names by the order asked for; "none" finds nothing.
        site = std::make_unique<LocalHttpServer>([](const RecordedRequest& request) {
            // The query alone selects the reply, so a test steers the result through the keyword
            // and the order button.
            const std::string query = request.Query();
            if (query.find("searchstring=none") != std::string::npos) return HttpReply(200, "-= No panoramas found =-");
            // This order leaves Rigi out, so a test can tell from the lists that a new reply has
            // replaced the old one.
            if (query.find("order=publicationdate_DESC") != std::string::npos)
                return HttpReply(200, "Eiger_WithNames.jpg\r\nLac_Leman.jpg\r\nZermatt.jpg\r\n");
            return HttpReply(200, "Lac_Leman.jpg\r\nZermatt.jpg\r\nEiger_WithNames.jpg\r\nRigi.jpg\r\n");
        });
        // The server has to exist first, since its address is known only then, and the viewer must
        // be started after this so that it searches here.
        UseProductSite(site->Address());
        current = WritePicture("Current.jpg", 400, 100);
        // This is the one name from the replies that exists in the picture folder, so it is the
        // only one expected in the local list.
        found = WritePicture("Lac_Leman.jpg", 400, 100);
    }
    TfrmPanoramaSearch* Dialog() const { return window->findChild<TfrmPanoramaSearch*>("frmPanoramaSearch"); }
    std::size_t Searches() const {
        std::size_t n = 0;
        // Calling rfind with position 0 tests for a prefix. The comparison yields 0 or 1, so
        // requests with another kind of query add nothing.
        for (const RecordedRequest& request : site->Requests()) n += request.Query().rfind("searchstring=", 0) == 0;
        return n;
    }

    // Held by pointer because the server is built in SetUp, after the base class has prepared its
    // environment.
    std::unique_ptr<LocalHttpServer> site;
    fs::path current;
    fs::path found;
    // Collects the addresses handed to the browser, so tests can compare them without a real
    // browser.
    OpenedAddresses opened;
};

TEST_F(PanoramaSearchTest, PresentAndAbsentPicturesInTheChosenOrderAndTheFoundOneOpens) {
    // Stored before Start, so the dialog opens with this keyword already in its box.
    StoreString("PanoramaSearchKeyword", "lac");
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "panorama-search") return;
        auto& dialog = *static_cast<TfrmPanoramaSearch*>(request.window);
        EXPECT_EQ(dialog.edtSearchString->text(), "lac");
        EXPECT_EQ(dialog.cbxCurrentFolder->currentText().toStdString(), "<PersonalFolder>/Lumivista/");
        dialog.sbtSearchClick();
        EXPECT_EQ(Items(dialog.lbPanoramas), std::vector<std::string>({"Lac_Leman.jpg"}));
        // A marked variant that is not in the folder is not offered from the site.
        EXPECT_EQ(Items(dialog.lbPanoramasNotInCUrrentFolder), std::vector<std::string>({"Zermatt", "Rigi"}));
        EXPECT_EQ(Counts(dialog.lblLocalCount), std::vector<std::string>({"", "1", "panorama"}));
        EXPECT_EQ(Counts(dialog.lblSiteCount), std::vector<std::string>({"", "2", "panoramas"}));
        // The total is 1 local plus 2 on the site. The reply has four lines, but the absent
        // Eiger_WithNames counts in neither list.
        EXPECT_EQ(dialog.lblTotal->text(), "Total: 3");
        // Choosing another order searches again at once, which accounts for the second of the two
        // searches counted below.
        dialog.rbPublicationDate->click();
        EXPECT_EQ(Items(dialog.lbPanoramasNotInCUrrentFolder), std::vector<std::string>({"Zermatt"}));
        // New results arrive without a selected row, so loading stays off until a row is chosen.
        EXPECT_FALSE(dialog.sbtLoadPanorama->isEnabled());
        dialog.lbPanoramas->setCurrentRow(0);
        EXPECT_TRUE(dialog.sbtLoadPanorama->isEnabled());
        dialog.sbtLoadPanoramaClick();
    };
    TfrmLumivista& viewer = Start({current.string()});
    viewer.Action("mnuSearchforimage")->trigger();
    // An assertion that stops the test, because the next lines index both requests.
    ASSERT_EQ(Searches(), 2u);
    EXPECT_NE(site->Requests()[0].Query().find("searchstring=lac&wholeword=1&order=filename&annotated=True"),
              std::string::npos);
    EXPECT_NE(site->Requests()[1].Query().find("order=publicationdate_DESC"), std::string::npos);
    EXPECT_EQ(viewer.Settings().ImageFileName, found.string());
    // Opening the found picture moves the previous one to the front of the recent files.
    EXPECT_EQ(viewer.Settings().OldFiles[0].Name, current.string());
    EXPECT_EQ(viewer.Settings().PanoramaSearchDisplayOrder, 1);
}

TEST_F(PanoramaSearchTest, NoResultKeywordChangeAndRepeatedChoices) {
    whileOpen = [&](const ModalRequest& request) {
        // The folder chooser opens from inside the search dialog and passes through this same
        // function, so it is given its own answer here.
        if (request.kind == modal_kind::kChooseFolder) answer = 1;
        if (request.kind != "panorama-search") return;
        auto& dialog = *static_cast<TfrmPanoramaSearch*>(request.window);
        // Without a keyword nothing is searched.
        EXPECT_FALSE(dialog.sbtSearch->isEnabled());
        // The two clicks on this box cancel out, so the whole word choice ends as it began, and
        // the last checks expect it to be on.
        dialog.chkWholeWord->click();
        EXPECT_EQ(Searches(), 0u);
        QTest::keyClicks(dialog.edtSearchString, "none");
        EXPECT_TRUE(dialog.sbtSearch->isEnabled());
        dialog.chkWholeWord->click();  // with a keyword it searches at once
        EXPECT_EQ(Searches(), 1u);
        EXPECT_TRUE(dialog.lbPanoramas->count() == 0 && dialog.lbPanoramasNotInCUrrentFolder->count() == 0);
        EXPECT_EQ(Counts(dialog.lblLocalCount), std::vector<std::string>({"No", "panoramas", "found"}));
        EXPECT_EQ(Counts(dialog.lblSiteCount), std::vector<std::string>({"No", "panoramas", "found"}));
        // With nothing found in either list the total is hidden instead of showing zero.
        EXPECT_TRUE(dialog.pnlTotal->isHidden());
        // The same folder again repeats nothing; another one searches there.
        dialog.SetCurrentFolder(dialog.CurrentFolder());
        EXPECT_EQ(Searches(), 1u);
        // The folder the chooser will return. It differs from the current one, so the search runs
        // again with the keyword still in the box.
        answerText = TestFolder().string();
        dialog.sbtFolderClick();
        EXPECT_EQ(Searches(), 2u);
        EXPECT_EQ(dialog.CurrentFolder(), TestFolder());
        // Editing the keyword clears the results.
        dialog.edtSearchString->clear();
        QTest::keyClicks(dialog.edtSearchString, "lac");
        EXPECT_TRUE(dialog.lblSiteCount[0]->text().isEmpty() && dialog.lblSiteCount[1]->text().isEmpty());
        // The button to the site's results needs a search for the keyword now in the box, and
        // typing alone does not count as one.
        EXPECT_FALSE(dialog.sbtPanoramasOnSite->isEnabled());
        dialog.sbtSearchClick();
        // Nothing of the folder is in the test folder: all from the site.
        EXPECT_EQ(Items(dialog.lbPanoramasNotInCUrrentFolder), std::vector<std::string>({"Lac_Leman", "Zermatt", "Rigi"}));
        // Row 1 is Zermatt, the name expected in the first opened address.
        dialog.lbPanoramasNotInCUrrentFolder->setCurrentRow(1);
        dialog.sbtFindOnSiteClick();
        dialog.sbtPanoramasOnSiteClick();
        // Needed again because the folder chooser set the answer to 1, which would otherwise also
        // close the search dialog.
        answer = 2;
    };
    answer = 2;
    TfrmLumivista& viewer = Start({current.string()});
    viewer.Action("mnuSearchforimage")->trigger();
    // Both addresses arrive in the order of the clicks: first the single picture by its name
    // without extension, then the whole search with its keyword and word option.
    ASSERT_EQ(opened.list.size(), 2u);
    EXPECT_EQ(opened.list[0], site->Address() + "/?panoramaname=Zermatt&lang=en");
    EXPECT_EQ(opened.list[1], site->Address() + "/?search=lac&lang=en&wholeword=1");
    EXPECT_EQ(viewer.Settings().ImageFileName, current.string());
    // The keyword and the word option are kept even though the dialog was cancelled and the open
    // picture did not change.
    EXPECT_EQ(viewer.Settings().PanoramaSearchKeyword, "lac");
    EXPECT_TRUE(viewer.Settings().PanoramaSearchWholeword);
}

// Both buttons to the site's pages, clicked, say so when no browser opens them.
TEST_F(PanoramaSearchTest, WithoutABrowserTheSitesPagesSaySo) {
    StoreString("PanoramaSearchKeyword", "lac");
    // Made after the fixture's own recorder and set to report failure: it still lists the
    // addresses, but the dialog learns that none was opened.
    const OpenedAddresses refused(false);
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "panorama-search") return;
        auto& dialog = *static_cast<TfrmPanoramaSearch*>(request.window);
        dialog.sbtSearchClick();
        dialog.lbPanoramasNotInCUrrentFolder->setCurrentRow(0);
        QTest::mouseClick(dialog.sbtFindOnSite, Qt::LeftButton);
        QTest::mouseClick(dialog.sbtPanoramasOnSite, Qt::LeftButton);
        answer = 2;
    };
    answer = 2;
    Start({current.string()}).Action("mnuSearchforimage")->trigger();
    EXPECT_EQ(refused.list.size(), 2u);
    std::vector<std::string> messages;
    // The search dialog is itself among the requests, so only the messages are picked out.
    for (const ModalRequest& request : requests)
        if (request.kind == modal_kind::kMessage) messages.push_back(request.text);
    EXPECT_EQ(messages, (std::vector<std::string>{kNoBrowserMessage, kNoBrowserMessage}));
}

TEST_F(PanoramaSearchTest, NamesFromTheReplyNeverLeaveTheFolder) {
    const fs::path folder = ProductFolder();
    // The files outside and below the folder really exist, so a name is refused for its form and
    // not because nothing is there.
    std::ofstream(folder.parent_path() / "outside.jpg") << "x";
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "sub" / "inner.jpg") << "x";
    // Offers a relative path, an absolute one, a subfolder, the parent folder and a blank line,
    // followed by one plain name that has to survive them.
    LocalHttpServer hostile(HttpReply(200, "../outside.jpg\r\n" + (folder.parent_path() / "outside.jpg").string() +
                                               "\r\nsub/inner.jpg\r\n..\r\n\r\nLac_Leman.jpg\r\n"));
    UseProductSite(hostile.Address());
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "panorama-search") return;
        auto& dialog = *static_cast<TfrmPanoramaSearch*>(request.window);
        dialog.edtSearchString->setText("x");
        dialog.sbtSearchClick();
        EXPECT_EQ(Items(dialog.lbPanoramas), std::vector<std::string>({"Lac_Leman.jpg"}));
        // These names later become part of an address, so the same rule is checked on the site
        // list too.
        for (const std::string& name : Items(dialog.lbPanoramasNotInCUrrentFolder)) {
            EXPECT_EQ(name.find('/'), std::string::npos) << name;
            EXPECT_NE(name, "..");
        }
        dialog.lbPanoramas->setCurrentRow(0);
        dialog.sbtLoadPanoramaClick();
        EXPECT_EQ(dialog.ChosenFile().parent_path(), folder);
    };
    TfrmLumivista& viewer = Start({current.string()});
    viewer.Action("mnuSearchforimage")->trigger();
    EXPECT_EQ(viewer.Settings().ImageFileName, found.string());
}

TEST_F(PanoramaSearchTest, AFailedSearchOffersTheNetworkSettingsAndUsesThem) {
    // A plain server can play the proxy, because it gives the same reply whatever address is asked
    // of it.
    LocalHttpServer proxy(HttpReply(200, "Lac_Leman.jpg\r\n"));
    LocalHttpServer dead(HttpReply(503, "busy"));
    UseProductSite(dead.Address());
    whileOpen = [&](const ModalRequest& request) {
        // Reached while the search click below is still running: the failure raises a question,
        // and the answer 1 to it opens this dialog.
        if (request.kind == "proxy-settings") {
            auto& settings = *static_cast<TfrmProxySettings*>(request.window);
            settings.SetUseProxy(true);
            settings.SetProxyServer("127.0.0.1");
            settings.SetProxyPort(proxy.Port());
        }
        answer = 1;  // Yes to the question, OK to the settings
        if (request.kind != "panorama-search") return;
        auto& dialog = *static_cast<TfrmPanoramaSearch*>(request.window);
        dialog.edtSearchString->setText("lac");
        dialog.sbtSearchClick();
        // The first click still ends without results, since new settings do not repeat the search
        // by themselves; the second click goes through the proxy.
        EXPECT_EQ(Counts(dialog.lblLocalCount), std::vector<std::string>({"No", "panoramas", "found"}));
        dialog.sbtSearchClick();
        EXPECT_EQ(Items(dialog.lbPanoramas), std::vector<std::string>({"Lac_Leman.jpg"}));
        // Applies to the search dialog alone, as the nested question and settings have already
        // been answered.
        answer = 2;
    };
    TfrmLumivista& viewer = Start({current.string()});
    viewer.Action("mnuSearchforimage")->trigger();
    std::vector<std::string> kinds;
    for (const ModalRequest& request : requests) kinds.push_back(request.kind);
    EXPECT_EQ(kinds, std::vector<std::string>({"panorama-search", modal_kind::kMessage, "proxy-settings"}));
    EXPECT_EQ(requests[1].text, "   Network connection error,\rplease check network settings.");
    // Exactly one request came this way: the first search went straight to the site, before the
    // proxy was set.
    EXPECT_EQ(proxy.Requests().size(), 1u);
    EXPECT_TRUE(viewer.Settings().UseProxy);
}

TEST_F(PanoramaSearchTest, ShownForRealTypedSearchedAndLoadedWithKeys) {
    TfrmLumivista& viewer = Start({current.string()});
    // An empty responder lets the real dialog appear, so the keys below pass through Qt's own
    // event handling.
    SetModalResponder({});
    WhenModalShows("frmPanoramaSearch", [](QWidget& window) {
        auto& dialog = static_cast<TfrmPanoramaSearch&>(window);
        QTest::keyClicks(dialog.edtSearchString, "lac");
        QTest::keyClick(dialog.edtSearchString, Qt::Key_Return);
        // Leaves only this function when it fails, before item(0) could be null in the lines
        // below.
        ASSERT_EQ(dialog.lbPanoramas->count(), 1);
        QListWidget* list = dialog.lbPanoramas;
        // Item views receive mouse events on their viewport, and visualItemRect gives its
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::keyClick(list, Qt::Key_Return);
    });
    viewer.Action("mnuSearchforimage")->trigger();
    EXPECT_EQ(viewer.Settings().ImageFileName, found.string());
}

}  // namespace
}  // namespace lmv::test
