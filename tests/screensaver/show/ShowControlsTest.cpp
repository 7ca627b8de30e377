// The run's and the show's input in this process: the keys and the mouse
// that end a run or act on a show, the info panel, the show's menu, copying
// and moving the current picture, the map key and the show's sound.
#include <filesystem>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "SoundFixtures.h"
#include "TestEnvironment.h"
#include "platform/IniFile.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/show/SaverScrollEngine.h"
#include "shared/Debug.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;
// The first key holds the settings of a run, the second those of the viewer, such as the show's
// list, the map, the global sound and the debug flags. A test has to write to the one its feature
// reads.
const std::string kSaver = ScreenSaverKey("Lumivista");
const std::string kViewer = ProductKey("Lumivista");

// Creates the folder first, so tests can put pictures into subfolders that do not exist yet.
std::string Picture(const fs::path& path) {
    fs::create_directories(path.parent_path());
    WriteBmp24(path, MakePatternBitmap(400, 50));
    return path.string();
}

// A show over these pictures (a simplified list), started with that argument.
std::unique_ptr<TfrmScreenSaver> StartShow(const std::vector<std::string>& pictures, const std::string& argument = "/SL",
                                           const std::string& listName = "show.lmz") {
    // A list file that is already there is used as it stands. That lets a test write its own
    // options under this name and pass no pictures.
    const fs::path list = TestFolder() / listName;
    if (!fs::exists(list)) {
        std::string text;
        for (const std::string& picture : pictures) text += picture + "\n";
        WriteBytes(list, text);
    }
    // The list's path goes to the viewer's key and must be there before the window starts.
    EXPECT_TRUE(Registry().WriteString(kViewer, "CurrentImageListFilename", list.string()));
    auto window = StartSaverWindow(argument);
    // The show must be running on return, so this helper does not suit one that ends at once.
    EXPECT_TRUE(window->isVisible());
    return window;
}

// A run over two stored pictures with automatic change.
std::unique_ptr<TfrmScreenSaver> StartRun(bool hotKeys, bool exitOnMouseMove = false) {
    // Returns a run whose first picture is one.bmp. The hot keys and the exit on a mouse move are
    // written for every run, so neither is left over from an earlier one in the same test.
    Registry registry;
    const std::string pictures[] = {Picture(TestFolder() / "one.bmp"), Picture(TestFolder() / "two.bmp")};
    // The subkeys count from 1, the array from 0.
    for (int n = 1; n <= 2; ++n) EXPECT_TRUE(registry.WriteString(kSaver + "\\Image" + std::to_string(n), "Filename",
                                                                 pictures[n - 1]));
    EXPECT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 2));
    EXPECT_TRUE(registry.WriteInteger(kSaver, "CurrentImageInList", 1));
    EXPECT_TRUE(registry.WriteBool(kSaver, "UseImageList", true));
    EXPECT_TRUE(registry.WriteBool(kSaver, "HotKeysEnabled", hotKeys));
    EXPECT_TRUE(registry.WriteBool(kSaver, "ExitOnMouseMove", exitOnMouseMove));
    return StartSaverWindow("/s");
}

// An ended run hides its window, but the object lives on until its owner lets go, so visibility is
// what tells.
bool Ended(const TfrmScreenSaver& window) { return !window.isVisible(); }

