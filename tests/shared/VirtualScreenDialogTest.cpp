/*
 * Drives the virtual screen dialog through its registry values, its controls and the geometry it
 * reports. Values are stored first, then Make builds a dialog that starts from them, and the
 * checks read its settings, edits and grid cells or the values a save wrote back. The registry key
 * is the state that dialogs made one after another in a test share. Sizes are mostly given as
 * multiples of the primary screen, so that they hold on a screen of another size.
 */
#include <memory>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "CaptionFit.h"
#include "EventPump.h"
#include "TestInChild.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "platform/Shape.h"
#include "shared/DesktopFunctions.h"
#include "shared/MessageDialog_fm.h"
#include "shared/VirtualScreen_fm.h"

namespace lmv {
namespace {

// Built from the same product name that Make gives the dialog, so that Store and Stored work on
// the key the dialog uses.
const std::string kKey = ProductKey("Lumivista");

// Fixture that keeps one dialog at a time, with helpers to put values into the registry before it
// is made and to read them after a save.
class VirtualScreenDialog : public testing::Test {
protected:
    void SetUp() override {
        messages = std::make_unique<TfrmMessageDialog>(nullptr);
        screen = PrimaryScreenSize();
    }

    // The reference holds until the next Make, a reset of dialog or the end of the test. Values
    // meant for the dialog have to be stored before this call.
    TfrmVirtualScreen& Make() {
        dialog = std::make_unique<TfrmVirtualScreen>(nullptr);
        dialog->SetRegistryKeyName("Lumivista");
        return *dialog;
    }
    static void Store(const char* name, int value) { Registry().WriteInteger(kKey, name, value); }
    // An empty optional is unequal to every int, so a check against 0 also shows that the value
    // was written.
    static std::optional<int> Stored(const char* name) { return Registry().ReadInteger(kKey, name); }

    std::unique_ptr<TfrmMessageDialog> messages;
    // Declared after messages, so it is destroyed first and the message dialog outlives it.
    std::unique_ptr<TfrmVirtualScreen> dialog;
    QSize screen;
};

TEST_F(VirtualScreenDialog, WithoutStoredValuesTwoScreensSideBySideStandReady) {
    Store("VirtualDisplayEnabled", 1);  // not read without the advanced flag
    TfrmVirtualScreen& d = Make();
    EXPECT_FALSE(d.IsVirtualScreenUsed());
    // The digits of a layout code are columns, rows, then the primary monitor's column and row
    // counted from 0. 2100 is two columns, one row, primary monitor in the first cell.
    EXPECT_EQ(d.Settings().VirtualScreenLayout, 2100);
    EXPECT_EQ(d.Settings().Numbers(), (TVirtualScreenNumbers{2 * screen.width(), screen.height(), 0, 0}));
    // Settings hold two screens, but as the virtual screen is not in use the geometry reported is
    // that of the one real screen.
    EXPECT_EQ(d.GetVirtualWidth(), screen.width());
    EXPECT_EQ(d.GetVirtualLeft(), 0);
    EXPECT_EQ(d.edtVirtualScreenWidth->text(), QString::number(2 * screen.width()));
    EXPECT_FALSE(d.chbVSViewerWindowed->isEnabled());
    // isVisibleTo tells whether the box would show if the dialog did, so the dialog need not be
    // shown.
    EXPECT_FALSE(d.gbxVirtualScreen->isVisibleTo(&d));
}

// Beside the primary monitor one of another size: the virtual screen that
// stands ready is the desktop itself, no whole-monitor layout, and a stored
// layout of two screens wider than the desktop gives only what the desktop shows.
TEST_F(VirtualScreenDialog, TwoUnequalMonitorsOfferTheDesktopsSizeAndKeepTheScreenWithinIt) {
    if (!test::OnMonitors({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}})) return;
    TfrmVirtualScreen& d = Make();
    // The bounding rectangle of both monitors: 1920 + 1280 = 3200 wide, and the taller one's 1080
    // high.
    EXPECT_EQ(d.Settings().Numbers(), (TVirtualScreenNumbers{3200, 1080, 0, 0}));
    EXPECT_EQ(d.Settings().VirtualScreenLayout, 0);
    EXPECT_EQ(d.edtVirtualScreenWidth->text(), "3200");
    EXPECT_EQ(d.edtVirtualScreenHeight->text(), "1080");
    EXPECT_FALSE(d.lblClickPrimaryMonitor->isEnabled());
    d.chbEnableVirtualScreen->click();
    ASSERT_EQ(d.SaveVirtualScreenSettings(), TVirtualScreenChange::ForWindowedViewer);
    EXPECT_EQ(Stored("VirtualScreenWidth"), 3200);
    d.SetDisplayContext(TDisplayContext::FullScreenViewer);
    EXPECT_EQ(QRect(d.GetVirtualLeft(), d.GetVirtualTop(), d.GetVirtualWidth(), d.GetVirtualHeight()),
              QRect(0, 0, 3200, 1080));

