// The viewer's file associations in a private home: made at start as the
// settings want them, counted only for this executable's exact path, the
// question when another program holds an extension, the dialog, the
// removal that gives back what was there, and a data folder that cannot be
// written.
#include <cstdlib>
#include <functional>
#include <optional>
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "../ViewerWindowFixture.h"
#include "CaptionFit.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFiles.h"
#include "shared/SuiteIcons.h"
#include "viewer/desktop/FileAssociations_fm.h"
#include "viewer/desktop/ViewerAssociations.h"
#include "viewer/saverlink/ScreenSaverEntry.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// A system data folder of the test's own, in place of /usr/share.
class ScopedDataDirs {
public:
    explicit ScopedDataDirs(const fs::path& folder) {
        if (const char* old = std::getenv("XDG_DATA_DIRS")) previous_ = old;
        ::setenv("XDG_DATA_DIRS", folder.c_str(), 1);
    }
    ~ScopedDataDirs() {
        if (previous_)
            ::setenv("XDG_DATA_DIRS", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_DIRS");
    }

private:
    std::optional<std::string> previous_;
};

TAssociationPlace PlaceOf(const std::string& program) { return {XdgFolders::FromEnvironment(), program}; }

// The default application of the type as another reader of the freedesktop
// lists finds it; nothing when that reader is not installed.
std::optional<std::string> XdgMimeDefault(const QString& type) {
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty()) return std::nullopt;
    QProcess query;
    query.start(xdgMime, {"query", "default", type});
    if (!query.waitForFinished(20000)) return "<no answer>";
    return query.readAllStandardOutput().trimmed().toStdString();
}

TEST(ViewerAssociations, OnlyTheExactExecutablePathCountsAndARenamedViewerRewritesWithoutAQuestion) {
    const ScopedDataDirs system(TestFolder() / "system");
    const TAssociationPlace first = PlaceOf("/opt/Lumivista/Lumivista");
    EXPECT_EQ(CurrentAssociationOwner(first, "lmv").owner, "") << "a clean system";
    EXPECT_TRUE(WriteAssociation(first, "lmv").empty());
    EXPECT_TRUE(AssociationExists(first, "lmv"));
    EXPECT_FALSE(AssociationExists(first, "lmq"));
    // Moved or renamed: not this executable's association, but the viewer's own class.
    for (const char* other : {"/opt/Lumivista/Viewer2", "/home/me/Lumivista"}) {
        const TAssociationPlace moved = PlaceOf(other);
        EXPECT_FALSE(AssociationExists(moved, "lmv")) << other;
        EXPECT_EQ(CurrentAssociationOwner(moved, "lmv").owner, "lumivista_lmv_auto_file") << other;
        EXPECT_FALSE(RemoveAssociation(moved, "lmv")) << "removing needs the association to be this one's";
    }
    const TAssociationPlace renamed = PlaceOf("/opt/Lumivista/Viewer2");
    EXPECT_TRUE(WriteAssociation(renamed, "lmv").empty());
    EXPECT_TRUE(AssociationExists(renamed, "lmv"));
    EXPECT_FALSE(AssociationExists(first, "lmv"));
}

TEST(ViewerAssociations, RemovalGivesBackTheUsersEarlierDefaultAndKeepsOtherEntries) {
    const ScopedDataDirs system(TestFolder() / "system");
    const XdgFolders folders = XdgFolders::FromEnvironment();
    WriteBytes(folders.UserApplications() / "other.desktop", "[Desktop Entry]\nExec=\"/opt/other tool/other\" %f\n");
    const std::string before =
        "[Default Applications]\ntext/plain=gedit.desktop\napplication/x-lumivista-lmq=other.desktop\n"
        "[Added Associations]\nimage/png=eog.desktop;\n";
    WriteBytes(folders.UserMimeApps(), before);
    const TAssociationPlace place = PlaceOf(ExecutablePath().string());
    const TAssociationOwner owner = CurrentAssociationOwner(place, "lmq");
    EXPECT_EQ(owner.owner, "other.desktop");
    EXPECT_EQ(owner.command, "\"/opt/other tool/other\"");
    EXPECT_TRUE(WriteAssociation(place, "lmq").empty());
    const std::string during = ReadWholeFile(folders.UserMimeApps()).value_or("");
    EXPECT_NE(during.find("application/x-lumivista-lmq=lumivista_lmq_auto_file.desktop"), std::string::npos);
    EXPECT_NE(during.find("text/plain=gedit.desktop"), std::string::npos);
    EXPECT_NE(during.find("image/png=eog.desktop;"), std::string::npos);
    // Written twice (a renamed viewer, a repeated start): the earlier default is still the user's.
    EXPECT_TRUE(WriteAssociation(place, "lmq").empty());
    EXPECT_TRUE(RemoveAssociation(place, "lmq"));
    EXPECT_EQ(ReadWholeFile(folders.UserMimeApps()), before);
    EXPECT_FALSE(fs::exists(folders.UserApplications() / "lumivista_lmq_auto_file.desktop"));
    EXPECT_FALSE(fs::exists(folders.dataHome / "mime" / "packages" / "lumivista_lmq_auto_file.xml"));
}

