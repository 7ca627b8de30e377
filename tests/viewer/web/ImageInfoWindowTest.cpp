// The picture information window over a picture with its parameter file:
// what it shows, the coordinate line, the author's links, the map button in
// each mode against a local product site, the own map window's results,
// and the map modes of the menu.
#include <fstream>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "LocalHttpServer.h"
#include "shared/Debug.h"
#include "viewer/picture/ParameterFile.h"
#include "viewer/web/GMap_fm.h"
#include "viewer/web/ImageInfoParts.h"
#include "viewer/web/ImageInfo_fm.h"
#include "viewer/web/MapModes.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// A test adjusts the author and map texts, starts the server if the map button matters, then calls
// Open and triggers a menu item or key. The whileOpen callback stands in for the user while a
// modal window would be running, and the requests list keeps the windows asked for in order.
class ImageInfoTest : public ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        picture = WritePicture("Lake.jpg", 4000, 1000);
        author = "[Author]\nPictureDescriptionE=Lake%Geneva & dawn\nName=Anna Meier\nE-mail=anna@example.ch\n"
                 "WebSite=www.example.org\n";
        // Type, ZoomLevel and Marker come back in the map addresses below as mt, z and sp.
        map = "[Map]\nShow=1\nLatitude=46.5\nLongitude=-7.25\nType=2\nZoomLevel=11\nMarker=0\n";
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the viewer starts. An earlier file is overwritten, which lets a test change the texts and
    // open again.
    void WriteParameters() { std::ofstream(GetParameterFileName(picture.string())) << author << map; }
    // The argument is the site's answer on the viewer's own map window: with 1 the map appears
    // there, with 0 it goes to the browser.
    void Serve(int viewerMapOk) {
        site = std::make_unique<LocalHttpServer>(HttpReply(200, CurrentVersionsReply(1, 0, 0, 0, viewerMapOk)));
        UseProductSite(site->Address());
    }
    TfrmLumivista& Open() {
        WriteParameters();
        return Start({picture.string()});
    }
    // Null when no such window exists in the viewer.
    TfrmImageInfo* Info() const { return window->findChild<TfrmImageInfo*>("frmImageInfo"); }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const ModalRequest& request : requests) kinds.push_back(request.kind);
        return kinds;
    }

    fs::path picture;
    std::string author;
    std::string map;
    std::unique_ptr<LocalHttpServer> site;
    // Collects the addresses the viewer wants to open, so that tests can compare them.
    OpenedAddresses opened;
};

TEST_F(ImageInfoTest, ShowsThePicturesInformation) {
    Serve(0);
    // Stored before Open, because the viewer is started there.
    StoreInteger("Display360Coefficient", 1);
    whileOpen = [&](const ModalRequest& request) {
        ASSERT_EQ(request.kind, "image-info");
        TfrmImageInfo& info = *static_cast<TfrmImageInfo*>(request.window);
        EXPECT_EQ(info.windowTitle(), "Image info");
        EXPECT_EQ(info.lblDescription->text(), "Lake\nGeneva - dawn");
        EXPECT_EQ(info.lblDescription->font().pointSize(), 14);
        EXPECT_EQ(info.lblCoordinatesDMS->Text(), "46° 30' 00\" North   7° 15' 00\" West   (lmv)");
        EXPECT_EQ(info.lblDimensions->text(), "Dimensions: 4,000 x 1,000 pixels   (4 / 1)");
        EXPECT_EQ(info.lblAuthorName->text(), "© Anna Meier");
        EXPECT_TRUE(info.lblFileSize->text().startsWith("Filesize: "));
        // isHidden tells whether the control itself was hidden; isVisible would also be false for
        // a control in a window that is not on screen.
        EXPECT_TRUE(info.lblSlideShow->isHidden());
        EXPECT_FALSE(info.sbtGMap->isHidden());
        EXPECT_TRUE(info.sbtGMap->isEnabled());
        EXPECT_FALSE(info.pnl360Coefficient->isHidden());
        EXPECT_GE(info.width(), TScoreBlock::kMinimumWidth + 31);
        EXPECT_GE(info.pnl360Coefficient->Bar().width, 1);
        // Labels showing outside text never read it as markup.
        EXPECT_EQ(info.lblDescription->textFormat(), Qt::PlainText);
        EXPECT_EQ(info.lblAuthorWebSite->textFormat(), Qt::PlainText);
        // A click on the degrees line shows the decimal one, any other click the degrees again.
        QTest::mouseClick(info.lblCoordinatesDMS->findChild<QLabel*>("lblText"), Qt::LeftButton);
        EXPECT_TRUE(info.ShowsDecimalCoordinates());
        EXPECT_EQ(info.lblCoordinatesDecimal->Text(), "Lat: 46.5°    Long: -7.25°   (lmv)");
        QTest::mouseClick(info.lblDimensions, Qt::LeftButton);
        EXPECT_FALSE(info.ShowsDecimalCoordinates());
    };
    TfrmLumivista& viewer = Open();
    // The trigger returns after the modal window is finished, so the callback's checks have run by
    // then. The list of kinds below proves that the window was really asked for.
    viewer.Action("mnuImageInfo")->trigger();
    EXPECT_EQ(Kinds(), std::vector<std::string>({"image-info"}));
    EXPECT_TRUE(site->Requests().empty());  // only the map button asks the site
}

