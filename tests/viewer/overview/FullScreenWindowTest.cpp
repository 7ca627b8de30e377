// Full screen: the window over the screen with the picture and the scroll
// controls moved in, its panel and keys, the hidden cursor, the direct
// display onto it, the system screen saver held off, and the way back.
#include <fstream>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEventLoop>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "../WindowTestHelpers.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "LocalHttpServer.h"
#include "RecordingScreenSaverControl.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "shared/Debug.h"
#include "shared/DesktopFunctions.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/overview/CompleteImage_fm.h"
#include "viewer/picture/ParameterFile.h"

namespace lmv::test {
namespace {

bool CursorHidden() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor;
}

class FullScreenWindow : public ViewerWindowTest {
protected:
    TfrmLumivista& StartWithPicture() {
        TfrmLumivista& viewer = StartStill(WritePicture("Wide.jpg", 2400, 300), 600, 200);
        fullScreen = viewer.FullScreenWindow();
        return viewer;
    }
    void Enter(TfrmLumivista& viewer) {
        viewer.Action("mnuFullScreen")->trigger();
        ASSERT_TRUE(WaitFor([&] { return fullScreen->isVisible() && viewer.DisplayReady(); }));
    }
    QWidget* Panel(const char* name) const { return fullScreen->findChild<QWidget*>(QString::fromLatin1(name)); }
    bool PanelShown() const { return Panel("pnlFullScreenControlPanel")->isVisible(); }
    void Key(int key) { QTest::keyClick(fullScreen, Qt::Key(key)); }
    // Every control the full-screen panel shows lies whole inside it, as far
    // as its own parents let it show (a position marker runs past its bar).
    void ExpectPanelControlsWhole(const std::string& when) const {
        QWidget* panel = Panel("pnlFullScreenControlPanel");
        const QRect inside(QPoint(0, 0), panel->size());
        const auto placed = [panel](const QWidget* widget) {
            return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
        };
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(panel)) continue;
            QRect shown = placed(control);
            for (const QWidget* parent = control->parentWidget(); parent != panel; parent = parent->parentWidget())
                shown &= placed(parent);
            if (shown.isEmpty()) continue;  // nothing of it shows
            EXPECT_TRUE(inside.contains(shown)) << control->objectName().toStdString() << " cut " << when;
        }
    }
    // A real move of the mouse over the picture, which shows the cursor when image dragging is on.
    void MoveMouse(TfrmLumivista& viewer, QPoint at) {
        QCursor::setPos(at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewer.PictureControl(), &move);
    }

    TfrmFullScreen* fullScreen = nullptr;
};

TEST_F(FullScreenWindow, CoversTheScreenWithThePictureAndEscapeBringsTheWindowBackWhereItWas) {
    TfrmLumivista& viewer = StartWithPicture();
    const QPoint windowed = viewer.pos();
    const QSize control = viewer.PictureControl()->size();
    Enter(viewer);
    EXPECT_TRUE(viewer.Settings().FullScreen);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(fullScreen->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(viewer.PictureControl()->parentWidget(), fullScreen);
    EXPECT_EQ(viewer.PictureControl()->width(), fullScreen->width());
    EXPECT_EQ(viewer.findChild<QWidget*>("pnlScroll")->parentWidget(), Panel("pnlFullScreenControlPanel"));
    EXPECT_TRUE(CursorHidden());
    EXPECT_TRUE(fullScreen->PanelHidden);
    for (const char* panel : {"pnlFullScreenControlPanel", "pnlButtons", "pnlDimensions"})
        EXPECT_FALSE(Panel(panel)->isVisible()) << panel;
    // The loading text waits at the screen's centre for the next picture.
    const QLabel* loading = fullScreen->findChild<QLabel*>("lblLoadingFullScreen");
    EXPECT_FALSE(loading->text().isEmpty());
    EXPECT_EQ(loading->pos(), QPoint((fullScreen->width() - loading->width() + 1) / 2,
                                     (fullScreen->height() - loading->height() + 1) / 2));

    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && viewer.DisplayReady() && !viewer.Preparation().LoadInProgress(); }));
    EXPECT_FALSE(fullScreen->isVisible());
    EXPECT_FALSE(viewer.Settings().FullScreen);
    EXPECT_EQ(viewer.pos(), windowed);
    EXPECT_EQ(viewer.PictureControl()->size(), control);
    EXPECT_NE(viewer.PictureControl()->parentWidget(), fullScreen);
    EXPECT_EQ(viewer.findChild<QWidget*>("pnlScroll")->parentWidget(), viewer.findChild<QWidget*>("pnlControl"));
    EXPECT_FALSE(CursorHidden());
}

