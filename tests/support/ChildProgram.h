// A program of the suite run as a person runs it, in the test's private
// folders; killed when the test ends with it still running.
#pragma once

#include <filesystem>
#include <string>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace lmv::test {

// The build's bin folder, with a trailing "/".
QString BinFolder();

class ChildProgram {
public:
    // Offscreen unless platform names another Qt platform ("xcb"); empty
    // leaves the choice to the program, as on a desktop.
    ChildProgram(const QString& program, const QStringList& arguments, const std::filesystem::path& workingFolder,
                 const QString& platform = QStringLiteral("offscreen"));
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // The watchdog: a child still running after the time is killed.
    bool WaitForExit(int timeoutMs = 30000);
    bool Running() const { return process_.state() == QProcess::Running; }
    int ExitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }
    // The signal that ended it; 0 when it exited.
    int EndingSignal() const { return process_.exitStatus() == QProcess::CrashExit ? process_.exitCode() : 0; }
    std::string Output() { return process_.readAll().toStdString(); }
    qint64 Pid() const { return process_.processId(); }

private:
    QProcess process_;
};

// What lmvreg dump prints for the key.
std::string Dump(const std::string& key);

}  // namespace lmv::test
