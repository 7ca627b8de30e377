// The viewer with its real screen saver: the show and the preview with the
// picture unloaded until the screen saver ends, the configuration that is
// already open, the export of the current picture, the import window, and
// the system screen saver held off.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "../ViewerWindowFixture.h"
#include "ChildProgram.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/FileAssociations.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/ScreenSaverControl.h"
#include "platform/SpecialFolders.h"
#include "platform/XScreenSaverSettings.h"
#include "shared/RunningFlags.h"
#include "shared/SuiteIcons.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"
#include "viewer/saverlink/ScreensaverExport_fm.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// The key of the screen saver under its shipped name. The import test expects the data here even
// when the viewer runs under another name.
const std::string kSaverKey = ScreenSaverKey("Lumivista");

// The kernel ends each argument in cmdline with a NUL, and each NUL becomes a space here. The
// arguments "Lumivista.scr" and "/CX" so come back as "Lumivista.scr /CX ", with a space at the
// end that exact comparisons must include. A process that has gone gives an empty string.
std::string CommandLineOf(std::int64_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

// Puts a link to the built screen saver into the test's system folder, so that the viewer starts
// the real program, and finds its processes through the running flags they hold. Whatever a test
// leaves running is ended in TearDown.
class ScreenSaverWindowTest : public ViewerWindowTest {
protected:
    // The link is made before LocateScreenSaver is asked, so the program is in place when its path
    // is looked up. This form of create_symlink throws when the link is already there.
    void SetUp() override {
        ViewerWindowTest::SetUp();
        fs::create_directories(SystemFolder());
        fs::create_symlink((BinFolder() + "Lumivista.scr").toStdString(), SystemFolder() / "Lumivista.scr");
        screenSaver = LocateScreenSaver("Lumivista");
    }
    // The show and the configuration are processes of their own and do not end with the viewer.
    // They are ended while the base fixture is still set up.
    void TearDown() override {
        // The holder is looked up flag by flag at the end, so a screen saver that the test lost
        // sight of, or that a failed assertion left behind, is found too.
        for (const TRunningFlag flag : kAllRunningFlags)
            if (const auto pid = Holder(flag)) EndOwnProcess(*pid, screenSaver, 3000);
        ViewerWindowTest::TearDown();
    }
    // The process that holds the flag for the shipped name, or nothing when no process does.
    static std::optional<std::int64_t> Holder(TRunningFlag flag) { return RunningFlagHolder("Lumivista", flag); }
    // The outcome of the wait is not used: the flag is read once more, so a timeout, or a holder
    // that ended in between, both come back as nothing. Callers assert on the result before they
    // use the process number.
    std::optional<std::int64_t> WaitForHolder(TRunningFlag flag, int timeoutMs = 20000) {
        WaitFor([&] { return Holder(flag).has_value(); }, timeoutMs);
        return Holder(flag);
    }
    // A viewer showing a picture, with a one-picture show list.
    TfrmLumivista& StartWithPictureAndList() {
        // The picture and the list are kept in members because the tests compare with the first
        // and rewrite the second.
        picture = WritePicture("alps.jpg", 600, 100);
        list = ProductFolder() / "alps.lmq";
        WriteBytes(list, "[General]\nNumberOfImages=1\n[Image1]\nFilename=" + picture.string() + "\n");
        // The values are stored before StartStill makes the viewer, so that it finds them when it
        // reads its settings.
        StoreString("CurrentImageListFilename", list.string());
        StoreInteger("AskForListName", 0);
        StoreInteger("LoopShow", 1);
        StoreInteger("UnloadImageForScreenSaverPreview", 1);
        TfrmLumivista& viewer = StartStill(picture, 300, 100);
        // The test program carries no version of the suite.
        viewer.ScreenSaverLink().SetVersionMismatch(false);
        return viewer;
    }
    // The newest message box, found from the end so that dialogs of other kinds after it are
    // passed over; null when there was none. The pointer leads into requests, so it is no longer
    // usable once that list is cleared or grows.
    const ModalRequest* LastMessage() const {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->kind == modal_kind::kMessage) return &*it;
        return nullptr;
    }

    // The path found in SetUp. Command lines are expected to begin with it, and TearDown ends
    // processes by it.
    std::string screenSaver;
    // Empty until StartWithPictureAndList has run, as is the list.
    fs::path picture;
    fs::path list;
};

