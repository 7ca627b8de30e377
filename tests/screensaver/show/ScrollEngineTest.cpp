// The run's engine in this process: a picture prepared into its buffer and
// drawn with its title, the turn at an end, the change to the next picture,
// pictures that fail, and the no-picture display.
#include <filesystem>

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include "DamagedPictures.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/show/NoPictureDisplay.h"
#include "screensaver/show/SaverScrollEngine.h"
#include "screensaver/show/TitleLayout.h"
#include "shared/Gradient.h"

namespace lmv::test {
namespace {

// A run's settings live under this registry key, and each picture of the stored list has a subkey
// Image1, Image2 and so on. Tests write here before StartRun, because the run is already showing
// when that returns, and read the same key after RequestExit to see what the run put back.
const std::string kSaver = ScreenSaverKey("Lumivista");

// Takes the path of the "/s" argument through ChooseSaverMode and returns a window that already
// shows. The caller owns the window and reaches the engine, the title and the picture changes
// through it.
std::unique_ptr<TfrmScreenSaver> StartRun() {
    TScreenSaverStartup startup;
    startup.programName = "Lumivista";
    startup.start = ChooseSaverMode(startup.programName, "/s");
    startup.arguments = {"/s"};
    auto window = std::make_unique<TfrmScreenSaver>(std::move(startup));
    window->ShowForMode();
    return window;
}

// A show over a list file of these lines (its options, then one Image
// section per picture), started with that argument ("/SV", "/SL").
std::unique_ptr<TfrmScreenSaver> StartShow(const std::string& argument, const std::string& options,
                                           const std::vector<std::string>& files) {
    // The options stand directly under the first header, so each has to bring its own newline;
    // otherwise the [General] header would run on behind the last one.
    std::string text =
        "[Panorama show]\n" + options + "[General]\nNumberOfImages=" + std::to_string(files.size()) + "\n";
    // Sections count from 1 and the vector from 0, so files[0] becomes [Image1]. AutoReverse is
    // set for each picture, which is what makes the engine report ReverseAtEnds.
    for (std::size_t n = 1; n <= files.size(); ++n)
        text += "[Image" + std::to_string(n) + "]\nFilename=" + files[n - 1] + "\nAutoReverse=1\n";
    const auto list = TestFolder() / "show.lmq";
    WriteBytes(list, text);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
    // returns a window cannot do.
    EXPECT_TRUE(Registry().WriteString(ProductKey("Lumivista"), "CurrentImageListFilename", list.string()));
    TScreenSaverStartup startup;
    startup.programName = "Lumivista";
    startup.start = ChooseSaverMode(startup.programName, argument);
    startup.arguments = {argument};
    auto window = std::make_unique<TfrmScreenSaver>(std::move(startup));
    // A show that has nothing to run comes back without ever having been shown, so a test can
    // still ask EndsAtOnce.
    if (!window->EndsAtOnce()) window->ShowForMode();
    return window;
}

// A stored list of these files, the first current (and the single picture
// without automatic change), changing every second.
void StoreList(const std::vector<std::string>& files, bool automaticChange = true) {
    // The helper overwrites only the values named here. Called a second time in a test, it leaves
    // others, such as a PositionInImage stored by the earlier run, as they are.
    Registry registry;
    for (std::size_t n = 1; n <= files.size(); ++n) {
        const std::string key = kSaver + "\\Image" + std::to_string(n);
        ASSERT_TRUE(registry.WriteString(key, "Filename", files[n - 1]));
        ASSERT_TRUE(registry.WriteInteger(key, "ImageNumber", int(n)));
        ASSERT_TRUE(registry.WriteInteger(key, "AutoReverse", 1));
    }
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", int(files.size())));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "CurrentImageInList", 1));
    // Needs at least one file, since front() of an empty vector is undefined.
    ASSERT_TRUE(registry.WriteString(kSaver, "ImageFileName", files.front()));
    ASSERT_TRUE(registry.WriteBool(kSaver, "UseImageList", automaticChange));
    // Together with the interval of 1 below, this gives a change timer of 1000 milliseconds.
    ASSERT_TRUE(registry.WriteBool(kSaver, "IntervalInSeconds", true));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "ImageChangeInterval", 1));
}