// Sends the event straight to the window, which has handled it on return. The real mouse pointer
// stays where it is.
void MoveMouse(TfrmScreenSaver& window, QPoint global) {
    QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

// Starts the same run twice, since the setting for hot keys decides whether a key such as Shift or
// Q ends it or is passed over.
TEST(ShowControls, ARunEndsOnAnyKeyWithoutHotKeysAndOnlyOnItsKeysWithThem) {
    ScopedRecordingScreenSaverControl control;
    auto plain = StartRun(false);
    QTest::keyClick(plain.get(), Qt::Key_Shift);
    EXPECT_TRUE(Ended(*plain)) << "shift alone ends a run without hot keys";
    plain.reset();

    auto hot = StartRun(true);
    // Kept by name, so that with two pictures in the list any other name must be the second one.
    const std::string first = hot->Settings().ImageFileName;
    QTest::keyClick(hot.get(), Qt::Key_Shift);
    QTest::keyClick(hot.get(), Qt::Key_Q);
    EXPECT_FALSE(Ended(*hot));
    QTest::keyClick(hot.get(), Qt::Key_Space);
    EXPECT_NE(hot->Settings().ImageFileName, first) << "space shows the next picture";
    QTest::keyClick(hot.get(), Qt::Key_Escape);
    EXPECT_TRUE(Ended(*hot));
}

TEST(ShowControls, AMouseMoveEndsARunBeyondFivePixelsAndAShowNever) {
    ScopedRecordingScreenSaverControl control;
    auto run = StartRun(false, true);
    // The first move only gives the point to measure from. The second is 5 pixels away on both
    // axes and still allowed; the third, at 189, is 11 from the first and 6 from the second.
    MoveMouse(*run, {200, 200});
    MoveMouse(*run, {205, 195});
    EXPECT_FALSE(Ended(*run));
    MoveMouse(*run, {205, 189});
    EXPECT_TRUE(Ended(*run));
    run.reset();

    // The setting is on for the show as well, so it is the show itself that ignores a move of
    // several hundred pixels.
    Registry().WriteBool(kSaver, "ExitOnMouseMove", true);
    auto show = StartShow({Picture(TestFolder() / "a.bmp")});
    MoveMouse(*show, {10, 10});
    MoveMouse(*show, {900, 700});
    EXPECT_FALSE(Ended(*show));
    QTest::mouseDClick(show.get(), Qt::LeftButton);
    EXPECT_TRUE(Ended(*show)) << "a double click ends a show";
}

TEST(ShowControls, TheShowsKeysChangeItsPicturesAndIncrementAndShowThemOnThePanel) {
    ScopedRecordingScreenSaverControl control;
    const std::string a = Picture(TestFolder() / "a.bmp"), b = Picture(TestFolder() / "b.bmp");
    auto window = StartShow({a, b});
    ASSERT_EQ(window->Settings().ImageFileName, a);
    // The plus key's effect below is checked on the global increment, which therefore has to be in
    // use.
    ASSERT_TRUE(window->Settings().GlobalIncrement);
    const int start = window->Settings().GlobalIncrementValue;

    QTest::keyClick(window.get(), Qt::Key_Plus);
    EXPECT_EQ(window->Settings().GlobalIncrementValue, start + 1);
    EXPECT_TRUE(window->Controls().InfoPanel()->isVisible());
    EXPECT_EQ(window->Controls().InfoLabel()->text(), QStringLiteral("Global increment: %1").arg(start + 1));
    // The panel leaves 15 pixels beyond its text and is centred again for it. One pixel of
    // difference is allowed for halves lost in integer division.
    EXPECT_EQ(window->Controls().InfoPanel()->width(), window->Controls().InfoLabel()->width() + 15);
    EXPECT_NEAR(window->Controls().InfoPanel()->geometry().center().x(), window->width() / 2, 1);

    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(window->Settings().ImageFileName, b);
    QTest::keyClick(window.get(), Qt::Key_P);
    EXPECT_EQ(window->Controls().InfoLabel()->text(), QStringLiteral("Panorama  2 / 2"));
    // P is not pressed again here: the panel keeps showing the number and updates it when the
    // picture changes.
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    EXPECT_EQ(window->Settings().ImageFileName, a);
    EXPECT_EQ(window->Controls().InfoLabel()->text(), QStringLiteral("Panorama  1 / 2")) << "the panel follows the picture";
    QTest::keyClick(window.get(), Qt::Key_A);
    EXPECT_EQ(window->Controls().InfoLabel()->text(), QStringLiteral("Author: not specified"));

    // Shortens the wait before the panel hides to one millisecond, and restarts the timer so the
    // new interval counts from now.
    window->Controls().InfoTimer()->setInterval(1);
    window->Controls().InfoTimer()->start();
    EXPECT_TRUE(PumpUntil([&] { return !window->Controls().InfoPanel()->isVisible(); }));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(Ended(*window));
}

// Three pictures are needed to tell the directions apart. From c, forward goes round to a, while a
// change still going backward would show b.
TEST(ShowControls, AfterThePreviousPictureTheNextChangeGoesForwardAgain) {
    ScopedRecordingScreenSaverControl control;
    const std::string a = Picture(TestFolder() / "a.bmp"), b = Picture(TestFolder() / "b.bmp"),
                      c = Picture(TestFolder() / "c.bmp");
    auto window = StartShow({a, b, c});
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    EXPECT_EQ(window->Settings().ImageFileName, c) << "a looping show goes round to its last picture";
    window->Changes().tmrImageChangeTimer();
    EXPECT_EQ(window->Settings().ImageFileName, a) << "the change that ends the picture";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(Ended(*window));
}

// The panel's text as the screen shows it: yellow on black.
int YellowPixels(QWidget& panel) {
    const QImage image = panel.grab().toImage();
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The limits are loose so that softened edges of the letters still count, but the
            // black ground and white or grey pixels do not.
            if (pixel.red() > 200 && pixel.green() > 200 && pixel.blue() < 80) ++yellow;
        }
    return yellow;
}

