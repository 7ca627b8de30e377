/*
 * Keeps the program to one running copy per executable name and passes a later start's arguments
 * to the first. The arguments are kept as one text line, which BuildCommandLine writes and
 * ParseCommandLineParam reads back, so what this copy was started with and what it receives take
 * the same path. The lock, the server and that line share one process-wide state behind a mutex. A
 * copy first records its arguments, then tries for the lock; whoever gets the lock also starts the
 * server, and a copy that finds another one answering sends its line there instead.
 */
#include "shared/OtherInstance.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "platform/HandOverClient.h"
#include "platform/SingleInstance.h"
#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

// Only the argument is upper-cased, as the words are capitals already. The lengths must agree too:
// "restart" matches, "RESTARTS" does not.
bool IsCommandWord(std::string_view argument) {
    for (std::string_view word : {"RESTART", "SHUTDOWN", "SSCONFIG", "SSPREVIEW"})
        if (std::equal(argument.begin(), argument.end(), word.begin(), word.end(),
                       [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
            return true;
    return false;
}

constexpr std::string_view kEndOfOptions = "--";

bool NeedsQuotes(std::string_view argument) {
    // The cast keeps bytes above 127, as in UTF-8 names, from counting as negative and so as
    // control characters.
    return std::any_of(argument.begin(), argument.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32 || c == '"'; });
}

std::string Quoted(std::string_view argument) {
    std::string quoted = "\"";
    // For example, a "b" becomes "a ""b""", which the parser turns back into a "b".
    for (const char c : argument) quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + '"';
}

// How long a second copy waits for a first one that holds the lock but does not take hand-overs yet.
constexpr auto kStartingCopyWait = std::chrono::seconds(5);

// The program path and then every argument up to the first empty one.
std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> arguments;
    std::string argument;
    text = ParseCommandLineParam(text, argument);
    arguments.push_back(argument);
    for (;;) {
        text = ParseCommandLineParam(text, argument);
        // The program path is stored even when empty, so the result has at least one element;
        // InstanceParamCount relies on that when it subtracts one.
        if (argument.empty()) return arguments;
        arguments.push_back(argument);
    }
}


// The mutex guards every field but startFolder, which is set once in the constructor and may be
// read without it.
struct InstanceState {
    std::mutex mutex;
    std::filesystem::path startFolder;
    std::string commandLine;
    std::unique_ptr<InstanceLock> lock;
    QPointer<HandOverServer> server;
    std::string receiverClass;
    HandOverServer::Receiver receiver;

    InstanceState() {
        // With the error code, a folder that cannot be read leaves the path empty instead of
        // throwing while the program is still being loaded.
        std::error_code ignored;
        startFolder = std::filesystem::current_path(ignored);
    }
};

InstanceState& State() {
    // Built on first use, so code that runs during static initialization finds it complete in
    // whatever order that happens.
    static InstanceState state;
    return state;
}

// Taken when the program is loaded, before anything can change the working folder.
[[maybe_unused]] const InstanceState& g_stateAtStart = State();

std::string InstanceName() { return ExecutablePath().filename().string(); }

// Locks the mutex itself and returns a copy. It must not be called with the mutex held, since
// std::mutex cannot be locked twice by one thread.
std::string CurrentCommandLine() {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.commandLine;
}

// The front of the line that ends with a whole argument and fits the limit.
std::string_view WholeArgumentsWithin(std::string_view line, std::size_t limit) {
    if (line.size() <= limit) return line;
    std::size_t end = 0;
    std::string argument;
    for (std::string_view rest = line;;) {
        rest = ParseCommandLineParam(rest, argument);
        // The end of the argument just read, counted from the front of the line. With "app /a bbb"
        // and a limit of 8 the ends are 3, 6 and 10; 10 is too far, so "app /a" is returned. If
        // even the first argument does not fit, the result is empty.
        const std::size_t taken = line.size() - rest.size();
        if (argument.empty() || taken > limit) return line.substr(0, end);
        end = taken;
    }
}

// Tries the instance lock once more unless this copy holds it already; its state then.
InstanceLock::State TryInstanceLock(InstanceState& state, const std::string& name) {
    // Only a lock held by another copy is worth a new attempt; an acquired one is kept, and an
    // unavailable one stays so.
    if (!state.lock || state.lock->GetState() == InstanceLock::State::HeldByOther)
        state.lock = std::make_unique<InstanceLock>(name);
    return state.lock->GetState();
}

// For the holder of the lock.
void ServeHandOvers(InstanceState& state, const std::string& name) {
    // Repeated calls do no harm: one server is enough. The application object owns it, and the
    // QPointer turns null when the application deletes it.
    if (!state.server.isNull() || QCoreApplication::instance() == nullptr) return;
    state.server = new HandOverServer(QCoreApplication::instance());
    // A receiver registered before the server existed is passed on here, ahead of Listen; one that
    // comes later arrives through SetCommandLineReceiver.
    if (state.receiver) state.server->SetReceiver(state.receiverClass, state.receiver);
    state.server->Listen(name);
}

// How often a copy that waits for the instance lock tries it again.
constexpr auto kLockRetry = std::chrono::milliseconds(20);

// OtherAnswers can come only from a wait with untilAnswered set.
enum class LockWait { Taken, OtherAnswers, TimedOut, Unavailable };

// Tries the lock until this copy holds it or patience runs out, or, when
// untilAnswered, until the copy that holds it takes hand-overs.
LockWait WaitForInstanceLock(InstanceState& state, const std::string& name, std::chrono::milliseconds patience,
                             bool untilAnswered) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const InstanceLock::State taken = TryInstanceLock(state, name);
        if (taken == InstanceLock::State::Acquired) return LockWait::Taken;
        if (taken == InstanceLock::State::Unavailable) return LockWait::Unavailable;
        // Asked only after the lock was refused. If the holder ends in between, the next round
        // gets the lock.
        if (untilAnswered && HandOverServerAnswers(name)) return LockWait::OtherAnswers;
        // The deadline is checked after the attempt, so even a patience of zero tries the lock
        // once.
        if (std::chrono::steady_clock::now() >= giveUp) return LockWait::TimedOut;
        std::this_thread::sleep_for(kLockRetry);
    }
}

}  // namespace