// The engine's position as a stored value sets it, its direction kept.
void PlaceAt(TfrmScreenSaver& window, int position) {
    // TakePlace sets position and direction together, so the present direction is handed back to
    // it unchanged.
    window.Engine().TakePlace(position, window.Engine().ScrollState().direction);
}

// The proportions decide how a picture scrolls: 800 by 100 runs sideways, while 100 by 800 makes
// the frame report a VerticalPicture. Returned is the full path, in the form the store and the
// list files take.
std::string PictureFile(const std::string& name, int width, int height) {
    const auto path = TestFolder() / name;
    WriteBmp24(path, MakePatternBitmap(width, height));
    return path.string();
}

// A bitmap whose header reads but whose pixels stop halfway.
// Found out only when decoded: a list keeps it, its preparation fails.
std::string DamagedPicture(const std::string& name) { return WriteUndecodableJpeg(TestFolder() / name); }

// Checks the geometry first and then two pixels of a painted frame against the buffer columns that
// the scroll position points at.
TEST(ScrollEngine, APictureFillsTheScreenFromItsBufferAndScrolls) {
    // Declared before the window so that it outlives it, as locals are destroyed in reverse order.
    // The other tests keep the same order.
    ScopedRecordingScreenSaverControl control;
    // With automatic change off, ImageFileName names the run's picture.
    StoreList({PictureFile("wide.bmp", 800, 100)}, false);
    auto window = StartRun();
    const QSize screen = PrimaryScreenSize();
    EXPECT_EQ(window->Engine().Frame().PictureArea, QRect(QPoint(0, 0), screen));
    EXPECT_FALSE(window->Engine().Frame().VerticalPicture);
    // The picture is scaled until its height meets the screen's. On a screen 1080 pixels high, 800
    // by 100 becomes 800 * 1080 / 100 = 8640 pixels long.
    EXPECT_EQ(window->Engine().Frame().ScaledLength, 800 * screen.height() / 100);
    // The buffer is one screen longer than the scaled picture, so a frame that starts near the
    // picture's end still finds a full screen width of pixels to its right. On a 1920 by 1080
    // screen that is 8640 + 1920 = 10560 columns.
    EXPECT_EQ(window->Engine().Frame().DisplayBuffer.Width(), window->Engine().Frame().ScaledLength + screen.width());
    EXPECT_EQ(window->Engine().Frame().DisplayBuffer.Height(), screen.height());
    EXPECT_TRUE(window->Engine().AnimationTimer().isActive());
    EXPECT_EQ(window->Engine().AnimationTimer().interval(), 40) << "the global timer";

    // Neither the timer nor the increment is stored by this test, so 40 milliseconds and 2 pixels
    // are what a run uses when nothing else is asked for.
    const int before = window->Engine().ScrollState().position;
    window->Engine().AdvanceScrollPosition();
    EXPECT_EQ(window->Engine().ScrollState().position, before + 2) << "the global increment";
    // grab() paints the widget at once. The animation timer fires only from the event loop, so the
    // position read on the next line is still the one that was painted.
    const QImage frame = window->grab().toImage();
    const int p = window->Engine().ScrollState().position;
    // Screen column x shows buffer column p + x; with p = 2, column 960 of the screen is column
    // 962 of the buffer. The alpha bits of the grabbed pixel are set so that only the colour can
    // make a difference.
    for (const QPoint at : {QPoint(0, 0), QPoint(screen.width() / 2, screen.height() / 3)})
        EXPECT_EQ(frame.pixel(at) | 0xFF000000u, window->Engine().Frame().DisplayBuffer.Pixel(p + at.x(), at.y()))
            << at.x();
    window->RequestExit();
}

