#include "viewer/fullscreen/WindowsOverFullScreen.h"

#include <QDialog>
#include <QWindow>
#include <gtest/gtest.h>

namespace lmv {
namespace {

// Which window the window manager is told to keep each dialog above.
TEST(WindowsOverFullScreen, DialogsGoAboveFullScreenWhileItShowsAndBackToTheirOwnersAfter) {
    QWidget owner;
    QWidget fullScreen(nullptr, Qt::Window | Qt::FramelessWindowHint);
    const TWindowsOverFullScreen above(fullScreen);
    QDialog dialog(&owner);
    QDialog overDialog(&dialog);
    owner.show();
    auto parentOf = [](QWidget& window) { return window.windowHandle()->transientParent(); };

    dialog.show();
    EXPECT_EQ(parentOf(dialog), owner.windowHandle());
    dialog.hide();

    owner.hide();
    fullScreen.show();
    dialog.show();
    EXPECT_EQ(parentOf(dialog), fullScreen.windowHandle());
    // A dialog of a dialog that stands above full screen stays with it.
    overDialog.show();
    EXPECT_EQ(parentOf(overDialog), dialog.windowHandle());
    overDialog.hide();
    dialog.hide();

    fullScreen.hide();
    owner.show();
    dialog.show();
    EXPECT_EQ(parentOf(dialog), owner.windowHandle());
}

}  // namespace
}  // namespace lmv
