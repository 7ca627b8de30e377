/*
 * Serves canned HTTP replies on the loopback address and offers sockets for testing connections.
 * An acceptor thread starts a thread for each connection, which reads the request head, records
 * it, asks the handler and sends the reply. Threads share State: its mutex guards the recorded
 * requests and the additions to the connection list, and its stop pipe ends their waits. On
 * destruction the pipe is written first, then the threads are joined, and the descriptors are
 * closed last.
 */
#include "LocalHttpServer.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>


namespace lmv::test {
namespace {

constexpr std::size_t kMaxRequestHead = 64 * 1024;

int TcpSocket(int flags = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    return fd;
}

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Waits until fd is readable; false when the stop pipe fired first.
bool WaitReadable(int fd, int stopFd) {
    // Without a time limit, since the stop pipe ends the wait. Nobody reads the byte written
    // there, so the pipe stays readable and wakes every waiting thread, not just one. Stop wins
    // when both are ready.
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    // A failed poll, as after a signal, is simply tried again; revents hold nothing usable until
    // it succeeds.
    while (::poll(fds, 2, -1) < 0) {
    }
    return (fds[1].revents & POLLIN) == 0;
}

RecordedRequest ParseHead(const std::string& head) {
    RecordedRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const std::size_t space1 = first.find(' ');
    const std::size_t space2 = first.find(' ', space1 + 1);
    request.method = first.substr(0, space1);
    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 10 - 3 - 1 = 6
    // characters from position 4.
    if (space1 != std::string::npos) request.target = first.substr(space1 + 1, space2 - space1 - 1);
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const std::size_t colon = line.find(':');
        // The blank line that ends the head has no colon and is passed over here.
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // Names are stored in lower case, the form Header expects. A repeated header keeps its
        // last value.
        request.headers[name] = value;
    }
    return request;
}

bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a connection closed
        // by the client into a false result instead of a SIGPIPE that would end the test program.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

std::string RecordedRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

std::string RecordedRequest::Query() const {
    const std::size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

CannedReply HttpReply(int status, const std::string& body, const std::string& extraHeaders) {
    CannedReply reply;
    // Content-Length counts the body alone: "ok" gives 2, and fillerBytes set later do not change
    // it. Extra headers must each end in "\r\n", because the blank line follows them directly.
    reply.bytes = "HTTP/1.1 " + std::to_string(status) + " Canned\r\nContent-Type: text/html\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    return reply;
}

CannedReply NoReply() {
    CannedReply reply;
    reply.hang = true;
    return reply;
}

struct LocalHttpServer::State {
    Handler handler;
    int listenFd = -1;
    int stopPipe[2] = {-1, -1};
    int port = 0;
    mutable std::mutex mutex;
    std::vector<RecordedRequest> requests;
    std::vector<std::thread> connections;
    std::thread acceptor;

    void AcceptLoop() {
        while (WaitReadable(listenFd, stopPipe[0])) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // Guards against Requests and the connection threads, which use the same mutex. The
            // destructor walks the list without it, but after the acceptor has been joined.
            std::lock_guard lock(mutex);
            connections.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        std::string head;
        char buffer[4096];
        // The limit keeps a client that never ends its head from filling memory. Without the blank
        // line the connection is closed unanswered and unrecorded.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
            if (!WaitReadable(fd, stopPipe[0])) break;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        if (head.find("\r\n\r\n") != std::string::npos) Answer(fd, ParseHead(head));
        ::close(fd);
    }

    void Answer(int fd, const RecordedRequest& request) {
        {
            std::lock_guard lock(mutex);
            // Recorded before the reply goes out, so a client that has its answer will find the
            // request in Requests.
            requests.push_back(request);
        }
        // Called without the lock, so a handler may take its time or call Requests. Connections
        // run side by side, and a handler with its own state must guard it.
        const CannedReply reply = handler(request);
        if (reply.hang) {
            // Holds the connection open and silent until the server is destroyed.
            pollfd stop = {stopPipe[0], POLLIN, 0};
            while (::poll(&stop, 1, -1) < 0) {
            }
            return;
        }
        if (!SendAll(fd, reply.bytes.data(), reply.bytes.size())) return;
        const std::string filler(64 * 1024, 'x');
        // Sent in blocks of at most 64 KiB, so a huge reply needs no huge string. With 100000
        // filler bytes the blocks are 65536 and 34464.
        for (std::size_t left = reply.fillerBytes; left > 0;) {
            const std::size_t chunk = std::min(left, filler.size());
            if (!SendAll(fd, filler.data(), chunk)) return;
            left -= chunk;
        }
        ::shutdown(fd, SHUT_WR);
    }
};

LocalHttpServer::LocalHttpServer(Handler handler) : state_(std::make_unique<State>()) {
    state_->handler = std::move(handler);
    state_->listenFd = ListeningLoopbackSocket(16);
    state_->port = PortOf(state_->listenFd);
    if (::pipe2(state_->stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Started last, once the socket and pipe exist. It captures the State, whose place on the heap
    // is fixed, and not the server object.
    state_->acceptor = std::thread([state = state_.get()] { state->AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 1;
    (void)!::write(state_->stopPipe[1], &stop, 1);
    // Joined before the connections, since until then it may still add to their list.
    state_->acceptor.join();
    for (std::thread& connection : state_->connections) connection.join();
    ::close(state_->listenFd);
    ::close(state_->stopPipe[0]);
    ::close(state_->stopPipe[1]);
}

LocalHttpServer::LocalHttpServer(CannedReply reply)
    : LocalHttpServer([reply](const RecordedRequest&) { return reply; }) {}

int LocalHttpServer::Port() const { return state_->port; }

std::string LocalHttpServer::Address() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

std::vector<RecordedRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

int ListeningLoopbackSocket(int backlog) {
    const int fd = TcpSocket();
    // Port 0 lets the system choose a free port, which PortOf then reads back.
    sockaddr_in address = Loopback(0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    return fd;
}

int PortOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// The caller closes the returned socket; -1 means the connection failed, as when nobody listens
// there.
int ConnectToLoopback(int port) {
    const int fd = TcpSocket();
    const sockaddr_in address = Loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// Nothing holds the port once this returns, so use it soon.
int FreeLoopbackPort() {
    const int fd = ListeningLoopbackSocket(1);
    const int port = PortOf(fd);
    ::close(fd);
    return port;
}

// Listens but never accepts, and fills the queue with its own connections, so that a later client
// is left waiting.
UnansweredPort::UnansweredPort() : listenFd_(ListeningLoopbackSocket(0)), port_(PortOf(listenFd_)) {
    // A backlog of 0 holds one connection; a second one is kept waiting in case.
    for (int i = 0; i < 2; ++i) {
        // Non-blocking, because a connect that finds the queue full would otherwise hold up the
        // constructor.
        const int fd = TcpSocket(SOCK_NONBLOCK);
        const sockaddr_in address = Loopback(port_);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // Kept open until the destructor, so the places in the queue stay taken.
        queued_.push_back(fd);
    }
    pollfd settle = {-1, 0, 0};
    ::poll(&settle, 0, 100);  // lets the queued handshakes finish
}

UnansweredPort::~UnansweredPort() {
    for (int fd : queued_) ::close(fd);
    ::close(listenFd_);
}

}  // namespace lmv::test