    // The save above left its values in the registry, so the next dialog starts from them with
    // another layout code. The code wins over the stored width of 3200: two primary screens make 2
    // * 1920 = 3840.
    Store("VirtualScreenLayout", 2100);
    // The reference d is dead from here on. The old dialog goes before the new one is built, which
    // Make alone would do the other way round.
    dialog.reset();
    TfrmVirtualScreen& stored = Make();
    EXPECT_EQ(stored.Settings().VirtualScreenWidth, 3840);
    stored.SetDisplayContext(TDisplayContext::FullScreenViewer);
    // The settings keep 3840, and only the geometry handed out is cut to the desktop's 3200.
    EXPECT_EQ(stored.GetVirtualWidth(), 3200);
    EXPECT_EQ(GetWorkArea(), QRect(0, 0, 3200, 1080));
}

// On a desktop of the six monitors the code names: the virtual screen stays
// within the desktop, so a larger one than it would show less.
TEST_F(VirtualScreenDialog, AStoredLayoutCodeGivesItsSizesAndTheUseDecidesTheGeometry) {
    // Three columns and two rows with the primary monitor at the lower left, hence the second row
    // at y = -768. That matches code 3201: 3 columns, 2 rows, column 0, row 1.
    if (!test::OnMonitors({{0, 0, 1024, 768}, {1024, 0, 1024, 768}, {2048, 0, 1024, 768},
                     {0, -768, 1024, 768}, {1024, -768, 1024, 768}, {2048, -768, 1024, 768}}))
        return;
    Store("VirtualScreenAdvancedSettings", 1);
    Store("VirtualDisplayEnabled", 1);
    // With 0 the windowed viewer does without the virtual screen, so the display context set below
    // decides whether it is active.
    Store("VDViewerWindowed", 0);
    Store("VirtualScreenLayout", 3201);
    TfrmVirtualScreen& d = Make();
    EXPECT_EQ(d.Settings().Numbers(), (TVirtualScreenNumbers{3 * screen.width(), 2 * screen.height(), 0, screen.height()}));
    EXPECT_TRUE(d.IsVirtualScreenUsed());
    // The windowed viewer gets the screen's own size, full screen the virtual one.
    d.SetDisplayContext(TDisplayContext::WindowedViewer);
    EXPECT_FALSE(d.IsVirtualScreenActive());
    EXPECT_EQ(d.GetVirtualWidth(), screen.width());
    EXPECT_EQ(GetWorkArea().width(), screen.width());
    d.SetDisplayContext(TDisplayContext::FullScreenViewer);
    EXPECT_TRUE(d.IsVirtualScreenActive());
    EXPECT_EQ(d.GetVirtualWidth(), 3 * screen.width());
    EXPECT_EQ(d.GetVirtualHeight(), 2 * screen.height());
    // The settings hold the primary monitor's offset inside the virtual screen, +768 here. The
    // geometry is in desktop coordinates with the primary monitor at 0,0, so the same offset
    // appears negated as the top edge.
    EXPECT_EQ(d.GetVirtualTop(), -screen.height());
    EXPECT_EQ(GetWorkArea(), QRect(0, -screen.height(), 3 * screen.width(), 2 * screen.height()));
    // The advanced layout shows the grid with the primary monitor at row 2, column 1.
    EXPECT_TRUE(d.pnlMonitors->isVisibleTo(&d));
    // shpScreen counts from 0 in rows of four, so index 4 is row 2, column 1. Index 0 lies in the
    // layout without being the primary monitor and has the second colour.
    EXPECT_EQ(d.shpScreen[4]->BrushColor(), QColor(0, 224, 255));
    EXPECT_EQ(d.shpScreen[0]->BrushColor(), QColor(80, 144, 255));
    EXPECT_EQ(d.shpScreen[3]->BrushColor(), d.palette().color(QPalette::Dark));  // column 4: outside
    EXPECT_TRUE(d.lblClickPrimaryMonitor->isEnabled());
}

// A code outside the grid once gave a virtual screen no height, or the
// primary monitor outside it: the windows then opened off the screen.
TEST_F(VirtualScreenDialog, AStoredLayoutCodeOutsideTheGridIsBroughtIntoIt) {
    Store("VirtualScreenAdvancedSettings", 1);
    Store("VirtualDisplayEnabled", 1);
    struct Case {
        int stored, layout;
    };
    // Each digit is brought into its own range: 1000 has no row and gets one, the offsets of 4455
    // stop at 3, and 1234 with one column and two rows can have the primary monitor only at column
    // 0 and row 0 or 1, giving 1201.
    for (const Case& c : {Case{1000, 1100}, Case{4455, 4433}, Case{99999, 4433}, Case{1234, 1201}}) {
        Store("VirtualScreenLayout", c.stored);
        TfrmVirtualScreen& d = Make();
        EXPECT_EQ(d.Settings().VirtualScreenLayout, c.layout) << c.stored;
        const QRect area(d.GetVirtualLeft(), d.GetVirtualTop(), d.GetVirtualWidth(), d.GetVirtualHeight());
        // The whole primary screen must lie in the virtual one, or windows placed by it could open
        // where nothing is shown.
        EXPECT_TRUE(area.contains(QRect(QPoint(0, 0), screen))) << c.stored;
        EXPECT_TRUE(GetWorkArea().intersects(QRect(QPoint(0, 0), screen))) << c.stored;
    }
}

TEST_F(VirtualScreenDialog, AnOffsetOffTheCellsGivesNoLayoutAndGreyCells) {
    Store("VirtualScreenAdvancedSettings", 1);
    Store("VirtualDisplayEnabled", 1);
    TfrmVirtualScreen& d = Make();
    // Enter and exit are called by hand in place of the focus moving, as the dialog is not shown.
    // On a screen wider than 500 pixels, an offset of 500 falls between two cells.
    d.EditEnter(TVirtualScreenField::Left);
    d.edtPrimaryMonitorLeft->setText(QStringLiteral("500"));
    d.EditExit(TVirtualScreenField::Left);
    for (TShape* cell : d.shpScreen) EXPECT_EQ(cell->BrushColor(), d.palette().color(QPalette::Dark));
    EXPECT_FALSE(d.lblClickPrimaryMonitor->isEnabled());
    // A click on a cell does nothing then; the saved code is 0.
    d.ScreenCellClick(2);
    EXPECT_EQ(d.CurrentSettings().PrimaryMonitorLeft, 500);
    EXPECT_EQ(d.SaveVirtualScreenSettings(), TVirtualScreenChange::ForWindowedViewer);
    EXPECT_EQ(Stored("VirtualScreenLayout"), 0);
    EXPECT_EQ(Stored("PrimaryMonitorLeft"), 500);
}

TEST_F(VirtualScreenDialog, OkWritesAllValuesOnlyWhenOneChangedAndSaysWhetherTheWindowMoves) {
    TfrmVirtualScreen& d = Make();
    EXPECT_EQ(d.SaveVirtualScreenSettings(), TVirtualScreenChange::None);
    // A save without changes leaves the registry untouched, so a value never stored is still
    // absent.
    EXPECT_FALSE(Registry().ValueExists(kKey, "VirtualDisplayEnabled"));
    // Only the dialogs' monitor: all thirteen are written, no re-layout.
    d.chbOpenPopupsInFirstScreen->setChecked(false);
    EXPECT_EQ(d.SaveVirtualScreenSettings(), TVirtualScreenChange::ForOtherUses);
    EXPECT_EQ(Stored("OpenPopupsInFirstScreen"), 0);
    // This and the width were not changed, so finding them stored shows that one change writes the
    // others too.
    EXPECT_EQ(Stored("VirtualScreenLayout"), 2100);
    EXPECT_EQ(Stored("VirtualScreenWidth"), 2 * screen.width());
    // A typed width out of range is clamped; letters keep the stored value.
    d.chbEnableVirtualScreen->setChecked(true);
    // 12 is a number below the least width and becomes 640, whereas the height's "x" is no number
    // and leaves the height as it was.
    d.edtVirtualScreenWidth->setText(QStringLiteral("12"));
    d.edtVirtualScreenHeight->setText(QStringLiteral("x"));
    EXPECT_EQ(d.SaveVirtualScreenSettings(), TVirtualScreenChange::ForWindowedViewer);
    EXPECT_EQ(Stored("VirtualDisplayEnabled"), 1);
    EXPECT_EQ(Stored("VirtualScreenWidth"), 640);
    EXPECT_EQ(Stored("VirtualScreenHeight"), screen.height());
    // The edit shows the clamped number after the save, not the 12 that was typed.
    EXPECT_EQ(d.edtVirtualScreenWidth->text(), QStringLiteral("640"));
}

TEST_F(VirtualScreenDialog, ClosingWithChangesAsksAndOkGivesBackTheSavedValues) {
    TfrmVirtualScreen& d = Make();
    // The reply given to the question: 2 is Cancel and 1 is OK. The responder captures it by
    // reference, so the assignment further down changes later replies.
    int asked = 0, answer = 2;
    ScopedModalResponder responder([&](const ModalRequest& request) {
        // Counts message boxes only, so another kind of modal request would not disturb the
        // numbers below.
        if (request.kind == modal_kind::kMessage) ++asked;
        return ModalAnswer{answer, {}};
    });
    d.show();
    d.chbEnableVirtualScreen->setChecked(true);
    d.chbAdvancedSettings->click();
    d.sbtCancelClick();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(d.isVisible());  // Cancel keeps it open
    d.close();  // the window's close button asks as Cancel does
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(d.isVisible());
    answer = 1;
    d.sbtCancelClick();
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(d.isVisible());
    // Leaving with OK drops the unsaved edits: both boxes go back to the unchecked state they were
    // loaded with, and the grid is hidden again.
    EXPECT_FALSE(d.chbEnableVirtualScreen->isChecked());
    EXPECT_FALSE(d.chbAdvancedSettings->isChecked());
    EXPECT_FALSE(d.pnlMonitors->isVisibleTo(&d));
}

TEST_F(VirtualScreenDialog, TheGridArrowsStepTheSizeAndACellClickMovesThePrimaryMonitor) {
    Store("VirtualScreenAdvancedSettings", 1);
    Store("VirtualDisplayEnabled", 1);
    TfrmVirtualScreen& d = Make();
    // Starting from the default of two screens by one, Right gives three columns and Down a second
    // row.
    d.GridArrowClick(TGridArrow::Right);
    d.GridArrowClick(TGridArrow::Down);
    EXPECT_EQ(d.CurrentSettings().Numbers(), (TVirtualScreenNumbers{3 * screen.width(), 2 * screen.height(), 0, 0}));
    // Cells count from 1 in rows of four, so 6 is row 2, column 2, an offset of one screen each
    // way. The same cell is shpScreen[5] below.
    d.ScreenCellClick(6);
    EXPECT_EQ(d.CurrentSettings().Numbers(),
              (TVirtualScreenNumbers{3 * screen.width(), 2 * screen.height(), screen.width(), screen.height()}));
    EXPECT_EQ(d.edtPrimaryMonitorTop->text(), QString::number(screen.height()));
    EXPECT_EQ(d.shpScreen[5]->BrushColor(), QColor(0, 224, 255));
    d.ScreenCellClick(4);  // outside the three columns
    EXPECT_EQ(d.CurrentSettings().PrimaryMonitorLeft, screen.width());
    d.SaveVirtualScreenSettings();
    // Three columns, two rows, primary monitor at column 1 and row 1, both counted from 0.
    EXPECT_EQ(Stored("VirtualScreenLayout"), 3211);
}

// The dialog shown for real, answered with the mouse and the keyboard.
TEST_F(VirtualScreenDialog, ShownForRealItTakesClicksTypingAndEnter) {
    TfrmVirtualScreen& d = Make();
    int result = -1;
    // exec blocks until the dialog closes, so the input is queued beforehand and runs inside its
    // event loop. The locals captured by reference are still alive then.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(test::PumpUntil([&] { return d.isVisible(); }));
        d.activateWindow();
        // Qt reports no focus widget of the dialog until its window is active, so the focus check
        // has to wait for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(QApplication::focusWidget(), d.chbEnableVirtualScreen);
        // On the box itself: the check boxes are wider than their captions.
        QTest::mouseClick(d.chbEnableVirtualScreen, Qt::LeftButton, {}, QPoint(8, 10));
        QTest::mouseClick(d.chbAdvancedSettings, Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_TRUE(d.chbEnableVirtualScreen->isChecked());
        EXPECT_TRUE(d.chbAdvancedSettings->isChecked());
        ASSERT_TRUE(test::PumpUntil([&] { return d.edtVirtualScreenWidth->isVisible(); }));
        d.edtVirtualScreenWidth->setFocus();
        // With the old number selected, typing replaces it and does not add digits to it.
        d.edtVirtualScreenWidth->selectAll();
        EXPECT_TRUE(d.edtVirtualScreenWidth->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), d.edtVirtualScreenWidth);
        QTest::keyClicks(d.edtVirtualScreenWidth, QString::number(3 * screen.width()) + QStringLiteral("x"));
        EXPECT_EQ(d.edtVirtualScreenWidth->text(), QString::number(3 * screen.width()));  // the letter is swallowed
        EXPECT_TRUE(d.sbtEnter->isEnabled());
        // The first Return only takes over the width and disables sbtEnter; the dialog stays open
        // for the one sent to it below. The width must be in force before the cell click, as the
        // third column lies outside a layout of two.
        QTest::keyClick(d.edtVirtualScreenWidth, Qt::Key_Return);  // commits the edit
        EXPECT_FALSE(d.sbtEnter->isEnabled());
        // The click goes to the panel at the cell's centre, since geometry is given in the
        // parent's coordinates. Index 2 is row 1, column 3, so the primary monitor's left becomes
        // two screens.
        QTest::mouseClick(d.pnlMonitors, Qt::LeftButton, {}, d.shpScreen[2]->geometry().center());
        QTest::keyClick(&d, Qt::Key_Return);  // OK
    });
    result = d.exec();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Stored("VirtualDisplayEnabled"), 1);
    EXPECT_EQ(Stored("VirtualScreenWidth"), 3 * screen.width());
    EXPECT_EQ(Stored("PrimaryMonitorLeft"), 2 * screen.width());
    EXPECT_EQ(Stored("VirtualScreenLayout"), 3120);
}