TEST_F(FullScreenWindow, EnterShowsThePanelEscapeHidesItAndASecondEscapeLeaves) {
    TfrmLumivista& viewer = StartWithPicture();
    Enter(viewer);
    Key(Qt::Key_Return);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Panel("pnlButtons")->isVisible());
    EXPECT_TRUE(Panel("pnlDimensions")->isVisible());
    EXPECT_FALSE(fullScreen->PanelHidden);
    EXPECT_FALSE(CursorHidden());
    // The panel stands at the bottom, centred by default; its buttons top right.
    const QRect panel = Panel("pnlFullScreenControlPanel")->geometry();
    EXPECT_EQ(panel.bottom(), fullScreen->height() - 1);
    EXPECT_EQ(panel.left(), (fullScreen->width() - panel.width() + 1) / 2);
    EXPECT_EQ(Panel("pnlButtons")->geometry().right(), fullScreen->width() - 1);
    EXPECT_EQ(fullScreen->findChild<QLabel*>("lblDimensions")->text(),
              QStringLiteral("%1 x %2 ").arg(fullScreen->width()).arg(viewer.PictureControl()->height()));

    Key(Qt::Key_Escape);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(CursorHidden());
    EXPECT_TRUE(fullScreen->isVisible());

    Key(Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible(); }));
}

TEST_F(FullScreenWindow, ARightClickOnThePictureTogglesOnlyThePanelAndALeftClickLeavesWhileItIsHidden) {
    TfrmLumivista& viewer = StartWithPicture();
    Enter(viewer);
    // Clicks where a person clicks: on whatever covers that point of the screen.
    const QPoint point(fullScreen->width() / 2, fullScreen->height() / 3);
    auto click = [&](Qt::MouseButton button) {
        QWidget* target = fullScreen->childAt(point);
        ASSERT_EQ(target, viewer.PictureControl());
        QTest::mouseClick(target, button, {}, target->mapFrom(fullScreen, point));
    };
    for (const bool shown : {true, false, true}) {
        click(Qt::RightButton);
        EXPECT_EQ(PanelShown(), shown);
        EXPECT_TRUE(fullScreen->isVisible());
    }
    click(Qt::LeftButton);
    EXPECT_TRUE(fullScreen->isVisible()) << "a click while the panel shows stays in full screen";
    click(Qt::RightButton);
    ASSERT_FALSE(PanelShown());
    click(Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible() && !viewer.Preparation().LoadInProgress(); }));
    // The windowed tool bar and control panel are as they were.
    EXPECT_FALSE(viewer.Settings().HideToolbar);
    EXPECT_FALSE(viewer.Settings().HideControlPanel);
    EXPECT_TRUE(viewer.findChild<QWidget*>("pnlControl")->isVisible());
}