TEST_F(ScreenSaverWindowTest, TheShowUnloadsThePictureUntilTheScreenSaverEndsHoweverItEnds) {
    TfrmLumivista& viewer = StartWithPictureAndList();
    // SIGKILL gives the screen saver no chance to tell anyone that it ends, SIGTERM can be
    // handled. The viewer must notice both. One viewer goes through the two passes, so the second
    // also shows that a show can start again after the first.
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "kill -9" : "terminated");
        // In the second pass this makes sure that the first one left the picture loaded; without
        // it the later checks would prove nothing.
        ASSERT_EQ(viewer.Settings().ImageFileName, picture.string());
        viewer.Action("mnuPanoramaShow")->trigger();
        const auto pid = WaitForHolder(TRunningFlag::ExecutionMode);
        ASSERT_TRUE(pid) << "the show did not start";
        // Position 0 means that the command line begins with the path and /SL. What follows is
        // left open.
        EXPECT_EQ(CommandLineOf(*pid).find(screenSaver + " /SL"), 0u) << CommandLineOf(*pid);
        // There is no wait here: the picture must be gone by the time the screen saver holds its
        // flag.
        EXPECT_EQ(viewer.Settings().ImageFileName, "") << "the picture stays loaded during the show";
        EXPECT_TRUE(viewer.findChild<QWidget*>("grdBackground")->isHidden()) << "the background gradient shows";
        // Events run for a while so that a timer looking for the end of the show would have its
        // chance to reload the picture too early.
        PumpFor(1500);
        EXPECT_EQ(viewer.Settings().ImageFileName, "") << "reloaded while the show runs";
        ::kill(pid_t(*pid), signal);
        // The signal returns before the viewer can have noticed the end, so the reload is waited
        // for, with events running.
        EXPECT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == picture.string(); }, 10000))
            << "the picture did not come back";
        EXPECT_TRUE(viewer.Action("MnuDiscardimage")->isEnabled()) << "the commands stay locked";
    }
}

// The picture that comes back opens a preparation of its own: never inside
// one under way, whose waiting window lets timers run.
TEST_F(ScreenSaverWindowTest, ThePictureComesBackOnlyOnceNoPreparationIsUnderWay) {
    TfrmLumivista& viewer = StartWithPictureAndList();
    viewer.Action("mnuPanoramaShow")->trigger();
    const auto pid = WaitForHolder(TRunningFlag::ExecutionMode);
    ASSERT_TRUE(pid) << "the show did not start";
    // Stands in for a preparation under way. It is set before the screen saver is killed, so that
    // its end falls inside the busy time.
    viewer.Preparation().SetBusy(true);
    ::kill(pid_t(*pid), SIGKILL);
    // Long enough for the viewer to notice the end of the process; the picture must still stay
    // away.
    PumpFor(2500);
    EXPECT_EQ(viewer.Settings().ImageFileName, "") << "the picture came back inside a preparation";
    // Only the busy state changes now, so a picture that comes back was held up by it and was not
    // forgotten.
    viewer.Preparation().SetBusy(false);
    EXPECT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == picture.string(); }, 10000))
        << "the picture did not come back after it";
}

TEST_F(ScreenSaverWindowTest, AListWithoutPicturesStartsNoShow) {
    TfrmLumivista& viewer = StartWithPictureAndList();
    // The list is rewritten after the viewer has started, so the refusal has to come from reading
    // the file when the show is asked for.
    WriteBytes(list, "[General]\nNumberOfImages=0\n");
    viewer.Action("mnuPanoramaShow")->trigger();
    ASSERT_TRUE(LastMessage());
    EXPECT_NE(LastMessage()->text.find("at least one panorama"), std::string::npos);
    // The refusal comes before the picture is unloaded; otherwise nothing would bring it back, as
    // no screen saver ran.
    EXPECT_EQ(viewer.Settings().ImageFileName, picture.string());
}

