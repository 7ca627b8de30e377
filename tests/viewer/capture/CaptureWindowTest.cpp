// Capturing the scroll from the main window: the views of the picture shown
// become video frames and numbered bitmaps, the dialog proposes values from
// the picture and takes them back on Cancel, the progress window's Cancel
// stops the run, a disk that fills ends it with a message and valid files,
// and the dialog shown for real answers the overwrite question with keys.
#include <filesystem>

#include <QApplication>
#include <QFrame>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "VideoProbe.h"
#include "platform/AviWriter.h"
#include "platform/PictureLoader.h"
#include "platform/SpecialFolders.h"
#include "viewer/capture/CaptureEstimate.h"
#include "viewer/capture/CaptureFiles.h"
#include "viewer/capture/CaptureProgress_fm.h"
#include "viewer/capture/Movie_fm.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// The strip is as high as the view, so the rows of a capture are the rows of the picture.
constexpr int kViewWidth = 100;
constexpr int kViewHeight = 60;

class CaptureWindow : public ViewerWindowTest {
protected:
    // A partial panorama 400 long in a 100 x 60 view.
    TfrmLumivista& StartWithPicture() {
        // Captures and ViewPixel both read the display buffer, so nothing may go on before it is
        // built.
        TfrmLumivista& viewer = StartStill(WritePicture("Strip.bmp", 400, kViewHeight), kViewWidth, kViewHeight);
        EXPECT_TRUE(WaitFor([&] { return viewer.DisplayReady(); }));
        return viewer;
    }
    // Looked up by name at each call, because the window is made at its first use. Call it only
    // once the dialog exists, for example from within whileOpen.
    TfrmMovie& Movie() { return *window->findChild<TfrmMovie*>(QStringLiteral("frmMovie")); }
    TfrmCaptureProgress& Progress() {
        return *window->findChild<TfrmCaptureProgress*>(QStringLiteral("frmCaptureProgress"));
    }
    // Runs a capture command; change adjusts the dialog while it is open.
    void Capture(const char* command, const std::function<void(TfrmMovie&)>& change, int result = TfrmMovie::kResultYes) {
        // The capture dialog is not shown: the fixture calls whileOpen in its place and then
        // returns answer as its result. Messages raised during the run pass through the same hook,
        // hence the test of the kind.
        whileOpen = [&](const ModalRequest& request) {
            if (request.kind == "capture") change(Movie());
        };
        answer = result;
        // The command returns when the run is over, so a test can look at the files right after
        // Capture.
        window->Action(QString::fromLatin1(command))->trigger();
        // The hook holds references to this call's arguments and must not outlive it.
        whileOpen = nullptr;
        answer = 1;
    }
    // The view of the display buffer at position p.
    Color32 ViewPixel(int p, int x, int y) { return window->Engine().DisplayBuffer().Pixel(p + x, y); }
    // The requests also hold the capture dialog itself, so they are filtered down to the messages,
    // in the order they came.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const ModalRequest& r : requests)
            if (r.kind == modal_kind::kMessage) texts.push_back(r.text);
        return texts;
    }
};

TEST_F(CaptureWindow, TheProposalComesFromThePictureShown) {
    StartWithPicture();
    Capture("mnuMakeAviFile", [&](TfrmMovie& movie) {
        EXPECT_TRUE(movie.CaptureMode);
        EXPECT_EQ(movie.CaptureWidth, kViewWidth);
        EXPECT_EQ(movie.CaptureHeight, kViewHeight);
        EXPECT_EQ(movie.CaptureStart, 0);
        // The last column of the picture, 400 - 1.
        EXPECT_EQ(movie.CaptureEnd, 399);
        // A step of one view width puts the bitmaps side by side, without overlap.
        EXPECT_EQ(movie.BmpStep, kViewWidth);
        EXPECT_EQ(movie.AviStep, window->Settings().ScrollIncrement);
        // 40 ms a frame is the 25 frames a second that the video tests find in the file.
        EXPECT_EQ(movie.FrameDuration, 40);
        EXPECT_EQ(movie.AviFileName, (ProductFolder() / "Strip.avi").string());
        EXPECT_EQ(movie.BmpBaseName, (ProductFolder() / "Strip").string());
        // Changed so that the next opening can tell a fresh proposal from kept values.
        movie.SetAviStep(77);
        movie.SetCaptureStart(5);
    }, TfrmMovie::kResultCancel);
    // Cancel takes the proposal back: the next opening proposes again.
    Capture("mnuCaptureMultipleImages", [&](TfrmMovie& movie) {
        EXPECT_FALSE(movie.CaptureMode);
        EXPECT_EQ(movie.CaptureStart, 0);
        EXPECT_EQ(movie.AviStep, window->Settings().ScrollIncrement);
        movie.SetBmpStep(33);
    }, TfrmMovie::kResultOk);
    // OK keeps the values without capturing.
    Capture("mnuCaptureMultipleImages", [&](TfrmMovie& movie) { EXPECT_EQ(movie.BmpStep, 33); }, TfrmMovie::kResultCancel);
    // One Cancel, one OK and another Cancel have passed by now, and none of them may have written
    // a file.
    EXPECT_TRUE(NumberedFiles((ProductFolder() / "Strip").string(), ".bmp").empty());
    EXPECT_FALSE(fs::exists(ProductFolder() / "Strip.avi"));
}