std::string_view ParseCommandLineParam(std::string_view text, std::string& argument) {
    argument.clear();
    // Reads 0 past the end, so the end of the text and a NUL stop every loop below alike, and
    // looking one character ahead is within bounds.
    auto at = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (at(i) >= 1 && at(i) <= 32)
            ++i;
        else if (at(i) == '"' && at(i + 1) == '"')
            i += 2;
        else
            break;
    }
    while (at(i) >= 33 && argument.size() < kCommandLineParamLimit) {
        if (at(i) != '"') {
            argument += text[i++];
            continue;
        }
        // A quote ends this loop only when no second one follows. Thus "a ""b"" c"d gives a "b"
        // cd: the doubled quotes each leave one, and the d after the closing quote is added by the
        // outer loop.
        for (++i; at(i) != 0 && (at(i) != '"' || at(i + 1) == '"'); ++i) {
            if (at(i) == '"') ++i;  // two in a row stand for one
            if (argument.size() < kCommandLineParamLimit) argument += text[i];
        }
        // Without a closing quote the part ran to the end of the text and there is nothing to step
        // over.
        if (at(i) == '"') ++i;
    }
    return text.substr(std::min(i, text.size()));
}

std::string BuildCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder) {
    std::string line;
    bool fileNamesOnly = false;
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        std::string argument = arguments[n];
        if (argument.empty()) continue;
        if (n > 0 && !fileNamesOnly && argument == kEndOfOptions) {
            fileNamesOnly = true;
            continue;
        }
        // Whatever begins with a slash, switch or absolute path, stays as it is, so rebuilding a
        // line that was built before changes nothing in it. With the folder /pics, restart stays,
        // a.jpg becomes /pics/a.jpg, and RESTART after "--" becomes /pics/RESTART.
        if (n > 0 && argument.front() != '/' && (fileNamesOnly || !IsCommandWord(argument)))
            argument = (workingFolder / argument).string();
        if (!line.empty()) line += ' ';
        line += NeedsQuotes(argument) ? Quoted(argument) : argument;
    }
    return line;
}

std::vector<std::string> TakeFileNamesAfterOptions(int& argc, char** argv) {
    // The search starts behind the program path. For app a -- b, argc falls from 4 to 2 and "--"
    // and b are returned; the marker stays in front so that BuildCommandLine still sees where the
    // file names begin. Without a marker nothing is taken.
    const auto end = std::find(argv + std::min(argc, 1), argv + std::max(argc, 0), kEndOfOptions);
    std::vector<std::string> taken(end, argv + std::max(argc, 0));
    argc = int(end - argv);
    return taken;
}

