// The updater's window with a folder of parameter files, the product site
// played by a loopback server, and the settings store of the test.
#include "updater/LmvInfo_fm.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EventPump.h"
#include "Fixtures.h"
#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "UpdaterTestSupport.h"
#include "platform/IniFile.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFiles.h"
#include "shared/DemoPictureInfo.h"
#include "shared/ProductSiteSettings.h"
#include "updater/FileListMemo.h"
#include "updater/PanoramaSource.h"
#include "shared/VirtualScreen_fm.h"
#include "updater/WindowPlacement.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using test::HttpReply;
using test::LocalHttpServer;

std::string Text(const QLabel* label) { return label->text().toStdString(); }

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The widget does not take ownership, so the counter must live for as long as its count is
    // wanted. Qt drops the filter by itself when either object is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        // The base class answers false, which lets the event go on to the widget: counting does
        // not keep it from painting.
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

using test::Reply;

// Holds a picture folder, an open settings store, a recorder for modal messages and the window
// under test. A test first writes its files and settings, then calls Start, and then clicks or
// calls the handlers. The order of the members matters: window is declared last and so is
// destroyed first, while the responder and the store it may use are still there.
class LmvInfoWindowTest : public testing::Test {
protected:
    fs::path folder = test::TestFolder() / "pictures";
    // Optional so that a test can close this connection early. After store.reset() the reference
    // registry below refers to nothing and must not be used; such tests open a Registry of their
    // own.
    std::optional<Registry> store{std::in_place};
    Registry& registry = *store;
    std::vector<ModalRequest> messages;
    // Answers at once in place of a dialog, which would otherwise hold the test up until somebody
    // closed it. Tests read the recorded requests to see what the user would have been told.
    ScopedModalResponder responder{[this](const ModalRequest& request) {
        messages.push_back(request);
        return ModalAnswer{1, {}};
    }};
    std::optional<TfrmLmvInfo> window;

    void SetUp() override {
        fs::create_directories(folder);
        registry.WriteString(kUpdaterKey, "LastImageFolder", folder.string());
    }
    // Builds the window anew, destroying an earlier one. Settings read at the start, such as the
    // folder and the position, must be in the store before this call.
    void Start(const char* language = "en") {
        window.emplace();
        window->InitializeUpdater(language, false);
    }
    // The address is read for each run and not just at the start: the test of the nearly full disk
    // moves a window that is already open to a second server this way.
    void UseSite(const LocalHttpServer& server) {
        registry.WriteString(kProductSiteKey, "ProductSiteAddress", server.Address());
    }
    // Joins the name unchecked, which suits the plain names of the tests' own records.
    fs::path File(const TPanoramaInfoRecord& record) const { return folder / record.FileName; }
    std::vector<std::string> ListLines() const {
        std::vector<std::string> lines;
        for (const QString& line : window->memFileList->Lines()) lines.push_back(line.toStdString());
        return lines;
    }
};

// Three files stand for the three cases: identical to the record, different in one value, and
// lacking whole sections.
TEST_F(LmvInfoWindowTest, TheFilesThatDifferAreUpdatedAndTheOthersKeepTheirBytesAndTime) {
    const TPanoramaInfoRecord same = test::SampleRecord("Same_jpg.lmv");
    const TPanoramaInfoRecord older = test::SampleRecord("Older_jpg.lmv");
    const TPanoramaInfoRecord partial = test::SampleRecord("Partial_jpg.lmv");
    const std::string sameText = test::UpToDateParameterText(same);
    test::WriteBytes(File(same), sameText);
    std::string olderText = test::UpToDateParameterText(older);
    // "ZoomLevel=11" has 12 characters, so the replacement takes out exactly that text and the
    // file differs from its record in this value alone.
    olderText.replace(olderText.find("ZoomLevel=11"), 12, "ZoomLevel=9");
    test::WriteBytes(File(older), olderText);
    test::WriteBytes(File(partial), "[Misc]\nImageWidth=800\n[Map]\nShow=0\n");
    // Read before the run. An equal time afterwards shows that the file was not even rewritten
    // with the same bytes.
    const auto sameTime = fs::last_write_time(File(same));

    LocalHttpServer site(HttpReply(200, Reply({same, older, partial})));
    UseSite(site);
    Start();
    window->show();
    QTest::mouseClick(window->sbtUpdate, Qt::LeftButton);

    EXPECT_EQ(Text(window->lblReport), "1 file ok and 2 files updated");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(test::ReadBytes(File(same)), sameText);
    EXPECT_EQ(fs::last_write_time(File(same)), sameTime);
    EXPECT_EQ(IniFile(File(older)).ReadInteger("Map", "ZoomLevel", 0), 11);
    EXPECT_EQ(IniFile(File(partial)).ReadString("Author", "PictureDescriptionF", ""), partial.DescriptionF);
    // The list names the files that were changed, with a leading space; the one that was already
    // right is missing from it.
    EXPECT_EQ(ListLines(), (std::vector<std::string>{" Older_jpg.lmv", " Partial_jpg.lmv"}));
    EXPECT_EQ(window->memFileList->height(), 1 * 17 + 34);
    EXPECT_EQ(Text(window->pnlDataSource), "Data from Lumivista website");

    // One request serves the three files. The size is asserted because the next lines index into
    // the list.
    ASSERT_EQ(site.Requests().size(), 1u);
    const ProductSiteSettings defaults;
    EXPECT_EQ(site.Requests()[0].Query(), "getpanoramasinfo=" + defaults.PanoramasInfoToken);
    // Unlocked again.
    EXPECT_TRUE(window->sbtUpdate->isVisible());
    EXPECT_FALSE(window->sbtStop->isVisible());
    EXPECT_TRUE(window->sbtTerminate->isEnabled());
    EXPECT_TRUE(window->tmrInternetConnection->isActive());
    EXPECT_TRUE(window->lblNumberOfUpdatedFiles->isHidden());
}

