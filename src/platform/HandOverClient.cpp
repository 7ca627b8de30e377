/*
 * A Connection wraps one blocking stream socket and closes it on destruction. SendHandOver writes
 * the encoded message through it, then reads two answer bytes in order, the receipt and the
 * decision, each with its own time-out, and maps what came to a HandOverResult.
 * HandOverServerAnswers stops after connecting and sends nothing.
 */
#include "platform/HandOverClient.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/HandOverWire.h"
#include "platform/SingleInstance.h"

namespace lmv {
namespace {

class Connection {
public:
    // Connects to the socket at path; writes time out after timeoutMs.
    Connection(const std::filesystem::path& path, int timeoutMs) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string text = path.string();
        // The path must be shorter than sun_path, so that a zero from the cleared address still
        // ends it. On this and the later failures fd_ is -1, which Connected reports.
        if (text.empty() || text.size() >= sizeof address.sun_path) return;
        std::copy(text.begin(), text.end(), address.sun_path);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        // Split into seconds and microseconds: 1500 ms becomes 1 s and 500000 us.
        const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) Close();
    }
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Connected() const { return fd_ >= 0; }

    bool WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            // Without MSG_NOSIGNAL, a receiver that has closed its end would raise SIGPIPE and by
            // default end the program.
            const ssize_t written = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(std::size_t(written));
        }
        return true;
    }

    // The next answer byte; kTimedOut when none comes in time, kClosed when the receiver closes first.
    static constexpr int kTimedOut = -1;
    static constexpr int kClosed = -2;
    int ReadAnswer(int timeoutMs) {
        // The deadline is fixed once, so interrupted waits that start again do not lengthen the
        // total.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{fd_, POLLIN, 0};
            // A negative time-out would make poll wait for ever; once the deadline has passed, 0
            // makes it a last look.
            const int polled = ::poll(&ready, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return kTimedOut;
            char answer = 0;
            const ssize_t got = ::recv(fd_, &answer, 1, 0);
            if (got < 0 && errno == EINTR) continue;
            return got == 1 ? answer : kClosed;
        }
    }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
};

}  // namespace

bool HandOverServerAnswers(const std::string& name) {
    return Connection(HandOverSocketPath(name), 1000).Connected();
}

HandOverResult SendHandOver(const std::string& name, const HandOverMessage& message, const HandOverTimeouts& timeouts) {
    Connection connection(HandOverSocketPath(name), timeouts.receiptMs);
    if (!connection.Connected()) return HandOverResult::NoReceiver;
    // Evaluated left to right: the receipt is awaited after the whole message has been written.
    if (!connection.WriteAll(EncodeHandOver(message)) || connection.ReadAnswer(timeouts.receiptMs) != kHandOverReceipt)
        return HandOverResult::NotReceived;
    switch (connection.ReadAnswer(timeouts.takingMs)) {
        case kHandOverTaken: return HandOverResult::Taken;
        case kHandOverRefused: return HandOverResult::Refused;
        // Closing our end tells a receiver that has kept it meanwhile not to run it.
        case Connection::kTimedOut: return HandOverResult::NotTaken;
        // Besides kClosed, a byte that is neither answer ends up here.
        default: return HandOverResult::Dropped;
    }
}

}  // namespace lmv
