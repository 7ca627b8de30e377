/*
 * Exercises the updater's modal message dialog through the one call that shows it: where it
 * appears, which result a key or the time-out gives, and what comes back when no dialog exists.
 * The fixture creates the dialog first, because ShowMessageDialogLmvi is not handed it. That call
 * returns only once the dialog is answered, so a test queues its key press before making the call.
 */
#include "updater/MessageDialogLmvi_fm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "shared/VirtualScreen_fm.h"
#include "updater/WindowPlacement.h"

namespace lmv {
namespace {

class MessageDialogLmviTest : public testing::Test {
protected:
    QWidget owner;
    TfrmMessageDialogLmvi* dialog = nullptr;

    void SetUp() override {
        owner.setGeometry(100, 80, 720, 527);
        dialog = new TfrmMessageDialogLmvi(&owner);
        SetMessageDialogLmviCaptions();
    }
    void TearDown() override { SetMessageDialogPlacement(nullptr); }

    // Answers the shown dialog with a key once it is up.
    void AnswerWithKey(Qt::Key key, QPoint* shownAt = nullptr, std::string* focus = nullptr) {
        // A zero-delay timer fires only when an event loop runs, here the one inside the show
        // call. The pointers must therefore stay valid until that call returns. Position and focus
        // are read before the key, since the key ends the dialog.
        QTimer::singleShot(0, [this, key, shownAt, focus] {
            if (shownAt != nullptr) *shownAt = dialog->pos();
            if (focus != nullptr && dialog->focusWidget() != nullptr)
                *focus = dialog->focusWidget()->objectName().toStdString();
            QTest::keyClick(dialog, key);
        });
    }
};

TEST_F(MessageDialogLmviTest, ShowsOverTheMainWindowOnTopAndAnswersKeys) {
    QPoint shownAt;
    std::string focus;
    AnswerWithKey(Qt::Key_Return, &shownAt, &focus);
    EXPECT_EQ(ShowMessageDialogLmvi("Network Connection error,\rplease check", kMessageError,
                                    kMessageButtonOk | kMessageButtonHelp),
              kMessageResultOk);
    EXPECT_EQ(focus, "btnOk");
    EXPECT_TRUE(dialog->btnHelp->isHidden());  // the updater's dialog has no Help button
    EXPECT_EQ(dialog->btnOk->text().toStdString(), "Ok");
    EXPECT_EQ(dialog->windowTitle().trimmed().toStdString(), "");  // blank, never the program's name
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // Placed before it shows, with the size it then has.
    const QRect frame = owner.frameGeometry();
    const QSize size = dialog->size();
    // Centred on the owner's frame: a frame 720 wide at left 100 with a dialog 300 wide would give
    // x = 100 + 420 / 2 = 310.
    EXPECT_EQ(shownAt, QPoint(frame.left() + (frame.width() - size.width()) / 2,
                              frame.top() + (frame.height() - size.height()) / 2));

    // Esc is always Cancel, with or without a Cancel button.
    AnswerWithKey(Qt::Key_Escape);
    EXPECT_EQ(ShowMessageDialogLmvi("text", kMessageError, kMessageButtonOk), kMessageResultCancel);
}

TEST_F(MessageDialogLmviTest, TheTimeOutEndsItWithTheCallersResult) {
    // No key is queued, so only the time-out of 20 can end this call, and the 7 passed in comes
    // back.
    EXPECT_EQ(ShowMessageDialogLmvi("wait", kMessageInformation, kMessageButtonOk | kMessageButtonCancel, 7, 20),
              7);
    // An answer before the time-out stops the clock.
    AnswerWithKey(Qt::Key_Escape);
    EXPECT_EQ(ShowMessageDialogLmvi("again", kMessageInformation, kMessageButtonOk, 7, 5000), kMessageResultCancel);
    EXPECT_FALSE(dialog->tmrTimeOut->isActive());
}

TEST_F(MessageDialogLmviTest, AnOffsetMovesItDownWithinTheScreen) {
    QPoint shownAt;
    AnswerWithKey(Qt::Key_Escape, &shownAt);
    ShowMessageDialogLmvi("text", kMessageWarning, kMessageButtonOk, kMessageResultCancel, -1, false, 100000);
    // An offset of 100000 passes the bottom of the screen, so the dialog stops with its lower edge
    // there: on a screen 800 high, a dialog 200 high would sit at y = 600.
    EXPECT_EQ(shownAt.y(), PrimaryScreenSize().height() - dialog->height());
}

// Uses no fixture, so no dialog is created here. No key is queued either, so the call must return
// without waiting.
TEST(MessageDialogLmvi, WithoutTheDialogTheAnswerIsCancel) {
    EXPECT_EQ(ShowMessageDialogLmvi("text", kMessageError, kMessageButtonOk), kMessageResultCancel);
}

}  // namespace
}  // namespace lmv
