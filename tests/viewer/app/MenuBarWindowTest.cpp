// The menu bar, made once the window's menus are built: it holds them in the
// table's order, as its own children, and opens one at a click on its title.
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>

#include "../ViewerWindowFixture.h"
#include "viewer/menus/MainMenuTable.h"

namespace lmv::test {
namespace {

class MenuBar : public ViewerWindowTest {};

TEST_F(MenuBar, HoldsTheTablesMenusInOrderAsItsChildrenAndOpensOneAtAClick) {
    TfrmLumivista& viewer = Start();
    QMenuBar* bar = viewer.menuBar();
    QStringList table;
    for (const TMainMenuRow& row : MainMenuRows())
        if (row.parent[0] == '\0') table << QString::fromLatin1(row.name);
    QStringList placed;
    for (QAction* title : bar->actions()) {
        placed << title->objectName();
        ASSERT_NE(title->menu(), nullptr) << title->objectName().toStdString();
        EXPECT_EQ(title->menu()->parent(), bar) << title->objectName().toStdString();
    }
    EXPECT_EQ(placed, table);

    QMenu* files = viewer.findChild<QMenu*>("mnuFiles");
    ASSERT_NE(files, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(files->menuAction()).center());
    EXPECT_TRUE(WaitFor([&] { return files->isVisible(); }));
    files->hide();
}

}  // namespace
}  // namespace lmv::test
