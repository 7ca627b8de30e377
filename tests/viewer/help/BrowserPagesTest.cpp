// The pages the viewer hands to the desktop's browser: the help window's web
// links clicked as a person clicks them, and what the user is told when no
// browser opens a page, at once or when the desktop's handler gives up.
#include <fstream>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "viewer/help/Help_fm.h"
#include "viewer/picture/ParameterFile.h"
#include "viewer/web/ImageInfo_fm.h"

namespace lmv::test {
namespace {

constexpr const char* kSite = "https://site.example";

class BrowserPages : public ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        UseProductSite(kSite);
        StoreInteger("InternetConnection", 1);
    }
};

TEST_F(BrowserPages, TheHelpsWebLinksOpenTheirPagesInTheInterfaceLanguage) {
    StandInDesktopHandler browser;
    StoreInteger("Language", 1);
    StoreInteger("HelpLanguage", 0);  // the help's own language does not choose the pages
    StoreString("UserCode", "u7");
    TfrmLumivista& viewer = Start();
    viewer.Action("mnuFaq")->trigger();
    TfrmHelp& help = *viewer.ViewerHelp().HelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    struct Case {
        const char* label;
        std::string page;
    };
    const Case cases[] = {
        {"lblHelpUrl", "?prog=exe&lang=fr&page=panoramas"},
        {"lblHelpUrl3", "?subsite=submit&prog=exe&lang=fr"},
        {"lblHelpUrl2", "?subsite=dev&prog=exe&lang=fr"},
    };
    std::size_t opened = 0;
    for (const Case& c : cases) {
        QLabel* link = help.Label(QString::fromLatin1(c.label));
        // The caption names the page, never the user's code.
        EXPECT_EQ(link->text().toStdString(), kSite + std::string("/") + c.page) << c.label;
        help.ScrollToLabel(link->objectName());
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
        ASSERT_TRUE(WaitFor([&] { return browser.Addresses().size() > opened; })) << c.label;
        EXPECT_EQ(browser.Addresses()[opened++], kSite + std::string("/") + c.page + "&usercode=u7");
    }
    EXPECT_TRUE(requests.empty());

    // Without the full internet connection the links stay where they are.
    viewer.Settings().InternetConnection = icNone;
    QTest::mouseClick(help.Label("lblHelpUrl"), Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(browser.Addresses().size(), opened);
}

// The handler is there but finds no program for web pages, as on a machine without a browser.
TEST_F(BrowserPages, WhenTheDesktopFindsNoBrowserVisitAndTheUpdateCheckSaySo) {
    StandInDesktopHandler noBrowser(3);
    TfrmLumivista& viewer = Start();
    for (const char* item : {"mnuHomepage", "mnuCheckWebForUpdate"}) {
        requests.clear();
        viewer.Action(QString::fromLatin1(item))->trigger();
        ASSERT_TRUE(WaitFor([&] { return !requests.empty(); })) << item;
        ASSERT_EQ(requests.size(), 1u) << item;
        EXPECT_EQ(requests[0].text, kNoBrowserMessage) << item;
    }
    EXPECT_EQ(noBrowser.Addresses().size(), 2u);
    EXPECT_EQ(noBrowser.Addresses()[0], "https://site.example/?prog=exe&lang=en");
}

TEST_F(BrowserPages, WithNoDesktopHandlerTheMapInTheBrowserSaysSoInTheInterfaceLanguage) {
    const DesktopOpener previous = SetDesktopOpener([](const std::string&) { return false; });
    StoreInteger("Language", 1);
    StoreInteger("InternetConnection", 2);  // the public map service: the site is not asked
    const std::filesystem::path picture = WritePicture("Lake.jpg", 4000, 1000);
    std::ofstream(GetParameterFileName(picture.string())) << "[Map]\nShow=1\nLatitude=46.5\nLongitude=-7.25\n";
    whileOpen = [](const ModalRequest& request) {
        if (request.kind == "image-info") static_cast<TfrmImageInfo*>(request.window)->sbtGMap->click();
    };
    Start({picture.string()}).Action("mnuImageInfo")->trigger();
    SetDesktopOpener(previous);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, "image-info");
    EXPECT_EQ(requests[1].text, "Aucun navigateur web n'a pu ouvrir la page.\rVeuillez installer un navigateur web "
                                "ou\rchoisir le navigateur par défaut du bureau.");
}

}  // namespace
}  // namespace lmv::test