// D is pressed once; after that the panel has to follow by itself through a picture with a
// description, one without a parameter file and one whose description is "#".
TEST(ShowControls, TheDescriptionOnThePanelFollowsThePictureAndGoesWithOneThatHasNone) {
    ScopedRecordingScreenSaverControl control;
    const fs::path folder = TestFolder() / "described";
    const std::string a = Picture(folder / "lake.bmp"), b = Picture(folder / "ridge.bmp"), c = Picture(folder / "c.bmp");
    // A picture's parameter file stands beside it, with the dot of the name turned into an
    // underscore: lake.bmp has lake_bmp.lmv. The percent sign in the text becomes a line break on
    // the panel.
    WriteBytes(folder / "lake_bmp.lmv", "[Author]\nPictureDescriptionE=Lake%at dawn\n");
    WriteBytes(folder / "c_bmp.lmv", "[Author]\nPictureDescriptionE=#\n");
    // Written before StartShow, which then finds the file and leaves it alone. TitleDisplay=0 is
    // the show's own option in its first section.
    WriteBytes(TestFolder() / "show.lmq", "[Panorama show]\nTitleDisplay=0\n[General]\nNumberOfImages=3\n[Image1]\nFilename=" +
                                          a + "\n[Image2]\nFilename=" + b + "\n[Image3]\nFilename=" + c + "\n");
    auto window = StartShow({}, "/SL", "show.lmq");
    ASSERT_EQ(window->Settings().ImageFileName, a);
    QFrame* panel = window->Controls().InfoPanel();

    QTest::keyClick(window.get(), Qt::Key_D);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(window->Controls().InfoLabel()->text(), QStringLiteral("Lake\nat dawn"));
    // A minimum count and not an exact one, since the font decides how many pixels the letters
    // cover.
    EXPECT_GT(YellowPixels(*panel), 20) << "the description in yellow";
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_EQ(window->Settings().ImageFileName, b);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(window->Controls().InfoLabel()->text(), QStringLiteral("ridge")) << "the file's name without a description";
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_EQ(window->Settings().ImageFileName, c);
    EXPECT_FALSE(panel->isVisible()) << "\"#\" asks for no description";
    window->RequestExit();
}