TEST_F(LmvInfoWindowTest, NamesWithAPathInTheReplyChangeNothingOutsideTheFolder) {
    const fs::path outside = test::TestFolder() / "outside_jpg.lmv";
    const std::string outsideText = "[Misc]\nImageWidth=600\n";
    test::WriteBytes(outside, outsideText);
    std::string reply = "[General]\nTotalPanoramas=4\n";
    int n = 0;
    // Four ways of naming the same outside file: by the parent folder, by its full path, with a
    // backslash, and through a subfolder. The last four characters, ".lmv", are cut from the full
    // path because the loop adds them again.
    for (const std::string& name : {std::string("../outside_jpg"), outside.string().substr(0, outside.string().size() - 4),
                                    std::string("..\\outside_jpg"), std::string("sub/../../outside_jpg")})
        reply += test::ReplySection(++n, test::SampleRecord(name + ".lmv"));
    // Without this folder the system could not resolve "sub/../../", and the fourth name would
    // miss its target for the wrong reason.
    fs::create_directories(folder / "sub");
    LocalHttpServer site(HttpReply(200, reply));
    UseSite(site);
    Start();
    window->sbtUpdateClick();
    EXPECT_EQ(test::ReadBytes(outside), outsideText);
    // The names are not counted as files that failed; the run treats them as matching nothing in
    // the folder.
    EXPECT_EQ(Text(window->lblReport), "No files found");
}

TEST_F(LmvInfoWindowTest, WithoutFullInternetUseNoRequestIsSentAlsoWhenTheStoreCannotBeRead) {
    test::WriteBytes(folder / "Schilthorn_jpg.lmv", "[Misc]\nImageWidth=600\n");
    LocalHttpServer site(HttpReply(200, Reply({test::SampleRecord("Schilthorn_jpg.lmv")})));
    UseSite(site);
    // Set before the start, so the window comes up with the disabled box in place of the usual
    // one.
    registry.WriteInteger(kUpdaterViewerKey, "InternetConnection", 0);
    Start();
    EXPECT_TRUE(window->chbDataFromWeb->isHidden());
    EXPECT_FALSE(window->chbDataFromWebNoConnection->isHidden());
    EXPECT_FALSE(window->chbDataFromWebNoConnection->isEnabled());
    window->sbtUpdateClick();
    EXPECT_EQ(Text(window->pnlDataSource), "LmvInfo internal data");
    EXPECT_EQ(Text(window->lblReport), "No files ok and 1 file updated");

    store.reset();  // the last connection closes: its journal goes into the file
    // The beginning looks like an SQLite file and the rest does not, so the store exists but
    // cannot be read. The assertion after it makes sure of that before the window is tried on it.
    ASSERT_TRUE(WriteFileAtomically(test::RegistryFile(), "SQLite format 3" + std::string(8192, '\x5A')));
    ASSERT_FALSE(Registry().IsReadable());
    // Called directly to have the window look at the setting again now, without waiting for its
    // timer.
    window->tmrInternetConnectionTimer();
    window->sbtUpdateClick();
    // Covers both runs: the setting that forbids the request, and the store that can no longer
    // say. An unreadable store must not count as permission.
    EXPECT_TRUE(site.Requests().empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(LmvInfoWindowTest, TheWebCheckBoxOffSendsNothing) {
    LocalHttpServer site(HttpReply(200, "[General]\nTotalPanoramas=0\n"));
    UseSite(site);
    Start();
    window->show();
    QTest::mouseClick(window->chbDataFromWeb, Qt::LeftButton);
    // The click is stored at once; the window does not have to be closed for it.
    EXPECT_EQ(registry.ReadBool(kUpdaterKey, "DataFromWeb"), false);
    window->sbtUpdateClick();
    EXPECT_TRUE(site.Requests().empty());
    EXPECT_EQ(Text(window->pnlDataSource), "LmvInfo internal data");
}

TEST_F(LmvInfoWindowTest, AFailedRequestIsReportedAndTheBuiltInTableIsUsed) {
    const fs::path demo = folder / "Schilthorn_jpg.lmv";
    test::WriteBytes(demo, "[Misc]\nImageWidth=600\n");
    LocalHttpServer site(HttpReply(500, "down"));
    UseSite(site);
    Start();
    window->sbtUpdateClick();
    // One message for the failed run, asserted because the lines after it read its fields.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, modal_kind::kMessage);
    EXPECT_EQ(messages[0].text, UpdaterTexts(false).txtNetworkError);
    EXPECT_EQ(messages[0].choices, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(Text(window->pnlDataSource), "LmvInfo internal data");
    EXPECT_EQ(Text(window->lblReport), "No files ok and 1 file updated");
    const IniFile ini(demo);
    EXPECT_EQ(ini.ReadString("Author", "PictureDescriptionE", ""), kDemoStartPicture.descriptionE);
    // The built-in table supplies the picture's data, but the web site written is the address in
    // the settings, here that of the test server.
    EXPECT_EQ(ini.ReadString("Author", "WebSite", ""), site.Address());
    EXPECT_EQ(ini.ReadString("Map", "Latitude", ""), "46.557768");
    // The width was in the file before and is kept: the update adds to the file and does not
    // replace it as a whole.
    EXPECT_EQ(ini.ReadInteger("Misc", "ImageWidth", 0), 600);
}

TEST_F(LmvInfoWindowTest, StopDuringTheFirstRecordEndsTheRunAfterIt) {
    std::vector<TPanoramaInfoRecord> records;
    for (const char* name : {"A_jpg.lmv", "B_jpg.lmv", "C_jpg.lmv"}) {
        records.push_back(test::SampleRecord(name));
        test::WriteBytes(File(records.back()), "[Misc]\nImageWidth=600\n");
    }
    LocalHttpServer site(HttpReply(200, Reply(records)));
    UseSite(site);
    Start();
    window->show();
    // Starts as true so that the check after the run also fails if the timer's handler never got
    // as far as trying to close the window.
    bool closedDuringRun = true;
    // The counters show once the reply is in; the next pass of pending events comes after the first record.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (window->lblNumberOfUpdatedFiles->isHidden()) return;
        // Stopped before anything else, since the steps below may run events and would otherwise
        // enter this handler again.
        stopper.stop();
        EXPECT_TRUE(window->sbtStop->isVisible());
        EXPECT_FALSE(window->sbtTerminate->isEnabled());
        // The window must refuse to close while a run is going on; close() returns false then.
        closedDuringRun = window->close();
        QTest::mouseClick(window->sbtStop, Qt::LeftButton);
    });
    // An interval of 0 fires whenever the event loop has nothing else to do, so the handler gets
    // its turn as soon as the run lets events through.
    stopper.start(0);
    // The whole run takes place inside this click. It returns after the stopped run has ended,
    // which is why the checks can follow directly.
    QTest::mouseClick(window->sbtUpdate, Qt::LeftButton);
    EXPECT_FALSE(closedDuringRun);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->lblInterrupted->isHidden());
    EXPECT_EQ(Text(window->lblInterrupted), "Update interrupted");
    EXPECT_EQ(Text(window->lblReport), "No files ok and 1 file updated");
    // The second file still has no such section: Stop let the first record finish and kept the
    // next from being written.
    EXPECT_EQ(IniFile(File(records[1])).SectionExists("Author"), false);
    // What was made ready for the later records is gone with them.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A_jpg.lmv", "B_jpg.lmv", "C_jpg.lmv"}));
    // A new run starts afresh.
    window->sbtUpdateClick();
    EXPECT_TRUE(window->lblInterrupted->isHidden());
    // The first file was finished by the stopped run and now counts as ok; the other two are
    // updated, 1 + 2 = 3.
    EXPECT_EQ(Text(window->lblReport), "1 file ok and 2 files updated");
}

