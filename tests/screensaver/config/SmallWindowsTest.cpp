// The screen saver's message dialog, about box, file-name pop-up, list
// loading screen and virtual display.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "EventPump.h"
#include "TestInChild.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "screensaver/config/AboutScr_fm.h"
#include "screensaver/config/Filename_fm.h"
#include "screensaver/settings/VirtualDisplay.h"
#include "screensaver/show/LoadingList_fm.h"
#include "screensaver/texts/MessageDialogScr_fm.h"

namespace lmv::test {
namespace {

// Builds the dialog that ShowMessageDialogScr works with: the free function is handed no dialog,
// and a test further down shows that it answers 2 when none exists. main is declared before dialog
// because the dialog gets its address, so main is destroyed after it.
class MessageDialogScrTest : public testing::Test {
protected:
    void SetUp() override {
        // The captions differ from one another so that a recorded list of choices tells which was
        // used: with its flag set, the OK button takes "Oui" and the Cancel button "Non".
        SetMessageDialogButtonCaptions("OK", "Annuler", "Oui", "Non", "");
        SetMessageDialogCaptions("", "", "");
    }
    QWidget main;
    TfrmMessageDialogScr dialog{&main, [] { return QRect(0, 0, 1024, 768); }};
};

// The responder answers 2, and 2 is also the result when there is nothing to show, so the return
// values cannot tell the cases apart. The recorded requests do.
TEST_F(MessageDialogScrTest, OnlyOkAndCancelExistAndWithoutThemNothingShows) {
    std::vector<std::vector<std::string>> asked;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked.push_back(request.choices);
        return ModalAnswer{2, {}};
    });
    EXPECT_EQ(ShowMessageDialogScr("Cancel only", kMessageWarning, kMessageButtonCancel, false, true, -1, 1), 2);
    EXPECT_EQ(ShowMessageDialogScr("Nothing", kMessageWarning, 0, false, false, -1, 1), 2);
    EXPECT_EQ(ShowMessageDialogScr("Help only", kMessageWarning, kMessageButtonHelp, false, false, -1, 1), 2);
    EXPECT_EQ(ShowMessageDialogScr("Both", kMessageWarning, kMessageButtonOk | kMessageButtonCancel | kMessageButtonHelp,
                                   true, false, -1, 1),
              2);
    // Four calls leave two entries, so the calls with no button and with Help alone returned
    // without asking. In the fourth call the first flag turns OK into "Oui" while Cancel keeps
    // "Annuler".
    EXPECT_EQ(asked, (std::vector<std::vector<std::string>>{{"Non"}, {"Oui", "Annuler"}}))
        << "the Yes and No captions each follow their own flag; Help never shows";
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.windowTitle().trimmed(), "") << "outside the configuration the kinds have no caption";
}

TEST_F(MessageDialogScrTest, ItIsCentredOnTheMainWindowAndKeptInsideTheWorkArea) {
    struct Case {
        QRect main;
        QSize dialog;
        QRect area;
        QPoint expected;
    };
    const QRect area(0, 0, 1280, 984);
    // The dialog's centre goes on the main window's, with halves cut to whole pixels: in the first
    // row 640 - 153/2 = 640 - 76 = 564 and 512 - 99/2 = 512 - 49 = 463. In the second, 1300 - 150
    // = 1150 would end at 1450, so x becomes 1280 - 300 = 980.
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {153, 99}, area, {564, 463}},
        {{1200, 100, 200, 200}, {300, 120}, area, {980, 140}},   // pulled back from the right edge
        {{-150, -80, 100, 100}, {300, 120}, area, {0, 0}},       // and from the left and top
        {{100, 900, 300, 300}, {200, 150}, area, {150, 834}},    // and from the bottom
        {{0, 0, 100, 100}, {2000, 150}, area, {0, 0}},           // wider than the area: its left edge wins
    };
    // The last row fixes the order of the limits: pulling back from the right edge gives at most
    // 1280 - 2000 = -720, so the limit at the left edge must come after it to arrive at 0.
    for (const Case& c : cases)
        EXPECT_EQ(MessageDialogScrPosition(c.main, c.dialog, c.area), c.expected) << c.main.x() << "," << c.main.y();
}

