// The debug code: the debug menu and the debug-only items show with a stored
// code and hide without it; the switches are stored again as a code.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "RecordingScreenSaverControl.h"
#include "platform/Registry.h"
#include "shared/Debug.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/options/ValueDialog.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"

namespace lmv::test {
namespace {

// Stores values under the product key, opens the viewer window on them, then triggers menu actions
// by name and compares what shows with what the store holds afterwards. The values have to be
// stored before Start(), as the window takes them up when it starts. Flags go in through
// EncodeDebugFlags and come back through DecodeDebugCode, so the tests need not spell out a
// working code. The switches toggle: the same trigger turns one on and later off, so the order of
// triggers matters. Questions and dialogs meet the fixture's requests, answer and whileOpen.
class DebugMenu : public ViewerWindowTest {};

// Reads the store itself, not the viewer's settings in memory. An empty result means the value is
// absent, which tells a deleted value from a stored 0.
std::optional<int> Stored(const char* name) { return Registry().ReadInteger(ProductKey("Lumivista"), name); }

// These follow the viewer debug switch, not the unlocking: with kDebugUnlocked alone they stay
// hidden.
const char* const kDebugOnlyItems[] = {"mnuSignalNewVersionUndefined", "mnuDisplaySpeedBuffer",
                                       "mnuDebugScreenSaverDisableInterval", "mnuExportToScreenSaver",
                                       "mnuRefreshimage", "mnuDirectDisplayOn"};

TEST_F(DebugMenu, WithoutAValidCodeNothingOfTheDebugModeShows) {
    // Plain numbers, none of them a valid code: a value other than 0 is not enough to unlock the
    // menu.
    for (const int stored : {0, 1, 123456789}) {
        StoreInteger("Debug", stored);
        TfrmLumivista& viewer = Start();
        for (const char* name : {"mnuDebug", "mnuDebugSeparator", "mnuWebmasterMode", "mnuUseScreensaverInViewerFolder"})
            EXPECT_FALSE(viewer.Action(name)->isVisible()) << stored << " " << name;
        for (const char* name : kDebugOnlyItems) EXPECT_FALSE(viewer.Action(name)->isVisible()) << name;
        EXPECT_FALSE(viewer.findChild<QLabel*>("lblDisableScreenSaverDebug")->isVisible());
        // This round's window has to go before the next Start(), which opens one on the next
        // stored number.
        window.reset();
    }
}

TEST_F(DebugMenu, TheUnlockingCodeShowsTheMenuAndViewerDebugItsItems) {
    // In place before Start() and until the test ends, so that it covers the viewer's calls from
    // the first one on.
    ScopedRecordingScreenSaverControl control;
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked));
    TfrmLumivista& viewer = Start();
    EXPECT_TRUE(viewer.Action("mnuDebug")->isVisible());
    // The tick tells that a switch is on. Being unlocked is not a switch, so the menu shows
    // without it.
    EXPECT_FALSE(viewer.MenuChecked("mnuDebug"));
    // A separator above the debug menu, and one before its cancel item.
    EXPECT_EQ(ItemAbove(viewer.Action("mnuDebug")), viewer.Action("mnuDebugSeparator"));
    EXPECT_TRUE(viewer.Action("mnuDebugSeparator")->isVisible());
    EXPECT_EQ(ItemAbove(viewer.Action("mnuCancelDebug")), viewer.Action("mnuCancelDebugSeparator"));
    EXPECT_TRUE(viewer.Action("mnuCancelDebugSeparator")->isSeparator());
    EXPECT_TRUE(viewer.Action("mnuWebmasterMode")->isVisible());
    for (const char* name : kDebugOnlyItems) EXPECT_FALSE(viewer.Action(name)->isVisible()) << name;

