// Opening files in the running window: parameter files, hand-overs from a
// second viewer, the picture history, and stored values the window must not
// trust.
#include <filesystem>

#include <QAction>
#include <QLabel>

#include "../ViewerWindowFixture.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/DesktopFunctions.h"
#include "viewer/fullscreen/FullScreen_fm.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Runs the viewer on real picture and parameter files and reads the result from its settings,
// labels, history menu and recorded dialogs. StartOn stores the current picture's name and then
// starts the viewer, so files, registry entries and other stored values have to exist before it is
// called. Once the viewer runs, files reach it through FileOpening, through the picture dialog,
// which answer and answerText answer, or through the history menu. The tests then check which
// picture is current and how the history moved, since opening another picture sends the replaced
// one to the front of the list.
std::string ViewerKey() { return ProductKey("Lumivista"); }

// A folder outside every known folder, so messages show its paths unchanged.
fs::path PicturesFolder() {
    // Can be called repeatedly within a test: create_directories leaves an existing folder and its
    // files alone.
    const fs::path folder = TestFolder() / "pics";
    fs::create_directories(folder);
    return folder;
}

std::string WritePictureAt(const fs::path& path) {
    // A real JPEG, because the viewer has to load it. The returned string is what tests compare
    // with ImageFileName and the history names.
    WriteJpegFile(path, MakePatternBitmap(900, 200));
    return path.string();
}

class ViewerOpening : public ViewerWindowTest {
protected:
    // Starts on a known picture (or none), with no demo history entry left.
    TfrmLumivista& StartOn(const std::string& current, const std::vector<std::string>& arguments = {}) {
        // Has to come before Start, which reads the name. An empty name is stored as well, so that
        // a picture left by an earlier pass is not opened again.
        StoreString("ImageFileName", current);
        return Start(arguments);
    }
    // Reads the settings, where an empty name marks an unused slot. Skipping those keeps the order
    // but hides a gap between entries; HistoryMenu shows what the user sees instead.
    std::vector<std::string> HistoryNames() const {
        std::vector<std::string> names;
        for (const TOldFileParameters& entry : window->Settings().OldFiles)
            if (!entry.Name.empty()) names.push_back(entry.Name);
        return names;
    }
    std::vector<QString> HistoryMenu() const {
        std::vector<QString> captions;
        // The menu has ten fixed items numbered from 1, and those without an entry are hidden. The
        // number in a caption is therefore the slot to trigger as mnuFile1, mnuFile2 and so on.
        for (int n = 1; n <= 10; ++n)
            if (QAction* item = window->Action(QStringLiteral("mnuFile%1").arg(n)); item->isVisible())
                captions.push_back(item->text());
        return captions;
    }
    QString LabelText(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
};

TEST_F(ViewerOpening, AParameterFileOnTheCommandLineOpensItsPictureWithItsParameters) {
    const std::string picture = WritePictureAt(PicturesFolder() / "x.jpg");
    // x_jpg.LMV belongs to x.jpg: the picture's extension follows an underscore in the name. The
    // upper-case LMV must be taken like the lower-case one in the other tests.
    WriteBytes(PicturesFolder() / "x_jpg.LMV",
               "[Misc]\nScrollIncrement=7\nScrollTimer=33\nAutoReverse=0\n"
               "[Author]\nName=Ann Example\n[Map]\nShow=1\nLatitude=46.5\nLongitude=7.9\n");
    // No picture is stored, so x.jpg can only come from the name of the parameter file.
    TfrmLumivista& viewer = StartOn("", {(PicturesFolder() / "x_jpg.LMV").string()});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(viewer.Settings().ImageFileName, picture);
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 7);
    EXPECT_EQ(viewer.Settings().ScrollTimer, 33);
    EXPECT_EQ(viewer.Settings().AutoReverse, 0);
    EXPECT_EQ(LabelText("lblScrollIncrement"), "7");
    // The timer is stored in milliseconds and shown in seconds: 33 becomes 0.033s.
    EXPECT_EQ(LabelText("lblScrollTimer"), "0.033s");
    EXPECT_EQ(viewer.Settings().PictureInfo.AuthorName, "Ann Example");
    EXPECT_DOUBLE_EQ(viewer.Settings().PictureInfo.Latitude, 46.5);
    EXPECT_EQ(viewer.Settings().PictureInfo.CoordinatesSource, csParameterFile);
    EXPECT_TRUE(viewer.windowTitle().contains("x.jpg"));
}