// Opens the menu twice, first to choose an item with the mouse and then to end the show by its
// letter.
TEST(ShowControls, TheShowMenuOpensOnTheRightButtonAndItsItemsAct) {
    ScopedRecordingScreenSaverControl control;
    const std::string a = Picture(TestFolder() / "a.bmp"), b = Picture(TestFolder() / "b.bmp");
    auto window = StartShow({a, b});
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(100, 100));
    QMenu* menu = window->Controls().ShowMenu();
    // The menu appears only once events are handled, so the test pumps until it can be seen.
    ASSERT_TRUE(PumpUntil([&] { return menu->isVisible(); }));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor) << "the menu shows the cursor";
    QAction* next = menu->findChild<QAction*>("mnuNextPanorama");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), QStringLiteral("&Next panorama  (Spacebar)"));
    // Saving makes sense only for a global increment, so the item shows exactly when that is in
    // use.
    EXPECT_EQ(menu->findChild<QAction*>("mnuSaveIncrement")->isVisible(), window->Settings().GlobalIncrement);
    // Clicks the centre of the item's own rectangle, in the menu's coordinates, so the test does
    // not depend on the order or height of the items.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(next).center());
    EXPECT_TRUE(PumpUntil([&] { return window->Settings().ImageFileName == b; }));
    // The cursor is hidden again as soon as the menu has gone.
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);

    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(100, 100));
    ASSERT_TRUE(PumpUntil([&] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_T);  // the accelerator of "TerminateShow"
    EXPECT_TRUE(PumpUntil([&] { return Ended(*window); }));
}

// A random order has no fixed number and no picture before, so the two items stay in the menu but
// are hidden.
TEST(ShowControls, TheRandomShowsMenuHasNoPreviousPictureNorNumber) {
    ScopedRecordingScreenSaverControl control;
    auto window = StartShow({Picture(TestFolder() / "a.bmp"), Picture(TestFolder() / "b.bmp")}, "/SR");
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(50, 50));
    ASSERT_TRUE(PumpUntil([&] { return window->Controls().ShowMenu()->isVisible(); }));
    EXPECT_FALSE(window->Controls().ShowMenu()->findChild<QAction*>("mnuPreviousPanorama")->isVisible());
    EXPECT_FALSE(window->Controls().ShowMenu()->findChild<QAction*>("mnuShowPanoramaNumber")->isVisible());
    // The open menu is put away first, so the exit does not happen underneath it.
    window->Controls().ShowMenu()->hide();
    window->RequestExit();
}

// The two entries with a leading dash must be replaced by ones without it, and not stand beside
// them, while the other lines of the list survive.
TEST(ShowControls, SavingTheIncrementWritesItIntoTheShowsList) {
    ScopedRecordingScreenSaverControl control;
    const std::string a = Picture(TestFolder() / "a.bmp");
    WriteBytes(TestFolder() / "show.lmq", "[Panorama show]\n-GlobalIncrement=1\n-GlobalIncrementValue=2\nTitleShadow=0\n"
                                          "[General]\nNumberOfImages=1\n[Image1]\nFilename=" + a + "\n");
    auto window = StartShow({}, "/SL", "show.lmq");
    QTest::keyClick(window.get(), Qt::Key_Asterisk);
    // Read after the key, so the check compares the list with whatever increment the show then
    // has.
    const int saved = window->Settings().GlobalIncrementValue;
    window->Controls().ShowMenu()->findChild<QAction*>("mnuSaveIncrement")->trigger();
    // Opened only after the item was triggered, so it reads the file as the show saved it.
    const IniFile list{TestFolder() / "show.lmq"};
    EXPECT_FALSE(list.ValueExists("Panorama show", "-GlobalIncrement"));
    EXPECT_FALSE(list.ValueExists("Panorama show", "-GlobalIncrementValue"));
    EXPECT_EQ(list.ReadInteger("Panorama show", "GlobalIncrement", 0), 1);
    EXPECT_EQ(list.ReadInteger("Panorama show", "GlobalIncrementValue", 0), saved);
    // The default given is 1 and the stored value 0, so a lost entry would be noticed.
    EXPECT_EQ(list.ReadInteger("Panorama show", "TitleShadow", 1), 0) << "the rest of the list stays";
    window->RequestExit();
}