    viewer.Action("mnuViewerDebugEnabled")->trigger();
    EXPECT_TRUE(viewer.DebugMode().IsViewerDebug());
    EXPECT_TRUE(viewer.MenuChecked("mnuDebug"));
    for (const char* name : kDebugOnlyItems) EXPECT_TRUE(viewer.Action(name)->isVisible()) << name;
    // The unlocking flag is saved along with the switch. A missing value would read as 0, which
    // unlocks nothing, and fail here.
    EXPECT_EQ(DecodeDebugCode(Stored("Debug").value_or(0)), kDebugUnlocked | kDebugViewer);
    auto* label = viewer.findChild<QLabel*>("lblDisableScreenSaverDebug");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "ESS") << "the default mode holds the system screen saver off only in full screen";
    viewer.Action("mnuDisableScreenSaverAlways")->trigger();
    EXPECT_EQ(label->text(), "DSS 30s");
    // The two map items take each other's place: viewer debug shows one and hides the other.
    EXPECT_TRUE(viewer.Action("mnuMapEnabledDebug")->isVisible());
    EXPECT_FALSE(viewer.Action("mnuMapEnabled")->isVisible());

    // Switching the last switch off keeps the menu.
    viewer.Action("mnuViewerDebugEnabled")->trigger();
    // kDebugUnlocked is a flag of its own, so the code saved with the last switch off still
    // unlocks the menu at the next start.
    EXPECT_TRUE(viewer.Action("mnuDebug")->isVisible());
    EXPECT_EQ(DecodeDebugCode(Stored("Debug").value_or(0)), kDebugUnlocked);
}

// The debug interval is the period of the re-assertions themselves, from the
// start, after the dialog and until viewer debug ends.
TEST_F(DebugMenu, TheDebugIntervalIsThePeriodOfTheScreenSaverReassertions) {
    ScopedRecordingScreenSaverControl control;
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    // Seconds in the store, milliseconds in the timer: 45 becomes an interval of 45000 and "DSS
    // 45s" in the label.
    StoreInteger("DebugDisableScreenSaverInterval", 45);
    StoreInteger("DisableScreenSaver", 3);
    TfrmLumivista& viewer = Start();
    auto* label = viewer.findChild<QLabel*>("lblDisableScreenSaverDebug");
    EXPECT_TRUE(viewer.ScreenSaverLink().SuppressionTimer().isActive());
    EXPECT_EQ(viewer.ScreenSaverLink().SuppressionTimer().interval(), 45000);
    EXPECT_EQ(label->text(), "DSS 45s");

    // Set before the trigger, because the dialog is modal and the trigger returns only after it
    // has closed. Windows of another type are left alone.
    whileOpen = [this](const ModalRequest& request) {
        auto* dialog = dynamic_cast<TValueDialog*>(request.window);
        if (!dialog) return;
        dialog->Edit()->setText("1");
        dialog->OkButton()->click();
        // The answer is the dialog's own result, so an entry it did not accept would not pass for
        // an OK.
        answer = dialog->result();
    };
    viewer.Action("mnuDebugScreenSaverDisableInterval")->trigger();
    EXPECT_EQ(viewer.ScreenSaverLink().SuppressionTimer().interval(), 1000);
    EXPECT_TRUE(viewer.ScreenSaverLink().SuppressionTimer().isActive());
    EXPECT_EQ(label->text(), "DSS 1s");
    // Counted after the change, so that earlier calls do not help: with 3 calls so far, 5 are
    // needed. At 1 s apart two more take about 2 s, well inside the 4 s; at the old 45 s they
    // would not come.
    const std::size_t before = control.Calls().size();
    EXPECT_TRUE(WaitFor([&] { return control.Calls().size() >= before + 2; }, 4000))
        << "two re-assertions within a few seconds";
    // A call records true for switching the screen saver on and false for holding it off.
    EXPECT_FALSE(control.Calls().back());
    EXPECT_EQ(label->text(), "DSSt 1s");

    viewer.Action("mnuViewerDebugEnabled")->trigger();
    // Without viewer debug the interval of 1 s no longer counts and the usual 30 s return. The
    // timer runs on, since the stored mode still holds the screen saver off.
    EXPECT_EQ(viewer.ScreenSaverLink().SuppressionTimer().interval(), 30000);
    EXPECT_TRUE(viewer.ScreenSaverLink().SuppressionTimer().isActive());
}