TEST_F(LmvInfoWindowTest, ASiteThatKeepsItWaitingLeavesTheWindowAliveAndStopEndsTheWaitAtOnce) {
    const TPanoramaInfoRecord demo = test::SampleRecord("Schilthorn_jpg.lmv");
    test::WriteBytes(File(demo), "[Misc]\nImageWidth=600\n");
    LocalHttpServer site(test::NoReply());
    UseSite(site);
    Start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    // Set inside the handler and checked after the run, because the expectations in there would
    // pass unnoticed if it were never called.
    bool waited = false;
    // The first pass of events is the wait for the site, which never answers.
    QTimer::singleShot(0, [&] {
        waited = true;
        EXPECT_EQ(Text(window->pnlDataSource), "Get data");
        EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
        EXPECT_FALSE(window->sbtUpdate->isVisible());
        EXPECT_TRUE(window->sbtStop->isVisible());
        EXPECT_TRUE(window->sbtStop->isEnabled());
        // It repaints what is asked to repaint.
        PaintCounter paints(window->memFileList);
        window->memFileList->update();
        // Runs events inside the wait for the site. A window whose wait blocked the event loop
        // would get no paint event within the two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints.Count() > 0; }, 2000));
        QTest::mouseClick(window->sbtStop, Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(window->sbtUpdate, Qt::LeftButton);
    EXPECT_TRUE(waited);
    EXPECT_LT(clock.elapsed(), 10000);  // the site would keep it for the whole minute
    EXPECT_EQ(Text(window->lblReport), "No files ok and no files updated");
    EXPECT_FALSE(window->lblInterrupted->isHidden());
    // The "Get data" text is taken away again, and no source is named since no data came from
    // anywhere.
    EXPECT_EQ(Text(window->pnlDataSource), "");
    // Stopped by the user: no network error, and no built-in data either.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(test::ReadBytes(File(demo)), "[Misc]\nImageWidth=600\n");
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(window->sbtUpdate->isVisible());
    EXPECT_TRUE(window->sbtTerminate->isEnabled());
}

TEST_F(LmvInfoWindowTest, StopWithNothingDoneStillReportsBothParts) {
    LocalHttpServer site(HttpReply(200, Reply({test::SampleRecord("A_jpg.lmv"), test::SampleRecord("B_jpg.lmv")})));
    UseSite(site);
    Start();
    // Queued before the run and delivered at the first pass of events inside it, so Stop comes
    // before a single file has been handled.
    QTimer::singleShot(0, [&] { window->sbtStopClick(); });
    window->sbtUpdateClick();
    // Neither file exists in the folder. A run that reaches its end without a match says "No files
    // found"; a stopped one gives the two counts, even at zero.
    EXPECT_EQ(Text(window->lblReport), "No files ok and no files updated");
}

TEST_F(LmvInfoWindowTest, EachFileIsUpdatedAndCountedOnceUnderItsExactName) {
    TPanoramaInfoRecord earth = test::SampleRecord("earth_jpg.lmv");
    // Three records: two share the exact name, and the third differs from them in case alone. Each
    // has its own description, which later shows whose data reached the file.
    TPanoramaInfoRecord upper = earth, again = earth;
    upper.FileName = "EARTH_JPG.lmv";
    upper.DescriptionE = "Upper";
    again.DescriptionE = "Again";
    test::WriteBytes(File(earth), "[Misc]\nImageWidth=600\n");
    LocalHttpServer site(HttpReply(200, Reply({earth, upper, again})));
    UseSite(site);
    Start();
    window->sbtUpdateClick();
    // Two records for one file count once, and the name in capitals is not matched to the file in
    // small letters.
    EXPECT_EQ(Text(window->lblReport), "No files ok and 1 file updated");
    EXPECT_EQ(ListLines(), (std::vector<std::string>{" earth_jpg.lmv"}));
    // The last record of the name counts, as the records' order has it.
    EXPECT_EQ(IniFile(File(earth)).ReadString("Author", "PictureDescriptionE", ""), "Again");
    EXPECT_FALSE(fs::exists(File(upper)));

    // A file of the other name is a file of its own.
    test::WriteBytes(File(upper), "[Misc]\nImageWidth=600\n");
    window->sbtUpdateClick();
    // The first file already holds the data of its last record and is ok; the new one is the
    // single update.
    EXPECT_EQ(Text(window->lblReport), "1 file ok and 1 file updated");
    EXPECT_EQ(ListLines(), (std::vector<std::string>{" EARTH_JPG.lmv"}));
    EXPECT_EQ(IniFile(File(upper)).ReadString("Author", "PictureDescriptionE", ""), "Upper");
    EXPECT_EQ(IniFile(File(earth)).ReadString("Author", "PictureDescriptionE", ""), "Again");
}

TEST_F(LmvInfoWindowTest, TheNetworkErrorClosesOnEnterAtEveryRun) {
    // An empty responder takes the place of the fixture's for this test, so the message comes up
    // as an actual dialog.
    const ScopedModalResponder realDialogs{ModalResponder{}};
    LocalHttpServer site(HttpReply(500, "down"));
    UseSite(site);
    Start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    int answered = 0;
    // Enter goes where a person's key goes once the message is up: to the
    // widget with the keyboard focus in the active window.
    QTimer enter;
    QObject::connect(&enter, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The dialog may exist for a moment before it becomes the active window. Returning here
        // leaves the key to a later tick.
        if (dialog == nullptr || QApplication::activeWindow() != dialog) return;
        // An assertion inside the lambda leaves the lambda and not the test. The count then stays
        // behind and fails the check in the loop.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        ++answered;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    enter.start(10);
    // Repeated because the keyboard focus has to be right each time the dialog is shown, not just
    // the first time. Each run must bring exactly one message, so the count equals the number of
    // the run.
    for (int run = 1; run <= 3; ++run) {
        QTest::mouseClick(window->sbtUpdate, Qt::LeftButton);
        EXPECT_EQ(answered, run);
        EXPECT_EQ(Text(window->pnlDataSource), "LmvInfo internal data") << run;
    }
}

TEST_F(LmvInfoWindowTest, TheDebugFlagKeepsAPrivateCopyOfTheReplyAndShowsTheDebugButton) {
    const std::string reply = Reply({test::SampleRecord("A_jpg.lmv")});
    LocalHttpServer site(HttpReply(200, reply));
    UseSite(site);
    // The setting holds an encoded value; both flags go in together here, and a plain 0 turns the
    // feature off further down.
    registry.WriteInteger(kUpdaterViewerKey, "Debug", EncodeDebugFlags(kDebugUnlocked | kDebugUpdater));
    Start();
    window->sbtUpdateClick();
    const fs::path copy = DebugReplyFile();
    ASSERT_TRUE(fs::is_regular_file(copy));
    EXPECT_EQ(test::ReadBytes(copy), reply);
    struct stat info {};
    ASSERT_EQ(::stat(copy.c_str(), &info), 0);
    // The mask keeps the permission bits alone. 0600 means that the owner may read and write and
    // nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The button follows the setting a little later, so the events are run for up to two seconds
    // until it shows.
    EXPECT_TRUE(test::PumpUntil([&] { return !window->sbtDebug->isHidden(); }, 2000));

    // Without the flag the copy goes at the next run.
    registry.WriteInteger(kUpdaterViewerKey, "Debug", 0);
    // With the flag off, the run does more than skip the copy: it removes the one from the run
    // before.
    window->sbtUpdateClick();
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(test::PumpUntil([&] { return window->sbtDebug->isHidden(); }, 2000));
}

// A reply that looks like a page is still the site's text: a desktop that
// types files by their content must not hand it to the browser.
TEST_F(LmvInfoWindowTest, TheDebugButtonOpensTheReplyAsTextWithTheDesktopsTextApplication) {
    const std::string reply = "<!DOCTYPE html>\n<html><head><title>Error</title></head><body>down</body></html>\n";
    LocalHttpServer site(HttpReply(200, reply));
    UseSite(site);
    registry.WriteInteger(kUpdaterViewerKey, "Debug", EncodeDebugFlags(kDebugUnlocked | kDebugUpdater));
    const fs::path system = test::TestFolder() / "system";
    // Points the search for applications at an empty folder of the test, so the programs installed
    // on the machine do not affect the outcome.
    const test::ScopedEnvironment dataDirs("XDG_DATA_DIRS", system.string());
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> opened;
    // Records the program and its arguments as one list and reports success without starting
    // anything. The setter hands back the previous starter, which is kept for putting it back.
    const ProgramStarter starter = SetProgramStarter([&](const std::string& program, const std::vector<std::string>& arguments) {
        started.push_back({program});
        started.back().insert(started.back().end(), arguments.begin(), arguments.end());
        return true;
    });
    const DesktopOpener opener = SetDesktopOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    // Runs also when a failed assertion leaves the test early. Without it later tests would call
    // lambdas whose captured lists are gone.
    const auto restore = qScopeGuard([&] {
        SetProgramStarter(starter);
        SetDesktopOpener(opener);
    });
    Start();
    window->show();
    window->sbtUpdateClick();
    const fs::path copy = DebugReplyFile();
    ASSERT_EQ(test::ReadBytes(copy), reply);
    EXPECT_EQ(copy.extension(), ".txt");
    ASSERT_TRUE(test::PumpUntil([&] { return window->sbtDebug->isVisible(); }, 2000));

    // The application the desktop lists for plain text opens it.
    test::WriteBytes(system / "applications" / "notes.desktop",
                     "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes --new-window %U\n");
    // The cache is what ties the type text/plain to the desktop file; the desktop file alone does
    // not name a type.
    test::WriteBytes(system / "applications" / "mimeinfo.cache", "[MIME Cache]\ntext/plain=notes.desktop;\n");
    QTest::mouseClick(window->sbtDebug, Qt::LeftButton);
    // The entry asks for %U, which stands for addresses and not paths, so the expected argument is
    // the file's encoded URL.
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(copy.string())).toString(QUrl::FullyEncoded).toStdString();
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"notes", "--new-window", url}}));
    EXPECT_TRUE(opened.empty());

    // Without one (a terminal editor is none), the desktop's handler gets the text file.
    test::WriteBytes(system / "applications" / "notes.desktop",
                     "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes %F\nTerminal=true\n");
    QTest::mouseClick(window->sbtDebug, Qt::LeftButton);
    // Still the one start from before: the terminal program was passed over, and the path went to
    // the other handler.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(opened, (std::vector<std::string>{copy.string()}));
}