TEST(ScrollEngine, TheTitleIsDrawnIntoTheFrameAndTakenOutOfTheBuffer) {
    ScopedRecordingScreenSaverControl control;
    const std::string file = PictureFile("Grey Alps.bmp", 900, 100);
    StoreList({file}, false);
    Registry registry;
    // Written after StoreList and before StartRun, so it is in place when the run begins.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "TitleDisplay", 1));
    auto window = StartRun();
    // With the timer stopped the picture moves only when a test asks for it.
    window->Engine().AnimationTimer().stop();
    EXPECT_EQ(window->Title().Text(), "Grey Alps") << "the file name without a description";
    EXPECT_EQ(window->Title().Origin(), QPoint(4, 0));
    // Taken by value before the grab, as the state to compare with afterwards. A reference would
    // compare the buffer with itself.
    const Bitmap32 buffer = window->Engine().Frame().DisplayBuffer;
    const QImage frame = window->grab().toImage();
    // The whole buffer is compared, so even one title pixel left behind after painting would be
    // found.
    EXPECT_EQ(std::memcmp(buffer.Bits(), window->Engine().Frame().DisplayBuffer.Bits(), buffer.ByteCount()), 0)
        << "the pixels under the title are back";
    // The search covers just the title's rectangle, whose left edge is at 4 by the origin checked
    // above. Masking with 0xFFFFFF drops the alpha, and only full yellow counts.
    int yellow = 0;
    for (int y = 0; y < window->Title().Bitmap().Height(); ++y)
        for (int x = 4; x < 4 + window->Title().Bitmap().Width(); ++x)
            if ((frame.pixel(x, y) & 0xFFFFFFu) == 0xFFFF00u) ++yellow;
    // A lower bound, because the exact number of yellow pixels depends on how the font is drawn.
    EXPECT_GT(yellow, 50) << "yellow title pixels";
    window->RequestExit();
}

// A logo file of one colour: the logo's size, and whether the frame shows it
// where the title's place says it stands.
TEST(ScrollEngine, TheLogoIsItsFileOrTheProgramsOwnAndShowsOnlyWhileThePictureScrolls) {
    const auto logoFile = TestFolder() / "logo.bmp";
    WriteBmp24(logoFile, MakeUniformBitmap(40, 20, MakeColor32(32, 192, 64)));
    // Allows each channel to be off by 2: a red of 30 to 34 passes, 35 does not.
    const auto isLogoGreen = [](QRgb pixel) {
        return std::abs(qRed(pixel) - 32) <= 2 && std::abs(qGreen(pixel) - 192) <= 2 &&
               std::abs(qBlue(pixel) - 64) <= 2;
    };
    // One run per case: what is stored for the logo, the size its area must then have, and whether
    // the pixel at its centre shows the file's green.
    struct Case {
        const char* name;
        std::string file;
        bool autoSize;
        bool autoScroll;
        QSize size;  // empty: sized to the area
        bool green;
    };
    // The third case keeps the 40 by 20 area although the logo is not painted, so area and
    // painting are checked separately. In the last case a logo of 240 by 64 takes the place of the
    // file, and its centre is not green.
    const Case cases[] = {
        {"its own size", logoFile.string(), false, true, QSize(40, 20), true},
        {"sized to the area", logoFile.string(), true, true, QSize(), true},
        {"over a still picture", logoFile.string(), false, false, QSize(40, 20), false},
        {"the program's own when its file is gone", (TestFolder() / "gone.bmp").string(), false, true, QSize(240, 64),
         false},
    };
    for (const Case& c : cases) {
        ScopedRecordingScreenSaverControl control;
        StoreList({PictureFile("wide.bmp", 900, 100)}, false);
        Registry registry;
        // Each setting that differs between the cases is written on every pass, so no case
        // inherits a value from the one before.
        ASSERT_TRUE(registry.WriteInteger(kSaver, "TitleDisplay", 1));
        ASSERT_TRUE(registry.WriteBool(kSaver, "LogoDisplay", true));
        ASSERT_TRUE(registry.WriteString(kSaver, "LogoFilename", c.file));
        ASSERT_TRUE(registry.WriteBool(kSaver, "LogoAutoSize", c.autoSize));
        ASSERT_TRUE(registry.WriteBool(kSaver, "AutoScroll", c.autoScroll));
        auto window = StartRun();
        window->Engine().AnimationTimer().stop();
        const QRect area = window->Engine().Frame().PictureArea;
        // The title gives its area relative to the picture area. It is moved by that area's corner
        // to match the coordinates of the grabbed window.
        const QRect logo = window->Title().Area().translated(area.topLeft());
        // A default QSize has sides of -1 and so counts as empty. That marks the case whose size
        // depends on the screen, and the expected value is then worked out from the area.
        EXPECT_EQ(logo.size(), c.size.isEmpty() ? LogoSizeFor(area.size(), QSize(40, 20), 10) : c.size) << c.name;
        EXPECT_EQ(isLogoGreen(window->grab().toImage().pixel(logo.center())), c.green) << c.name;
        window->RequestExit();
    }
}

