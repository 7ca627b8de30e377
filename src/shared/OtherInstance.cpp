#include "shared/OtherInstance.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>

#include <QCoreApplication>
#include <QPointer>

#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

bool IsCommandWord(std::string_view argument) {
    for (std::string_view word : {"RESTART", "SHUTDOWN", "SSCONFIG", "SSPREVIEW"})
        if (std::equal(argument.begin(), argument.end(), word.begin(), word.end(),
                       [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
            return true;
    return false;
}

bool NeedsQuotes(std::string_view argument) {
    return std::any_of(argument.begin(), argument.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The program path and then every argument up to the first empty one.
std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> arguments;
    std::string argument;
    text = ParseCommandLineParam(text, argument);
    arguments.push_back(argument);
    for (;;) {
        text = ParseCommandLineParam(text, argument);
        if (argument.empty()) return arguments;
        arguments.push_back(argument);
    }
}

std::vector<std::string> ProcessArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = std::min(all.find('\0', start), all.size());
        arguments.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

struct InstanceState {
    std::mutex mutex;
    std::filesystem::path startFolder;
    std::string commandLine;
    std::unique_ptr<InstanceLock> lock;
    QPointer<HandOverServer> server;
    HandOverServer::Receiver receiver;

    InstanceState() {
        std::error_code ignored;
        startFolder = std::filesystem::current_path(ignored);
        commandLine = BuildCommandLine(ProcessArguments(), startFolder);
    }
};

InstanceState& State() {
    static InstanceState state;
    return state;
}

// Taken when the program is loaded, before anything can change the working folder.
[[maybe_unused]] const InstanceState& g_stateAtStart = State();

std::string InstanceName() { return ExecutablePath().filename().string(); }

std::string CurrentCommandLine() {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.commandLine;
}

}  // namespace

std::string_view ParseCommandLineParam(std::string_view text, std::string& argument) {
    argument.clear();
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
        for (++i; at(i) != 0 && at(i) != '"'; ++i)
            if (argument.size() < kCommandLineParamLimit) argument += text[i];
        if (at(i) == '"') ++i;
    }
    return text.substr(std::min(i, text.size()));
}

std::string BuildCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder) {
    std::string line;
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        std::string argument = arguments[n];
        if (argument.empty()) continue;
        if (n > 0 && argument.front() != '/' && !IsCommandWord(argument))
            argument = (workingFolder / argument).string();
        if (!line.empty()) line += ' ';
        line += NeedsQuotes(argument) ? '"' + argument + '"' : argument;
    }
    return line;
}

int InstanceParamCount() { return int(SplitCommandLine(CurrentCommandLine()).size()) - 1; }

std::string InstanceParamStr(int n) {
    if (n == 0) return ExecutablePath().string();
    const std::vector<std::string> arguments = SplitCommandLine(CurrentCommandLine());
    return n > 0 && std::size_t(n) < arguments.size() ? arguments[std::size_t(n)] : std::string();
}

void ReceiveCommandLine(const HandOverMessage& message) {
    const auto& block = message.block;
    const auto end = std::find(block.begin(), block.begin() + (kHandOverBlockSize - 1), '\0');
    const std::string received(block.begin(), end);
    const std::string line = BuildCommandLine(SplitCommandLine(received), message.workingFolder);
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    state.commandLine = line;
}

bool IsOtherInstanceRunning() {
    InstanceState& state = State();
    const std::string name = InstanceName();
    std::lock_guard lock(state.mutex);
    if (!state.lock) state.lock = std::make_unique<InstanceLock>(name);
    switch (state.lock->GetState()) {
        case InstanceLock::State::HeldByOther: return HandOverServerAnswers(name);
        case InstanceLock::State::Unavailable: return false;
        case InstanceLock::State::Acquired: break;
    }
    if (state.server.isNull() && QCoreApplication::instance() != nullptr) {
        state.server = new HandOverServer(QCoreApplication::instance());
        state.server->SetReceiver([](const HandOverMessage& message) {
            HandOverServer::Receiver receiver;
            {
                std::lock_guard receiverLock(State().mutex);
                receiver = State().receiver;
            }
            return receiver && receiver(message);
        });
        state.server->Listen(name);
    }
    return false;
}

bool SendCommandLineToInstance(const std::string& className, const std::string& windowTitle) {
    HandOverMessage message;
    message.className = className;
    message.windowTitle = windowTitle;
    const std::string line = CurrentCommandLine();
    std::copy_n(line.begin(), std::min(line.size(), kHandOverBlockSize - 1), message.block.begin());
    message.workingFolder = State().startFolder.string();
    const HandOverResult result = SendHandOver(InstanceName(), message);
    return result == HandOverResult::Handled || result == HandOverResult::Received;
}

void SetCommandLineReceiver(HandOverServer::Receiver receiver) {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    state.receiver = std::move(receiver);
}

}  // namespace lmv
