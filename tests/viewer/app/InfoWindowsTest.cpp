// The about window (also the splash), the version history and the wait
// strip: the strip picture's cycle and its on/off choice, the splash's
// place, the history's size and language, and each shown for real.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "EventPump.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/options/About_fm.h"
#include "viewer/options/History_fm.h"
#include "viewer/options/SplashPlacement.h"
#include "viewer/options/StripPicture.h"
#include "viewer/picture/Waiting_fm.h"

namespace lmv::test {
namespace {

// Checks the strip counter, the mail address and the splash place as plain functions first, then
// the about, history and wait windows inside a started viewer. Settings go into the store before
// Start(), and what the window holds or was told since is written back through
// WriteParametersToRegistry. The command that opens a modal window returns only once that window
// has ended, so checks on an open window run in whileOpen or in a zero timer queued beforehand.
// Flags such as seen and closed are set there and tested after the command, so a window that never
// opened fails the test.
TEST(AboutStrip, CounterRunsFromZeroTo309AndStartsAgain) {
    int counter = 0;
    int highest = 0;
    // Each of the 309 calls must raise the counter by exactly one. The call after 309 gives 0, so
    // a full cycle has 310 values.
    for (int tick = 1; tick < 310; ++tick) {
        counter = NextStripCounter(counter);
        ASSERT_EQ(counter, tick);
        highest = std::max(highest, counter);
    }
    EXPECT_EQ(highest, 309);
    EXPECT_EQ(NextStripCounter(309), 0);
}

TEST(AboutMail, SubjectFollowsTheLanguageAndOtherLanguagesHaveNone) {
    const struct {
        int language;
        const char* subject;
    } cases[] = {{0, "Lumivista Program"}, {1, "Programme Lumivista"}, {3, ""}};
    for (const auto& c : cases) {
        const QUrl address = AboutMailAddress("someone@example.org", c.language);
        EXPECT_EQ(address.scheme(), "mailto") << c.language;
        EXPECT_EQ(address.path(), "someone@example.org") << c.language;
        // FullyDecoded turns %20 back into a space, so the subject compares as plain text. A
        // missing subject and an empty one both read as empty here, which is what language 3
        // expects.
        EXPECT_EQ(QUrlQuery(address).queryItemValue("subject", QUrl::FullyDecoded), c.subject) << c.language;
    }
}

// With -1, -1 the splash is centred on the picture, not on the work area: x = 100 + 278 / 2 = 239
// and y = 200 + 64 / 2 = 232. The place 1800, 1000 would pass the area's end and comes back to
// 1597, 803. For the box 2000 wide both limits cannot hold; the end limit wins and x becomes -80.
TEST(SplashPlacement, CentredForMinusOneTakenAsStoredAndKeptOnTheWorkArea) {
    const QRect workArea(0, 0, 1920, 1040);
    const QRect picture(100, 200, 600, 300);
    const QSize splash(323, 237);
    const struct {
        int x, y;
        QPoint expected;
    } cases[] = {
        {-1, -1, {100 + (600 - 323 + 1) / 2, 200 + (300 - 237 + 1) / 2}},
        {50, 60, {50, 60}},
        {-40, -5, {0, 0}},                     // before the area: its start
        {1800, 1000, {1920 - 323, 1040 - 237}},  // beyond its end: moved back to end there
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplashTopLeft(c.x, c.y, picture, splash, workArea), c.expected) << c.x << "," << c.y;
    // A box larger than the area ends at the area's end.
    EXPECT_EQ(SplashTopLeft(0, 0, picture, QSize(2000, 237), workArea).x(), 1920 - 2000);
}

class InfoWindowsTest : public ViewerWindowTest {
protected:
    // OwnedWindow makes the about window if it is not there yet, so calling this changes what a
    // test sees. The cast is dereferenced unchecked: call it only after Start().
    TfrmAbout& About() { return *dynamic_cast<TfrmAbout*>(window->OwnedWindow("frmAbout")); }
    TfrmHistory& History() { return *dynamic_cast<TfrmHistory*>(window->OwnedWindow("frmHistory")); }
    // Reads the store itself, not the window's Settings; empty when no such value is stored.
    std::optional<int> StoredInteger(const std::string& name) {
        return Registry().ReadInteger(ProductKey("Lumivista"), name);
    }
};

TEST_F(InfoWindowsTest, AStillStripStartsScrollingOnAClickAndTheChoiceIsStored) {
    StoreInteger("ScrollInAboutPanel", 0);
    Start();
    TfrmAbout& about = About();
    bool seen = false;
    whileOpen = [&](const ModalRequest& request) {
        // Other modal requests reach this callback too, so the checks are kept to the about box.
        if (request.kind != "about") return;
        seen = true;
        EXPECT_EQ(request.caption, "About Lumivista");
        EXPECT_FALSE(window->CommandEnabling().CommandsEnabled());
        // Time enough for a running strip to move on; without it a counter of 0 would prove
        // nothing.
        PumpFor(120);
        EXPECT_EQ(about.StripCounter(), 0) << "the strip stands still";
        auto* strip = about.findChild<QWidget*>("imgSmallSchilthorn");
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_TRUE(WaitFor([&] { return about.StripCounter() > 2; }, 3000)) << "the strip scrolls after the click";
    };
    window->Action("MnuAbout")->trigger();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(window->Settings().ScrollInAboutPanel);
    // Closing the box sets the strip back to its start, while the choice to scroll stays on in the
    // settings.
    EXPECT_EQ(about.StripCounter(), 0);
    EXPECT_TRUE(window->CommandEnabling().CommandsEnabled());
    // The store still holds the 0 written above, so reading 1 afterwards shows that the click's
    // choice was saved.
    window->SettingsIO().WriteParametersToRegistry(TSettingsWrite::FullSet);
    EXPECT_EQ(StoredInteger("ScrollInAboutPanel"), 1);
}

// The contact is a setting of the product site, as in the screen saver.
TEST_F(InfoWindowsTest, TheAboutWindowShowsTheContactOfTheSiteSettings) {
    ASSERT_TRUE(Registry().WriteString(kProductSiteKey, "ContactMailAddress", "team@panoramas.example"));
    Start();
    EXPECT_EQ(About().findChild<QLabel*>("LblEMail")->text(), "team@panoramas.example");
}

// The mail and graphics links, clicked, say so when no program opens them.
TEST_F(InfoWindowsTest, WithoutAMailProgramOrABrowserTheAboutLinksSaySo) {
    ASSERT_TRUE(Registry().WriteString(kProductSiteKey, "ContactMailAddress", "team@panoramas.example"));
    const OpenedAddresses refused(false);
    whileOpen = [](const ModalRequest& request) {
        if (request.kind != "about") return;
        for (const char* link : {"LblEMail", "lblGraphics"})
            QTest::mouseClick(request.window->findChild<QLabel*>(link), Qt::LeftButton);
    };
    Start().Action("MnuAbout")->trigger();
    ASSERT_EQ(refused.list.size(), 2u);
    EXPECT_EQ(refused.list[0], "mailto:team@panoramas.example?subject=Lumivista%20Program");
    // The about box itself is request 0; the two messages follow in the order of the clicks, mail
    // first, then graphics.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].text, kNoMailMessage);
    EXPECT_EQ(requests[2].text, kNoBrowserMessage);
}

TEST_F(InfoWindowsTest, AboutShownForRealScrollsItsStripAndClosesOnTheAKey) {
    Start();
    TfrmAbout& about = About();
    // An empty responder takes the place of the fixture's answers, so the dialog opens on screen
    // and runs its own event loop.
    const ScopedModalResponder shownForReal(ModalResponder{});
    bool closed = false;
    // Queued before the command, since trigger() does not return while the dialog is open; the
    // dialog's own loop then runs these checks.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(about.isVisible());
        EXPECT_FALSE(about.windowFlags() & Qt::FramelessWindowHint);
        // The dialog is 69 px higher than the splash, 306 in all, which makes room for the OK
        // button under the picture.
        EXPECT_EQ(about.size(), QSize(323, 237 + 69));
        const QPushButton* ok = about.OkButton();
        EXPECT_TRUE(ok->isVisible());
        EXPECT_LE(ok->geometry().bottom(), about.height());
        EXPECT_TRUE(about.findChild<QLabel*>("lblVersion")->toolTip().startsWith("Build "));
        EXPECT_TRUE(WaitFor([&] { return about.StripCounter() > 2; }, 3000));
        QTest::keyClick(&about, Qt::Key_A);
        closed = !about.isVisible();
        // If the key did not close it, the dialog is ended here, or trigger() would never return.
        // closed stays false and the test still fails.
        if (!closed) about.done(0);
    });
    window->Action("MnuAbout")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(window->Settings().ScrollInAboutPanel);
}