// The type's picture at every size of the user's icon theme, named as
// desktops look up the MIME type's icon, and the viewer's and the
// information updater's own.
TEST(ViewerAssociations, TheTypeAndTheProgramsGetTheirIconsWhichGoWithTheAssociations) {
    const ScopedDataDirs system(TestFolder() / "system");
    const XdgFolders folders = XdgFolders::FromEnvironment();
    const TAssociationPlace place = PlaceOf("/opt/Lumivista/Lumivista");
    for (const char* ext : {"lmv", "lmz"}) EXPECT_TRUE(WriteAssociation(place, ext).empty()) << ext;
    for (const int size : kThemeIconSizes) {
        const QImage type(QString::fromStdString(
            folders.UserThemeIcon(size, "mimetypes", "application-x-lumivista-lmv").string()));
        EXPECT_EQ(type.size(), QSize(size, size));
        EXPECT_EQ(type, DrawSuiteIcon(TSuiteIcon::ParameterFile, size).convertToFormat(type.format()));
        const QImage updater(QString::fromStdString(folders.UserThemeIcon(size, "apps", "lmvinfo").string()));
        EXPECT_EQ(updater, DrawSuiteIcon(TSuiteIcon::Updater, size).convertToFormat(updater.format())) << size;
        EXPECT_TRUE(fs::is_regular_file(folders.UserThemeIcon(size, "apps", "lumivista"))) << size;
    }
    const std::string entry = ReadWholeFile(folders.UserApplications() / "lumivista_lmv_auto_file.desktop").value_or("");
    EXPECT_EQ(DesktopFileValue(entry, "Desktop Entry", "Icon"), "lumivista");
    const std::string package =
        ReadWholeFile(folders.dataHome / "mime" / "packages" / "lumivista_lmv_auto_file.xml").value_or("");
    EXPECT_NE(package.find("<icon name=\"application-x-lumivista-lmv\"/>"), std::string::npos) << package;

    // An icon that has gone leaves the association standing, to be made whole again.
    for (const auto& [context, name] : {std::pair{"mimetypes", "application-x-lumivista-lmv"}, {"apps", "lmvinfo"}}) {
        fs::remove(folders.UserThemeIcon(48, context, name));
        EXPECT_TRUE(AssociationExists(place, "lmv")) << name;
        EXPECT_FALSE(AssociationComplete(place, "lmv")) << name;
        EXPECT_TRUE(WriteAssociation(place, "lmv").empty());
        EXPECT_TRUE(AssociationComplete(place, "lmv")) << name;
    }

    // The programs' icons stay while one of the associations does.
    EXPECT_TRUE(RemoveAssociation(place, "lmv"));
    EXPECT_FALSE(fs::exists(folders.UserThemeIcon(32, "mimetypes", "application-x-lumivista-lmv")));
    EXPECT_TRUE(fs::exists(folders.UserThemeIcon(32, "apps", "lumivista")));
    EXPECT_TRUE(RemoveAssociation(place, "lmz"));
    for (const int size : kThemeIconSizes)
        for (const char* name : {"lumivista", "lmvinfo"})
            EXPECT_FALSE(fs::exists(folders.UserThemeIcon(size, "apps", name))) << name << size;
}

