// The viewer's windows shown for real, without the test's answers: a person
// must be able to answer the load message with keys and clicks at start-up,
// under the splash and after a hand-over, and a list show with the splash
// ends by itself. The picture dialog takes a click and Enter.
#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../ViewerWindowFixture.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/picture/FileNames.h"

namespace lmv::test {
namespace {

const char* const kLoadMessage =
    "Panorama dimensions too large,\rmemory too fragmented,\rnot enough memory or\runknown image format.";

// What a person found when the message came up, and whether it went away.
struct Seen {
    bool shown = false;
    bool enabled = false;
    bool textEnabled = false;
    bool okEnabled = false;
    bool aboveStayOnTop = false;
    bool answered = false;
    QString text;
};

class RealDialogs : public ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        AnswerDialogsForReal();
    }

    // Acts on the message dialog once it shows; a dialog the action did not
    // close is closed after a while, so that the test goes on and fails.
    void WhenTheMessageShows(std::function<void(TfrmMessageDialog&)> act) {
        auto* poll = new QTimer(qApp);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, poll, act] {
            TfrmMessageDialog* dialog = TfrmMessageDialog::Instance();
            if (!dialog || !dialog->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            seen.shown = true;
            seen.text = dialog->lblMessage->text();
            seen.enabled = dialog->isEnabled();
            seen.textEnabled = dialog->lblMessage->isEnabled();
            seen.okEnabled = dialog->btnOk->isEnabled();
            seen.aboveStayOnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            act(*dialog);
            PumpFor(20);
            seen.answered = !dialog->isVisible();
            if (dialog->isVisible()) dialog->done(99);
        });
        poll->start();
    }

    std::filesystem::path WriteBytesAs(const std::string& name, const std::string& bytes) {
        const auto path = ProductFolder() / name;
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path, bytes);
        return path;
    }
    // A JPEG start marker and then no picture.
    std::filesystem::path WriteCorruptPicture() {
        static constexpr char kBytes[] = "\xFF\xD8\xFF\xE0 this is not a picture";
        return WriteBytesAs("Broken.jpg", std::string(kBytes, sizeof kBytes - 1));
    }
    // A PNG signature and header under a JPEG name.
    std::filesystem::path WritePngNamedJpeg() {
        static constexpr char kBytes[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0";
        return WriteBytesAs("NotAJpeg.jpg", std::string(kBytes, sizeof kBytes - 1));
    }

    void ExpectAnsweredAndWithoutPicture(TfrmLumivista& viewer) {
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.text, FromUtf8(kLoadMessage).replace('\r', '\n'));
        EXPECT_TRUE(seen.enabled);
        EXPECT_TRUE(seen.textEnabled);
        EXPECT_TRUE(seen.okEnabled);
        EXPECT_TRUE(seen.answered);
        EXPECT_TRUE(viewer.Settings().ImageFileName.empty());
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_FALSE(viewer.Preparation().Busy());
    }

    static QString FromUtf8(const char* text) { return QString::fromUtf8(text); }

    Seen seen;
};

enum class Road { StartUp, HandOver };
enum class Act { Enter, ClickOk, Escape };

struct LoadMessageCase {
    const char* name;
    Road road;
    Act act;
    bool png;
};

class LoadMessageAnswered : public RealDialogs, public ::testing::WithParamInterface<LoadMessageCase> {};