TEST_F(ScreenSaverWindowTest, AnOpenConfigurationIsEndedOnlyWhenTheUserAgreesAndNeverRunsTwice) {
    TfrmLumivista& viewer = StartWithPictureAndList();
    // The test starts this configuration itself, so the viewer can know of it only through the
    // running flag, not as a child of its own.
    ChildProgram configuration("Lumivista.scr", {"/c"}, TestFolder());
    const auto first = WaitForHolder(TRunningFlag::ParametersMode);
    // An empty result equals no process number, so this also fails when the configuration never
    // took its flag.
    ASSERT_EQ(first, configuration.Pid());

    // The preview, the show and the export are refused while it is open.
    for (const char* item : {"mnuPreviewScreenSaver", "mnuPanoramaShow", "mnuExportToScreenSaver"}) {
        SCOPED_TRACE(item);
        // Without this the message of the item before would satisfy the check for this one.
        requests.clear();
        viewer.Action(item)->trigger();
        ASSERT_TRUE(LastMessage());
        EXPECT_NE(LastMessage()->text.find("Please exit screen saver parameters"), std::string::npos);
        EXPECT_EQ(viewer.Settings().ImageFileName, picture.string()) << "the picture was unloaded";
    }
    // Nothing was ever written under this name, so the read gives an empty optional. An empty
    // string in the store would count as written.
    EXPECT_FALSE(Registry().ReadString(kSaverKey, "ImageFileName")) << "the picture was exported";
    EXPECT_EQ(Holder(TRunningFlag::ExecutionMode), std::nullopt) << "a screen saver run started";

    // The answer given to the question that follows: 2 is Cancel and leaves the configuration
    // alone, 1 further down agrees to end it.
    answer = 2;
    viewer.Action("mnuConfigureScreenSaver")->trigger();
    EXPECT_NE(LastMessage()->text.find("already active"), std::string::npos);
    EXPECT_TRUE(configuration.Running()) << "Cancel ended the configuration";
    EXPECT_EQ(Holder(TRunningFlag::ParametersMode), first);

    answer = 1;
    viewer.Action("mnuConfigureScreenSaver")->trigger();
    // The old process must be gone before the flag is looked up again, or the wait below could
    // return at once with the old holder.
    EXPECT_TRUE(configuration.WaitForExit(5000)) << "the old configuration runs on";
    const auto second = WaitForHolder(TRunningFlag::ParametersMode);
    ASSERT_TRUE(second) << "no new configuration";
    EXPECT_NE(second, first);
    // The whole line is compared, so /CX is the only argument. The last space comes from
    // CommandLineOf.
    EXPECT_EQ(CommandLineOf(*second), screenSaver + " /CX ");
}

TEST_F(ScreenSaverWindowTest, TheExportHandsTheCurrentPictureToTheScreenSaver) {
    TfrmLumivista& viewer = StartWithPictureAndList();
    viewer.Action("mnuExportToScreenSaver")->trigger();
    Registry registry;
    EXPECT_EQ(registry.ReadString(kSaverKey, "ImageFileName"), picture.string());
    EXPECT_EQ(registry.ReadInteger(kSaverKey, "ScrollTimer"), viewer.Settings().ScrollTimer);
    // The reads give optionals, so a stored 0 or false passes here and a missing value does not.
    EXPECT_EQ(registry.ReadInteger(kSaverKey, "PositionInImage"), 0);
    EXPECT_EQ(registry.ReadBool(kSaverKey, "UseImageList"), false);
    EXPECT_EQ(registry.ReadBool(kSaverKey, "AutoScroll"), false);
}

