#include "platform/Processes.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <csignal>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace lmv {
namespace {

DesktopOpener& Opener() {
    static DesktopOpener opener;
    return opener;
}

ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (Starter()) return Starter()(program, arguments);
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), list);
}

std::optional<std::int64_t> StartProgramProcess(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    qint64 pid = 0;
    if (!QProcess::startDetached(QString::fromStdString(program), list, QString(), &pid) || pid <= 0)
        return std::nullopt;
    return pid;
}

bool IsOwnProcessOf(std::int64_t pid, const std::string& executable) {
    if (pid <= 0 || executable.empty()) return false;
    const std::filesystem::path entry = std::filesystem::path("/proc") / std::to_string(pid);
    struct stat status {};
    if (::stat(entry.c_str(), &status) != 0 || status.st_uid != ::geteuid()) return false;
    std::error_code error;
    // A zombie has no executable link left.
    const std::filesystem::path running = std::filesystem::read_symlink(entry / "exe", error);
    if (error) return false;
    const std::filesystem::path expected = std::filesystem::canonical(executable, error);
    return !error && running == expected;
}

bool EndOwnProcess(std::int64_t pid, const std::string& executable, int graceMs) {
    // A process handle taken before the check keeps a reused id from being hit.
    const int handle = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    auto signal = [&](int number) {
        if (!IsOwnProcessOf(pid, executable)) return;
        if (handle >= 0)
            ::syscall(SYS_pidfd_send_signal, handle, number, nullptr, 0);
        else
            ::kill(pid_t(pid), number);
    };
    auto goneWithin = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (IsOwnProcessOf(pid, executable)) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    };
    signal(SIGTERM);
    bool gone = goneWithin(graceMs);
    if (!gone) {
        signal(SIGKILL);
        gone = goneWithin(1000);
    }
    if (handle >= 0) ::close(handle);
    return gone;
}

bool OpenWithDesktop(const std::string& address) {
    if (Opener()) return Opener()(address);
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

ProgramStarter SetProgramStarter(ProgramStarter starter) {
    ProgramStarter previous = std::move(Starter());
    Starter() = std::move(starter);
    return previous;
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    DesktopOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

bool OpenWebAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return false;
    return OpenWithDesktop(address);
}

}  // namespace lmv
