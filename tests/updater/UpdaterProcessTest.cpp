// The updater program as a person starts it: a second start while one runs
// brings the first to the front and ends.
#include <chrono>
#include <thread>

#include <QProcess>
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "platform/HandOverClient.h"

namespace lmv {
namespace {

const QString kUpdater = test::BinFolder() + QStringLiteral("LmvInfo");

// Owns one updater process for as long as the object lives. The destructor kills a process that
// still runs, so a failed ASSERT, which leaves the test early, does not leave an updater behind to
// answer the next test's start.
class Updater {
public:
    explicit Updater(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets the program run without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(kUpdater, arguments);
        process_.waitForStarted(10000);
    }
    ~Updater() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(5000);
    }
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    bool Running() const { return process_.state() == QProcess::Running; }
    bool WaitForExit(int ms) { return process_.waitForFinished(ms); }
    // A crash gives -1, so it cannot pass for the exit code 0 that the test expects.
    int ExitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }

private:
    QProcess process_;
};

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // time-out of 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(UpdaterProcess, ASecondStartHandsOverToTheFirstAndEnds) {
    Updater first({"fr"});
    // The second start must come after the first one answers; started earlier, it could find
    // nobody to hand over to and stay running itself.
    ASSERT_TRUE(WaitUntil([] { return HandOverServerAnswers("LmvInfo"); }, 20000));
    Updater second({"en"});
    ASSERT_TRUE(second.WaitForExit(20000));
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(first.Running());
}

}  // namespace
}  // namespace lmv