TEST_F(ScreenSaverWindowTest, AutomaticSelectionChoosesTheScreenSaverOrSaysOnceThatNoneCouldBeChosen) {
    TfrmLumivista& viewer = StartWithPictureAndList();
    // Counts over all requests since the start, which is why this test never clears them: the
    // count has to stay at 1 after the second export.
    const auto told = [&] {
        return std::count_if(requests.begin(), requests.end(), [](const ModalRequest& request) {
            return request.text.find("No system screen saver could be chosen") != std::string::npos;
        });
    };
    viewer.Action("mnuExportToScreenSaver")->trigger();
    EXPECT_EQ(told(), 1) << "automatic selection is on by default";
    viewer.Action("mnuExportToScreenSaver")->trigger();
    EXPECT_EQ(told(), 1) << "told once a run";

    // A user of xscreensaver: its list gets the screen saver, chosen.
    WriteBytes(XScreenSaverSettingsFile(), "mode:\t\tblank\n");
    // With a settings file present the same command now finds something to choose, although it has
    // already told the user once that it could not.
    viewer.Action("mnuExportToScreenSaver")->trigger();
    const std::string settings = ReadBytes(XScreenSaverSettingsFile());
    const std::vector<TXScreenSaverProgram> programs = XScreenSaverPrograms(settings);
    ASSERT_FALSE(programs.empty());
    // The screen saver is looked for at the end of the list, with the argument that runs it.
    EXPECT_EQ(programs.back().command, screenSaver + " /s");
    // The mode goes from blank to one, and the two tabs after the name stay as they were.
    EXPECT_NE(settings.find("mode:\t\tone\n"), std::string::npos) << settings;

    // Triggering the item switches the automatic selection off, since it was on by default.
    viewer.Action("mnuAutoselectScreenSaver")->trigger();
    // The file is removed so that its absence after the export proves that nothing was written.
    fs::remove(XScreenSaverSettingsFile());
    viewer.Action("mnuExportToScreenSaver")->trigger();
    EXPECT_FALSE(fs::exists(XScreenSaverSettingsFile())) << "without automatic selection nothing is chosen";
}