// Whatever part of an association is left goes with its removal, and the
// type opens with what opened it before.
TEST(ViewerAssociations, RemovalTakesWhateverPartOfTheAssociationIsLeft) {
    const ScopedDataDirs system(TestFolder() / "system");
    const XdgFolders folders = XdgFolders::FromEnvironment();
    const TAssociationPlace place = PlaceOf("/opt/Lumivista/Lumivista");
    const fs::path entry = folders.UserApplications() / "lumivista_lmv_auto_file.desktop";
    const fs::path package = folders.dataHome / "mime" / "packages" / "lumivista_lmv_auto_file.xml";
    const fs::path typeIcon = folders.UserThemeIcon(48, "mimetypes", "application-x-lumivista-lmv");
    WriteBytes(folders.UserApplications() / "other.desktop", "[Desktop Entry]\nExec=other %f\n");
    const std::string before = "[Default Applications]\napplication/x-lumivista-lmv=other.desktop\n";
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::string mimeApps;  // the user's list after the removal
    };
    const Case cases[] = {
        {"one icon gone", [&] { fs::remove(typeIcon); }, before},
        {"every icon gone",
         [&] {
             for (const int size : kThemeIconSizes)
                 for (const auto& [context, name] : {std::pair{"mimetypes", "application-x-lumivista-lmv"},
                                                     {"apps", "lumivista"}, {"apps", "lmvinfo"}})
                     fs::remove(folders.UserThemeIcon(size, context, name));
         },
         before},
        {"the package gone", [&] { fs::remove(package); }, before},
        // The earlier default went with the entry: the type has none of the user's.
        {"the entry gone", [&] { fs::remove(entry); }, "[Default Applications]\n"},
        {"the default changed since",
         [&] { WriteBytes(folders.UserMimeApps(), "[Default Applications]\napplication/x-lumivista-lmv=other.desktop\n"); },
         before},
    };
    for (const Case& c : cases) {
        WriteBytes(folders.UserMimeApps(), before);
        ASSERT_TRUE(WriteAssociation(place, "lmv").empty()) << c.what;
        c.leave();
        EXPECT_TRUE(RemoveAssociation(place, "lmv")) << c.what;
        EXPECT_FALSE(fs::exists(entry)) << c.what;
        EXPECT_FALSE(fs::exists(package)) << c.what;
        for (const int size : kThemeIconSizes) {
            EXPECT_FALSE(fs::exists(folders.UserThemeIcon(size, "mimetypes", "application-x-lumivista-lmv"))) << c.what;
            EXPECT_FALSE(fs::exists(folders.UserThemeIcon(size, "apps", "lumivista"))) << c.what;
        }
        EXPECT_EQ(ReadWholeFile(folders.UserMimeApps()), c.mimeApps) << c.what;
        EXPECT_FALSE(RemoveAssociation(place, "lmv")) << c.what << ": nothing is left the second time";
    }
}

class FileAssociationsWindowTest : public ViewerWindowTest {
protected:
    // The settings' own defaults: every type but the export files.
    void WantDefaults() {
        StoreInteger("NoLmvAssociation", 0);
        StoreInteger("NoLmqAssociation", 0);
        StoreInteger("NoLmxAssociation", 1);
        StoreInteger("NoLmzAssociation", 0);
    }
    // Another program opens *.lmq through a MIME type of its own.
    void OtherProgramHoldsLmq() {
        const fs::path system = TestFolder() / "system";
        WriteBytes(system / "mime" / "globs2", "50:application/x-other-list:*.lmq\n");
        WriteBytes(system / "applications" / "other.desktop", "[Desktop Entry]\nExec=\"/opt/other tool/other\" %f\n");
        WriteBytes(system / "applications" / "mimeapps.list",
                  "[Default Applications]\napplication/x-other-list=other.desktop\n");
    }
    std::vector<ModalRequest> Messages() const {
        std::vector<ModalRequest> messages;
        for (const ModalRequest& r : requests)
            if (r.kind == modal_kind::kMessage) messages.push_back(r);
        return messages;
    }
    TAssociationPlace Place() const { return PlaceOf(ExecutablePath().string()); }
    ScopedDataDirs system_{TestFolder() / "system"};
};

TEST_F(FileAssociationsWindowTest, ACleanSystemGetsThreeAssociationsWithoutAQuestion) {
    WantDefaults();
    Start();
    EXPECT_TRUE(Messages().empty());
    for (const char* ext : {"lmv", "lmq", "lmz"}) EXPECT_TRUE(AssociationExists(Place(), ext)) << ext;
    EXPECT_FALSE(AssociationExists(Place(), "lmx"));
    EXPECT_TRUE(window->MenuChecked("mnuFileAssociations"));
    // Another reader of the freedesktop lists agrees.
    const auto shown = XdgMimeDefault("application/x-lumivista-lmv");
    if (!shown) GTEST_SKIP() << "xdg-mime is not installed";
    EXPECT_EQ(*shown, "lumivista_lmv_auto_file.desktop");
}