TEST_F(LmvInfoWindowTest, ALinkPlantedAsTheDebugCopyIsNotWrittenThrough) {
    const fs::path target = test::TestFolder() / "target.txt";
    test::WriteBytes(target, "mine");
    // The link is in place before the copy is written, under the very name the copy will use.
    fs::create_symlink(target, DebugReplyFile());
    ASSERT_TRUE(WriteDebugReplyCopy("reply"));
    EXPECT_EQ(test::ReadBytes(target), "mine");
    // The link has been replaced by a file of its own. Opening the existing name for writing would
    // have followed it into the target.
    EXPECT_FALSE(fs::is_symlink(DebugReplyFile()));
}

TEST_F(LmvInfoWindowTest, AFileThatCannotBeWrittenIsReportedAndNotCounted) {
    const TPanoramaInfoRecord locked = test::SampleRecord("Locked_jpg.lmv");
    test::WriteBytes(File(locked), "[Misc]\nImageWidth=600\n");
    // Only the file is read-only. Its folder still allows a rename over it, so the refusal has to
    // come from the file's own permission.
    fs::permissions(File(locked), fs::perms::owner_read);
    LocalHttpServer site(HttpReply(200, Reply({locked})));
    UseSite(site);
    Start();
    window->sbtUpdateClick();
    // The failed file is in neither count and gets a line of its own, which is absent when nothing
    // failed.
    EXPECT_EQ(Text(window->lblReport), "No files ok and no files updated\n1 file could not be written");
    EXPECT_EQ(ListLines(), (std::vector<std::string>{" Locked_jpg.lmv (not written)"}));
    EXPECT_EQ(test::ReadBytes(File(locked)), "[Misc]\nImageWidth=600\n");
}