// Follows one turn step by step: the stop at the end, the pause that holds further ticks, and the
// first step back.
TEST(ScrollEngine, APictureThatTurnsBackPausesAtItsEnd) {
    ScopedRecordingScreenSaverControl control;
    StoreList({PictureFile("ends.bmp", 800, 100)}, false);
    auto window = StartRun();
    window->Engine().AnimationTimer().stop();
    EXPECT_TRUE(window->Engine().Frame().ReverseAtEnds);
    // The last position is the one where the picture's end meets the right edge. For 8640 scaled
    // pixels on a 1920-pixel screen it is 6720.
    const int last = window->Engine().Frame().ScaledLength - window->Engine().Frame().PictureArea.width();
    // One pixel short of the end, so a step of 2 would overshoot: 6719 + 2 = 6721 is held at 6720.
    PlaceAt(*window, last - 1);
    window->Engine().AdvanceScrollPosition();
    EXPECT_EQ(window->Engine().ScrollState().position, last);
    // Direction 0 runs backward, 1 forward.
    EXPECT_EQ(window->Engine().ScrollState().direction, 0);
    EXPECT_TRUE(window->Engine().ScrollState().reversePause);
    EXPECT_EQ(window->Engine().ReverseDelayTimer().interval(), 1500);
    window->Engine().AdvanceScrollPosition();
    EXPECT_EQ(window->Engine().ScrollState().position, last) << "paused";
    // Called directly in place of waiting 1500 milliseconds for the timer. Until it is called,
    // ticks leave the position alone.
    window->Engine().EndReverseDelay();
    window->Engine().AdvanceScrollPosition();
    EXPECT_EQ(window->Engine().ScrollState().position, last - 2);
    window->RequestExit();
}

// The change and the exit each store the place of the picture they leave. The two positions
// differ, 300 and 40, so a value written to the wrong entry would show.
TEST(ScrollEngine, TheChangeTakesTheNextPictureAndTheEndStoresWhereItWas) {
    ScopedRecordingScreenSaverControl control;
    const std::string first = PictureFile("first.bmp", 800, 100), second = PictureFile("second.bmp", 100, 800);
    StoreList({first, second});
    auto window = StartRun();
    EXPECT_EQ(window->Settings().ImageFileName, first);
    EXPECT_TRUE(window->Changes().ChangeTimer()->isActive());
    EXPECT_EQ(window->Changes().ChangeTimer()->interval(), 1000);
    PlaceAt(*window, 300);
    // Calls the timer's handler directly, so the test does not wait a second and knows exactly
    // when the change happens.
    window->Changes().tmrImageChangeTimer();
    EXPECT_EQ(window->Settings().ImageFileName, second);
    // The second picture is the tall one, so this shows that its frame was prepared and not only
    // its name taken over.
    EXPECT_TRUE(window->Engine().Frame().VerticalPicture);
    EXPECT_EQ(window->Changes().PanoramaNumberText(), "Panorama  2 / 2");
    Registry registry;
    EXPECT_EQ(registry.ReadInteger(kSaver + "\\Image1", "PositionInImage"), 300) << "the finished picture's place";

    PlaceAt(*window, 40);
    window->RequestExit();
    EXPECT_EQ(registry.ReadInteger(kSaver + "\\Image2", "PositionInImage"), 40);
    // The picture showing at the end is number 2 of 2, so the one after it goes round to 1.
    EXPECT_EQ(registry.ReadInteger(kSaver, "CurrentImageInList"), 1) << "the next run starts with the next picture";
}