TEST_F(FullScreenWindow, FullScreenLoadingIsCheckedStoredAndTheNextLoadsOpenInFullScreen) {
    TfrmLumivista& viewer = StartWithPicture();
    viewer.Action("mnuFullScreenLoading")->trigger();
    EXPECT_TRUE(viewer.MenuChecked("mnuFullScreenLoading"));
    // It enters full screen at once.
    ASSERT_TRUE(WaitFor([&] { return fullScreen->isVisible() && viewer.DisplayReady() && !viewer.Preparation().LoadInProgress(); }));
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !viewer.Preparation().LoadInProgress(); }));
    // The picture loaded again opens in full screen, and the setting is written with it.
    viewer.Action("mnuRefreshimage")->trigger();
    ASSERT_TRUE(WaitFor([&] { return fullScreen->isVisible() && viewer.DisplayReady() && !viewer.Preparation().LoadInProgress(); }));
    EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), "FullScreenLoading"), 1);
    window.reset();

    // So does the next start, which shows it checked.
    TfrmLumivista& again = Start();
    ASSERT_TRUE(WaitFor([&] { return again.FullScreenWindow()->isVisible() && again.DisplayReady(); }));
    EXPECT_TRUE(again.MenuChecked("mnuFullScreenLoading"));
    // Unchecked, the next load stays in the window.
    QTest::keyClick(again.FullScreenWindow(), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return again.isVisible() && !again.Preparation().LoadInProgress(); }));
    again.Action("mnuFullScreenLoading")->trigger();
    EXPECT_FALSE(again.MenuChecked("mnuFullScreenLoading"));
    again.Action("mnuRefreshimage")->trigger();
    ASSERT_TRUE(WaitFor([&] { return again.DisplayReady() && !again.Preparation().LoadInProgress(); }));
    EXPECT_FALSE(again.FullScreenWindow()->isVisible());
}

// A picture chosen from the history gets back the full-screen loading it
// was left with, and opens in full screen with it.
TEST_F(FullScreenWindow, WithFullScreenLoadingAHistoryEntryOpensInFullScreen) {
    TfrmLumivista& viewer = StartWithPicture();
    const std::string first = viewer.Settings().ImageFileName;
    const auto shownInFullScreen = [&] {
        return WaitFor([&] {
            return fullScreen->isVisible() && viewer.DisplayReady() && !viewer.Preparation().LoadInProgress();
        });
    };
    viewer.Action("mnuFullScreenLoading")->trigger();
    ASSERT_TRUE(shownInFullScreen());
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !viewer.Preparation().LoadInProgress(); }));
    // A new picture takes the defaults, which load in the window.
    viewer.FileOpening().OpenFile(WritePicture("Other.jpg", 1800, 300).string());
    ASSERT_TRUE(WaitFor([&] { return viewer.DisplayReady() && !viewer.Preparation().LoadInProgress(); }));
    ASSERT_FALSE(fullScreen->isVisible());
    viewer.Action("mnuFile1")->trigger();
    ASSERT_TRUE(shownInFullScreen());
    EXPECT_EQ(viewer.Settings().ImageFileName, first);
}

TEST_F(FullScreenWindow, WithImageDraggingAClickWhileTheCursorShowsIsADragNotALeave) {
    StoreInteger("ImageDraggingInFullScreen", 1);
    TfrmLumivista& viewer = StartWithPicture();
    QCursor::setPos(10, 10);
    Enter(viewer);
    // A real move brings the cursor back.
    QCursor::setPos(300, 200);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 200), QPointF(300, 200), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewer.PictureControl(), &move);
    ASSERT_FALSE(CursorHidden());
    QTest::mouseClick(viewer.PictureControl(), Qt::LeftButton, {}, {80, 80});
    EXPECT_TRUE(fullScreen->isVisible());
    EXPECT_FALSE(viewer.isVisible());
}