TEST_F(LmvInfoWindowTest, ARunRemovesTheTemporariesThatAKilledRunLeftAndNothingElse) {
    const TPanoramaInfoRecord record = test::SampleRecord("A_jpg.lmv");
    test::WriteBytes(File(record), "[Misc]\nImageWidth=600\n");
    // What a run killed before its renames leaves: new contents beside the files, never renamed.
    ASSERT_TRUE(WriteReplacement(File(record), "half a run"));
    // No file of this name exists in the folder, and the extension is in capitals. Its leftover
    // must be recognised all the same.
    ASSERT_TRUE(WriteReplacement(folder / "Gone_jpg.LMV", "of a file removed since"));
    // A user's copies and another program's temporary that merely look like ours.
    const std::vector<std::string> kept = {".A_jpg.lmv.bak", ".A_jpg.lmv.x7Qz09", ".Notes.txt.a1b2c3",
                                           ".p00001_jpg.lmv.backup", ".p00002_jpg.lmv.before",
                                           ".p00003_jpg.LMV.orig01"};
    for (const std::string& name : kept) test::WriteBytes(folder / name, "mine");
    LocalHttpServer site(HttpReply(200, Reply({record})));
    UseSite(site);
    Start();
    window->sbtUpdateClick();
    EXPECT_EQ(Text(window->lblReport), "No files ok and 1 file updated");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The kept names are listed in sorted order already. A dot sorts before a capital A, so adding
    // the parameter file at the end gives the same order as the sorted folder.
    std::vector<std::string> expected = kept;
    expected.push_back("A_jpg.lmv");
    EXPECT_EQ(names, expected);
    for (const std::string& name : kept) EXPECT_EQ(test::ReadBytes(folder / name), "mine") << name;
    EXPECT_EQ(IniFile(File(record)).ReadString("Author", "Name", ""), record.AuthorName);
}