// The place is the engine's: it starts from what the store or the list
// entry holds, and every write takes it as the engine has it then.
TEST(ScrollEngine, ThePlaceComesFromTheStoreAndGoesBackAsTheEngineHasIt) {
    ScopedRecordingScreenSaverControl control;
    Registry registry;
    StoreList({PictureFile("ends.bmp", 800, 100)}, false);
    ASSERT_TRUE(registry.WriteBool(kSaver, "BackAndForthForNon360", true));
    // For a run with a single picture the place is read from the saver's own key and not from the
    // Image1 subkey.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "PositionInImage", 123));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "ScrollDirection", 0));
    auto window = StartRun();
    TSaverScrollEngine& engine = window->Engine();
    engine.AnimationTimer().stop();
    EXPECT_EQ(engine.ScrollState().position, 123) << "the key's place";
    EXPECT_EQ(engine.ScrollState().direction, 0);
    // A step of 2 back from 1 would give -1. The position is held at 0 and the direction turns
    // forward, so the next step after the pause lands on 2.
    PlaceAt(*window, 1);
    engine.AdvanceScrollPosition();
    ASSERT_EQ(engine.ScrollState().direction, 1) << "it turned at the start";
    engine.EndReverseDelay();
    engine.AdvanceScrollPosition();
    ASSERT_EQ(engine.ScrollState().position, 2);
    window->RequestExit();
    EXPECT_EQ(registry.ReadInteger(kSaver, "PositionInImage"), 2);
    EXPECT_EQ(registry.ReadInteger(kSaver, "ScrollDirection"), 1);
    // The exit updates the list entry in memory as well as the store. The window still exists
    // after RequestExit, so its working list can be read.
    EXPECT_EQ(window->Changes().WorkingList()[0].PositionInImage, 2) << "the entry of the picture";
    EXPECT_EQ(window->Changes().WorkingList()[0].ScrollDirection, 1);
    // Destroys the engine too, so the reference taken from it must not be used any more. The
    // second run gets a reference of its own.
    window.reset();

    StoreList({PictureFile("first.bmp", 800, 100), PictureFile("second.bmp", 800, 100)});
    // Only the second picture gets a stored place, which it must take up when the change reaches
    // it.
    ASSERT_TRUE(registry.WriteInteger(kSaver + "\\Image2", "PositionInImage", 77));
    ASSERT_TRUE(registry.WriteInteger(kSaver + "\\Image2", "ScrollDirection", 0));
    window = StartRun();
    TSaverScrollEngine& next = window->Engine();
    next.AnimationTimer().stop();
    const int last = next.Frame().ScaledLength - next.Frame().PictureArea.width();
    PlaceAt(*window, last - 1);
    next.AdvanceScrollPosition();
    ASSERT_EQ(next.ScrollState().direction, 0) << "it turned at the end";
    // The change comes while the first picture still pauses at its turn, so the place stored for
    // it is the end position with the direction already turned back.
    window->Changes().tmrImageChangeTimer();
    EXPECT_EQ(registry.ReadInteger(kSaver + "\\Image1", "PositionInImage"), last) << "the finished picture's place";
    EXPECT_EQ(registry.ReadInteger(kSaver + "\\Image1", "ScrollDirection"), 0);
    EXPECT_EQ(next.ScrollState().position, 77) << "the next entry's place";
    EXPECT_EQ(next.ScrollState().direction, 0);
    window->RequestExit();
}