// What a desktop shows for a .lmv file: our MIME type with our icon.
TEST_F(FileAssociationsWindowTest, TheDesktopFindsOurIconForAParameterFile) {
    WantDefaults();
    Start();
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty()) GTEST_SKIP() << "gio is not installed";
    const fs::path file = ProductFolder() / "Alps_jpg.lmv";
    WriteBytes(file, "[Misc]\n");
    QProcess info;
    info.start(gio, {"info", "--attributes=standard::content-type,standard::icon", QString::fromStdString(file.string())});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString shown = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(shown.contains("standard::content-type: application/x-lumivista-lmv")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("standard::icon: application-x-lumivista-lmv")) << shown.toStdString();
}

// The reset takes the associations away first, with their defaults and icons,
// and the screen saver's entry that came with them; one whose icons the user
// removed goes too.
TEST_F(FileAssociationsWindowTest, ExitAndResetRemovesTheAssociationsWithTheSettings) {
    WantDefaults();
    const XdgFolders folders = XdgFolders::FromEnvironment();
    const fs::path screenSaverEntry = ScreenSaverEntryPath(folders, "Lumivista");
    WriteBytes(screenSaverEntry, ScreenSaverEntryText("Lumivista", "/opt/lumivista/Lumivista.scr"));
    Start();
    ASSERT_TRUE(AssociationExists(Place(), "lmv"));
    for (const int size : kThemeIconSizes)
        fs::remove(folders.UserThemeIcon(size, "mimetypes", AssociationIconName("lmv")));
    answer = 1;
    window->Action("MnuExitAndResetParameters")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Registry().KeyExists(ProductKey("Lumivista")));
    for (const char* ext : kAssociatedExtensions) {
        EXPECT_FALSE(AssociationExists(Place(), ext)) << ext;
        EXPECT_FALSE(fs::exists(folders.UserApplications() / (AssociationClassName(ext) + ".desktop"))) << ext;
        EXPECT_EQ(DefaultApplicationFor(folders, AssociationMimeType(ext)), std::nullopt) << ext;
    }
    for (const char* program : {"lumivista", "lmvinfo", "lumivista-screensaver"})
        EXPECT_FALSE(fs::exists(folders.UserThemeIcon(48, "apps", program))) << program;
    EXPECT_FALSE(fs::exists(screenSaverEntry));
    EXPECT_EQ(Messages().size(), 1u) << "only the question";
    // Another reader of the freedesktop lists agrees: nothing opens .lmv files now.
    const auto shown = XdgMimeDefault("application/x-lumivista-lmv");
    if (!shown) GTEST_SKIP() << "xdg-mime is not installed";
    EXPECT_EQ(*shown, "");
}

TEST_F(FileAssociationsWindowTest, NoToTheQuestionRefusesTheExtensionForGoodAndYesTakesItOver) {
    WantDefaults();
    OtherProgramHoldsLmq();
    answer = 2;  // No
    Start();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              "\".lmq\" already associated with \"/opt/other tool/other\".\r"
              "Would you like to associate this extension with Lumivista?");
    EXPECT_EQ(Messages()[0].choices, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_TRUE(window->Settings().NoLmqAssociation);
    EXPECT_FALSE(AssociationExists(Place(), "lmq"));
    EXPECT_TRUE(AssociationExists(Place(), "lmv"));
    window->SettingsIO().WriteParametersToRegistry(TSettingsWrite::FullSet);
    window.reset();

    requests.clear();
    Start();
    EXPECT_TRUE(Messages().empty()) << "the next start asks nothing";
    window.reset();

    // Through the dialog, with Yes: the extension points to the viewer.
    StoreInteger("NoLmqAssociation", 0);
    answer = 1;
    requests.clear();
    Start();
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(AssociationExists(Place(), "lmq"));
    EXPECT_FALSE(window->Settings().NoLmqAssociation);
}

