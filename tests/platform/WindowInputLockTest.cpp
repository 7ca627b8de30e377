// A locked window takes no keys, clicks or shortcuts, while a window it owns
// does, and no widget's enabled state changes on the way.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/WindowInputLock.h"

namespace lmv::test {
namespace {

// Builds a window with a button, a shortcut and a greyed submenu, plus a dialog it owns with a
// button and an edit field. The counters show which input got through.
struct LockedWindow : ::testing::Test {
    LockedWindow() {
        menu = window.menuBar()->addMenu("Menu");
        sub = menu->addMenu("Sub");
        // Greyed before any lock, so a test can tell whether unlocking wrongly enables it.
        sub->menuAction()->setEnabled(false);
        shortcut = window.addAction("Shortcut");
        shortcut->setShortcut(QKeySequence(Qt::Key_F5));
        QObject::connect(shortcut, &QAction::triggered, [this] { ++shortcuts; });
        button = new QPushButton("Window", &window);
        window.setCentralWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++windowClicks; });
        owned = new QDialog(&window);
        ownedButton = new QPushButton("Owned", owned);
        ownedEdit = new QLineEdit(owned);
        // The dialog has no layout, so without the move the edit field would lie over the button.
        ownedEdit->move(0, 40);
        QObject::connect(ownedButton, &QPushButton::clicked, [this] { ++ownedClicks; });
        window.show();
        owned->show();
    }

    // Owns the widgets and actions below through Qt's parent links, so nothing here is deleted by
    // hand.
    QMainWindow window;
    QMenu* menu = nullptr;
    QMenu* sub = nullptr;
    QAction* shortcut = nullptr;
    QPushButton* button = nullptr;
    QDialog* owned = nullptr;
    QPushButton* ownedButton = nullptr;
    QLineEdit* ownedEdit = nullptr;
    int windowClicks = 0, ownedClicks = 0, shortcuts = 0;
};

TEST_F(LockedWindow, TakesNoInputWhileItsOwnedWindowsDo) {
    WindowInputLock lock(window);
    lock.SetLocked(true);
    QTest::mouseClick(button, Qt::LeftButton);
    // Space presses a button just as a click does, so either one getting through would raise the
    // count.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(windowClicks, 0);
    QTest::mouseClick(ownedButton, Qt::LeftButton);
    QTest::keyClicks(ownedEdit, "ok");
    EXPECT_EQ(ownedClicks, 1);
    EXPECT_EQ(ownedEdit->text(), QStringLiteral("ok"));
    // Nothing was greyed for the lock, and a greyed submenu stays greyed after it.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(owned->isEnabled());
    lock.SetLocked(false);
    EXPECT_FALSE(sub->menuAction()->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // One, not three: the click and key made under the lock were dropped, not kept for later.
    EXPECT_EQ(windowClicks, 1);
}

TEST_F(LockedWindow, ShortcutsOfTheLockedWindowDoNotFire) {
    // The shortcut needs its window to be the active one, so the dialog is put away first.
    owned->hide();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    WindowInputLock lock(window);
    lock.SetLocked(true);
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(shortcuts, 0);
    lock.SetLocked(false);
    // The same key now fires, which shows that the lock, and not a missing activation, stopped it
    // before.
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(shortcuts, 1);
}

}  // namespace
}  // namespace lmv::test