TEST(ScrollEngine, AFailedPictureGivesWayToTheNextAndAllFailedShowTheGradient) {
    ScopedRecordingScreenSaverControl control;
    const std::string good = PictureFile("good.bmp", 800, 100);
    StoreList({DamagedPicture("bad.jpg"), good});
    auto window = StartRun();
    // A picture that fails to prepare shortens the wait from the stored 1000 milliseconds to 1.
    // The change still goes through the timer, so events have to be pumped before the next picture
    // appears.
    EXPECT_EQ(window->Changes().ChangeTimer()->interval(), 1) << "at once";
    PumpUntil([&] { return window->Settings().ImageFileName == good; });
    EXPECT_FALSE(window->Engine().Frame().DisplayBuffer.Empty());
    window->RequestExit();
    window.reset();

    // With no good picture in the list, the run tries both and then settles on the gradient.
    StoreList({DamagedPicture("bad1.jpg"), DamagedPicture("bad2.jpg")});
    window = StartRun();
    PumpUntil([&] { return window->Engine().NoPicture().grdNoPicture->isVisible(); });
    EXPECT_TRUE(window->Engine().NoPicture().grdNoPicture->isVisible());
    // A timer left running would go round the failed pictures without end.
    EXPECT_FALSE(window->Changes().ChangeTimer()->isActive()) << "no more changes once every picture failed";
    EXPECT_TRUE(window->Engine().NoPicture().lblNoPicture->isVisible());
    // The starting position is kept because the text moves only while events are handled.
    const QPoint at = window->Engine().NoPicture().lblNoPicture->pos();
    PumpUntil([&] { return window->Engine().NoPicture().lblNoPicture->pos() != at; });
    EXPECT_NE(window->Engine().NoPicture().lblNoPicture->pos(), at) << "the text moves";
    window->RequestExit();
    // StoreList had put bad1.jpg here, so finding bad2.jpg shows that the run itself stored the
    // last picture it tried.
    EXPECT_EQ(Registry().ReadString(kSaver, "ImageFileName"), (TestFolder() / "bad2.jpg").string())
        << "the failed picture is remembered for the configuration";
}

TEST(ScrollEngine, AFourCornersTitleGoesOnToTheNextCornerWithEachPicture) {
    ScopedRecordingScreenSaverControl control;
    StoreList({PictureFile("one.bmp", 800, 100), PictureFile("two.bmp", 900, 100), PictureFile("three.bmp", 700, 100)});
    ASSERT_TRUE(Registry().WriteInteger(kSaver, "TitleDisplay", 7));
    auto window = StartRun();
    // Works out the expected origin anew at each call, because the title's bitmap changes its size
    // with each picture's name.
    const auto originAt = [&](int corner) {
        return TitleTextOrigin(corner, window->Engine().Frame().PictureArea.size(),
                               QSize(window->Title().Bitmap().Width(), window->Title().Bitmap().Height()), 0, 0);
    };
    EXPECT_EQ(window->Title().Origin(), originAt(1)) << "the run starts at the top left";
    EXPECT_EQ(window->Title().CornerTimer()->interval(), 10000);
    // Four changes over three pictures show two, three, one and two again. The corners have a
    // cycle of their own, 1, 3, 6, 4 and back to 1, that does not depend on the picture's number.
    for (const int corner : {3, 6, 4, 1}) {
        window->Changes().tmrImageChangeTimer();
        EXPECT_EQ(window->Title().Origin(), originAt(corner)) << window->Settings().ImageFileName;
    }
    window->Title().tmrTitleTimer();  // the ten seconds are over
    EXPECT_EQ(window->Title().Origin(), originAt(3));
    // The corner timer and the picture change advance the same sequence: the timer went from 1 to
    // 3, so the change goes on to 6.
    window->Changes().tmrImageChangeTimer();
    EXPECT_EQ(window->Title().Origin(), originAt(6));
    window->RequestExit();
}

TEST(ScrollEngine, AShowThatPassedItsLastPictureEndsWithoutPreparingAnother) {
    ScopedRecordingScreenSaverControl control;
    // One wide and one tall picture, so that VerticalPicture tells which of them was prepared
    // last.
    const std::string first = PictureFile("wide.bmp", 800, 100), last = PictureFile("tall.bmp", 100, 800);
    auto window = StartShow("/SV", "", {first, last});
    window->Changes().tmrImageChangeTimer();
    ASSERT_EQ(window->Settings().ImageFileName, last);
    ASSERT_TRUE(window->Engine().Frame().VerticalPicture);
    // There is no picture after the second, so this change ends the show instead of going round.
    window->Changes().tmrImageChangeTimer();
    EXPECT_TRUE(window->Run().ExitAllowed());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Engine().Frame().VerticalPicture) << "the first picture was not prepared again";
    EXPECT_FALSE(window->Engine().AnimationTimer().isActive());
    window->Changes().tmrImageChangeTimer();  // a change still due does nothing
    EXPECT_TRUE(window->Engine().Frame().VerticalPicture);
}