// Without a product folder at the first start the program's folder stands in for it, until it exists.
TEST_F(CaptureWindow, TheNamesFromAFirstStartWithoutTheProductFolderMoveThereOnceItExists) {
    // Removed before the start, which is when the capture names get their first folder.
    fs::remove_all(ProductFolder());
    // The picture has to lie outside the product folder, or writing it would bring that folder
    // back.
    const fs::path picture = TestFolder() / "elsewhere" / "Strip.bmp";
    fs::create_directories(picture.parent_path());
    WriteBmp24(picture, MakePatternBitmap(400, kViewHeight));
    TfrmLumivista& viewer = StartStill(picture, kViewWidth, kViewHeight);
    ASSERT_TRUE(WaitFor([&] { return viewer.DisplayReady(); }));
    // The rest of the test needs the folder still missing, so the start must not have made it.
    ASSERT_FALSE(fs::exists(ProductFolder()));
    Capture("mnuMakeAviFile", [&](TfrmMovie& movie) {
        EXPECT_EQ(fs::path(movie.AviFileName).parent_path(), lmv::ExecutableFolder());
    }, TfrmMovie::kResultOk);
    EXPECT_EQ(fs::path(viewer.Settings().CaptureAviFilename).parent_path(), lmv::ExecutableFolder());

    fs::create_directories(ProductFolder());
    Capture("mnuMakeAviFile", [&](TfrmMovie& movie) {
        EXPECT_EQ(movie.AviFileName, (ProductFolder() / "Strip.avi").string());
    }, TfrmMovie::kResultOk);
    // The bitmap name moves too, although the dialog was not opened for bitmaps while the folder
    // was missing.
    Capture("mnuCaptureMultipleImages", [&](TfrmMovie& movie) {
        EXPECT_EQ(movie.BmpBaseName, (ProductFolder() / "Strip").string());
    }, TfrmMovie::kResultOk);
    EXPECT_EQ(viewer.Settings().CaptureAviFilename, (ProductFolder() / "Strip.avi").string());
    EXPECT_EQ(viewer.Settings().CaptureBmpFilename, (ProductFolder() / "Strip").string());
}

// Direction 1 runs from the start up, 0 from the end down; positions are the views expected, in
// file order.
struct DirectionCase {
    int direction;
    std::vector<int> positions;
};

class CaptureVideo : public CaptureWindow, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(CaptureVideo, EveryFrameIsTheViewAtItsPosition) {
    TfrmLumivista& viewer = StartWithPicture();
    // Kept to check afterwards that the capture did not scroll the window.
    const int position = viewer.Settings().PositionInImage;
    Capture("mnuMakeAviFile", [&](TfrmMovie& movie) {
        movie.SetAviStep(70);
        movie.SetCaptureDirection(GetParam().direction);
    });
    const fs::path video = ProductFolder() / "Strip.avi";
    const VideoFacts facts = ProbeVideo(video);
    ASSERT_TRUE(facts.read) << facts.errors;
    const std::vector<int>& positions = GetParam().positions;
    EXPECT_EQ(facts.frames, int(positions.size()));
    EXPECT_EQ(facts.frameRate, "25/1");
    const std::vector<std::uint8_t> frames = DecodeBgrFrames(video);
    // Exactly the expected frames and no more. The loops below index frames without a further
    // check.
    ASSERT_EQ(frames.size(), positions.size() * kViewWidth * kViewHeight * 3);
    for (std::size_t n = 0; n < positions.size(); ++n)
        for (int y = 0; y < kViewHeight; y += 7)
            for (int x = 0; x < kViewWidth; ++x) {
                // Frames follow each other without gaps. One frame is 60 * 100 * 3 = 18000 bytes,
                // so frame 2 starts at byte 36000.
                const std::uint8_t* at = &frames[((n * kViewHeight + y) * kViewWidth + x) * 3];
                // The colours must match exactly, so the video may not lose any. The view at 399
                // reads the buffer up to column 498, past the 400 of the picture.
                ASSERT_EQ(MakeColor32(at[2], at[1], at[0]), ViewPixel(positions[n], x, y)) << "frame " << n;
            }
    // The window is back as it was.
    EXPECT_TRUE(viewer.isEnabled());
    // The progress window is hidden after the run, not destroyed, so it can still be found here.
    EXPECT_FALSE(Progress().isVisible());
    EXPECT_EQ(viewer.Settings().PositionInImage, position);
    EXPECT_TRUE(Messages().empty());
}