// The new picture's parameters fit the hidden window, which would move the
// scroll controls inside the full-screen panel.
TEST_F(FullScreenWindow, APictureOpenedThereKeepsEveryControlOfThePanelWhole) {
    struct Case {
        int defaultWidth;
        bool button;  // the panel's load button, else the L key
    };
    for (const Case& c : {Case{600, false}, Case{600, true}, Case{750, false}, Case{1100, false}}) {
        const std::string how = std::to_string(c.defaultWidth) + (c.button ? " button" : " key");
        StoreInteger("DefaultImageWidth", c.defaultWidth);
        TfrmLumivista& viewer = StartWithPicture();
        const auto next = WritePicture("Next.jpg", 2400, 300);
        Enter(viewer);
        Key(Qt::Key_Return);
        ASSERT_TRUE(PanelShown());
        ExpectPanelControlsWhole("at the entry " + how);
        answerText = next.string();
        if (c.button) {
            auto* load = fullScreen->findChild<QToolButton*>("sbtLoadImage");
            QTest::mouseClick(load, Qt::LeftButton, {}, load->rect().center());
        } else {
            Key(Qt::Key_L);
        }
        ASSERT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == next.string() && !viewer.Preparation().LoadInProgress(); })) << how;
        ASSERT_TRUE(fullScreen->isVisible());
        ASSERT_TRUE(PanelShown());
        EXPECT_EQ(viewer.findChild<QWidget*>("pnlScroll")->pos(), QPoint(6, 27)) << how;
        ExpectPanelControlsWhole("after the load " + how);
        EXPECT_TRUE(fullScreen->findChild<QLabel*>("lblFullScreenFilename")->text().startsWith("Next.jpg")) << how;
        window.reset();
    }
}

// The screen is black while the next picture loads, although that picture's
// background colour (red, the default for new pictures) is already read.
TEST_F(FullScreenWindow, APictureOpenedThereLoadsOnABlackScreen) {
    StoreInteger("DefaultBackgroundColor", 0x0000FF);
    TfrmLumivista& viewer = StartWithPicture();
    const auto next = WritePicture("Next.jpg", 2400, 300);
    Enter(viewer);
    bool duringPreparation = false;
    QColor whileLoading;
    QTimer::singleShot(0, fullScreen, [&] {
        duringPreparation = viewer.Preparation().LoadInProgress();
        whileLoading = fullScreen->palette().color(QPalette::Window);
    });
    answerText = next.string();
    Key(Qt::Key_L);
    ASSERT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == next.string() && !viewer.Preparation().LoadInProgress(); }));
    ASSERT_TRUE(duringPreparation);
    EXPECT_EQ(whileLoading, QColor(Qt::black));
    EXPECT_EQ(fullScreen->palette().color(QPalette::Window), QColor(Qt::red));
}

// What the screen shows where "No picture selected" stands: its letters, not
// the picture control, which full screen gave back on top.
TEST_F(FullScreenWindow, AfterFullScreenNoPictureSelectedShowsOnTheScreen) {
    const auto broken = ProductFolder() / "Broken.jpg";
    for (const bool discard : {true, false}) {
        TfrmLumivista& viewer = StartWithPicture();
        Enter(viewer);
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible() && !viewer.Preparation().LoadInProgress(); }));
        if (discard) {
            viewer.Action("MnuDiscardimage")->trigger();
        } else {
            WriteBytes(broken, "\xFF\xD8\xFF\xE0 not a picture");
            viewer.FileOpening().OpenFile(broken.string());
        }
        ASSERT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName.empty() && !viewer.Preparation().LoadInProgress(); }));
        auto* label = viewer.findChild<QLabel*>("lblNoPicture");
        ASSERT_TRUE(label->isVisible());
        const QImage shown = viewer.grab().toImage();
        const QRect at(label->mapTo(&viewer, QPoint(0, 0)), label->size());
        const QRgb background = viewer.PictureControl()->Bitmap().Pixel(0, 0) & 0xFFFFFF;
        int letters = 0;
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x) letters += (shown.pixel(x, y) & 0xFFFFFF) != background;
        EXPECT_GT(letters, at.width()) << (discard ? "discard" : "failed load");
        window.reset();
    }
}

