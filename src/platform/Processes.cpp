/*
 * Starts programs and the desktop's handler for addresses, and ends processes it can identify as
 * the user's own. StartProgram and OpenWithDesktop first look for a replacement function set by
 * the program and otherwise start the real thing. The desktop handler is watched through a process
 * handle on the Qt event loop, so its failure is reported later, after the call has returned.
 * Ending a process, in contrast, blocks the calling thread while it polls.
 */
#include "platform/Processes.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "platform/ProgramEnvironment.h"

namespace lmv {
namespace {

// Built on first use, so it is ready even for code that runs during static initialisation. Empty
// means that the real desktop is used.
DesktopOpener& Opener() {
    static DesktopOpener opener;
    return opener;
}

ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

// Called by number, so no C library wrapper is needed; -1 when the kernel does not offer it or no
// descriptor is left.
int OpenProcessHandle(pid_t pid) { return int(::syscall(SYS_pidfd_open, pid, 0)); }

// Started detached, in the user's environment; its process id, or nothing.
std::optional<std::int64_t> StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    process.setArguments(list);
    process.setProcessEnvironment(EnvironmentForStartedPrograms());
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) return std::nullopt;
    return pid;
}

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (Starter()) return Starter()(program, arguments);
    return StartDetached(program, arguments).has_value();
}

// Does not consult Starter(): a replacement returns only a bool and has no process id to give.
std::optional<std::int64_t> StartProgramProcess(const std::string& program, const std::vector<std::string>& arguments) {
    return StartDetached(program, arguments);
}

// A process matches when its /proc entry belongs to our effective user and its executable link
// equals the resolved path of the file. Symbolic links in the given path are therefore fine, but a
// process whose file was deleted since its start no longer matches.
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

// Asks with SIGTERM, waits up to graceMs, then forces with SIGKILL and waits up to one second
// more. The result is also true when the id did not name such a process to begin with.
bool EndOwnProcess(std::int64_t pid, const std::string& executable, int graceMs) {
    // A process handle taken before the check keeps a reused id from being hit.
    const int handle = OpenProcessHandle(pid_t(pid));
    auto signal = [&](int number) {
        // Checked again before each signal, as the process may have ended during the wait and its
        // id may now belong to another.
        if (!IsOwnProcessOf(pid, executable)) return;
        if (handle >= 0)
            ::syscall(SYS_pidfd_send_signal, handle, number, nullptr, 0);
        else
            ::kill(pid_t(pid), number);
    };
    auto goneWithin = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The check comes before the clock, so a wait of 0 ms still looks once. A zombie counts as
        // gone.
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

namespace {

// A handler that ends with a failure this soon has given up; a later end is
// that of a browser it waited for, closed by the user.
constexpr qint64 kGiveUpWindowMs = 10000;

// Tries it on our own process, which surely exists, and keeps the answer for the life of the
// process.
bool ProcessHandlesWork() {
    static const bool work = [] {
        const int handle = OpenProcessHandle(::getpid());
        if (handle >= 0) ::close(handle);
        return handle >= 0;
    }();
    return work;
}

// Starts the desktop's handler as a child of ours, so that its exit status
// can be read; a handler or browser still running when this process ends goes
// on. Where process handles are missing it starts detached and unwatched.
bool StartDesktopHandler(const std::string& handler, const std::string& address, OpenFailedHandler onFailed) {
    // On this path onFailed is never called, since nobody learns the exit status.
    if (!ProcessHandlesWork()) return StartDetached(handler, {address}).has_value();
    std::vector<char*> argv{const_cast<char*>(handler.c_str()), const_cast<char*>(address.c_str()), nullptr};
    std::vector<std::string> variables;
    for (const QString& variable : EnvironmentForStartedPrograms().toStringList())
        variables.push_back(variable.toLocal8Bit().toStdString());
    std::vector<char*> envp;
    // Pointers are taken only once all strings are in place: growing the vector moves them, and a
    // short string's characters lie inside the string object itself.
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, not -1.
    if (::posix_spawn(&pid, handler.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    // The id cannot have been reused yet, even if the child has already ended: it stays taken
    // until waitpid collects it.
    const int handle = OpenProcessHandle(pid);
    // Out of descriptors: it runs unwatched.
    if (handle < 0) return true;
    // A process handle becomes readable when its process ends, so the notifier fires then,
    // provided the event loop runs. The application object owns the notifier.
    auto* watch = new QSocketNotifier(handle, QSocketNotifier::Read, QCoreApplication::instance());
    QElapsedTimer started;
    started.start();
    QObject::connect(watch, &QSocketNotifier::activated, watch, [watch, handle, pid, started, onFailed] {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != pid) return;
        // Switched off before the descriptor is closed, as its number may be reused while the
        // deletion is still pending.
        watch->setEnabled(false);
        watch->deleteLater();
        ::close(handle);
        const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        // Exit status 3 after 2 seconds calls onFailed; the same status after 60 seconds does not.
        // An end by a signal counts as a failure too.
        if (failed && started.elapsed() < kGiveUpWindowMs && onFailed) onFailed();
    });
    return true;
}

// The scheme decides, in any case of letters: "HTTPS:" passes, while "file:" and a bare path,
// which has no scheme, are refused.
bool IsWebAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto");
}

}  // namespace

// True means that opening was started, not that a page is showing. A replacement opener and the Qt
// fallback used without xdg-open do not receive onFailed.
bool OpenWithDesktop(const std::string& address, OpenFailedHandler onFailed) {
    if (Opener()) return Opener()(address);
    const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (handler.isEmpty()) return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
    return StartDesktopHandler(handler.toStdString(), address, std::move(onFailed));
}

// Hands back the former starter, so that a caller can put it back later.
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

bool OpenWebAddress(const std::string& address, OpenFailedHandler onFailed) {
    return IsWebAddress(address) && OpenWithDesktop(address, std::move(onFailed));
}

bool OpenPageInBrowser(const std::string& address, const OpenFailedHandler& noBrowser) {
    if (!IsWebAddress(address)) return false;
    // noBrowser runs at once when the start fails, or later from the event loop when the handler
    // gives up, but not both: a failed start leaves no watch behind. A refused address does not
    // call it.
    if (OpenWithDesktop(address, noBrowser)) return true;
    if (noBrowser) noBrowser();
    return false;
}

}  // namespace lmv