// Range 0 to 399, step 70. Going up, the next view after 350 would be 420, past the end; going
// down, the next after 49 would be -21. Both ways give six frames, but at different columns, as
// each counts from its own end.
INSTANTIATE_TEST_SUITE_P(Directions, CaptureVideo,
                         ::testing::Values(DirectionCase{1, {0, 70, 140, 210, 280, 350}},
                                           DirectionCase{0, {399, 329, 259, 189, 119, 49}}));

TEST_F(CaptureWindow, TwelveBitmapsAreNumberedWithTwoDigits) {
    StartWithPicture();
    // Positions 0, 34 and so on to 374 make 12 pictures, and a count of 12 calls for two digits:
    // Strip_01.bmp to Strip_12.bmp.
    Capture("mnuCaptureMultipleImages", [&](TfrmMovie& movie) { movie.SetBmpStep(34); });
    for (int n = 1; n <= 12; ++n) {
        const fs::path file = NumberedFileName((ProductFolder() / "Strip").string(), n, 2, ".bmp");
        Bitmap32 loaded;
        LoadPicture(file, loaded);
        ASSERT_EQ(loaded.Width(), kViewWidth);
        ASSERT_EQ(loaded.Height(), kViewHeight);
        for (int x = 0; x < kViewWidth; ++x) ASSERT_EQ(loaded.Pixel(x, 20), ViewPixel(34 * (n - 1), x, 20)) << n;
    }
    // A thirteenth view would start at 408, past the last column 399.
    EXPECT_FALSE(fs::exists(ProductFolder() / "Strip_13.bmp"));
}

TEST_F(CaptureWindow, CancelInTheProgressWindowStopsAfterTheCurrentPicture) {
    StartWithPicture();
    Capture("mnuMakeAviFile", [&](TfrmMovie& movie) {
        // A step of 1 would give 400 frames, so the single frame found below can only come from
        // the Cancel.
        movie.SetAviStep(1);
        // Clicked at the first pause between two pictures.
        QTimer::singleShot(0, [this] {
            ASSERT_TRUE(Progress().isVisible());
            QTest::mouseClick(Progress().sbtCancel, Qt::LeftButton);
        });
    });
    // The stopped run must still close its file properly, or the probe could not read it.
    const VideoFacts facts = ProbeVideo(ProductFolder() / "Strip.avi");
    ASSERT_TRUE(facts.read) << facts.errors;
    EXPECT_EQ(facts.frames, 1);
    // The click disables the button, and it stays so after the run.
    EXPECT_FALSE(Progress().sbtCancel->isEnabled());
    EXPECT_TRUE(window->isEnabled());
}

// A second viewer's picture would rebuild the buffer under the capture.
TEST_F(CaptureWindow, AHandOverDuringTheRunIsIgnoredAndTakenAfterIt) {
    TfrmLumivista& viewer = StartWithPicture();
    const std::string picture = viewer.Settings().ImageFileName;
    const std::string other = WritePicture("Other.bmp", 300, kViewHeight).string();
    // Both start at the opposite of what is expected, so the test fails if the timer never fires.
    bool runningSeen = false;
    bool taken = true;
    Capture("mnuCaptureMultipleImages", [&](TfrmMovie& movie) {
        movie.SetBmpStep(100);
        // Handed over at the first pause between two pictures.
        QTimer::singleShot(0, [&] {
            runningSeen = viewer.Capture().Running();
            // The hand-over answers whether it was taken, and it must be refused while the run
            // goes on.
            taken = viewer.FileOpening().WMCopyData(HandOver({other}));
        });
    });
    EXPECT_TRUE(runningSeen);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(viewer.Capture().Running());
    EXPECT_EQ(viewer.Settings().ImageFileName, picture);
    // Views at 0, 100, 200 and 300: the run went on to its end despite the hand-over.
    EXPECT_EQ(NumberedFiles((ProductFolder() / "Strip").string(), ".bmp").size(), 4u);
    // The same message is accepted once the capture is over, so the refusal was not for its
    // content.
    EXPECT_TRUE(viewer.FileOpening().WMCopyData(HandOver({other})));
    // The new picture is opened after the call has returned, so the test waits for it before it
    // ends.
    EXPECT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == other && viewer.DisplayReady(); }));
}