TEST_P(LoadMessageAnswered, ByAPersonAndTheViewerGoesOnWithout) {
    const LoadMessageCase& c = GetParam();
    const auto bad = c.png ? WritePngNamedJpeg() : WriteCorruptPicture();
    WhenTheMessageShows([&c](TfrmMessageDialog& dialog) {
        switch (c.act) {
            case Act::Enter: QTest::keyClick(&dialog, Qt::Key_Return); break;
            case Act::ClickOk: QTest::mouseClick(dialog.btnOk, Qt::LeftButton); break;
            case Act::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        }
    });
    if (c.road == Road::StartUp) StoreString("ImageFileName", bad.string());
    TfrmLumivista& viewer = Start();
    if (c.road == Road::HandOver) {
        ASSERT_FALSE(seen.shown);
        viewer.FileOpening().WMCopyData(HandOver({bad.string()}));
    }
    ExpectAnsweredAndWithoutPicture(viewer);
    // Neither answer asks for help.
    const QWidget* help = viewer.findChild<QWidget*>("frmHelp");
    EXPECT_FALSE(help && help->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadMessageAnswered,
                         ::testing::Values(LoadMessageCase{"StartUpEnter", Road::StartUp, Act::Enter, false},
                                           LoadMessageCase{"StartUpPngClickOk", Road::StartUp, Act::ClickOk, true},
                                           LoadMessageCase{"HandOverClickOk", Road::HandOver, Act::ClickOk, false},
                                           LoadMessageCase{"HandOverPngEscape", Road::HandOver, Act::Escape, true}),
                         [](const ::testing::TestParamInfo<LoadMessageCase>& param) { return std::string(param.param.name); });

TEST_F(RealDialogs, UnderTheSplashTheLoadMessageComesOnTopAndAClickEndsTheSplash) {
    StoreInteger("SplashDisplay", 1);
    StoreString("ImageFileName", WriteCorruptPicture().string());
    WhenTheMessageShows([](TfrmMessageDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    TfrmLumivista& viewer = Start();
    auto* splash = viewer.findChild<QWidget*>("frmAbout");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(seen.aboveStayOnTop);
    ExpectAnsweredAndWithoutPicture(viewer);
    // The window is up under the splash; a click on the picture ends it.
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(viewer.PictureControl()->isVisible());
    QTest::mouseClick(viewer.PictureControl(), Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(viewer.isVisible());
}

// The show ends the viewer once the splash is over: here the list is empty,
// so the show's warning comes up first and is answered.
TEST_F(RealDialogs, AListShowWithTheSplashEndsTheProgramAndWritesNoFullSettings) {
    StoreInteger("SplashDisplay", 1);
    const auto list = WriteBytesAs("Show.lmq", "[General]\nNumberOfImages=0\n");
    WhenTheMessageShows([](TfrmMessageDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    TfrmLumivista& viewer = Start({list.string()});
    ASSERT_TRUE(viewer.StartState().ListShowPending);
    EXPECT_FALSE(viewer.isVisible());
    bool watchdog = false;
    QTimer::singleShot(15000, [&] {
        watchdog = true;
        QCoreApplication::exit(3);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(watchdog);
    EXPECT_TRUE(seen.answered);
    EXPECT_EQ(seen.text, QStringLiteral("There must be at least one panorama in\nthe screen saver list for this feature\nto work."));
    // The list name is stored, and nothing of the full write.
    const Registry registry;
    EXPECT_EQ(registry.ReadString(ProductKey("Lumivista"), "CurrentImageListFilename"), list.string());
    for (const std::string& sub : registry.SubKeyNames(ProductKey("Lumivista")))
        ADD_FAILURE() << "sub-key " << sub;
    EXPECT_FALSE(registry.ReadString(ProductKey("Lumivista"), "ImageFileName").has_value());
}

// Runs the command with its picture dialog polled every 10 ms until the step
// says it is done; the dialog is closed after 15 s whatever happens.
void RunWithPictureDialog(QAction& command, const std::function<bool(QFileDialog&, QTreeView&)>& step) {
    QObject guard;  // the timers end with the command
    auto* poll = new QTimer(&guard);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&step, poll] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QTreeView*>() : nullptr;
        if (view && view->isVisible() && step(*dialog, *view)) poll->stop();
    });
    poll->start();
    QTimer::singleShot(15000, &guard, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    command.trigger();
}

// The picture dialog shown for real: once its folder is read, every column
// is as wide as what it shows, and a picture clicked and entered opens.
TEST_F(RealDialogs, ThePictureDialogShowsWholeColumnsAndOpensAPictureClickedAndEntered) {
    StoreString("ImageFileName", WritePicture("First.bmp", 1200, 300).string());
    const auto second = WritePicture("Second.jpg", 2000, 300);
    TfrmLumivista& viewer = Start();
    bool shown = false;
    std::vector<std::string> cut;
    QElapsedTimer sinceRead;
    RunWithPictureDialog(*viewer.Action("MnuLoadimage"), [&](QFileDialog&, QTreeView& view) {
        const auto* files = qobject_cast<const QFileSystemModel*>(view.model());
        if (!files || files->rowCount(view.rootIndex()) < 2) return false;
        shown = true;
        if (!sinceRead.isValid()) sinceRead.start();
        // The texts wider than their column; the columns may follow the rows a moment later.
        cut.clear();
        const QFontMetrics metrics(view.font());
        for (int row = 0; row < files->rowCount(view.rootIndex()); ++row)
            for (int column = 0; column < view.header()->count(); ++column) {
                const QString text = files->index(row, column, view.rootIndex()).data().toString();
                if (view.columnWidth(column) < metrics.horizontalAdvance(text)) cut.push_back(text.toStdString());
            }
        if (!cut.empty() && sinceRead.elapsed() < 3000) return false;
        // A click on the other picture's line, then Enter.
        const QModelIndex row = files->index(QString::fromStdString(second.string()));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(row).center());
        QTest::keyClick(&view, Qt::Key_Return);
        return true;
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(cut.empty()) << "cut: " << ::testing::PrintToString(cut);
    EXPECT_EQ(viewer.Settings().ImageFileName, second.string());
}

// With "Image preview when loading" the picture clicked in the dialog shows beside its list.
TEST_F(RealDialogs, WithImagePreviewThePictureDialogShowsTheClickedPicture) {
    StoreInteger("ImagePreview", 1);
    const auto picture = WritePicture("Wide.bmp", 2000, 300);
    StoreString("LastImageFilePath", picture.parent_path().string());
    TfrmLumivista& viewer = Start();
    QSize previewed;
    bool clicked = false;
    RunWithPictureDialog(*viewer.Action("MnuLoadimage"), [&](QFileDialog& dialog, QTreeView& view) {
        const auto* files = qobject_cast<const QFileSystemModel*>(view.model());
        auto* preview = dialog.findChild<QLabel*>("lblPicturePreview");
        const QModelIndex row = files ? files->index(QString::fromStdString(picture.string())) : QModelIndex();
        if (!preview || !row.isValid()) return false;
        if (!clicked) QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(row).center());
        clicked = true;
        if (preview->pixmap().isNull()) return false;
        previewed = preview->pixmap().size();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return true;
    });
    EXPECT_EQ(previewed, QSize(160, 24)) << "the picture's shape within the preview";
    EXPECT_TRUE(viewer.Settings().ImageFileName.empty());
}

}  // namespace
}  // namespace lmv::test
