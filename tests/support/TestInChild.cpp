/*
 * Reruns the current googletest test in a second process whose environment differs from the start.
 * The monitor check compares Qt's screens with the wanted ones and, on a mismatch, writes a screen
 * description and starts such a copy with it. A marker variable tells the copy what it is, which
 * keeps it from starting another. The parent waits for the copy and takes over its result.
 */
#include "TestInChild.h"

#include <filesystem>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "TestEnvironment.h"

namespace lmv::test {
namespace {

constexpr const char* kChildVariable = "LMV_TEST_IN_CHILD";

}  // namespace

bool InTestChild() { return qEnvironmentVariableIsSet(kChildVariable); }

bool OnMonitors(const std::vector<QRect>& monitors) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // value(0) gives null for an empty list instead of failing. The size test comes first, so the
    // loop below indexes only screens that exist.
    bool same = std::size_t(screens.size()) == monitors.size() && QGuiApplication::primaryScreen() == screens.value(0);
    for (std::size_t i = 0; same && i < monitors.size(); ++i) same = screens[int(i)]->geometry() == monitors[i];
    if (same) return true;
    // Reached on a mismatch only: in a copy this records the failure, and the next line ends the
    // chain of copies.
    EXPECT_FALSE(InTestChild()) << "the copy did not get its monitors";
    if (InTestChild()) return false;
    QJsonArray list;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const QRect& m = monitors[i];
        list.append(QJsonObject{{"name", QStringLiteral("monitor%1").arg(i)}, {"x", m.x()}, {"y", m.y()},
                                {"width", m.width()}, {"height", m.height()}, {"logicalDpi", 96},
                                {"logicalBaseDpi", 96}, {"dpr", 1}});
    }
    // Lies in the parent's test folder, which stays until the copy has ended because the parent
    // waits for it.
    const std::filesystem::path config = TestFolder() / "monitors.json";
    QFile file(QString::fromStdString(config.string()));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"screens", list}}).toJson());
    file.close();
    RunCurrentTestInChild(
        {{"QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=") + QString::fromStdString(config.string())}});
    // False even when the copy passed: the caller should return, as its checks ran over there.
    return false;
}

void RunCurrentTestInChild(const std::map<QString, QString>& added, const QStringList& removed) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(test, nullptr);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : added) environment.insert(name, value);
    for (const QString& name : removed) environment.remove(name);
    // Set after the additions and removals, so neither can take the marker away.
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString name = QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    const bool finished = child.waitForFinished(240000);
    // After four minutes the copy is killed; the second wait collects it, so its output so far can
    // go into the failure message.
    if (!finished) child.kill();
    child.waitForFinished(10000);
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    ASSERT_TRUE(finished) << "the copy did not end\n" << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    // The exit code alone is not enough: a skipped test, or a filter that matches nothing, also
    // ends with 0 but does not report one passed test.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace lmv::test