// Answers the move warning and the overwrite question with OK and the save dialog with the path given.
struct CopyAnswers {
    std::string target;
    // Requests in the order they came, so a test can check how many questions were asked and
    // which.
    std::vector<ModalRequest> asked;
    ModalAnswer operator()(const ModalRequest& request) {
        asked.push_back(request);
        // Only the save dialog gets a path back. The target is read when the dialog comes, so a
        // test can change it between two keys.
        if (request.kind == modal_kind::kSaveFile) return {QDialog::Accepted, target};
        return {1, ""};
    }
};

TEST(ShowControls, CopyingAndMovingThePictureTakeItsParameterFileAlong) {
    ScopedRecordingScreenSaverControl control;
    const fs::path folder = TestFolder() / "pictures";
    const std::string a = Picture(folder / "a.bmp"), b = Picture(folder / "b.bmp");
    WriteBytes(folder / "a_bmp.lmv", "[Misc]\nScrollTimer=20\n");
    auto window = StartShow({a, b});
    // Shared, because the responder keeps its own copy of the lambda. The test and the responder
    // must see the same target and the same list of requests.
    auto answers = std::make_shared<CopyAnswers>();
    ScopedModalResponder responder([answers](const ModalRequest& r) { return (*answers)(r); });

    // The name asks for .txt, but the copy gets the picture's .bmp, and its parameter file becomes
    // copy_bmp.lmv to match.
    answers->target = (TestFolder() / "kept" / "copy.txt").string();
    fs::create_directories(TestFolder() / "kept");
    QTest::keyClick(window.get(), Qt::Key_C);
    ASSERT_EQ(answers->asked.size(), 1u);
    EXPECT_EQ(answers->asked[0].text, (folder / "Copies" / "a.bmp").string()) << "the Copies folder, created";
    EXPECT_TRUE(fs::is_directory(folder / "Copies"));
    EXPECT_EQ(ReadBytes(TestFolder() / "kept" / "copy.bmp"), ReadBytes(a)) << "the picture's extension";
    EXPECT_EQ(ReadBytes(TestFolder() / "kept" / "copy_bmp.lmv"), "[Misc]\nScrollTimer=20\n");
    // The folder chosen in the dialog is remembered, not the Copies folder that was proposed.
    EXPECT_EQ(window->Settings().CopiedFilePath, (TestFolder() / "kept").string());

    answers->asked.clear();
    // Source and target are the same file here. One request means that no overwrite question
    // followed, though the chosen folder is still taken over.
    answers->target = a;
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(answers->asked.size(), 1u) << "a copy onto itself asks nothing more";
    EXPECT_EQ(window->Settings().CopiedFilePath, folder.string());

    answers->asked.clear();
    // This file exists from the first copy, which is why the move has to ask before it overwrites.
    answers->target = (TestFolder() / "kept" / "copy.bmp").string();
    QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(answers->asked.size(), 3u) << "the move warning, the dialog and the overwrite question";
    EXPECT_EQ(answers->asked[0].kind, modal_kind::kMessage);
    EXPECT_NE(answers->asked[2].text.find("the file \"copy.bmp\" ?"), std::string::npos);
    // Unlike a copy, the move takes away both the picture and the parameter file beside it.
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(folder / "a_bmp.lmv"));
    EXPECT_TRUE(fs::exists(TestFolder() / "kept" / "copy_bmp.lmv"));
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);

    // The first press goes from a to b, the second comes round to a, which is no longer there. The
    // show then goes on to b, and the buffer must hold a picture again before the test ends.
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_TRUE(PumpUntil([&] {
        return window->Settings().ImageFileName == b && !window->Engine().Frame().DisplayBuffer.Empty();
    })) << "the moved picture is skipped";
    window->RequestExit();
}

