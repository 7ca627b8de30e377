/*
 * Runs tinyproxy as a child process for as long as the object lives. The constructor writes a
 * configuration for a chosen port, spawns the program and polls until the port accepts a
 * connection, trying again with another port if that fails. Only then is the process id stored, so
 * a finished object has a listening proxy, and the destructor stops and reaps it. Output of all
 * attempts gathers in one log file, which also explains a failed start.
 */
#include "TinyProxy.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LocalHttpServer.h"
#include "TestEnvironment.h"

// POSIX leaves this declaration to the program; it is passed on so that the proxy inherits the
// current environment.
extern char** environ;

namespace lmv::test {
namespace {

// Probes by connecting and closing at once; nothing is sent.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Without a user the BasicAuth line is left out, and the proxy asks for no credentials.
std::string Configuration(int port, const std::string& user, const std::string& password) {
    std::string text = "Port " + std::to_string(port) +
                       "\nListen 127.0.0.1\nTimeout 10\nMaxClients 16\nAllow 127.0.0.1\nDisableViaHeader Yes\n"
                       "LogLevel Connect\n";
    if (!user.empty()) text += "BasicAuth " + user + " " + password + "\n";
    return text;
}

// The -d flag keeps tinyproxy in the foreground, so the returned id is the proxy's own and can be
// waited for and killed. Appending keeps the log of earlier attempts. Gives -1 when the spawn
// fails.
pid_t Spawn(const std::string& configPath, const std::string& logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // argv wants mutable char pointers, hence these local strings instead of literals.
    std::string program = "tinyproxy", foreground = "-d", config = "-c";
    std::string configArg = configPath;
    char* argv[] = {program.data(), foreground.data(), config.data(), configArg.data(), nullptr};
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, "tinyproxy", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

}  // namespace

TinyProxy::TinyProxy(const std::string& user, const std::string& password) {
    const auto folder = TestFolder();
    logPath_ = (folder / "tinyproxy.log").string();
    // The port is chosen before tinyproxy binds it, so another process may take it in between;
    // hence up to three attempts.
    for (int attempt = 0; attempt < 3 && pid_ < 0; ++attempt) {
        port_ = FreeLoopbackPort();
        const auto configPath = folder / "tinyproxy.conf";
        std::ofstream(configPath) << Configuration(port_, user, password);
        const pid_t pid = Spawn(configPath.string(), logPath_);
        if (pid < 0) throw std::runtime_error("cannot start tinyproxy");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // Checked before the probe, so that a foreign listener on the port is not taken for a
            // proxy that has already exited.
            if (::waitpid(pid, nullptr, WNOHANG) == pid) break;  // exited: try another port
            if (Accepts(port_)) {
                pid_ = pid;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Zero means still running at the deadline. A child that exited was reaped in the loop, so
        // waitpid gives -1 here and its old id is not signalled.
        if (pid_ < 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // The destructor does not run after this throw; the loop has already ended every child.
    if (pid_ < 0) throw std::runtime_error("tinyproxy did not start:\n" + Log());
}

TinyProxy::~TinyProxy() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

// Reads the file afresh on each call; a file that cannot be opened gives an empty string.
std::string TinyProxy::Log() const {
    std::ifstream in(logPath_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lmv::test