// Each caption fits its control in both languages and both layouts, and no
// control covers another.
class VirtualScreenCaptions : public VirtualScreenDialog, public testing::WithParamInterface<int> {};

TEST_P(VirtualScreenCaptions, FitInBothLayouts) {
    TfrmVirtualScreen& d = Make();
    d.ApplyLanguage(GetParam());
    for (const bool advanced : {false, true}) {
        // A click toggles the box, so it is sent only when the state differs from the one wanted.
        if (d.chbAdvancedSettings->isChecked() != advanced) d.chbAdvancedSettings->click();
        std::vector<std::string> faults = lmv::test::CutCaptions(&d);
        for (const QWidget* container : {static_cast<QWidget*>(&d), static_cast<QWidget*>(d.gbxVirtualScreen),
                                         static_cast<QWidget*>(d.gbxPrimaryMonitor)})
            for (const std::string& fault : lmv::test::MisplacedControls(container)) faults.push_back(fault);
        // Comparing the joined text with an empty one makes a failure print every fault of that
        // layout at once.
        EXPECT_EQ(lmv::test::Joined(faults), "") << (advanced ? "advanced" : "simple");
    }
}

// The parameter is the language number given to ApplyLanguage; the names only make the test output
// readable.
INSTANTIATE_TEST_SUITE_P(Languages, VirtualScreenCaptions, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& language) {
                             return language.param == 1 ? "French" : "English";
                         });

}  // namespace
}  // namespace lmv