TEST_F(ScreenSaverWindowTest, TheStartListsTheScreenSaverAmongTheDesktopsScreenSavers) {
    const fs::path entry = XdgFolders::FromEnvironment().UserApplications() / "screensavers" / "Lumivista.desktop";
    // The entry is there before the viewer starts and names a place that is not the current one,
    // so only a rewrite at the start can make the check of Exec pass.
    WriteBytes(entry, "[Desktop Entry]\nName=Lumivista\nExec=\"/old/place/Lumivista.scr\" /s\n");
    StartWithPictureAndList();
    const std::string text = ReadBytes(entry);
    // Only the path is quoted; the argument follows outside the quotes.
    EXPECT_EQ(DesktopFileValue(text, "Desktop Entry", "Exec"), DesktopExecQuote(screenSaver) + " /s")
        << "an entry of an older place is rewritten";
    EXPECT_EQ(DesktopFileValue(text, "Desktop Entry", "Categories"), "Screensaver;");
    EXPECT_EQ(DesktopFileValue(text, "Desktop Entry", "Name"), "Lumivista");
    // It names the screen saver's own icon, which the theme now holds.
    EXPECT_EQ(DesktopFileValue(text, "Desktop Entry", "Icon"), "lumivista-screensaver");
    for (const int size : kThemeIconSizes) {
        const QImage icon(QString::fromStdString(
            XdgFolders::FromEnvironment().UserThemeIcon(size, "apps", "lumivista-screensaver").string()));
        EXPECT_EQ(icon, DrawSuiteIcon(TSuiteIcon::ScreenSaver, size).convertToFormat(icon.format())) << size;
    }
    // Another reader of desktop entries agrees.
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    // The skip comes last, after the checks that need no outside tool have run.
    if (validate.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess check;
    // Errors and normal output are read together, so that a failure shows all the tool had to say.
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(validate, {QString::fromStdString(entry.string())});
    ASSERT_TRUE(check.waitForFinished(20000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
}

TEST_F(ScreenSaverWindowTest, TheDisableModesHoldTheSystemScreenSaverOffOnlyForAlways) {
    // Made before the viewer, so that a call during its start would be recorded too. In the
    // recorded calls false holds the system screen saver off and true gives it back.
    ScopedRecordingScreenSaverControl control;
    TfrmLumivista& viewer = StartWithPictureAndList();
    auto* indicator = viewer.findChild<QLabel*>("imgSSDisabled");
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(control.Calls().empty()) << "the default mode holds nothing in a window";
    viewer.Action("mnuDisableScreenSaverAlways")->trigger();
    EXPECT_EQ(control.Calls(), std::vector<bool>{false});
    EXPECT_FALSE(indicator->isHidden());
    EXPECT_TRUE(viewer.MenuChecked("mnuDisableScreenSaver"));
    viewer.Action("mnuDisableScreenSaverPanoramaShow")->trigger();
    // Leaving the Always mode gives the screen saver back at once, without waiting for the window
    // to close.
    EXPECT_EQ(control.Calls(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(indicator->isHidden());
    EXPECT_FALSE(viewer.MenuChecked("mnuDisableScreenSaver"));
    EXPECT_TRUE(viewer.MenuChecked("mnuDisableScreenSaverPanoramaShow"));
    viewer.Action("mnuDisableScreenSaverAlways")->trigger();
    // The window goes while the screen saver is held off. Its end must add the fourth call, or the
    // system would stay without a screen saver.
    window.reset();
    EXPECT_EQ(control.Calls(), (std::vector<bool>{false, true, false, true})) << "given back when the window goes";
}

// The import window shown for real, in the language of the viewer's key,
// centred on the desktop over the hidden main window, and closed with a
// click on its OK once the import is done.
TEST_F(ScreenSaverWindowTest, TheImportWindowTellsTheResultInTheViewersLanguageUntilOkIsClicked) {
    // The window itself is under test here, so the dialog has to run instead of being answered by
    // the fixture.
    AnswerDialogsForReal();
    // Stored under the key of the other name, so French texts prove that the viewer's own key was
    // read.
    Registry().WriteInteger(ProductKey("MyViewer"), "Language", 1);
    // The screen saver also has to be found under the viewer's other name.
    fs::create_symlink(SystemFolder() / "Lumivista.scr", SystemFolder() / "MyViewer.scr");
    const fs::path pictureFile = WritePicture("coast.jpg", 300, 100);
    const fs::path listFile = ProductFolder() / "coast.lmq";
    WriteBytes(listFile, "[General]\nNumberOfImages=1\n[Image1]\nFilename=" + pictureFile.string() + "\n");
    const fs::path exportFile = ProductFolder() / "coast.lmx";
    // The export file names the list and the list names the picture, so the import has to follow
    // two steps to reach coast.jpg.
    WriteBytes(exportFile, "[Show for screensaver]\nFilename=" + listFile.string() + "\n");

    QWidget hiddenMainWindow;
    // The centre of this window lies near (100, 75), far from that of the desktop, so a dialog
    // centred on it would fail the position check.
    hiddenMainWindow.setGeometry(0, 0, 200, 150);
    TfrmScreenSaverExport export_(&hiddenMainWindow);
    QString shown;
    QPoint shownCentre;
    // The import does not return before the window closes, so the click has to come from a timer
    // that runs inside it.
    QTimer clicker;
    clicker.setInterval(20);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (!export_.isVisible()) return;
        // OK becomes enabled when the import is done. A click before that would do nothing, and
        // the text would not be the final one.
        if (!export_.sbtOk->isEnabled()) return;
        shown = export_.lblInfo->text();
        shownCentre = export_.frameGeometry().center();
        // Stopped before the click, so that no further tick can click again.
        clicker.stop();
        QTest::mouseClick(export_.sbtOk, Qt::LeftButton);
    });
    clicker.start();
    // Closes the window if no click does, so that the test fails instead of hanging. It fires
    // once, so a timer still active afterwards proves that it never had to step in.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { export_.reject(); });
    watchdog.start(15000);
    RunExportFileImport(export_, "MyViewer", LocateScreenSaver("MyViewer"), exportFile.string());
    EXPECT_TRUE(watchdog.isActive()) << "the window did not close on OK";
    EXPECT_EQ(export_.result(), QDialog::Accepted);
    EXPECT_EQ(export_.windowTitle(), "Lumivista Exportation vers écran de veille");
    EXPECT_EQ(shown, "coast\nexporté vers l'écran de veille");
    // Within the frame, which is known only once the window shows.
    EXPECT_LE((shownCentre - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength(), 6)
        << shownCentre.x() << "," << shownCentre.y();
    EXPECT_EQ(export_.ProgressBar->value(), 1);
    EXPECT_EQ(Registry().ReadString(kSaverKey + "\\Image1", "Filename"), pictureFile.string())
        << "the shipped screen saver's key, whatever the viewer's name";
    EXPECT_FALSE(Registry().KeyExists(ScreenSaverKey("MyViewer")));
}

// The import window as the viewer started with an export file shows it:
// the status once the import has run.
class ImportModeTest : public ScreenSaverWindowTest {
protected:
    // Null when the label is missing or stays empty until the wait runs out. The label belongs to
    // the viewer, so it is gone after window.reset().
    QLabel* ImportStatus(const fs::path& exportFile) {
        TfrmLumivista& viewer = Create({exportFile.string()});
        EXPECT_TRUE(viewer.ImportMode());
        EXPECT_FALSE(viewer.isVisible());
        auto* status = viewer.findChild<QLabel*>("lblInfo");
        if (status == nullptr || !WaitFor([&] { return !status->text().isEmpty(); })) return nullptr;
        return status;
    }
};

// Something that is no export file under its name is refused by the import,
// which never opens it, instead of the viewer opening as if given nothing.
TEST_F(ImportModeTest, AnExportNameThatIsNoRegularFileIsRefused) {
    fs::create_directories(ProductFolder());
    // Opening a pipe to read waits for a writer, and none ever comes: an import that opened it
    // would hang.
    const fs::path fifo = ProductFolder() / "pipe.lmx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zeros = ProductFolder() / "zeros.lmx";
    // Reading this one would never reach an end. It is a link, so the check has to look at what
    // the link leads to.
    fs::create_symlink("/dev/zero", zeros);
    for (const fs::path& file : {fifo, zeros}) {
        SCOPED_TRACE(file.string());
        QLabel* status = ImportStatus(file);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->text(), "Invalid file:\n" + QString::fromStdString(file.filename().string()));
        // The text shows the file name alone; the tooltip keeps the whole path.
        EXPECT_EQ(status->toolTip(), QString::fromStdString(file.string()));
        window.reset();
    }
}

// An export file may name a list of megabytes: its status shows one line of it.
TEST_F(ImportModeTest, AListNameOfMegabytesShowsAsOneLine) {
    const fs::path exportFile = ProductFolder() / "huge.lmx";
    // 10 << 20 is 10,485,760 letters, far more than a label can lay out on one line.
    WriteBytes(exportFile, "[Show for screensaver]\nFilename=/" + std::string(10 << 20, 'n') + ".lmq\n");
    QLabel* status = ImportStatus(exportFile);
    ASSERT_TRUE(status);
    const QStringList lines = status->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << status->text().size();
    EXPECT_EQ(lines[0], "List file");
    // The name is shortened in the middle: its beginning and its extension stay readable.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("nnn")) && lines[1].endsWith(QStringLiteral("n.lmq")));
    EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(lines[1]), status->width());
    EXPECT_EQ(lines[2], "not found");
    // The tooltip is cut as well, and does not carry the megabytes along.
    EXPECT_LE(status->toolTip().size(), PATH_MAX + 3);
}

}  // namespace
}  // namespace lmv::test
