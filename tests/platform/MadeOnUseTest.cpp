#include "platform/MadeOnUse.h"

#include <new>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/ModalResponder.h"

namespace lmv {
namespace {

// Every plain message the holder shows, answered at once.
class MadeOnUse : public ::testing::Test {
protected:
    std::vector<ModalRequest> shown;
    ScopedModalResponder responder{[this](const ModalRequest& request) {
        shown.push_back(request);
        return ModalAnswer{1, {}};
    }};
    QWidget owner;
};

TEST_F(MadeOnUse, TheWindowIsMadeAtItsFirstUseOnlyAndItsSetUpReachesItThroughTheHolder) {
    TMadeOnUse<QWidget> window("frmTest");
    int made = 0;
    QWidget* seenBySetUp = nullptr;
    window.SetMaker(
        [&] {
            ++made;
            return new QWidget(&owner);
        },
        [&](QWidget&) { seenBySetUp = window.Get(); });
    EXPECT_EQ(window.IfMade(), nullptr);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(made, 0);
    QWidget* first = window;
    EXPECT_EQ(made, 1);
    EXPECT_EQ(seenBySetUp, first);
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_EQ(window.Get(), first);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(shown.empty());
}

// A window that cannot be made is told about and stops the command; the
// holder tries again at the next use.
TEST_F(MadeOnUse, AWindowThatCannotBeMadeIsReportedAndTriedAgainLater) {
    TMadeOnUse<QWidget> window("frmTest");
    int attempts = 0;
    window.SetMaker([&]() -> QWidget* {
        if (++attempts == 1) throw std::bad_alloc();
        return new QWidget(&owner);
    });
    EXPECT_THROW(window->show(), TWindowUnavailable);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "plain-message");
    EXPECT_NE(shown[0].text.find("frmTest"), std::string::npos) << shown[0].text;
    EXPECT_EQ(window.IfMade(), nullptr);
    EXPECT_NE(window.Get(), nullptr);
    EXPECT_EQ(attempts, 2);

    // A set-up that fails leaves no half-made window behind.
    TMadeOnUse<QWidget> halfMade("frmHalf");
    halfMade.SetMaker([&] { return new QWidget(&owner); }, [](QWidget&) { throw std::runtime_error("no texts"); });
    const int children = int(owner.children().size());
    EXPECT_THROW(halfMade.Get(), TWindowUnavailable);
    EXPECT_EQ(int(owner.children().size()), children);
    EXPECT_EQ(shown.size(), 2u);
}

// The command that met the failure ends where its event was dispatched; the program goes on.
TEST_F(MadeOnUse, TheApplicationStopsAFailedCommandAtItsEvent) {
    class Command : public QObject {
    public:
        int runs = 0;
        bool event(QEvent* event) override {
            if (event->type() != QEvent::User) return QObject::event(event);
            if (++runs == 1) throw TWindowUnavailable("frmTest could not be opened");
            return true;
        }
    } command;
    ASSERT_NE(dynamic_cast<TApplication*>(QCoreApplication::instance()), nullptr);
    QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(command.runs, 2);
}

}  // namespace
}  // namespace lmv