void UseProgramArguments(int argc, const char* const* argv, const std::vector<std::string>& afterOptions) {
    InstanceState& state = State();
    std::vector<std::string> arguments(argv, argv + std::max(argc, 0));
    arguments.insert(arguments.end(), afterOptions.begin(), afterOptions.end());
    std::lock_guard lock(state.mutex);
    state.commandLine = BuildCommandLine(arguments, state.startFolder);
}

int InstanceParamCount() { return int(SplitCommandLine(CurrentCommandLine()).size()) - 1; }

std::string InstanceParamStr(int n) {
    // Answered from the executable, not from the current line, so a received command line does not
    // change it.
    if (n == 0) return ExecutablePath().string();
    const std::vector<std::string> arguments = SplitCommandLine(CurrentCommandLine());
    return n > 0 && std::size_t(n) < arguments.size() ? arguments[std::size_t(n)] : std::string();
}

void ReceiveCommandLine(const HandOverMessage& message) {
    // Without a NUL, find gives npos, the largest value, and the minimum is the full size.
    const std::string_view received(message.commandLine.data(),
                                    std::min(message.commandLine.size(), message.commandLine.find('\0')));
    const std::string line = BuildCommandLine(SplitCommandLine(received), message.workingFolder);
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    state.commandLine = line;
}

bool IsOtherInstanceRunning() {
    InstanceState& state = State();
    const std::string name = InstanceName();
    std::lock_guard lock(state.mutex);
    // The mutex stays locked during the wait, so other calls that need it block for up to five
    // seconds.
    const LockWait wait = WaitForInstanceLock(state, name, kStartingCopyWait, true);
    if (wait == LockWait::Taken) ServeHandOvers(state, name);
    return wait == LockWait::OtherAnswers;
}

bool TakeOverFromReplacedInstance(std::chrono::milliseconds patience) {
    InstanceState& state = State();
    const std::string name = InstanceName();
    std::lock_guard lock(state.mutex);
    // An answering server does not end this wait: the copy being replaced may still serve
    // hand-overs, and only its lock matters.
    const LockWait wait = WaitForInstanceLock(state, name, patience, false);
    if (wait == LockWait::Taken) ServeHandOvers(state, name);
    if (wait != LockWait::TimedOut || QCoreApplication::instance() == nullptr) return wait == LockWait::Taken;
    // Slower than ever expected: taken over whenever it lets go.
    auto* retry = new QTimer(QCoreApplication::instance());
    // Runs from the event loop, after the enclosing function has released the mutex, and so locks
    // it anew. The timer goes on only while another copy holds the lock; once it is acquired or
    // unavailable, the timer deletes itself.
    QObject::connect(retry, &QTimer::timeout, retry, [retry, name] {
        InstanceState& state = State();
        std::lock_guard lock(state.mutex);
        if (TryInstanceLock(state, name) == InstanceLock::State::HeldByOther) return;
        if (state.lock->GetState() == InstanceLock::State::Acquired) ServeHandOvers(state, name);
        retry->deleteLater();
    });
    // Every 100 milliseconds, five times the pause of the blocking wait.
    retry->start(kLockRetry * 5);
    return false;
}

void LeaveInstance() {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    // The socket goes first: it is taken only by the holder of the lock.
    delete state.server.data();
    state.lock.reset();
}

bool SendCommandLineToInstance(const std::string& className) {
    HandOverMessage message;
    message.className = className;
    message.commandLine = WholeArgumentsWithin(CurrentCommandLine(), kHandOverCommandLineLimit);
    message.workingFolder = State().startFolder.string();
    return SendHandOver(InstanceName(), message) == HandOverResult::Taken;
}

void SetCommandLineReceiver(const std::string& className, HandOverServer::Receiver receiver) {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    state.receiverClass = className;
    state.receiver = std::move(receiver);
    // Covers the case where the server is already running; otherwise ServeHandOvers picks up the
    // stored receiver, so either order of calls works.
    if (!state.server.isNull()) state.server->SetReceiver(state.receiverClass, state.receiver);
}

}  // namespace lmv
