// The viewer's windows shown for real, without the test's answers: a person
// must be able to answer the load message with keys and clicks at start-up,
// under the splash and after a hand-over, and a list show with the splash
// ends by itself.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EventPump.h"
#include "Fixtures.h"
#include "ViewerWindowFixture.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/shell/FileNames.h"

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
        EXPECT_TRUE(viewer.ImageFileName.empty());
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_FALSE(viewer.Busy);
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
        viewer.WMCopyData(HandOver({bad.string()}));
    }
    ExpectAnsweredAndWithoutPicture(viewer);
    // Neither answer asks for help.
    EXPECT_FALSE(viewer.findChild<QWidget*>("frmHelp")->isVisible());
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
    ASSERT_TRUE(viewer.ListShowPending);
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

}  // namespace
}  // namespace lmv::test
