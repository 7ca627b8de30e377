#include "platform/TerminationSignals.h"

#include <csignal>
#include <cstdlib>

#include <pthread.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace lmv {
namespace {

int g_pipe[2] = {-1, -1};
std::function<void()> g_handler;
volatile std::sig_atomic_t g_received = 0;

// Only async-signal-safe work here: the signal noted and one byte into the pipe.
void OnSignal(int signal) {
    g_received = signal;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
}

// Once the program has ended the ordinary way, it ends as the signal would
// have ended it, so that whoever sent it sees it taken (xscreensaver calls a
// status 0 after its SIGTERM an abnormal exit).
void EndAsTheSignalAsked() {
    const int signal = g_received;
    if (signal == 0) return;
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
}

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
    return set;
}

}  // namespace

void HoldTerminationSignals() {
    const sigset_t set = TerminationSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Registered before the statics the program makes as it runs (the store it
    // holds open): it runs after their destructors.
    std::atexit(EndAsTheSignalAsked);
}

void HandleTerminationSignals(std::function<void()> handler) {
    g_handler = std::move(handler);
    if (g_pipe[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        if (g_handler) g_handler();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
    const sigset_t set = TerminationSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace lmv