// Uses the real file dialog. The key press below opens it and does not return until it closes, so
// a timer has to do the typing from inside the dialog's own event loop.
TEST(ShowControls, TheCopyDialogShowsAndTakesATypedName) {
    ScopedRecordingScreenSaverControl control;
    const std::string a = Picture(TestFolder() / "pictures" / "a.bmp");
    auto window = StartShow({a});
    bool typed = false;
    QTimer typist;
    typist.setInterval(50);
    // Types the name, then clicks Save. A directory still loading in the dialog can
    // leave Save disabled after the first keys, so the name is typed again then.
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QLineEdit* name = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        auto* buttons = dialog != nullptr ? dialog->findChild<QDialogButtonBox*>() : nullptr;
        // The dialog may not be up yet. Returning leaves the timer running, so the next tick 50
        // milliseconds later tries again.
        if (name == nullptr || buttons == nullptr || !dialog->isVisible()) return;
        QPushButton* save = buttons->button(QDialogButtonBox::Save);
        if (save == nullptr) return;
        if (name->text() != "typed" || !save->isEnabled()) {
            // Cleared first, or a second round would leave "typedtyped" in the field.
            name->clear();
            QTest::keyClicks(name, "typed");
            return;
        }
        // Set only once the name is complete and Save is enabled, so a dialog that closed some
        // other way would leave it false.
        typed = true;
        QTest::mouseClick(save, Qt::LeftButton);
    });
    typist.start();
    QTest::keyClick(window.get(), Qt::Key_C);
    typist.stop();
    EXPECT_TRUE(typed);
    // The name was typed without an extension. It lands in the Copies folder that the dialog
    // starts in, with the picture's .bmp added.
    EXPECT_TRUE(fs::exists(TestFolder() / "pictures" / "Copies" / "typed.bmp"));
    window->RequestExit();
}

TEST(ShowControls, TheMapKeyOpensThePicturesPlaceInTheBrowser) {
    ScopedRecordingScreenSaverControl control;
    std::vector<std::string> opened;
    // Collects the addresses instead of opening a browser. The function refers to a local vector,
    // so the previous opener has to be put back before this test returns.
    const DesktopOpener previous = SetDesktopOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    const fs::path folder = TestFolder() / "map";
    const std::string a = Picture(folder / "Matterhorn.bmp");
    // The picture asks for zoom level 12, but the global level of 9 is switched on below and wins:
    // the address must carry z=9.
    WriteBytes(folder / "Matterhorn_bmp.lmv", "[Map]\nShow=1\nLatitude=45.9763\nLongitude=7.6586\nType=2\nZoomLevel=12\n");
    Registry registry;
    registry.WriteInteger(kViewer, "InternetConnection", 1);
    registry.WriteInteger(kViewer, "MapEnabled", 1);
    registry.WriteBool(kViewer, "GlobalZoomLevelEnabled", true);
    registry.WriteInteger(kViewer, "GlobalZoomLevelValue", 9);
    auto window = StartShow({a});
    QTest::keyClick(window.get(), Qt::Key_M);
    ASSERT_EQ(opened.size(), 1u);
    // Looks for the parts one by one, so neither their order nor the rest of the address matters.
    for (const char* part : {"gmap.php", "panoramaname=Matterhorn", "lat=45.9763", "long=7.6586", "mt=2", "z=9",
                             "from=lmx"})
        EXPECT_NE(opened[0].find(part), std::string::npos) << part << " in " << opened[0];
    // The show gives up its place above all windows, as the browser would otherwise open behind
    // it.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    window->RequestExit();
    window.reset();

    // Only this value changes between the two shows. The count of opened addresses staying at 1
    // shows that the second M key did nothing.
    registry.WriteInteger(kViewer, "MapEnabled", 0);
    auto off = StartShow({a});
    QTest::keyClick(off.get(), Qt::Key_M);
    EXPECT_EQ(opened.size(), 1u) << "no map when the map is off";
    off->RequestExit();
    SetDesktopOpener(previous);
}