TEST_F(FileAssociationsWindowTest, DialogShownForRealRemovesAnUncheckedTypeAndAddsACheckedOne) {
    WantDefaults();
    Start();
    // Its icons gone, the type still opens with the viewer: it shows ticked, and unticking removes it.
    fs::remove(XdgFolders::FromEnvironment().UserThemeIcon(32, "mimetypes", AssociationIconName("lmq")));
    auto* dialog = dynamic_cast<TfrmFileAssociations*>(window->OwnedWindow("frmFileAssociations"));
    const ScopedModalResponder shownForReal(ModalResponder{});
    bool shown = false;
    QTimer::singleShot(0, [&] {
        struct CloseWhenDone {
            TfrmFileAssociations* d;
            ~CloseWhenDone() {
                if (d->isVisible()) d->done(2);
            }
        } guard{dialog};
        ASSERT_TRUE(dialog->isVisible());
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "File associations");
        EXPECT_TRUE(dialog->chbAssociateLmq->isChecked());
        EXPECT_FALSE(dialog->chbAssociateLmx->isChecked());
        // Each box has its type's picture beside it, and a click on the picture is one on the box.
        auto* picture = dialog->findChild<QLabel*>("imgLmx");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  DrawSuiteIcon(TSuiteIcon::ExportFile, 32).convertToFormat(QImage::Format_ARGB32));
        QTest::mouseClick(dialog->chbAssociateLmq, Qt::LeftButton, {}, QPoint(8, dialog->chbAssociateLmq->height() / 2));
        QTest::mouseClick(picture, Qt::LeftButton);
        EXPECT_TRUE(dialog->chbAssociateLmx->isChecked());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    window->Action("mnuFileAssociations")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(window->Settings().NoLmqAssociation);
    EXPECT_FALSE(window->Settings().NoLmxAssociation);
    EXPECT_FALSE(AssociationExists(Place(), "lmq"));
    EXPECT_EQ(DefaultApplicationFor(XdgFolders::FromEnvironment(), AssociationMimeType("lmq")), std::nullopt);
    EXPECT_TRUE(AssociationExists(Place(), "lmx"));
    EXPECT_TRUE(window->MenuChecked("mnuFileAssociations"));
}

// Pictures and boxes stand apart and whole, in both languages.
TEST_F(FileAssociationsWindowTest, TheDialogsCaptionsFitInBothLanguages) {
    WantDefaults();
    Start();
    auto* dialog = dynamic_cast<TfrmFileAssociations*>(window->OwnedWindow("frmFileAssociations"));
    for (const char* language : {"mnuEnglish", "mnuFrancais"}) {
        window->Action(language)->trigger();
        std::vector<std::string> faults = CutCaptions(dialog);
        for (const std::string& fault : MisplacedControls(dialog)) faults.push_back(fault);
        EXPECT_EQ(Joined(faults), "") << language;
    }
}

// Checked and reported before the window takes input: a close at once
// still finds the failure reported, and the window shows the check's result.
TEST_F(FileAssociationsWindowTest, TheStartReportsAFailedCheckBeforeItsLoopRunsAndAnEarlyCloseKeepsIt) {
    WantDefaults();
    StoreInteger("SplashDisplay", 0);
    WriteBytes(XdgFolders::FromEnvironment().UserApplications(), "not a folder");
    const auto picture = WritePicture("First.jpg", 900, 200);
    TfrmLumivista& viewer = Create({picture.string()});
    ASSERT_TRUE(viewer.isVisible()) << "the picture shows without splash";
    ASSERT_EQ(Messages().size(), 1u) << "reported before the loop takes any input";
    EXPECT_EQ(Messages()[0].text.rfind("Some of the file associations failed", 0), 0u) << Messages()[0].text;
    EXPECT_TRUE(viewer.close());
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(Messages().size(), 1u) << "reported once";
}

TEST_F(FileAssociationsWindowTest, ADataFolderThatCannotBeWrittenIsReportedWithItsPath) {
    WantDefaults();
    // A file where the user's data folder should hold its applications.
    const XdgFolders folders = XdgFolders::FromEnvironment();
    WriteBytes(folders.UserApplications(), "not a folder");
    Start();
    const std::vector<ModalRequest> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string text = messages[0].text;
    // What the user can act on: no one runs as an administrator to write their own folders.
    EXPECT_EQ(text.rfind("Some of the file associations failed,\rplease check that the disk is not full or "
                         "write-protected\r", 0), 0u)
        << text;
    EXPECT_NE(text.find(folders.UserApplications().string()), std::string::npos) << text;
    EXPECT_FALSE(window->MenuChecked("mnuFileAssociations"));
    EXPECT_TRUE(window->isVisible()) << "the viewer goes on";

    // The dialog's OK, asking for the parameter files again, meets the same folder.
    whileOpen = [this](const ModalRequest& request) {
        if (request.kind == "file-associations")
            dynamic_cast<TfrmFileAssociations*>(window->OwnedWindow("frmFileAssociations"))->chbAssociateLmv->setChecked(true);
    };
    answer = 1;
    window->Action("mnuFileAssociations")->trigger();
    whileOpen = nullptr;
    const std::string again = Messages().back().text;
    EXPECT_EQ(again.rfind("Please check that the disk is not full or write-protected\r"
                          "if you want to modify the file associations\r", 0), 0u)
        << again;
}

}  // namespace
}  // namespace lmv::test