TEST(ScrollEngine, AShowWithoutBackAndForthTakesTheNextPictureAtTheEnd) {
    ScopedRecordingScreenSaverControl control;
    const std::string ends = PictureFile("ends.bmp", 800, 100), next = PictureFile("next.bmp", 800, 100);
    // Both passes stand at the same end position after the tick. The option decides whether the
    // picture then turns or gives way to the next one.
    for (const bool backAndForth : {false, true}) {
        auto window = StartShow("/SL", backAndForth ? "BackAndForthForNon360=1\n" : "BackAndForthForNon360=0\n",
                                {ends, next});
        window->Engine().AnimationTimer().stop();
        ASSERT_TRUE(window->Engine().Frame().ReverseAtEnds);
        const int last = window->Engine().Frame().ScaledLength - window->Engine().Frame().PictureArea.width();
        PlaceAt(*window, last - 1);
        window->Engine().AdvanceScrollPosition();
        EXPECT_EQ(window->Engine().ScrollState().position, last) << backAndForth;
        if (backAndForth) {
            EXPECT_EQ(window->Engine().ScrollState().direction, 0) << "it turns";
            EXPECT_TRUE(window->Engine().ScrollState().reversePause);
        } else {
            EXPECT_EQ(window->Engine().ScrollState().direction, 1);
            // The tick itself leaves the picture in place; the change arrives through the event
            // loop and needs pumping.
            EXPECT_TRUE(PumpUntil([&] { return window->Settings().ImageFileName == next; })) << "one tick later";
        }
        window->RequestExit();
    }
}

TEST(ScrollEngine, AShowListsZeroTimerTicksEveryMillisecond) {
    ScopedRecordingScreenSaverControl control;
    // A QTimer with an interval of zero fires whenever the event loop has nothing else to do. The
    // list's 0 is therefore raised to 1 before it reaches the timer.
    auto window = StartShow("/SV", "GlobalTimer=1\nGlobalTimerValue=0\n", {PictureFile("wide.bmp", 800, 100)});
    EXPECT_EQ(window->Settings().GlobalTimerValue, 1);
    EXPECT_EQ(window->Engine().AnimationTimer().interval(), 1);
    window->RequestExit();
}

TEST(ScrollEngine, AShowWhosePicturesAllFailToLoadEnds) {
    ScopedRecordingScreenSaverControl control;
    auto window = StartShow("/SL", "", {DamagedPicture("bad1.jpg"), DamagedPicture("bad2.jpg")});
    // "/SL" otherwise goes round its list, so this checks that a full pass of failures still ends
    // it. The longer limit leaves time for decoding and changing.
    EXPECT_TRUE(PumpUntil([&] { return window->Run().ExitAllowed(); }, 30000)) << "after one pass over the list";
    EXPECT_FALSE(window->isVisible());
    window.reset();

    // With a single picture there is nothing to change to, so the failure is already known before
    // ShowForMode and StartShow leaves the window hidden.
    window = StartShow("/SL", "", {DamagedPicture("only.jpg")});
    EXPECT_TRUE(window->EndsAtOnce()) << "the program ends before its window shows";
}

TEST(ScrollEngine, TheNoPictureTextCanComeFromTheStore) {
    ScopedRecordingScreenSaverControl control;
    Registry registry;
    // No picture list is stored here, so the run goes straight to the no-picture display. The line
    // between the two messages is not stored and stays empty in the text.
    ASSERT_TRUE(registry.WriteString(kSaver, "GradientMessage", "Closed"));
    ASSERT_TRUE(registry.WriteString(kSaver, "GradientMessage3", "until spring"));
    auto window = StartRun();
    EXPECT_TRUE(window->Engine().NoPicture().lblNoPicture->isVisible());
    EXPECT_EQ(window->Engine().NoPicture().lblNoPicture->text(), "Closed\n\nuntil spring");
    window->RequestExit();
}

}  // namespace
}  // namespace lmv::test