TEST_F(ViewerOpening, AParameterFileWithoutItsPictureIsReportedAndOpensNothing) {
    const std::string current = WritePictureAt(PicturesFolder() / "current.jpg");
    const fs::path parameters = PicturesFolder() / "gone_jpg.lmv";
    WriteBytes(parameters, "[Misc]\nScrollIncrement=7\n");
    // The message names the picture worked out from the parameter file's name, not the parameter
    // file, which does exist.
    const std::string message = "File " + (PicturesFolder() / "gone.jpg").string() + " not found.";

    // At start: OK.
    TfrmLumivista& viewer = StartOn(current, {parameters.string()});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, message);
    EXPECT_EQ(requests[0].caption, "Warning");
    EXPECT_EQ(requests[0].choices, std::vector<std::string>{"OK"});
    EXPECT_EQ(viewer.Settings().ImageFileName, current);
    // The parameter file is readable, but its values must not be applied to the picture that stays
    // open.
    EXPECT_NE(viewer.Settings().ScrollIncrement, 7);
    // A failed opening must not move the current picture into the history either.
    EXPECT_TRUE(HistoryNames().empty());

    // Handed over (or dropped): the same message with Cancel.
    requests.clear();
    // OpenFile is called directly, past the command line; requests was emptied first so that index
    // 0 is this second message.
    viewer.FileOpening().OpenFile(parameters.string());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, message);
    EXPECT_EQ(requests[0].choices, std::vector<std::string>{"Cancel"});
    EXPECT_EQ(viewer.Settings().ImageFileName, current);
    EXPECT_TRUE(HistoryNames().empty());
}

TEST_F(ViewerOpening, AHandOverIsIgnoredWhileAFileDialogOrTheFullScreenIsOpen) {
    const std::string a = WritePictureAt(PicturesFolder() / "a.jpg");
    const std::string b = WritePictureAt(PicturesFolder() / "b.jpg");
    const std::string c = WritePictureAt(PicturesFolder() / "c.jpg");
    TfrmLumivista& viewer = StartOn(a);

    // A second viewer hands b.jpg over while the picture dialog is showing.
    bool handedOverTaken = true;
    // handedOverTaken starts as true, so the check below also fails if the dialog never opens and
    // the hand-over is not tried.
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind == modal_kind::kOpenFile) handedOverTaken = viewer.FileOpening().WMCopyData(HandOver({b}));
    };
    answer = 2;  // the dialog is then cancelled
    viewer.Action("MnuLoadimage")->trigger();
    // The lambda refers to locals of this test and would hand b.jpg over again at the next picture
    // dialog.
    whileOpen = nullptr;
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].kind, modal_kind::kOpenFile);
    EXPECT_FALSE(handedOverTaken);
    EXPECT_EQ(viewer.Settings().ImageFileName, a);
    // Cancelling must also clear the open state, or the hand-over that follows would be refused.
    EXPECT_FALSE(viewer.FileOpening().IsFileDialogOpen());

    // With nothing open it is taken.
    EXPECT_TRUE(viewer.FileOpening().WMCopyData(HandOver({b})));
    EXPECT_EQ(viewer.Settings().ImageFileName, b);

    // While the full-screen window shows it is not.
    viewer.FullScreenWindow()->show();
    EXPECT_FALSE(viewer.FileOpening().WMCopyData(HandOver({c})));
    viewer.FullScreenWindow()->hide();
    EXPECT_EQ(viewer.Settings().ImageFileName, b);
    // Only a.jpg was replaced, by b.jpg; the refused c.jpg leaves no trace.
    EXPECT_EQ(HistoryNames(), std::vector<std::string>{a});
}

TEST_F(ViewerOpening, TheHistoryNeverHoldsTheCurrentPicture) {
    const std::string a = WritePictureAt(PicturesFolder() / "A.jpg");
    const std::string b = WritePictureAt(PicturesFolder() / "B.jpg");
    const std::string c = WritePictureAt(PicturesFolder() / "C.jpg");
    TfrmLumivista& viewer = StartOn("", {a});
    // a.jpg was opened with no picture before it, so there is nothing to put in the history.
    EXPECT_TRUE(HistoryNames().empty());
    viewer.FileOpening().OpenFile(b);
    viewer.FileOpening().OpenFile(c);
    // The latest comes first: opening B gives {a}, then opening C puts b in front of it.
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{b, a}));
    viewer.FileOpening().OpenFile(a);
    EXPECT_EQ(viewer.Settings().ImageFileName, a);
    // a.jpg leaves the list as it becomes current, and the replaced c.jpg goes to the front: {b,
    // a} becomes {c, b}.
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{c, b}));
    EXPECT_EQ(HistoryMenu(), (std::vector<QString>{"1. C.jpg", "2. B.jpg"}));

    // The current picture chosen again in the picture dialog.
    answer = 1;
    // With answer 1 the dialog is accepted, and answerText is the path it returns.
    answerText = a;
    viewer.Action("MnuLoadimage")->trigger();
    EXPECT_EQ(viewer.Settings().ImageFileName, a);
    // Opening the current picture again must not push it into the history.
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{c, b}));

    // The dialog takes a parameter file for its picture, too.
    WriteBytes(PicturesFolder() / "B_jpg.lmv", "[Misc]\nScrollIncrement=5\n");
    answerText = (PicturesFolder() / "B_jpg.lmv").string();
    viewer.Action("MnuLoadimage")->trigger();
    EXPECT_EQ(viewer.Settings().ImageFileName, b);
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 5);
    // a.jpg goes to the front and b.jpg drops out: {c, b} becomes {a, c}.
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{a, c}));
}

