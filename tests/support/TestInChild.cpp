#include "TestInChild.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace lmv::test {
namespace {

constexpr const char* kChildVariable = "LMV_TEST_IN_CHILD";

}  // namespace

bool InTestChild() { return qEnvironmentVariableIsSet(kChildVariable); }

void RunCurrentTestInChild(const std::map<QString, QString>& added, const QStringList& removed) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(test, nullptr);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : added) environment.insert(name, value);
    for (const QString& name : removed) environment.remove(name);
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString name = QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    const bool finished = child.waitForFinished(240000);
    if (!finished) child.kill();
    child.waitForFinished(10000);
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    ASSERT_TRUE(finished) << "the copy did not end\n" << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace lmv::test