// Records for that many files of the folder, each of which the run changes.
std::vector<TPanoramaInfoRecord> ChangedFiles(const fs::path& folder, int count, const std::string& misc) {
    std::vector<TPanoramaInfoRecord> records;
    for (int n = 0; n < count; ++n) {
        // Starting at 1000 keeps the numbers at four digits, so 1500 files run from P1000 to P2499
        // and sort by name as they were made.
        records.push_back(test::SampleRecord("P" + std::to_string(1000 + n) + "_jpg.lmv"));
        test::WriteBytes(folder / records.back().FileName, "[Misc]\nImageWidth=600\n" + misc);
    }
    return records;
}

// The lowest file handle free now: every lower one is in use.
rlim_t LowestFreeHandle() {
    // dup returns the lowest free number, which is the one wanted. It is closed again at once, so
    // it is free for the code under test.
    const int probe = ::dup(0);
    ::close(probe);
    return rlim_t(probe);
}

TEST_F(LmvInfoWindowTest, EveryFileOfALargeFolderIsWrittenWithFewFileHandlesToSpare) {
    constexpr int kFiles = 1500;
    // The files are made before the limit is lowered, so the shortage applies to the run and not
    // to the preparation.
    const std::vector<TPanoramaInfoRecord> records = ChangedFiles(folder, kFiles, "");
    LocalHttpServer site(HttpReply(200, Reply(records)));
    UseSite(site);
    Start();
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    struct rlimit few = old;
    // Leaves about 64 handles beyond those in use. A run that held one open for each of the 1500
    // files would use them up early on.
    few.rlim_cur = LowestFreeHandle() + 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    window->sbtUpdateClick();
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(Text(window->lblReport), "No files ok and " + std::to_string(kFiles) + " files updated");
    EXPECT_EQ(window->Counts.notWritten, 0);
    // The first, the middle and the last record, here index 750, stand for the rest; the report
    // above covers the count.
    for (const TPanoramaInfoRecord& record : {records.front(), records[kFiles / 2], records.back()})
        EXPECT_EQ(IniFile(File(record)).ReadString("Author", "Name", ""), record.AuthorName) << record.FileName;
}

TEST_F(LmvInfoWindowTest, OnANearlyFullDiskEveryFileThatFitsAloneIsWrittenAndTheOthersAreNamed) {
    test::PrivateFileSystem disk(folder);
    // Mounting needs rights that the test process may lack. The test is skipped then, since
    // filling the machine's own disk is no substitute.
    if (!disk.Mounted()) GTEST_SKIP() << "this process may not mount a file system of its own";
    // Files of one block before and after, and a large one of three.
    constexpr std::uintmax_t kBlock = 4096;
    std::vector<TPanoramaInfoRecord> records = ChangedFiles(folder, 200, "Note=" + std::string(2400, 'n') + "\n");
    records.push_back(test::SampleRecord("Large_jpg.lmv"));
    // Two full blocks of text and the lines before them reach into a third block, so this file
    // needs three free blocks to be replaced.
    test::WriteBytes(File(records.back()), "[Misc]\nImageWidth=600\nNote=" + std::string(2 * kBlock, 'n') + "\n");
    // Room for the large file's new content alone.
    ASSERT_TRUE(disk.LeaveFree(3 * kBlock));
    {
        LocalHttpServer site(HttpReply(200, Reply(records)));
        UseSite(site);
        Start();
        window->sbtUpdateClick();
    }
    EXPECT_EQ(Text(window->lblReport), "No files ok and 201 files updated");
    for (const TPanoramaInfoRecord& record : records)
        ASSERT_EQ(IniFile(File(record)).ReadString("Author", "Name", ""), record.AuthorName) << record.FileName;

    // Room for a small file only: the large one stays as it was, and is named.
    WaitForReplacedFilesFreed();
    ASSERT_TRUE(disk.LeaveFree(kBlock));
    // After the first run the files match their records. A new name makes each of them differ
    // again, so the second run has all 201 to write.
    for (TPanoramaInfoRecord& record : records) record.AuthorName = "B. Walker";
    const std::string large = test::ReadBytes(File(records.back()));
    LocalHttpServer site(HttpReply(200, Reply(records)));
    UseSite(site);
    window->sbtUpdateClick();
    // The large file fails in the end, but it must not take the 200 small ones down with it: 200 +
    // 1 = 201.
    EXPECT_EQ(Text(window->lblReport), "No files ok and 200 files updated\n1 file could not be written");
    EXPECT_EQ(ListLines().back(), " Large_jpg.lmv (not written)");
    EXPECT_EQ(test::ReadBytes(File(records.back())), large);
    EXPECT_EQ(IniFile(File(records.front())).ReadString("Author", "Name", ""), "B. Walker");
    std::size_t entries = 0;
    // Adds 1 for each name that does not begin with a dot, so hidden files are left out of this
    // count.
    for (const auto& entry : fs::directory_iterator(folder)) entries += entry.path().filename().string()[0] != '.';
    EXPECT_EQ(entries, records.size());
}