TEST_F(FullScreenWindow, TheButtonsShowThePanelLeaveAndEndTheViewer) {
    TfrmLumivista& viewer = StartWithPicture();
    Enter(viewer);
    auto button = [&](const char* name) { return fullScreen->findChild<QToolButton*>(QString::fromLatin1(name)); };
    Key(Qt::Key_Return);
    button("sbtFullImage")->click();
    EXPECT_FALSE(PanelShown());
    Key(Qt::Key_Return);
    button("sbtWindow")->click();
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible(); }));

    // Closing the full-screen window (its exit button, Alt+F4) ends the viewer.
    Enter(viewer);
    Key(Qt::Key_Return);
    button("sbtExit")->click();
    EXPECT_TRUE(WaitFor([&] { return viewer.ClosedBeforeRun(); }));
    EXPECT_FALSE(fullScreen->isVisible());
    // Ended while no loop ran, it leaves the next loop (a modal window's) free to run.
    QEventLoop next;
    QTimer::singleShot(0, &next, [&next] { next.exit(1); });
    EXPECT_EQ(next.exec(), 1);
}

TEST_F(FullScreenWindow, TheHiddenCursorWaitsForEveryWindowItsKeysOpenTheMapToo) {
    StoreInteger("ImageDraggingInFullScreen", 1);
    // A picture with coordinates, and a site that lets the own map window show them.
    LocalHttpServer site(HttpReply(200, CurrentVersionsReply(1, 0, 0, 0, 1)));
    UseProductSite(site.Address());
    const auto picture = WritePicture("Lake.jpg", 2400, 300);
    std::ofstream(GetParameterFileName(picture.string())) << "[Map]\nShow=1\nLatitude=46.5\nLongitude=7.25\n";
    // Opened by name, so that its parameter file is read.
    TfrmLumivista& viewer = Start({picture.string()});
    fullScreen = viewer.FullScreenWindow();
    Enter(viewer);
    auto* timer = viewer.findChild<QTimer*>("tmrCursor");
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(CursorHidden());
    const struct {
        Qt::Key key;
        const char* kind;
    } cases[] = {{Qt::Key_M, "map-window"}, {Qt::Key_N, "image-info"}, {Qt::Key_A, "about"}, {Qt::Key_C, "complete-image"}};
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        // The window shows as the command would show it; the cursor's time runs out meanwhile.
        whileOpen = [&](const ModalRequest& request) {
            if (!request.window) return;
            shown.push_back(request.kind);
            request.window->show();
            timer->start(1);
            PumpFor(30);
            EXPECT_FALSE(CursorHidden()) << request.kind;
            request.window->hide();
        };
        Key(c.key);
        ASSERT_FALSE(shown.empty()) << c.kind;
        EXPECT_EQ(shown.front(), c.kind);
        // Back on the picture the cursor hides again.
        EXPECT_TRUE(CursorHidden()) << c.kind;
    }
    whileOpen = nullptr;
}

// A cursor that a move of the mouse had shown goes too: only the panel keeps it.
TEST_F(FullScreenWindow, AfterTheKeysThatOpenAWindowTheCursorHidesAgainEvenWhenAMoveHadShownIt) {
    StoreInteger("ImageDraggingInFullScreen", 1);
    StoreInteger("InternetConnection", 1);
    TfrmLumivista& viewer = StartWithPicture();
    QCursor::setPos(10, 10);
    Enter(viewer);
    answer = 2;  // each window is cancelled
    int step = 0;
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_N, Qt::Key_A, Qt::Key_L, Qt::Key_S, Qt::Key_F3}) {
        MoveMouse(viewer, QPoint(100 + 40 * ++step, 150));
        ASSERT_FALSE(CursorHidden()) << key;
        requests.clear();
        Key(key);
        EXPECT_FALSE(requests.empty()) << key;
        EXPECT_TRUE(CursorHidden()) << key;
    }
    // With the panel shown the cursor stays.
    Key(Qt::Key_Return);
    ASSERT_FALSE(CursorHidden());
    Key(Qt::Key_N);
    EXPECT_FALSE(CursorHidden());
}