// A description of "#" counts as none, so the file name without its extension takes its place at
// 18 points instead of 14. Without a map section the coordinate line is hidden and the map button
// disabled.
TEST_F(ImageInfoTest, WithoutDescriptionThePictureNameInALargerFont) {
    author = "[Author]\nPictureDescriptionE=#\n";
    map = "";
    whileOpen = [&](const ModalRequest& request) {
        TfrmImageInfo& info = *static_cast<TfrmImageInfo*>(request.window);
        EXPECT_EQ(info.lblDescription->text(), "Lake");
        EXPECT_EQ(info.lblDescription->font().pointSize(), 18);
        EXPECT_TRUE(info.lblCoordinatesDMS->isHidden());
        EXPECT_FALSE(info.sbtGMap->isEnabled());
        EXPECT_TRUE(info.lblAuthorName->isHidden());
    };
    Open().Action("mnuImageInfo")->trigger();
    EXPECT_EQ(Kinds(), std::vector<std::string>({"image-info"}));
}

TEST_F(ImageInfoTest, TheAuthorsLinksOpenOnlyWebAndMailAddresses) {
    struct Case {
        const char* site;
        const char* mail;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"www.example.org", "anna@example.ch",
         {"http://www.example.org", "mailto:anna@example.ch?subject=Your%20Lake.jpg%20panorama"}},
        {"javascript:alert(1)", "anna@example.ch?attach=/etc/passwd", {}},
        {"file:///etc/passwd", "x", {}},
    };
    for (const Case& c : cases) {
        // The parameter file is written anew by Open, so each row needs its own viewer; the reset
        // at the end of the loop removes the old one.
        author = std::string("[Author]\nWebSite=") + c.site + "\nE-mail=" + c.mail + "\n";
        opened.list.clear();
        whileOpen = [](const ModalRequest& request) {
            TfrmImageInfo& info = *static_cast<TfrmImageInfo*>(request.window);
            QTest::mouseClick(info.lblAuthorWebSite, Qt::LeftButton);
            QTest::mouseClick(info.lblAuthorEMail, Qt::LeftButton);
        };
        Open().Action("mnuImageInfo")->trigger();
        // Both links are clicked in each row, so an empty list means that neither of the two was
        // opened.
        EXPECT_EQ(opened.list, c.opened) << c.site;
        window.reset();
    }
}

// Neither link is silent when no program opens it.
TEST_F(ImageInfoTest, WithoutABrowserOrAMailProgramTheAuthorsLinksSaySo) {
    // With false the opening fails but the address is still recorded. While it lives, this object
    // receives the addresses instead of the fixture's own.
    const OpenedAddresses refused(false);
    whileOpen = [](const ModalRequest& request) {
        // The two messages pass through this callback as well, and the cast below would be wrong
        // for them.
        if (request.kind != "image-info") return;
        TfrmImageInfo& info = *static_cast<TfrmImageInfo*>(request.window);
        QTest::mouseClick(info.lblAuthorWebSite, Qt::LeftButton);
        QTest::mouseClick(info.lblAuthorEMail, Qt::LeftButton);
    };
    Open().Action("mnuImageInfo")->trigger();
    EXPECT_EQ(refused.list.size(), 2u);
    // Stops on a wrong count, since the next lines index into the requests.
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"image-info", "message", "message"}));
    EXPECT_EQ(requests[1].text, kNoBrowserMessage);
    EXPECT_EQ(requests[2].text, kNoMailMessage);
}