TEST_F(LmvInfoWindowTest, OnADiskWithNoRoomAtAllEveryFileIsNamedWithoutAWaitForEach) {
    test::PrivateFileSystem disk(folder);
    if (!disk.Mounted()) GTEST_SKIP() << "this process may not mount a file system of its own";
    const std::vector<TPanoramaInfoRecord> records = ChangedFiles(folder, 400, "");
    ASSERT_TRUE(disk.LeaveFree(0));
    LocalHttpServer site(HttpReply(200, Reply(records)));
    UseSite(site);
    Start();
    // Each wait for room hands the files gathered so far over as a batch:
    // a run that waited for each file would hand over about one a file.
    std::atomic<int> batches{0};
    // Takes the place of the window's own step for replacing a batch, counts the call and then
    // commits as usual, so the run's result is not altered.
    window->ReplaceBatch = [&batches](AtomicFileBatch& files, const std::atomic<bool>& stop) {
        ++batches;
        return files.CommitUnlessStopped(stop);
    };
    window->sbtUpdateClick();
    EXPECT_EQ(Text(window->lblReport), "No files ok and no files updated\n400 files could not be written");
    // Far below the 400 files. Once the disk has proved full, the run has to give up on the rest
    // without waiting for room again and again.
    EXPECT_LT(batches, 10);
    EXPECT_EQ(ListLines().back(), " " + records.back().FileName + " (not written)");
    for (const TPanoramaInfoRecord& record : records)
        ASSERT_EQ(test::ReadBytes(File(record)), "[Misc]\nImageWidth=600\n") << record.FileName;
    // Counts hidden names as well, so a temporary left behind by a failed write would make the
    // number too large.
    EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), records.size());
}

TEST_F(LmvInfoWindowTest, AClickOnStopWhileTheLastFilesAreReplacedLeavesThemAsTheyWereAndStartsNoRun) {
    const std::vector<TPanoramaInfoRecord> records = ChangedFiles(folder, 40, "");
    LocalHttpServer site(HttpReply(200, Reply(records)));
    UseSite(site);
    Start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    // Clicks on the screen's Stop, which the window takes when it runs its events.
    QWindow* const screen = window->windowHandle();
    // The position of the button within the window, since the events go to the window as a whole
    // and it has to find the button under the point itself.
    const QPoint stop = window->sbtStop->geometry().center();
    // The gate holds the batch back while these events are posted. postEvent may be called from
    // another thread and takes ownership of the event, so nothing is deleted here.
    test::BatchGate gate([&] {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(screen, new QMouseEvent(type, QPointF(stop), screen->mapToGlobal(QPointF(stop)),
                                                                Qt::LeftButton,
                                                                type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                 : Qt::NoButton,
                                                                Qt::NoModifier));
    });
    window->ReplaceBatch = gate.Replacer();
    QTest::mouseClick(window->sbtUpdate, Qt::LeftButton);
    // Shows that the click was taken in while the batch was still held. Had it come later, the
    // files would have been replaced already.
    EXPECT_TRUE(gate.StoppedWhileHeld());
    EXPECT_FALSE(window->lblInterrupted->isHidden());
    EXPECT_EQ(Text(window->lblReport), "No files ok and no files updated");
    // What was clicked while Stop showed has all come in, and started nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(window->lblReport), "No files ok and no files updated");
    for (const TPanoramaInfoRecord& record : records)
        EXPECT_EQ(test::ReadBytes(File(record)), "[Misc]\nImageWidth=600\n") << record.FileName;
    EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), records.size());
}

TEST_F(LmvInfoWindowTest, FrenchTextsAndTheFrenchRequest) {
    LocalHttpServer site(HttpReply(200, "[General]\nTotalPanoramas=1\n"));
    UseSite(site);
    // In capitals, while the request must carry "lng=fr": the language is recognised without
    // regard to case.
    Start("FR");
    EXPECT_EQ(window->sbtUpdate->text().toStdString(), "Mise à jour");
    EXPECT_EQ(window->chbDataFromWeb->text().toStdString(), "Données du site web de Lumivista");
    // The box starts further left than the 50 checked below for English, as its French label is
    // longer.
    EXPECT_EQ(window->chbDataFromWeb->x(), 31);
    EXPECT_EQ(window->sbtTerminate->toolTip().toStdString(), "Quitter");
    EXPECT_EQ(window->sbtFolder->toolTip().toStdString(), " Dossier sélectionné: " + folder.string() + " ");
    window->sbtUpdateClick();
    EXPECT_EQ(Text(window->lblReport), "Aucun fichier trouvé");
    ASSERT_EQ(site.Requests().size(), 1u);
    EXPECT_NE(site.Requests()[0].Query().find("&lng=fr"), std::string::npos);

    TfrmLmvInfo english;
    // An unknown language falls back to English, also while another window with French texts
    // exists.
    english.InitializeUpdater("xx", false);
    EXPECT_EQ(english.chbDataFromWeb->x(), 50);
    EXPECT_EQ(english.sbtUpdate->text().toStdString(), "Update");
}

