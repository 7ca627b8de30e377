// The control panel at the smallest window and in the narrow full-screen
// layout: every control stands whole inside the panel, none covers another,
// and every caption and the widest read-outs fit, in English and in French.
#include <QLabel>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "CaptionFit.h"
#include "EventPump.h"
#include "viewer/display/PositionNumbers.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/window/ControlPanelLayout.h"

namespace lmv::test {
namespace {

// Works on the computed rectangles alone, without a window. Fonts and captions are left to the
// ControlPanelFit tests.
TEST(ScrollPanelLayout, EveryControlStandsInsideThePanelAndNoneCoversAnother) {
    struct Case {
        bool narrow, positionShown;
        int width, incrementLeft;
    };
    // The narrow panel loses 84 pixels (388 to 304) and the increment panel moves left by the same
    // 84 (205 to 121), so its distance to the right edge stays 183.
    for (const Case& c : {Case{false, false, 388, 205}, Case{false, true, 388, 205}, Case{true, true, 304, 121}}) {
        const TScrollPanelLayout l = ScrollPanelLayout(c.narrow, c.positionShown);
        EXPECT_EQ(l.panel.width(), c.width);
        EXPECT_EQ(l.pnlIncrementHorloge.left(), c.incrementLeft);
        // The layout gives the position bar only as a point, so its size is added here. The names
        // serve the failure messages.
        std::vector<std::pair<const char*, QRect>> shown = {
            {"chbAutoScroll", l.chbAutoScroll},   {"debug", l.lblDisableScreenSaverDebug},
            {"fps", l.lblImagesPerSecond},        {"bar", QRect(l.pnlPosInImage, QSize(kPositionBarWidth, 12))},
            {"zoom", l.lblZoom},                  {"imgDD", l.imgDD},
            {"imgSSDisabled", l.imgSSDisabled},   {"sbtASLeft", l.sbtASLeft},
            {"reset", l.sbtResetPosition},        {"sbtASRight", l.sbtASRight},
            {"increment", l.pnlIncrementHorloge}};
        // Compared only when shown, since a hidden panel covers nothing.
        if (c.positionShown) shown.push_back({"pnlPosition", l.pnlPosition});
        const QRect panel(QPoint(0, 0), l.panel);
        // The accuracy bar has to lie inside the panel but is kept out of the overlap check below.
        EXPECT_TRUE(panel.contains(l.prbAccuracy));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(panel.contains(shown[i].second)) << shown[i].first << " narrow " << c.narrow;
            // Starting at i + 1 compares each pair once and no control with itself.
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << shown[i].first << " and " << shown[j].first << " narrow " << c.narrow;
        }
    }
}

// The parameter is the value stored as Language, so each test runs once per language on real
// widgets with their real fonts.
class ControlPanelFit : public ViewerWindowTest, public ::testing::WithParamInterface<int> {
protected:
    // The settings are stored before the window starts, so that it comes up in the wanted language
    // and with the position panel in use.
    TfrmLumivista& StartSmallest() {
        StoreInteger("Language", GetParam());
        StoreInteger("PositionInImageDisplay", pdFrameNumber);
        TfrmLumivista& viewer = StartStill(WritePicture("Wide.bmp", 1800, 300), 400, 300);
        EXPECT_TRUE(WaitFor([&] { return viewer.DisplayReady(); }));
        return viewer;
    }
    // Finds a control by its object name. A wrong name is reported here, but the null pointer is
    // still returned and callers use it at once, so the names must match those in the window.
    template <class T = QWidget>
    T* Control(const char* name) {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Every mark shown and the widest read-outs in place.
    void ShowEverything(const QString& debugText) {
        for (const char* mark : {"imgDD", "imgSSDisabled", "imgWarning", "lblDisableScreenSaverDebug"})
            Control(mark)->show();
        Control<QLabel>("lblDisableScreenSaverDebug")->setText(debugText);
        Control<QLabel>("lblZoom")->setText(QStringLiteral("Zoom: 7500%"));
        QLabel* rate = Control<QLabel>("lblImagesPerSecond");
        // Only the part before the first space is replaced, which keeps the translated unit: "25 a
        // b" would become "999.99 a b".
        rate->setText(QStringLiteral("999.99 ") + rate->text().section(' ', 1));
    }
    // The panel's faults with the position panel in each of its styles.
    std::string Faults() {
        // Gathers the faults as text instead of stopping at the first, so one failure lists them
        // together and an empty string means that none was found.
        std::vector<std::string> faults = MisplacedControls(Control("pnlScroll"));
        for (const std::string& fault : MisplacedControls(Control("pnlIncrementHorloge"))) faults.push_back(fault);
        QLabel* position = Control<QLabel>("pnlPosition");
        // Wide texts for the digit classes; class 2 is tried with two texts, one with spaces and
        // one without.
        const struct {
            int digitClass;
            const char* text;
        } styles[] = {{0, "9999/9999"}, {1, "999/999"}, {2, "99 / 99"}, {2, "199999"}};
        for (const auto& [digitClass, text] : styles) {
            const PositionPanelStyle style = PositionPanelStyleFor(digitClass);
            // Starts from the label's own font, so only size and weight change and the family
            // stays as the window set it.
            QFont font = position->font();
            font.setPointSize(style.pointSize);
            font.setBold(style.bold);
            position->setFont(font);
            position->setText(QString::fromLatin1(text));
            // The whole scroll panel is measured again for each style, so a caption cut elsewhere
            // can be listed up to four times.
            for (const std::string& cut : CutCaptions(Control("pnlScroll"))) faults.push_back(cut);
        }
        return Joined(faults);
    }
};

TEST_P(ControlPanelFit, AtTheSmallestWindowEveryControlIsWhole) {
    StartSmallest();
    QWidget* client = Control("ClientArea");
    // The checks below mean something only at the minimum width, so any other width ends the test
    // here.
    ASSERT_EQ(client->width(), TWindowLayout::kMinimumClientWidth);
    // Mapped to the client area because the panel's own position is relative to its parent. The
    // comparison with pnlControl's geometry further down relies on pnlControl lying directly in
    // the client area.
    const QRect scroll(Control("pnlScroll")->mapTo(client, QPoint(0, 0)), Control("pnlScroll")->size());
    EXPECT_TRUE(client->rect().contains(scroll)) << scroll.x() << " " << scroll.width();
    EXPECT_TRUE(Control("pnlControl")->geometry().contains(scroll));
    ShowEverything(QStringLiteral("DSS 86400s"));
    EXPECT_EQ(Faults(), "");
}

TEST_P(ControlPanelFit, OnTheNarrowFullScreenLayoutEveryControlIsWhole) {
    TfrmLumivista& viewer = StartSmallest();
    // Applies the narrow arrangement inside the normal window, so no small screen is needed.
    viewer.Layout().LayOutScrollPanel(true);
    // The narrow panel is 304 wide, which leaves 16 for the margin.
    EXPECT_EQ(Control("pnlScroll")->width() + kFullScreenPanelMargin, 320);
    // The default interval of the debug label; the longest ones need the wide layout.
    ShowEverything(QStringLiteral("DSS 30s"));
    EXPECT_EQ(Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, ControlPanelFit, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& language) {
                             // This becomes part of the test name, where GoogleTest requires
                             // unique names without spaces.
                             return language.param == 1 ? "French" : "English";
                         });

class ControlPanelLayout : public ViewerWindowTest {};

// The button shrinks and moves left, from pixels 143 to 174 to pixels 117 to 143, and returns to
// its old place when the position display is switched off.
TEST_F(ControlPanelLayout, TheResetButtonGivesWayToThePositionPanel) {
    TfrmLumivista& viewer = StartStill(WritePicture("Wide.bmp", 1800, 300), 600, 300);
    auto* reset = viewer.findChild<QToolButton*>("sbtResetPosition");
    auto* position = viewer.findChild<QLabel*>("pnlPosition");
    EXPECT_EQ(QPair(reset->x(), reset->width()), QPair(143, 32));
    EXPECT_FALSE(position->isVisibleTo(&viewer));
    viewer.Action("mnuDisplayPositionInImagePixels")->trigger();
    EXPECT_EQ(QPair(reset->x(), reset->width()), QPair(117, 27));
    EXPECT_TRUE(position->isVisibleTo(&viewer));
    EXPECT_LT(reset->geometry().right(), position->x());
    viewer.Action("mnuDisplayPositionInImageNone")->trigger();
    EXPECT_EQ(QPair(reset->x(), reset->width()), QPair(143, 32));
}

TEST_F(ControlPanelLayout, AWideFullScreenTakesTheWideLayoutAndGivesItBack) {
    TfrmLumivista& viewer = StartStill(WritePicture("Wide.bmp", 1800, 300), 600, 300);
    QWidget* scroll = viewer.findChild<QWidget*>("pnlScroll");
    TfrmFullScreen* fullScreen = viewer.FullScreenWindow();
    viewer.Action("mnuFullScreen")->trigger();
    ASSERT_TRUE(WaitFor([&] { return fullScreen->isVisible() && viewer.DisplayReady(); }));
    // A narrower screen would not take the wide layout, and the numbers below would not apply.
    ASSERT_GE(fullScreen->width(), kWideFullScreenFrom);
    // The 388 of the wide scroll panel plus the margin of 16.
    EXPECT_EQ(fullScreen->findChild<QWidget*>("pnlFullScreenControlPanel")->width(), 404);
    EXPECT_EQ(scroll->geometry(), QRect(6, 27, 388, 64));
    EXPECT_FALSE(viewer.Layout().NarrowScrollPanel());
    // Forces the narrow layout so that leaving full screen has something to undo; otherwise the
    // width of 388 would prove nothing.
    viewer.Layout().LayOutScrollPanel(true);  // as a small screen had it
    fullScreen->FormClick();
    // Leaving full screen takes effect over several events, so the layout is read only once the
    // windows have changed places and no load is running.
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible() && !viewer.Preparation().LoadInProgress(); }));
    EXPECT_FALSE(viewer.Layout().NarrowScrollPanel());
    EXPECT_EQ(scroll->size(), QSize(388, 64));
    EXPECT_EQ(viewer.findChild<QWidget*>("pnlIncrementHorloge")->x(), 205);
    // Back from the 27 it had in full screen.
    EXPECT_EQ(scroll->y(), 1);
}

}  // namespace
}  // namespace lmv::test