// A second viewer's picture while the own map window shows: the map closes
// first, as the other secondary windows do, and the picture opens.
TEST_F(ImageInfoTest, AHandOverWhileTheMapWindowShowsClosesItFirst) {
    // The site's consent is needed here, otherwise the button would open the browser and no map
    // window would appear.
    Serve(1);
    const std::string other = WritePicture("Other.jpg", 900, 200).string();
    bool closedByTheHandOver = false;
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind == "image-info") static_cast<TfrmImageInfo*>(request.window)->sbtGMap->click();
        if (request.kind != "map-window") return;
        request.window->show();  // as its modal loop shows it
        EXPECT_TRUE(window->FileOpening().WMCopyData(HandOver({other})));
        // Read as soon as the hand-over returns, before the callback hides the window itself;
        // otherwise the check would pass in any case.
        closedByTheHandOver = request.window->isHidden();
        request.window->hide();
    };
    TfrmLumivista& viewer = Open();
    viewer.Action("mnuImageInfo")->trigger();
    EXPECT_TRUE(closedByTheHandOver);
    EXPECT_EQ(viewer.Settings().ImageFileName, other);
}

TEST_F(ImageInfoTest, TheBrowserModeAsksTheSiteAndOpensTheMapPage) {
    Serve(0);
    whileOpen = [](const ModalRequest& request) {
        if (request.kind == "image-info") static_cast<TfrmImageInfo*>(request.window)->sbtGMap->click();
    };
    TfrmLumivista& viewer = Open();
    viewer.Action("mnuImageInfo")->trigger();
    ASSERT_EQ(site->Requests().size(), 1u);
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(site->Requests()[0].Query().rfind("getcurrentversions=", 0), 0u);
    ASSERT_EQ(opened.list.size(), 1u);
    // The browser page gets the picture name and from=lmb; the own window's address further down
    // has no name and from=lm.
    EXPECT_EQ(opened.list[0], site->Address() +
                                  "/gmap.php?panoramaname=Lake&lat=46.5&long=-7.25&sp=0&mt=2&z=11&lng=en&from=lmb&uc=");
    EXPECT_EQ(Kinds(), std::vector<std::string>({"image-info"}));
    EXPECT_EQ(viewer.Settings().MapEnabled, mmBrowser);
}

TEST_F(ImageInfoTest, WithoutTheSiteThePublicMapServiceOpensAndNothingIsAsked) {
    // The server would consent to the own window, so an empty request list shows that the setting
    // below keeps the viewer from asking.
    Serve(1);
    StoreInteger("InternetConnection", 2);
    // The global zoom level replaces the picture's own, so the address has z=7 and not 11.
    StoreInteger("GlobalZoomLevelEnabled", 1);
    StoreInteger("GlobalZoomLevelValue", 7);
    whileOpen = [](const ModalRequest& request) {
        QTest::keyClick(request.window, Qt::Key_M);
    };
    Open().Action("mnuImageInfo")->trigger();
    EXPECT_TRUE(site->Requests().empty());
    ASSERT_EQ(opened.list.size(), 1u);
    EXPECT_EQ(opened.list[0], "https://maps.lumivista.example/maps?z=7&t=h&q=loc:46.5,-7.25");
}

// The map window's result decides what follows: OK and Cancel end the matter, the
// image-information result shows the information window again.
TEST_F(ImageInfoTest, TheSitesConsentShowsTheOwnWindowOnceAndItsResultsCloseOrReturn) {
    Serve(1);
    struct Case {
        int mapResult;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {kMapResultOk, {"image-info", "map-window"}},
        {kMapResultCancel, {"image-info", "map-window"}},
        {kMapResultImageInfo, {"image-info", "map-window", "image-info"}},
    };
    for (const Case& c : cases) {
        requests.clear();
        int infoShown = 0;
        whileOpen = [&](const ModalRequest& request) {
            // Only the first information window gets the click. In the last row it comes back
            // after the map, and clicking again would start another round.
            if (request.kind == "image-info" && ++infoShown == 1) {
                static_cast<TfrmImageInfo*>(request.window)->sbtGMap->click();
            }
            if (request.kind == "map-window") {
                EXPECT_EQ(request.text, site->Address() +
                                            "/gmap.php?lat=46.5&long=-7.25&sp=0&mt=2&z=11&lng=en&from=lm&uc=");
                EXPECT_EQ(request.window->windowTitle(), "Lake on the map");
                // Set inside the callback, as one viewer run asks for several windows and each
                // needs its own result.
                answer = c.mapResult;
            } else {
                answer = 1;
            }
        };
        TfrmLumivista& viewer = Open();
        viewer.Action("mnuImageInfo")->trigger();
        EXPECT_EQ(Kinds(), c.kinds) << c.mapResult;
        // Outside debug mode the viewer keeps the browser mode.
        EXPECT_EQ(viewer.Settings().MapEnabled, mmBrowser);
        window.reset();
    }
}