TEST_F(LmvInfoWindowTest, AStoredPositionIsClampedIntoTheScreen) {
    const QSize screen = PrimaryScreenSize();
    Start();
    // With no position in the store the window is centred.
    EXPECT_EQ(window->pos(), CentredOnScreen(window->frameGeometry().size(), screen));
    window.reset();
    registry.WriteInteger(kUpdaterKey, "XPosition", -30);
    registry.WriteInteger(kUpdaterKey, "YPosition", 5000);
    Start();
    // The limits work per side: -30 becomes 0, and 5000 becomes the last position at which the
    // whole frame still fits. On a screen 1080 high with a frame of 300 that is 780.
    EXPECT_EQ(window->pos(), QPoint(0, screen.height() - window->frameGeometry().height()));
    window->show();
    window->move(7, 9);
    // Closing is what stores the position; the two reads below find the place the window was moved
    // to.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(registry.ReadInteger(kUpdaterKey, "XPosition"), 7);
    EXPECT_EQ(registry.ReadInteger(kUpdaterKey, "YPosition"), 9);
}

// What the updater holds after a start on a store it could not read are
// defaults: they never go into the store, not even once it can be read again.
TEST_F(LmvInfoWindowTest, AStoreUnreadableAtTheStartIsNeverWrittenOver) {
    registry.WriteInteger(kUpdaterKey, "XPosition", 7);
    registry.WriteInteger(kUpdaterKey, "YPosition", 9);
    store.reset();  // the last connection closes: its journal goes into the file
    const fs::path aside = test::TestFolder() / "store-aside.sqlite3";
    // The good store is moved aside, not copied, so the window finds nothing but the text under
    // the store's name when it starts.
    fs::rename(test::RegistryFile(), aside);
    test::WriteBytes(test::RegistryFile(), "no room left to read the settings store");
    Start();
    // The rename puts the good store back over the text, after the start but before the changes
    // below. From here on a write would succeed, so its absence must be the window's own decision.
    fs::rename(aside, test::RegistryFile());
    window->show();
    window->move(100, 120);
    // This click and the close after it would store the check box and the position in an ordinary
    // session.
    window->chbDataFromWeb->click();
    EXPECT_TRUE(window->close());
    const Registry after;
    EXPECT_EQ(after.ReadInteger(kUpdaterKey, "XPosition"), 7);
    EXPECT_EQ(after.ReadInteger(kUpdaterKey, "YPosition"), 9);
    // The value was missing before and must still be: neither the default at the start nor the
    // click may have put it there.
    EXPECT_FALSE(after.ValueExists(kUpdaterKey, "DataFromWeb"));
    EXPECT_EQ(after.ReadString(kUpdaterKey, "LastImageFolder"), folder.string());
}

TEST_F(LmvInfoWindowTest, AFolderThatIsGoneFallsBackToTheProductFolder) {
    registry.WriteString(kUpdaterKey, "LastImageFolder", (test::TestFolder() / "gone").string());
    Start();
    EXPECT_EQ(window->ImageFolder, ProductFolder());
    // DataFromWeb was missing: it is stored as on.
    EXPECT_EQ(registry.ReadBool(kUpdaterKey, "DataFromWeb"), true);
}

TEST_F(LmvInfoWindowTest, TheChosenFolderIsKept) {
    const fs::path chosen = test::TestFolder() / "other";
    fs::create_directories(chosen);
    Start();
    // Takes over from the fixture's responder until the test ends. It checks that the request
    // starts from the current folder and answers as if the user had accepted another.
    const ScopedModalResponder choose([&](const ModalRequest& request) {
        EXPECT_EQ(request.kind, modal_kind::kChooseFolder);
        EXPECT_EQ(request.text, folder.string());
        return ModalAnswer{QDialog::Accepted, chosen.string()};
    });
    window->sbtFolderClick();
    EXPECT_EQ(window->ImageFolder, chosen);
    EXPECT_EQ(registry.ReadString(kUpdaterKey, "LastImageFolder"), chosen.string());
    EXPECT_EQ(window->sbtFolder->toolTip().toStdString(), " Selected folder: " + chosen.string() + " ");
}

TEST_F(LmvInfoWindowTest, TheFolderShowsWholeAlsoInsideAFolderThatHasAPlaceholder) {
    const fs::path inSystem = SystemFolder() / "pictures";
    fs::create_directories(inSystem);
    registry.WriteString(kUpdaterKey, "LastImageFolder", inSystem.string());
    Start();
    EXPECT_EQ(window->sbtFolder->toolTip().toStdString(), " Selected folder: " + inSystem.string() + " ");
    bool asked = false;
    const ScopedModalResponder keep([&](const ModalRequest& request) {
        // The checks in this lambda count only if it is called, and the flag proves that after the
        // click.
        asked = true;
        EXPECT_EQ(request.caption, inSystem.string());
        EXPECT_EQ(request.text, inSystem.string());
        // A rejected dialog leaves the folder as it was, which the last line checks.
        return ModalAnswer{QDialog::Rejected, {}};
    });
    window->sbtFolderClick();
    EXPECT_TRUE(asked);
    EXPECT_EQ(window->ImageFolder, inSystem);
}

TEST_F(LmvInfoWindowTest, TurningTheInternetOffSwapsTheCheckBoxWithinAClockTick) {
    Start();
    EXPECT_FALSE(window->chbDataFromWeb->isHidden());
    // The value 2 is treated like the 0 of the earlier test: neither gives full use of the
    // internet.
    registry.WriteInteger(kUpdaterViewerKey, "InternetConnection", 2);
    // No handler is called here. The window's own timer has to notice the changed setting within
    // two seconds.
    EXPECT_TRUE(test::PumpUntil([&] { return !window->chbDataFromWebNoConnection->isHidden(); }, 2000));
    EXPECT_TRUE(window->chbDataFromWeb->isHidden());
}

}  // namespace
}  // namespace lmv