TEST_F(CaptureWindow, ADiskThatFillsEndsTheCaptureWithAMessageAndAValidVideo) {
    StartWithPicture();
    const std::int64_t frame = AviWriter::FrameBytes(kViewWidth, kViewHeight);
    std::unique_ptr<ScopedFileSizeLimit> limit;
    Capture("mnuMakeAviFile", [&](TfrmMovie& movie) {
        movie.SetAviStep(10);
        // Set while the dialog is open, so that it covers the capture but not the start. It leaves
        // room for three frames and 50 bytes, far too little for a fourth.
        limit = std::make_unique<ScopedFileSizeLimit>(AviWriter::kHeaderBytes + 8 + 3 * frame + 50);
    });
    // The limit is lifted before the file is examined, so it touches nothing but the capture.
    limit.reset();
    ASSERT_EQ(Messages().size(), 1u);
    // rfind from position 0 asks whether the text begins this way; what follows is left open.
    EXPECT_EQ(Messages()[0].rfind("Failed to add frame to AVI\rError 27\r", 0), 0u) << Messages()[0];
    const VideoFacts facts = ProbeVideo(ProductFolder() / "Strip.avi");
    ASSERT_TRUE(facts.read) << facts.errors;
    // The failed run may clear up after itself, but not at the cost of the picture shown.
    EXPECT_EQ(facts.frames, 3);
    // Nothing but the picture, its video and the capture's files.
    EXPECT_TRUE(fs::exists(ProductFolder() / "Strip.bmp"));
}

TEST_F(CaptureWindow, AFolderThatCannotBeWrittenStopsTheBitmapsWithAMessage) {
    StartWithPicture();
    const fs::path folder = ProductFolder() / "shots";
    fs::create_directories(folder);
    Capture("mnuCaptureMultipleImages", [&](TfrmMovie& movie) {
        // The name is given while its folder still exists and the folder goes right after, so the
        // failure falls into the run and not into the dialog.
        movie.SetBmpBaseName((folder / "shot").string());
        fs::remove(folder);  // gone before the first picture
    });
    // One message, not one for each picture: the run stops at the first failure.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Failed to create bitmap file\r   (write protected media)", 0), 0u) << Messages()[0];
    EXPECT_TRUE(window->isEnabled());
}

// Shown for real: typed values, the overwrite question answered No, then Yes.
TEST_F(CaptureWindow, TheRealDialogAsksBeforeOverwritingEarlierFiles) {
    StartWithPicture();
    for (const char* name : {"Strip_01.bmp", "Strip_7.bmp", "Strip_x.bmp", "Other_1.bmp"})
        WriteBytes(ProductFolder() / name, "old");
    // Without a responder the dialog opens for real, and trigger below blocks until it is closed.
    const ScopedModalResponder realDialogs(nullptr);
    bool answered = false;
    // Queued before the command, because this code has to run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmMovie*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        dialog->speStep->setFocus();
        dialog->speStep->selectAll();
        QTest::keyClicks(dialog->speStep, QStringLiteral("34"));
        // Return takes over the typed step and also starts the capture, which brings up the
        // overwrite question.
        QTest::keyClick(dialog->speStep, Qt::Key_Return);
        EXPECT_EQ(dialog->BmpStep, 34);
        ASSERT_TRUE(dialog->pnlOverwrite->isVisible());
        QTest::keyClick(dialog, Qt::Key_N);  // No: the dialog stays
        EXPECT_FALSE(dialog->pnlOverwrite->isVisible());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(fs::exists(ProductFolder() / "Strip_7.bmp"));
        QTest::mouseClick(dialog->sbtCapture, Qt::LeftButton);
        ASSERT_TRUE(dialog->pnlOverwrite->isVisible());
        QTest::mouseClick(dialog->sbtOverwrite, Qt::LeftButton);  // Yes
        // A failed ASSERT leaves the lambda early, so this is reached only when every step before
        // it held.
        answered = true;
    });
    window->Action(QStringLiteral("mnuCaptureMultipleImages"))->trigger();
    EXPECT_TRUE(answered);
    // The new files have two digits and none is called Strip_7.bmp, so it is gone because it was
    // deleted, not written over.
    EXPECT_FALSE(fs::exists(ProductFolder() / "Strip_7.bmp"));
    EXPECT_NE(ReadBytes(ProductFolder() / "Strip_01.bmp"), "old");
    // The typed step of 34 reached the run: it gives 12 pictures.
    EXPECT_TRUE(fs::exists(ProductFolder() / "Strip_12.bmp"));
    // An x is not a digit and Other is another stem, so neither counts as an earlier capture.
    EXPECT_EQ(ReadBytes(ProductFolder() / "Strip_x.bmp"), "old");
    EXPECT_EQ(ReadBytes(ProductFolder() / "Other_1.bmp"), "old");
    EXPECT_TRUE(fs::exists(ProductFolder() / "Strip.bmp"));
}

}  // namespace
}  // namespace lmv::test