TEST_F(ImageInfoTest, TheMapKeyPressesTheButtonWithoutShowingTheWindow) {
    Serve(1);
    // The first window expected is the map, so its result is set beforehand; the callback switches
    // to 1 once the information window comes.
    answer = kMapResultImageInfo;
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind == "image-info") answer = 1;
    };
    TfrmLumivista& viewer = Open();
    // The site's consent gives the own window; its image-information button then shows the window.
    QTest::keyClick(&viewer, Qt::Key_M);
    // The information window comes after the map and not before it, so the key reached the button
    // without the window being shown.
    EXPECT_EQ(Kinds(), std::vector<std::string>({"map-window", "image-info"}));
    EXPECT_EQ(viewer.Settings().MapEnabled, mmBrowser);

    // The overview's M and N do the same from over it.
    requests.clear();
    // The callback above left 1 behind. With OK the map window does not lead back to the
    // information window, so the one in the list below comes from N.
    answer = kMapResultOk;
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "complete-image") return;
        QTest::keyClick(request.window, Qt::Key_M);
        QTest::keyClick(request.window, Qt::Key_N);
    };
    viewer.Action("mnuCompleteImage")->trigger();
    EXPECT_EQ(Kinds(), std::vector<std::string>({"complete-image", "map-window", "image-info"}));
    whileOpen = nullptr;

    // Without coordinates the button is disabled and the key does nothing.
    window.reset();
    requests.clear();
    map = "[Map]\nShow=0\n";
    QTest::keyClick(&Open(), Qt::Key_M);
    EXPECT_TRUE(requests.empty());
    // Nothing was opened in the earlier steps either, as the own window served them.
    EXPECT_TRUE(opened.list.empty());
}

// The plain menu item switches between off and browser. Forcing the own window has no effect
// outside debug mode, neither in the settings nor in the registry, while in debug mode the forced
// modes are kept and exclude each other.
TEST_F(ImageInfoTest, MapModesOfTheMenuInAndOutOfDebugMode) {
    TfrmLumivista& viewer = Start();
    viewer.Action("mnuMapEnabled")->trigger();
    EXPECT_EQ(viewer.Settings().MapEnabled, mmOff);
    EXPECT_FALSE(viewer.MenuChecked("mnuMapEnabled"));
    viewer.Action("mnuMapEnabled")->trigger();
    EXPECT_EQ(viewer.Settings().MapEnabled, mmBrowser);
    viewer.Action("mnuMapEnabledForceLumivistaWindow")->trigger();
    EXPECT_EQ(viewer.Settings().MapEnabled, mmBrowser);  // outside debug
    EXPECT_EQ(Registry().ReadInteger("Software\\Corvane\\Lumivista", "MapEnabled"), mmBrowser);
    window.reset();

    // Both values are stored between the two viewers, so that the second one finds them when it
    // starts.
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    StoreInteger("MapEnabled", mmOwnWindow);
    TfrmLumivista& debug = Start();
    EXPECT_EQ(debug.Settings().MapEnabled, mmOwnWindow);
    EXPECT_TRUE(debug.MenuChecked("mnuMapEnabledLumivistaWindow"));
    debug.Action("mnuMapEnabledForceUseWebBrowser")->trigger();
    EXPECT_EQ(debug.Settings().MapEnabled, mmForcedBrowser);
    EXPECT_TRUE(debug.MenuChecked("mnuMapEnabledForceUseWebBrowser"));
    EXPECT_FALSE(debug.MenuChecked("mnuMapEnabledLumivistaWindow"));
}

TEST_F(ImageInfoTest, ShownForRealAndClosedWithKeys) {
    Serve(0);
    TfrmLumivista& viewer = Open();
    // An empty responder lets the modal window run its real loop. The keys must therefore be
    // arranged before the trigger, which blocks until the window closes.
    SetModalResponder({});
    bool mapOpened = false;
    WhenModalShows("frmImageInfo", [&](QWidget& window) {
        QTest::keyClick(&window, Qt::Key_M);
        // Noted before N closes the window, so it shows that M opened the map while the window was
        // still up.
        mapOpened = opened.list.size() == 1;
        QTest::keyClick(&window, Qt::Key_N);
    });
    viewer.Action("mnuImageInfo")->trigger();
    EXPECT_TRUE(mapOpened);
    // The window object is still there after closing and is merely hidden.
    EXPECT_FALSE(Info()->isVisible());
}

}  // namespace
}  // namespace lmv::test