// The picture dialog starts at the current picture, else in the folder last
// used when it still exists, else in the product folder when there is one,
// else in the program's own folder.
TEST_F(ViewerOpening, ThePictureDialogStartsAtThePictureTheLastFolderTheProductFolderOrTheProgramsFolder) {
    const std::string picture = WritePictureAt(PicturesFolder() / "shown.jpg");
    const fs::path product = DocumentsDir() / "Lumivista";
    struct Case {
        const char* what;
        std::string current;
        std::string lastFolder;
        bool productFolder;
        std::string start;
    };
    // Each row takes away the choice that won in the row before, while the lower-ranked folders
    // still exist. This shows the order of preference and not just that each place can be used.
    const Case cases[] = {
        {"a picture shown", picture, TestFolder().string(), true, picture},
        {"the folder last used", "", TestFolder().string(), true, TestFolder().string()},
        {"that folder gone", "", (TestFolder() / "gone").string(), true, product.string()},
        {"no product folder", "", (TestFolder() / "gone").string(), false, ExecutableFolder().string()},
    };
    for (const Case& c : cases) {
        // The first three rows create the product folder, so the last has to delete it; remove_all
        // accepts a folder that is already gone.
        if (c.productFolder)
            fs::create_directories(product);
        else
            fs::remove_all(product);
        StoreString("LastImageFilePath", c.lastFolder);
        requests.clear();
        // Cancelling keeps the current picture, so the dialog's starting place is all that is
        // tested.
        answer = 2;
        StartOn(c.current).Action("MnuLoadimage")->trigger();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].kind, modal_kind::kOpenFile) << c.what;
        // For this kind of request, text holds the starting place: a file path in the first row, a
        // folder in the others.
        EXPECT_EQ(requests[0].text, c.start) << c.what;
        // Closing writes settings back, so it has to happen before the next pass stores its own
        // values.
        window.reset();
    }
}

TEST_F(ViewerOpening, HistoryEntriesOfMissingFilesAreDroppedAtStartAndWhenChosen) {
    const std::string current = WritePictureAt(PicturesFolder() / "current.jpg");
    const std::string p = WritePictureAt(PicturesFolder() / "P.jpg");
    const std::string q = WritePictureAt(PicturesFolder() / "Q.jpg");
    const std::string r = WritePictureAt(PicturesFolder() / "R.jpg");
    const std::string names[] = {p, (PicturesFolder() / "gone1.jpg").string(), q,
                                 (PicturesFolder() / "gone2.jpg").string(), r};
    // The registry keys count from 1 and the array from 0, so q at index 2 is stored under
    // OldFile3.
    for (std::size_t n = 0; n < std::size(names); ++n)
        ASSERT_TRUE(Registry().WriteString(ViewerKey() + "\\OldFile" + std::to_string(n + 1), "Name", names[n]));
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey() + "\\OldFile3", "ScrollIncrement", 9));

    TfrmLumivista& viewer = StartOn(current);
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{p, q, r}));
    // Dropping gone1.jpg moves q from index 2 to index 1. The increment 9 moves with it, so the
    // whole entry is shifted and not just its name.
    EXPECT_EQ(viewer.Settings().OldFiles[1].ScrollIncrement, 9);
    EXPECT_EQ(HistoryMenu(), (std::vector<QString>{"1. P.jpg", "2. Q.jpg", "3. R.jpg"}));

    // Q vanishes while the viewer runs, then is chosen.
    fs::remove(q);
    viewer.Action("mnuFile2")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "File " + q + " not found.");
    EXPECT_EQ(requests[0].choices, std::vector<std::string>{"Cancel"});
    EXPECT_EQ(viewer.Settings().ImageFileName, current);
    // R moves up from slot 3 to slot 2, so the same menu item opens it next.
    EXPECT_EQ(HistoryMenu(), (std::vector<QString>{"1. P.jpg", "2. R.jpg"}));

    // A history entry that exists opens and trades places with the current picture.
    viewer.Action("mnuFile2")->trigger();
    EXPECT_EQ(viewer.Settings().ImageFileName, r);
    // r leaves the list and the replaced picture goes to the front: {p, r} becomes {current, p}.
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{current, p}));
}

