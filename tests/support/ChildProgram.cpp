/*
 * Starts a program from the build's bin folder with an environment fitted for tests, and makes
 * sure it does not outlive its owner. The constructor prepares environment, folder and channels
 * before the start, since a running process no longer takes them up. WaitForExit and the
 * destructor both end a lingering child by killing it and then waiting for it. Dump runs one such
 * child to its end and hands back its text.
 */
#include "BuildFolders.h"
#include "ChildProgram.h"

#include <gtest/gtest.h>

#include "TestEnvironment.h"

namespace lmv::test {

QString BinFolder() { return QString::fromStdString((BuildFolder() / "bin").string() + "/"); }

ChildProgram::ChildProgram(const QString& program, const QStringList& arguments,
                           const std::filesystem::path& workingFolder, const QString& platform) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (platform.isEmpty())
        environment.remove("QT_QPA_PLATFORM");
    else
        environment.insert("QT_QPA_PLATFORM", platform);
    environment.insert("SDL_AUDIODRIVER", "dummy");
    // The screen saver and the updater of this build, so no version warning waits for a person.
    for (const char* folder : {"LMV_SYSTEM_DIR", "LMV_WINDOWS_DIR", "LMV_PROGRAM_FILES_DIR"})
        environment.insert(folder, BinFolder());
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(BinFolder() + program, arguments);
    process_.waitForStarted(10000);
}

ChildProgram::~ChildProgram() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// False means the child had to be killed, even though it has normally ended by the time this
// returns.
bool ChildProgram::WaitForExit(int timeoutMs) {
    if (process_.waitForFinished(timeoutMs)) return true;
    process_.kill();
    process_.waitForFinished(5000);
    return false;
}

std::string Dump(const std::string& key) {
    ChildProgram lmvreg("lmvreg", {"dump", QString::fromStdString(key)}, TestFolder());
    // The EXPECT checks do not stop the function, so the output comes back even after a failure.
    EXPECT_TRUE(lmvreg.WaitForExit());
    EXPECT_EQ(lmvreg.ExitCode(), 0);
    return lmvreg.Output();
}

}  // namespace lmv::test
