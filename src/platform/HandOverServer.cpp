/*
 * One thread owns the peers and runs a poll loop over an eventfd, the listening socket and the
 * connected senders. A connection starts as a Peer that gathers bytes; once they decode it becomes
 * a Received, gets its receipt and waits until a class name has been accepted, then is answered
 * and closed. Other threads change the shared state under mutex_ and write to the eventfd so that
 * the loop looks at it again. Messages taken go to the receiver as calls queued on the server
 * object's thread.
 */
#include "platform/HandOverServer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/HandOverWire.h"
#include "platform/SingleInstance.h"

namespace lmv {
namespace {

using Clock = std::chrono::steady_clock;

// The kernel records the user id of the connecting process, so the sender cannot state it falsely.
// A failed query counts as another user.
bool PeerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::geteuid();
}

// A listening socket at path, replacing what lies there; -1 when it cannot be made.
int ListenAt(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.empty() || text.size() >= sizeof address.sun_path) return -1;
    std::copy(text.begin(), text.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // Whoever left it died: the caller holds the lock of the name.
    ::unlink(address.sun_path);
    // bind creates the socket file with a mode that depends on the umask. The chmod comes before
    // listen, so that no connection is accepted under the wider mode.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends what fits of one answer byte; the sender waits for it with a time-out of its own.
void Answer(int fd, char answer) { (void)!::send(fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT); }

// The peer has closed its end (a sender that gave up).
bool HungUp(int fd) {
    // POLLRDHUP reports that the peer has shut down its writing side even while unread bytes
    // remain. The recv below only peeks, so bytes still queued are left in place; 0 means end of
    // stream.
    pollfd state{fd, POLLIN | POLLRDHUP, 0};
    if (::poll(&state, 1, 0) <= 0) return false;
    if ((state.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0) return true;
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// A connection whose message is not complete yet. The descriptor is a plain int, closed by hand
// where the peer is dropped or handed on to its end as a Received.
struct Peer {
    int fd = -1;
    std::string bytes;
    Clock::time_point deadline;
};

// A decoded message whose sender has its receipt and waits for the decision; fd stays open to
// carry that answer.
struct Received {
    int fd = -1;
    HandOverMessage message;
};

}  // namespace

// The sockets of the server, served by a thread of its own.
class HandOverServer::Connections {
public:
    // The thread starts in the body, when the members it uses have been initialised.
    explicit Connections(HandOverServer& owner) : owner_(owner), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~Connections() {
        {
            // The flag is set before the wake, so the woken loop sees it and returns. The join
            // comes before the closing, because peers_ and waiting_ are used without the lock by
            // that thread.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        Wake();
        thread_.join();
        for (const Peer& peer : peers_) ::close(peer.fd);
        for (const Received& received : waiting_) ::close(received.fd);
        CloseListening();
        if (wake_ >= 0) ::close(wake_);
    }

    bool Listen(const std::filesystem::path& path) {
        const int fd = ListenAt(path);
        {
            std::lock_guard lock(mutex_);
            CloseListening();
            listening_ = fd;
            if (fd >= 0) path_ = path;
        }
        Wake();
        return fd >= 0;
    }

    // Serve copies the name on its next round and decides the messages already waiting with it.
    void Accept(const std::string& className) {
        {
            std::lock_guard lock(mutex_);
            accepted_ = className;
        }
        Wake();
    }

    std::atomic<int> readTimeoutMs{5000};

private:
    // The eventfd keeps a counter, so a wake sent before the loop reaches poll is not lost, and
    // several wakes are cleared by one read.
    void Wake() const {
        const std::uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }

    // Called with mutex_ held.
    void CloseListening() {
        if (listening_ < 0) return;
        ::close(listening_);
        ::unlink(path_.c_str());
        listening_ = -1;
    }

    void Serve() {
        for (;;) {
            // The shared state is copied under the lock and used after its release, so callers of
            // Listen and Accept do not wait while the loop polls.
            int listening = -1;
            std::optional<std::string> accepted;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                listening = listening_;
                accepted = accepted_;
            }
            if (accepted) DecideWaiting(*accepted);

            // The order matters below: entry 0 is the eventfd, and entry 1 is the listening socket
            // when there is one. The peers follow; ReadPeers tries them without looking at their
            // revents.
            std::vector<pollfd> watched{{wake_, POLLIN, 0}};
            if (listening >= 0) watched.push_back({listening, POLLIN, 0});
            for (const Peer& peer : peers_) watched.push_back({peer.fd, POLLIN, 0});
            const int timeout = NextDeadlineMs();
            if (::poll(watched.data(), nfds_t(watched.size()), timeout) < 0 && errno != EINTR) return;

            if ((watched[0].revents & POLLIN) != 0) {
                std::uint64_t count = 0;
                (void)!::read(wake_, &count, sizeof count);
            }
            if (listening >= 0 && (watched[1].revents & POLLIN) != 0) AcceptPending(listening);
            ReadPeers(accepted);
        }
    }

    // The wait until the earliest deadline, or -1, without limit, when no peer is sending. The
    // cast cuts fractions off, so 1 is added: 4999.6 ms left gives 5000, and the loop does not
    // wake just too early. An overdue peer gives 0.
    int NextDeadlineMs() const {
        if (peers_.empty()) return -1;
        const auto first = std::min_element(peers_.begin(), peers_.end(), [](const Peer& a, const Peer& b) {
                               return a.deadline < b.deadline;
                           })->deadline;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first - Clock::now()).count();
        return int(std::clamp<long long>(left + 1, 0, 60000));
    }

    // The listening socket does not block, so the loop empties the queue and ends when accept4 has
    // nothing more to give.
    void AcceptPending(int listening) {
        for (;;) {
            const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) return;
            if (!PeerIsThisUser(fd)) {
                ::close(fd);
                continue;
            }
            peers_.push_back({fd, {}, Clock::now() + std::chrono::milliseconds(readTimeoutMs.load())});
        }
    }

    // Reads what came; a whole message gets its receipt and is decided, a bad or stalled one is dropped.
    void ReadPeers(const std::optional<std::string>& accepted) {
        for (auto peer = peers_.begin(); peer != peers_.end();) {
            char buffer[16384];
            bool closed = false;
            for (;;) {
                const ssize_t got = ::recv(peer->fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (got > 0) {
                    peer->bytes.append(buffer, std::size_t(got));
                    // Stops a sender that goes on writing from filling memory. The limit is 4 + 12
                    // + 2 * 16384 + 65536 = 98320 bytes, and a buffer of 16384 can carry the text
                    // past it once.
                    if (peer->bytes.size() > kHandOverMessageLimit) break;
                    continue;
                }
                // An empty queue (EAGAIN) leaves the peer open; end of stream or another error
                // marks it closed.
                closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
                if (got < 0 && errno == EINTR) continue;
                break;
            }
            HandOverMessage message;
            // Decoding starts again from the first byte each time, since the text gathered so far
            // is the only state kept between rounds. A message that is complete counts even when
            // its sender has closed or its deadline has passed.
            const HandOverDecoding decoding = DecodeHandOver(peer->bytes, message);
            if (decoding == HandOverDecoding::NeedMore && peer->bytes.size() <= kHandOverMessageLimit && !closed &&
                Clock::now() < peer->deadline) {
                ++peer;
                continue;
            }
            const int fd = peer->fd;
            // erase gives the next element, which keeps the loop valid. The descriptor was copied
            // first, because the Peer is gone after this.
            peer = peers_.erase(peer);
            if (decoding != HandOverDecoding::Complete) {
                ::close(fd);
                continue;
            }
            Answer(fd, kHandOverReceipt);
            waiting_.push_back({fd, std::move(message)});
        }
        // Without a class name the messages stay in waiting_, with no deadline here; Accept wakes
        // the loop to decide them later.
        if (accepted) DecideWaiting(*accepted);
    }

    // Taken (the sender answered at once, the message on its way to the
    // receiver's thread) or refused, once it is known which window takes messages.
    void DecideWaiting(const std::string& accepted) {
        for (Received& received : waiting_) {
            // A sender that gave up meanwhile has closed its end: its message is not run.
            if (!HungUp(received.fd)) {
                const bool taken = received.message.className == accepted;
                if (taken)
                    QMetaObject::invokeMethod(&owner_, [owner = &owner_, message = std::move(received.message)] {
                        owner->Deliver(message);
                    });
                Answer(received.fd, taken ? kHandOverTaken : kHandOverRefused);
            }
            ::close(received.fd);
        }
        waiting_.clear();
    }

    HandOverServer& owner_;
    const int wake_;
    std::mutex mutex_;
    bool stopping_ = false;
    int listening_ = -1;
    std::filesystem::path path_;
    std::optional<std::string> accepted_;
    // Only the serving thread touches these.
    std::list<Peer> peers_;
    std::vector<Received> waiting_;
    std::thread thread_;
};

// The object passes itself on as owner; its thread is the one on which Deliver will run.
HandOverServer::HandOverServer(QObject* parent) : QObject(parent), connections_(std::make_unique<Connections>(*this)) {}

// connections_ is destroyed before the QObject base, so the serving thread has been joined while
// its owner can still receive queued calls.
HandOverServer::~HandOverServer() = default;

bool HandOverServer::Listen(const std::string& name) {
    const std::filesystem::path path = HandOverSocketPath(name);
    return !path.empty() && connections_->Listen(path);
}

void HandOverServer::SetReceiver(const std::string& className, Receiver receiver) {
    // Stored before the class name reaches the serving thread, so that the first message taken
    // already finds its receiver.
    receiver_ = std::move(receiver);
    connections_->Accept(className);
}

// Read when a connection is accepted; peers already connected keep their deadlines.
void HandOverServer::SetReadTimeout(int ms) { connections_->readTimeoutMs = ms; }

void HandOverServer::Deliver(const HandOverMessage& message) const {
    if (receiver_) receiver_(message);
}

}  // namespace lmv