TEST_F(MessageDialogScrTest, ALongMessageWidensTheDialog) {
    int width = 0;
    const ScopedModalResponder responder([&](const ModalRequest&) {
        width = dialog.width();
        return ModalAnswer{1, {}};
    });
    ShowMessageDialogScr("Short", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, false, false, -1, 2);
    const int shortWidth = width;
    EXPECT_GE(shortWidth, 153);
    ShowMessageDialogScr(std::string(120, 'W'), kMessageWarning, kMessageButtonOk | kMessageButtonCancel, false,
                         false, -1, 2);
    EXPECT_GT(width, shortWidth);
}

TEST_F(MessageDialogScrTest, ShownForRealItAnswersKeysClicksAndItsClock) {
    // No responder is set here, so the call blocks in the dialog's own event loop. The key press
    // is queued beforehand and delivered from inside that loop. The call's last argument is 1, so
    // the 2 comes from Esc and not from that value.
    QTimer::singleShot(0, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(ShowMessageDialogScr("Esc?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, true, true, -1, 1),
              2);
    QTimer::singleShot(0, [&] {
        // Runs while the dialog is open, which is when the focus can be checked. The click must
        // answer before the wait of 5000 ends, whose result would be 2 instead of 1.
        EXPECT_EQ(dialog.focusWidget(), dialog.btnOk);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(ShowMessageDialogScr("Yes?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, true, true, 5000, 2),
              1);
    EXPECT_EQ(ShowMessageDialogScr("Nobody?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, true, true, 40, 2),
              2) << "unanswered, the clock gives its result";
}

// A plain TEST builds no fixture, hence no dialog. Both the responder and the call's last argument
// offer 1, so a result of 2 comes from neither.
TEST(MessageDialogScrMissing, WithoutTheDialogTheAnswerIsCancel) {
    const ScopedModalResponder responder([](const ModalRequest&) -> ModalAnswer {
        ADD_FAILURE() << "nothing may be asked";
        return {1, {}};
    });
    EXPECT_EQ(ShowMessageDialogScr("?", kMessageWarning, kMessageButtonOk, false, false, -1, 1), 2);
}

// A message asked after the panel has gone must not place itself against it.
TEST(MessageDialogScrMissing, ThePanelsDialogGoesWithThePanel) {
    auto panel = StartSaverWindow("/c");
    EXPECT_NE(TfrmMessageDialogScr::Instance(), nullptr);
    panel.reset();
    EXPECT_EQ(TfrmMessageDialogScr::Instance(), nullptr);
}

// The ticks are called by hand, so the test need not wait for the timer. The counter starts at 0
// and grows by one per tick: the 390th call gives 390, the 391st 391, and the 392nd wraps to 0.
TEST(AboutScr, TheStripCyclesThrough392PositionsAndAClickStartsOrStopsIt) {
    TfrmAboutScr about(nullptr);
    about.ScrollInAboutPanel = false;
    about.show();
    EXPECT_FALSE(about.tmrScroll->isActive()) << "the scroll choice is off";
    QTest::mouseClick(about.imgStrip, Qt::LeftButton);
    EXPECT_TRUE(about.ScrollInAboutPanel);
    EXPECT_TRUE(about.tmrScroll->isActive());
    std::vector<int> counters;
    for (int tick = 0; tick < 393; ++tick) {
        about.tmrScrollTimer();
        counters.push_back(about.ScrollCounter);
    }
    EXPECT_EQ(counters[389], 390);
    EXPECT_EQ(counters[390], 391);
    EXPECT_EQ(counters[391], 0) << "391 is the last position";
    QTest::mouseClick(about.imgStrip, Qt::LeftButton);
    EXPECT_FALSE(about.ScrollInAboutPanel);
    // The 393rd tick left the counter at 1, so this 0 is the work of the stopping click.
    EXPECT_EQ(about.ScrollCounter, 0);
    about.hide();
}

TEST(AboutScr, EnterAndEscCloseLikeOkAndTheLinksOpenTheirAddresses) {
    std::vector<std::string> opened;
    // The replaced opener is kept and put back below, before opened goes out of scope, since the
    // lambda holds a reference to it.
    const DesktopOpener previous = SetDesktopOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    TfrmAboutScr about(nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTimer::singleShot(0, [&] { QTest::keyClick(&about, key); });
        // A QDialog by itself answers Esc with Rejected; this box must give Accepted for both
        // keys.
        EXPECT_EQ(about.exec(), QDialog::Accepted);
    }
    about.Language = 1;
    about.ApplyTexts();
    EXPECT_EQ(about.lblTitle->text(), "Ecran de veille panoramique");
    QTest::mouseClick(about.LblEMail, Qt::LeftButton);
    QTest::mouseClick(about.lblGraphics, Qt::LeftButton);
    SetDesktopOpener(previous);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "mailto:contact@lumivista.example?subject=Ecran%20de%20veille%20Lumivista");
    EXPECT_EQ(opened[1], "https://www.qt.io");
    EXPECT_EQ(AboutMailAddress("a@b.example", 0), "mailto:a@b.example?subject=Lumivista%20Screen%20saver");
    EXPECT_EQ(AboutMailAddress("a@b.example", 3), "mailto:a@b.example") << "no subject in the other languages";
}

TEST(FilenamePopup, ItFadesInStepByStepAndOutToHidden) {
    TfrmFilename popup;
    popup.ShowFullFilename("/home/user/Documents/Lumivista/Schilthorn.jpg");
    EXPECT_EQ(popup.width(), popup.lblFilename->width() + 2);
    popup.SetPopupVisible(true);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(popup.tmrBlend->isActive());
    std::vector<int> alphas;
    // The bound of 10 ends the loop should the timer fail to stop itself, which it does on
    // reaching 100.
    while (popup.tmrBlend->isActive() && alphas.size() < 10) {
        popup.tmrBlendTimer();
        alphas.push_back(popup.AlphaPercent());
    }
    EXPECT_EQ(alphas, (std::vector<int>{20, 40, 60, 80, 100})) << "five ticks of 50 ms with the step of 20";
    popup.SetFadeStep(100);
    popup.SetPopupVisible(false);
    EXPECT_FALSE(popup.tmrExit->isActive());
    popup.tmrBlendTimer();
    EXPECT_EQ(popup.AlphaPercent(), 0);
    EXPECT_FALSE(popup.isVisible()) << "with the step of 100 at once";
}

TEST(FilenamePopup, ThePointerKeepsItUpTo7PixelsLeftOfItsLine) {
    // The limits on the right and at the bottom are the line's start plus its size, both included:
    // 100 + 200 = 300 and 50 + 13 = 63 still keep the popup, one pixel past the rectangle's last.
    // On the left 100 - 7 = 93 is the last kept position.
    const QRect line(100, 50, 200, 13);
    EXPECT_TRUE(TfrmFilename::KeepsPopup(line, {93, 55}));
    EXPECT_FALSE(TfrmFilename::KeepsPopup(line, {92, 55}));
    EXPECT_TRUE(TfrmFilename::KeepsPopup(line, {300, 63}));
    EXPECT_FALSE(TfrmFilename::KeepsPopup(line, {301, 55})) << "right of the line it goes";
    EXPECT_FALSE(TfrmFilename::KeepsPopup(line, {150, 64}));
}

TEST(FilenamePopup, ClicksSelectAndTheColourSchemes) {
    TfrmFilename popup;
    std::vector<Qt::KeyboardModifiers> clicks;
    popup.OnClick = [&](Qt::KeyboardModifiers modifiers) { clicks.push_back(modifiers); };
    popup.show();
    QTest::mouseClick(&popup, Qt::LeftButton);
    EXPECT_TRUE(popup.SelectedLook());
    QTest::mouseClick(&popup, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(popup.SelectedLook()) << "Ctrl alone toggles";
    QTest::mouseClick(&popup, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(popup.SelectedLook());
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[1], Qt::ControlModifier);

    popup.SetColourScheme(true);
    EXPECT_EQ(popup.BackgroundColour(), QColor(0x00, 0x9F, 0x2F)) << "selected: green";
    EXPECT_EQ(popup.TextColour(), QColor(0xFF, 0xFF, 0xAF));
    popup.SetSelectedLook(false);
    EXPECT_EQ(popup.BackgroundColour(), QColor(0xFF, 0xFF, 0xAF)) << "normal: light yellow";

    QString typed;
    popup.OnKeyPress = [&](const QString& text) { typed += text; };
    popup.SetPopupVisible(true);
    QTest::keyClick(&popup, Qt::Key_A);
    EXPECT_EQ(typed, "a");
    // The test runs no timer tick between the key and these checks, so this path does not fade.
    EXPECT_FALSE(popup.isVisible()) << "a key hides it at once";
    EXPECT_EQ(popup.AlphaPercent(), 0);
}

TEST(LoadingList, TheLabelIsCentredOnTheFirstScreenOrOnTheWindow) {
    const QRect primary(0, 0, 1280, 1024);
    const QSize label(640, 120);
    EXPECT_EQ(LoadingLabelPosition({0, 0, 1280, 1024}, true, primary, label), QPoint(320, 452));
    // Two screens, the primary one on the right: the label goes to its middle.
    EXPECT_EQ(LoadingLabelPosition({-1280, 0, 2560, 1024}, true, primary, label), QPoint(1600, 452));
    // Both positions count from the window's left edge. Above, the primary screen's middle at 640
    // lies 640 + 1280 = 1920 inside the window, less half the label 1600. Without the flag the
    // window's own middle counts: 2560 / 2 - 320 = 960.
    EXPECT_EQ(LoadingLabelPosition({-1280, 0, 2560, 1024}, false, primary, label), QPoint(960, 452));
    EXPECT_EQ(LoadingLabelPosition({0, 0, 400, 100}, true, primary, label), QPoint(0, 0)) << "kept inside the window";

    TfrmLoadingList loading;
    loading.ShowOver({0, 0, 800, 600}, false, primary, "Alps");
    loading.AppendText("\r\rNo panoramas found");
    EXPECT_EQ(loading.Text(), "Alps\n\nNo panoramas found");
    EXPECT_EQ(loading.geometry(), QRect(0, 0, 800, 600));
}

TEST(VirtualDisplay, TheLayoutCodeGivesSizeAndPrimaryOffsets) {
    struct Case {
        int layout;
        int width, height, left, top;
    };
    // For a screen of 1280 by 1024 the digits act as screens across, screens down, then the
    // primary screen's column and row from 0: 2110 gives 2 * 1280 = 2560 wide, 1024 high and a
    // left offset of 1280; 1201 gives 2048 high and a top offset of 1024.
    for (const Case& c : {Case{2100, 2560, 1024, 0, 0}, {2110, 2560, 1024, 1280, 0}, {1201, 1280, 2048, 0, 1024},
                          {3120, 3840, 1024, 2560, 0}}) {
        TVirtualScreenSettings settings;
        settings.VirtualScreenLayout = c.layout;
        ApplyVirtualScreenLayout(settings, {1280, 1024});
        EXPECT_EQ(settings.VirtualScreenWidth, c.width) << c.layout;
        EXPECT_EQ(settings.VirtualScreenHeight, c.height) << c.layout;
        EXPECT_EQ(settings.PrimaryMonitorLeft, c.left) << c.layout;
        EXPECT_EQ(settings.PrimaryMonitorTop, c.top) << c.layout;
    }
}

TEST(VirtualDisplay, ReadWithoutAdvancedSettingsAndUseFlagsOffWhenAbsent) {
    // The layout's two screens are on the desktop: beyond it nothing shows.
    if (!OnMonitors({{0, 0, 800, 800}, {-800, 0, 800, 800}})) return;
    Registry registry;
    const std::string viewer = ProductKey("Lumivista");
    ASSERT_TRUE(registry.WriteBool(viewer, "VirtualDisplayEnabled", true));
    ASSERT_TRUE(registry.WriteBool(viewer, "VDPanoramaShow", true));
    ASSERT_TRUE(registry.WriteInteger(viewer, "VirtualScreenLayout", 2110));
    TVirtualDisplay display;
    display.SetDisplayContext(TDisplayContext::PanoramaShow);
    display.OpenVirtualDisplaySettings("Lumivista");
    const QSize primary = PrimaryScreenSize();
    EXPECT_TRUE(display.IsVirtualDisplayActive()) << "no VirtualScreenAdvancedSettings needed";
    // With layout 2110 the primary screen is the right one of two, so the rectangle starts one
    // screen width left of 0.
    EXPECT_EQ(display.DisplayRect(), QRect(-primary.width(), 0, 2 * primary.width(), primary.height()));
    // VirtualDisplayEnabled is still on, but the context's own flag decides too. With the display
    // off, DisplayRect falls back to the primary screen.
    display.SetDisplayContext(TDisplayContext::ScreenSaver);
    EXPECT_FALSE(display.IsVirtualDisplayActive()) << "VDScreensaver is absent: off";
    EXPECT_EQ(display.DisplayRect(), QRect(QPoint(0, 0), primary));
    EXPECT_FALSE(registry.ValueExists(viewer, "VDScreensaver")) << "nothing is written";
}

}  // namespace
}  // namespace lmv::test
