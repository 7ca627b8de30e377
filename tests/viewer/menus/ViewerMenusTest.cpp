#include "viewer/menus/ViewerMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QString>
#include <gtest/gtest.h>

namespace lmv {
namespace {

// The viewer's menu bar on a bare window, with handlers that only do what a case asks.
class ViewerMenusTest : public ::testing::Test {
protected:
    ViewerMenusTest() { menus.Build(); }
    QMainWindow window;
    TViewerMenus menus{window};
};

// A click never checks an item by itself: a handler that declines (context help
// shown, a dialog cancelled) leaves the marks as the program set them.
TEST_F(ViewerMenusTest, AClickLeavesTheMarksAsTheHandlerSetThem) {
    struct Case {
        const char* what;
        const char* markedBefore;  // empty: none
        const char* clicked;
        bool handlerMarksIt;
        const char* markedAfter;  // empty: none
    };
    const Case cases[] = {
        {"plain item, declined", "", "mnuFullScreenLoading", false, ""},
        {"plain item marked, declined", "mnuFullScreenLoading", "mnuFullScreenLoading", false, "mnuFullScreenLoading"},
        {"plain item, taken", "", "mnuFullScreenLoading", true, "mnuFullScreenLoading"},
        {"radio item, declined", "mnuOrientationAuto", "mnuOrientationVertical", false, "mnuOrientationAuto"},
        {"radio item, taken", "mnuOrientationAuto", "mnuOrientationVertical", true, "mnuOrientationVertical"},
    };
    const QString items[] = {"mnuFullScreenLoading", "mnuOrientationAuto", "mnuOrientationHorizontal",
                             "mnuOrientationVertical"};
    for (const Case& c : cases) {
        for (const QString& item : items) menus.SetMenuChecked(item, false);
        if (*c.markedBefore) menus.SetMenuChecked(c.markedBefore, true);
        menus.Bind(c.clicked, [&] {
            if (c.handlerMarksIt) menus.SetMenuChecked(c.clicked, true);
        });
        menus.Action(c.clicked)->trigger();
        for (const QString& item : items) {
            const bool marked = item == QLatin1String(c.markedAfter);
            EXPECT_EQ(menus.MenuChecked(item), marked) << c.what << ": " << qPrintable(item);
            // What the menu draws is what the program holds.
            EXPECT_EQ(menus.Action(item)->isChecked(), marked) << c.what << ": " << qPrintable(item);
        }
    }
}

// Items that share a handler tell themselves apart by the item clicked, known only during the click.
TEST_F(ViewerMenusTest, TheHandlerSeesTheItemClickedAndOnlyItsOwn) {
    QAction* seen = nullptr;
    int runs = 0;
    for (const char* item : {"mnuMapEnabledOff", "mnuMapEnabledUseWebBrowser"})
        menus.Bind(item, [&] {
            seen = menus.TriggeredAction();
            ++runs;
        });
    menus.Action("mnuMapEnabledUseWebBrowser")->trigger();
    EXPECT_EQ(seen, menus.Action("mnuMapEnabledUseWebBrowser"));
    EXPECT_EQ(menus.TriggeredAction(), nullptr);
    // An item bound to nothing runs nothing.
    menus.Action("mnuOrientationHorizontal")->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(menus.TriggeredAction(), nullptr);
}

}  // namespace
}  // namespace lmv