// Starts the window without the helper, because the list has to lie in the same folder as the
// sound and the argument is "/SLM".
TEST(ShowControls, AGlobalSoundPlaysOnAcrossThePictures) {
    ScopedRecordingScreenSaverControl control;
    const fs::path folder = TestFolder() / "sound";
    const std::string a = Picture(folder / "a.bmp"), b = Picture(folder / "b.bmp");
    WriteSineWave(folder / "music.wav", 200);
    Registry registry;
    registry.WriteBool(kViewer, "PanoramaShowGlobalSoundEnabled", true);
    // No file exists under this path. Only its name is of use, and it is looked for beside the
    // list.
    registry.WriteString(kViewer, "PanoramaShowGlobalSoundFilename", "/gone/music.wav");
    WriteBytes(folder / "show.lmz", a + "\n" + b + "\n");
    registry.WriteString(kViewer, "CurrentImageListFilename", (folder / "show.lmz").string());
    auto window = StartSaverWindow("/SLM");
    ASSERT_TRUE(window->Sound().Player());
    EXPECT_EQ(window->Sound().PlayingFile(), (folder / "music.wav").string()) << "found in the list's folder";
    EXPECT_TRUE(window->Sound().Player()->IsPlaying());
    // First waits for one full pass to finish, then for playing to start again, so a sound that
    // simply stopped at its end would not do.
    EXPECT_TRUE(PumpUntil([&] { return window->Sound().Player()->FinishedPasses() >= 1; }));
    EXPECT_TRUE(PumpUntil([&] { return window->Sound().Player()->IsPlaying(); })) << "played again at its end";
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(window->Settings().ImageFileName, b);
    // The count of finished passes carries over the change of picture; a newly opened sound would
    // have begun it again.
    EXPECT_GE(window->Sound().Player()->FinishedPasses(), 1) << "not opened again for the next picture";
    EXPECT_EQ(window->Sound().PlayingFile(), (folder / "music.wav").string());
    window->RequestExit();
    EXPECT_FALSE(window->Sound().Player()->IsOpen()) << "the sound stops with the show";
}

// The stored title place is 6, yet the title stands at 10, 10 and leaves 10 pixels free on either
// side. In debug mode the figures decide the layout.
TEST(ShowControls, InDebugModeTheTitleShowsTheTicksFigures) {
    ScopedRecordingScreenSaverControl control;
    ASSERT_TRUE(Registry().WriteInteger(kViewer, "Debug", EncodeDebugFlags(kDebugUnlocked | kDebugScreenSaver)));
    ASSERT_TRUE(Registry().WriteInteger(kSaver, "TitleDisplay", 6));
    auto window = StartRun(false);
    window->Engine().AnimationTimer().stop();
    // Copied before the tick and the painting, as the state the buffer must be back in after the
    // figures were drawn over it.
    const Bitmap32 buffer = window->Engine().Frame().DisplayBuffer;
    window->Engine().AdvanceScrollPosition();
    EXPECT_TRUE(window->Title().Text().startsWith(QStringLiteral("Width: "))) << window->Title().Text().toStdString();
    EXPECT_EQ(window->Title().Origin(), QPoint(10, 10));
    EXPECT_EQ(window->Title().Bitmap().Width(), window->Engine().Frame().PictureArea.width() - 20);
    // The image is not needed, only the painting that grab() brings about.
    window->grab();
    EXPECT_EQ(std::memcmp(buffer.Bits(), window->Engine().Frame().DisplayBuffer.Bits(), buffer.ByteCount()), 0)
        << "the figures leave the buffer as it was";
    window->RequestExit();
}

}  // namespace
}  // namespace lmv::test
