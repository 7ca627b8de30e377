// A small HTTP server on 127.0.0.1 for the tests of web requests: it records
// every request that arrives and answers with whatever bytes the test gives,
// well-formed or not. It also serves as a recording proxy, since a proxied
// GET is an ordinary request whose target is the absolute address.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lmv::test {

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query, or the absolute address when sent to a proxy
    std::map<std::string, std::string> headers;  // names in lower case

    std::string Header(const std::string& lowerCaseName) const;
    bool HasHeader(const std::string& lowerCaseName) const { return headers.count(lowerCaseName) != 0; }
    // The query after '?', empty when there is none.
    std::string Query() const;
};

struct CannedReply {
    std::string bytes;  // sent as they are
    // After bytes, this many filler bytes are streamed until the client gives up.
    std::size_t fillerBytes = 0;
    // Send nothing and keep the connection open until the server stops.
    bool hang = false;
};

// A complete reply with Content-Length and "Connection: close".
CannedReply HttpReply(int status, const std::string& body, const std::string& extraHeaders = "");
// A connection that is accepted and never answered.
CannedReply NoReply();

class LocalHttpServer {
public:
    using Handler = std::function<CannedReply(const RecordedRequest&)>;
    explicit LocalHttpServer(Handler handler);
    // Gives the same reply to every request.
    explicit LocalHttpServer(CannedReply reply);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:port"
    std::string Address() const;
    std::vector<RecordedRequest> Requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A loopback port on which nothing listens (it was free a moment ago).
int FreeLoopbackPort();

// A socket listening on 127.0.0.1 at a free port, and the port of a socket.
int ListeningLoopbackSocket(int backlog);
int PortOf(int fd);
// A socket connected to 127.0.0.1:port, or -1.
int ConnectToLoopback(int port);

// A loopback port whose connection attempts never complete: its listener
// never accepts and its queue is kept full, so new connects go unanswered,
// as with a host that drops every packet.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;
    int Port() const { return port_; }

private:
    int listenFd_ = -1;
    std::vector<int> queued_;
    int port_ = 0;
};

}  // namespace lmv::test