TEST_F(FullScreenWindow, TheHelpWindowComesBackToItsPlaceAndTheCKeyCanBeBlocked) {
    StoreInteger("ImageDraggingWhileCompleteImageVisible", 1);
    TfrmLumivista& viewer = StartWithPicture();
    TfrmHelp* help = viewer.ViewerHelp().HelpWindow();
    help->show();
    help->move(123, 87);
    const QPoint place = help->pos();
    Enter(viewer);
    help->move(10, 10);
    Key(Qt::Key_C);
    EXPECT_FALSE(viewer.findChild<TfrmCompleteImage*>()->isVisible());
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible(); }));
    EXPECT_EQ(help->pos(), place);
}

// A picture opened in full screen whose parameters keep no window position
// brings the window back centred on the work area, not where it was at entry.
TEST_F(FullScreenWindow, APictureWithoutAWindowPositionOpenedThereBringsTheWindowBackCentred) {
    TfrmLumivista& viewer = StartWithPicture();
    const auto unplaced = WritePicture("Unplaced.jpg", 2400, 300);
    viewer.move(40, 30);
    Enter(viewer);
    viewer.FileOpening().OpenFile(unplaced.string());
    ASSERT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == unplaced.string() && !viewer.Preparation().LoadInProgress(); }));
    ASSERT_TRUE(fullScreen->isVisible());
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible() && !viewer.Preparation().LoadInProgress(); }));
    const QRect area = GetWorkArea();
    const QRect frame = viewer.frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint((area.width() - frame.width() + 1) / 2 + area.left(),
                                      (area.height() - frame.height() + 1) / 2 + area.top()));
}

TEST_F(FullScreenWindow, TheSystemScreenSaverIsHeldOffAsTheSettingSays) {
    const struct {
        int mode;
        std::vector<bool> calls;
    } cases[] = {{0, {}}, {1, {}}, {2, {false, true}}, {3, {false, false}}};
    for (const auto& c : cases) {
        ScopedRecordingScreenSaverControl control;
        StoreInteger("DisableScreenSaver", c.mode);
        TfrmLumivista& viewer = StartWithPicture();
        Enter(viewer);
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible(); }));
        EXPECT_EQ(control.Calls(), c.calls) << "mode " << c.mode;
        window.reset();
    }
}

TEST_F(FullScreenWindow, DirectDisplayScrollsThePictureOnTheFullScreenWindow) {
    // Direct display forced on is a viewer-debug choice.
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    StoreInteger("DirectDisplay", 1);
    StoreInteger("AutoDirectDisplay", 0);
    TfrmLumivista& viewer = StartWithPicture();
    Enter(viewer);
    ASSERT_TRUE(viewer.Settings().DirectDisplay);
    const Bitmap32& buffer = viewer.Engine().DisplayBuffer();
    for (const int position : {0, 250}) {
        viewer.Engine().DisplayAtPosition(position, false);
        const QImage shown = fullScreen->grab().toImage();
        for (const QPoint at : {QPoint(5, 5), QPoint(400, 100)})
            EXPECT_EQ(shown.pixel(at) & 0xFFFFFF, buffer.Pixel(at.x() + position, at.y()) & 0xFFFFFF)
                << position << " " << at.x();
    }
}

// A picture drawn straight onto the full-screen window hides the picture
// control: a plain move over the window itself brings the hidden cursor back.
TEST_F(FullScreenWindow, InDirectDisplayAMoveOverTheWindowBringsTheHiddenCursorBack) {
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    StoreInteger("DirectDisplay", 1);
    StoreInteger("AutoDirectDisplay", 0);
    StoreInteger("ImageDraggingInFullScreen", 1);
    TfrmLumivista& viewer = StartWithPicture();
    QCursor::setPos(10, 10);
    Enter(viewer);
    ASSERT_TRUE(viewer.Settings().DirectDisplay);
    ASSERT_TRUE(CursorHidden());
    QTest::mouseMove(fullScreen, QPoint(300, 150));
    EXPECT_FALSE(CursorHidden());
}

}  // namespace
}  // namespace lmv::test