TEST_F(DebugMenu, LeavingViewerDebugBringsItsValuesBackIntoRange) {
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    StoreInteger("MapEnabled", 3);
    StoreInteger("ScrollTimer", 0);
    TfrmLumivista& viewer = Start();
    viewer.Action("mnuDirectDisplayOn")->trigger();
    ASSERT_TRUE(viewer.MenuChecked("mnuDirectDisplayOn"));
    // Set again in the running viewer, so that the check below does not depend on what the start
    // made of the stored 0.
    viewer.Settings().ScrollTimer = 0;
    viewer.Action("mnuViewerDebugEnabled")->trigger();
    // Values that only viewer debug allows go to the nearest ordinary one: map 3 becomes 2, a
    // scroll timer of 0 becomes 1, and direct display falls from on to auto.
    EXPECT_EQ(viewer.Settings().MapEnabled, 2);
    EXPECT_TRUE(viewer.MenuChecked("mnuDirectDisplayAuto"));
    EXPECT_TRUE(viewer.MenuChecked("mnuDirectdisplay"));
    EXPECT_EQ(viewer.Settings().ScrollTimer, 1);
}

TEST_F(DebugMenu, CancelDebugAsksAndOnOKDeletesTheFourDebugValues) {
    // Taken from the product's settings, because webmaster mode is recognised by comparing the
    // stored user code with this one.
    const std::string webmaster = ReadProductSiteSettings(Registry()).WebmasterUserCode;
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugScreenSaver));
    StoreString("UserCode", webmaster);
    StoreInteger("UseScreensaverInViewerFolder", kScreenSaverInViewerFolderMarker);
    StoreInteger("DebugDisableScreenSaverInterval", 45);
    TfrmLumivista& viewer = Start();
    EXPECT_TRUE(viewer.MenuChecked("mnuWebmasterMode"));
    EXPECT_TRUE(viewer.MenuChecked("mnuUseScreensaverInViewerFolder"));

    // 2 refuses and 1 is OK. The refusal comes first, to show that asking alone deletes nothing.
    answer = 2;
    viewer.Action("mnuCancelDebug")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "Are you sure you want to\rcancel the debug option?");
    EXPECT_TRUE(viewer.Action("mnuDebug")->isVisible());
    EXPECT_TRUE(Stored("Debug").has_value());

    answer = 1;
    viewer.Action("mnuCancelDebug")->trigger();
    EXPECT_FALSE(viewer.Action("mnuDebug")->isVisible());
    for (const char* name : {"Debug", "UseScreensaverInViewerFolder", "DebugDisableScreenSaverInterval"})
        EXPECT_FALSE(Stored(name).has_value()) << name;
    // This value is a string, so its presence is asked for directly instead of through Stored,
    // which reads integers.
    EXPECT_FALSE(Registry().ValueExists(ProductKey("Lumivista"), "UserCode"));
}

// Only the webmaster code is kept by a debug save; any other code goes.
TEST_F(DebugMenu, ADebugSaveKeepsOnlyTheWebmasterCode) {
    const std::string webmaster = ReadProductSiteSettings(Registry()).WebmasterUserCode;
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked));
    StoreString("UserCode", "someone-else");
    TfrmLumivista& viewer = Start();
    EXPECT_FALSE(viewer.MenuChecked("mnuWebmasterMode"));
    // This switch has nothing to do with the user code; it is used because switching it saves the
    // debug values, and that save drops the foreign code.
    viewer.Action("mnuLmvInfoDebugEnabled")->trigger();
    EXPECT_FALSE(Registry().ValueExists(ProductKey("Lumivista"), "UserCode"));

    viewer.Action("mnuWebmasterMode")->trigger();
    EXPECT_TRUE(viewer.MenuChecked("mnuWebmasterMode"));
    EXPECT_EQ(Registry().ReadString(ProductKey("Lumivista"), "UserCode"), webmaster);
    viewer.Action("mnuWebmasterMode")->trigger();
    EXPECT_FALSE(viewer.MenuChecked("mnuWebmasterMode"));
    EXPECT_FALSE(Registry().ValueExists(ProductKey("Lumivista"), "UserCode"));

    viewer.Action("mnuUseScreensaverInViewerFolder")->trigger();
    // On writes the marker and off removes the value, rather than storing a 0.
    EXPECT_EQ(Stored("UseScreensaverInViewerFolder"), kScreenSaverInViewerFolderMarker);
    viewer.Action("mnuUseScreensaverInViewerFolder")->trigger();
    EXPECT_FALSE(Stored("UseScreensaverInViewerFolder").has_value());
}

}  // namespace
}  // namespace lmv::test