TEST_F(InfoWindowsTest, TheSplashIsBorderlessAboveItsOkButtonAndCentredOverThePicture) {
    StoreInteger("SplashDisplay", 1);
    WritePicture("pano.jpg", 1200, 200);
    StoreString("ImageFileName", (ProductFolder() / "pano.jpg").string());
    Start();
    TfrmAbout& about = About();
    ASSERT_TRUE(about.isVisible());
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(about.size(), QSize(323, 237));
    // The splash is 237 high, so a button at 241 lies outside it. The same window shows the button
    // once it has grown to 306 as the about dialog.
    EXPECT_EQ(about.OkButton()->y(), 241) << "just below the visible part";
    // A click on the picture ends the splash: the about dialog is ready.
    QTest::mouseClick(window->PictureControl(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(WaitFor([&] { return !about.isVisible(); }));
    EXPECT_FALSE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about.height(), 306);
    // The stored splash place: the about box's place over the picture, 34 px lower.
    window->SettingsIO().WriteParametersToRegistry(TSettingsWrite::FullSet);
    const auto storedY = StoredInteger("SplashYPosition");
    ASSERT_TRUE(storedY.has_value());
    // The control's corner is mapped to the screen, as the stored splash place is a screen
    // position too.
    const QRect picture(window->PictureControl()->mapToGlobal(QPoint(0, 0)), window->PictureControl()->size());
    EXPECT_GT(*storedY, picture.top());
}

// Without the splash the about window is not made at the start; the splash
// place stored meanwhile is the one it gives once made.
TEST_F(InfoWindowsTest, TheSplashPlaceStoredBeforeTheAboutWindowIsMadeIsTheOneItGives) {
    WritePicture("pano.jpg", 1200, 200);
    StoreString("ImageFileName", (ProductFolder() / "pano.jpg").string());
    Start();
    // Looked up with findChild, because About() would make the very window that must be absent
    // here.
    ASSERT_EQ(window->findChild<TfrmAbout*>("frmAbout"), nullptr);
    window->SettingsIO().WriteParametersToRegistry(TSettingsWrite::FullSet);
    const auto before = std::pair(StoredInteger("SplashXPosition"), StoredInteger("SplashYPosition"));
    ASSERT_TRUE(before.first.has_value() && before.second.has_value());
    // Called only to make the window; the second write then takes the place with the window there,
    // and both values must match the first.
    About();
    window->SettingsIO().WriteParametersToRegistry(TSettingsWrite::FullSet);
    EXPECT_EQ(std::pair(StoredInteger("SplashXPosition"), StoredInteger("SplashYPosition")), before);
}

TEST_F(InfoWindowsTest, VersionHistoryFillsTheWorkAreaHeightInTheInterfaceLanguage) {
    const struct {
        int language;
        const char* caption;
        const char* firstLine;
    } cases[] = {{0, "Version history", "Lumivista version history"},
                 {1, "Historique des versions", "Historique des versions de Lumivista"}};
    for (const auto& c : cases) {
        StoreInteger("Language", c.language);
        Start();
        TfrmHistory& history = History();
        bool seen = false;
        whileOpen = [&](const ModalRequest& request) {
            if (request.kind != "version-history") return;
            seen = true;
            EXPECT_EQ(request.caption, c.caption);
            EXPECT_TRUE(history.HistoryText().startsWith(c.firstLine)) << c.language;
            EXPECT_FALSE(history.HistoryText().contains('\r')) << "line ends shown as line breaks";
            EXPECT_FALSE(history.ResizingAllowed());
            // Equal minimum and maximum sizes leave Qt no other size to give the window.
            EXPECT_EQ(history.minimumSize(), history.maximumSize());
            EXPECT_EQ(history.y(), GetWorkArea().top());
            EXPECT_LE(history.width(), 640);
        };
        window->Action("mnuVersionHistory")->trigger();
        EXPECT_TRUE(seen) << c.language;
        // Each round needs a new window, so that Start() reads the language just stored. The
        // callback holds references to this round's locals and to the history window, so it is
        // dropped as well.
        window.reset();
        whileOpen = nullptr;
    }
}

TEST_F(InfoWindowsTest, VersionHistoryShownForRealRefusesAResizeAndClosesOnEscape) {
    Start();
    TfrmHistory& history = History();
    const ScopedModalResponder shownForReal(ModalResponder{});
    bool closed = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(history.isVisible());
        const QSize before = history.size();
        // Asks for a clearly smaller size, then lets events through, so that a late change of size
        // would show as well.
        history.resize(before.width() - 200, before.height() - 100);
        PumpFor(20);
        EXPECT_EQ(history.size(), before);
        // The key goes to the child with the focus, as a person's would, and has to close the
        // dialog from there.
        QTest::keyClick(history.focusWidget() ? history.focusWidget() : &history, Qt::Key_Escape);
        closed = !history.isVisible();
        if (!closed) history.done(0);
    });
    window->Action("mnuVersionHistory")->trigger();
    EXPECT_TRUE(closed);
}

TEST_F(InfoWindowsTest, WaitStripIsEmptyWhenTheWaitMessageIsOff) {
    const struct {
        int show, language;
        const char* text;
    } cases[] = {{1, 0, "Loading image, please wait..."}, {1, 1, "Patience, chargement de l'image..."}, {0, 0, ""}};
    // Both settings are stored before each Start(), and the window is dropped after each round so
    // the next one reads them afresh. The last case has language 0, which does have a text, so the
    // empty strip comes from the switch alone.
    for (const auto& c : cases) {
        StoreInteger("ShowWaitMessage", c.show);
        StoreInteger("Language", c.language);
        Start();
        EXPECT_EQ(window->Preparation().WaitingWindow().WaitText(), c.text);
        window.reset();
    }
}

}  // namespace
}  // namespace lmv::test