TEST_F(ViewerOpening, StoredValuesOfAnotherTypeOrOutOfRangeKeepTheirDefaultThroughTheStart) {
    const std::string current = WritePictureAt(PicturesFolder() / "current.jpg");
    // Text where a number is expected must lead to the default of 10, not to 0.
    StoreString("ScrollTimer", "fast");
    StoreInteger("ScrollIncrement", -3);
    StoreInteger("ControlPanelLocation", 9);
    StoreInteger("Orientation", 7);
    StoreInteger("Language", 4);  // a language without its own texts
    TfrmLumivista& viewer = StartOn(current);
    EXPECT_EQ(viewer.Settings().ScrollTimer, 10);
    EXPECT_EQ(LabelText("lblScrollTimer"), "0.01s");
    EXPECT_EQ(viewer.Settings().ScrollIncrement, 1);
    // The labels are checked as well as the settings, so a rejected value cannot remain on
    // display.
    EXPECT_EQ(LabelText("lblScrollIncrement"), "1");
    EXPECT_EQ(viewer.Settings().ControlPanelLocation, 1);
    EXPECT_EQ(viewer.Settings().Orientation, omAuto);
    EXPECT_TRUE(viewer.MenuChecked("mnuOrientationAuto"));
    EXPECT_EQ(viewer.Settings().Language, 0);
    EXPECT_TRUE(viewer.MenuChecked("mnuEnglish"));
    EXPECT_EQ(viewer.Action("MnuLoadimage")->text(), "&Load image...");
}

// A window position far off every screen, from a parameter file or from the
// store, puts the window on the work area (before, a file's position was
// taken as it stood, and a stored one near the integer limits overflowed).
TEST_F(ViewerOpening, AWindowPositionOffEveryScreenIsKeptOnTheWorkArea) {
    const std::string picture = WritePictureAt(PicturesFolder() / "far.jpg");
    const fs::path parameters = PicturesFolder() / "far_jpg.lmv";
    struct Case {
        const char* source;
        int x, y;
    };
    // -2147483647 - 1 spells the smallest int, because 2147483648 does not fit an int. At
    // 2147483646, adding 2 or more for a width already passes the upper limit.
    for (const Case& c : {Case{"parameter file", -2147483647 - 1, 2147483646}, Case{"parameter file", 2147483646, -5000},
                          Case{"store", 2147483646, 2147483646}, Case{"store", -2147483647 - 1, -2147483647 - 1}}) {
        // Compared as std::string, because == on two char pointers would compare addresses.
        const bool fromFile = std::string(c.source) == "parameter file";
        if (fromFile) {
            WriteBytes(parameters, "[Misc]\nXPosition=" + std::to_string(c.x) + "\nYPosition=" + std::to_string(c.y) +
                                       "\n");
        } else {
            StoreInteger("XPosition", c.x);
            StoreInteger("YPosition", c.y);
        }
        // With a parameter file the picture follows from its name, far_jpg.lmv; otherwise it is
        // the stored one. Both ways lead to the same picture, which the next check relies on.
        TfrmLumivista& viewer = fromFile ? StartOn("", {parameters.string()}) : StartOn(picture);
        ASSERT_EQ(viewer.Settings().ImageFileName, picture) << c.source;
        const QRect area = GetWorkArea();
        // The frame includes the title bar and borders, so its corner is what has to be on the
        // work area.
        const QRect frame = viewer.frameGeometry();
        EXPECT_TRUE(area.contains(frame.topLeft())) << c.source << " " << c.x << "," << c.y;
        // The file's position is the last word; a stored one is placed before the picture sizes the window.
        if (fromFile) {
            // A frame wider than the area cannot end inside it, so it must then start at the left
            // edge. On an area from 0 to 1023, a frame of 1200 passes only with its left at 0.
            EXPECT_TRUE(frame.right() <= area.right() || frame.left() == area.left()) << c.x;
            EXPECT_TRUE(frame.bottom() <= area.bottom() || frame.top() == area.top()) << c.y;
        }
        window.reset();
    }
}

}  // namespace
}  // namespace lmv::test
