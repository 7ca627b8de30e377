// HTTPS on 127.0.0.1 for the tests of web requests: it ends TLS with a
// certificate of its own for 127.0.0.1, made when it starts, and hands each
// GET to a LocalHttpServer, whose reply it sends back.
#pragma once

#include <memory>
#include <string>

#include "LocalHttpServer.h"

namespace lmv::test {

class LocalHttpsServer {
public:
    explicit LocalHttpsServer(LocalHttpServer::Handler handler);
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    // "https://127.0.0.1:port"
    std::string Address() const;
    // The server's certificate (PEM), for a client that is to trust it.
    const std::string& CertificatePem() const;
    const LocalHttpServer& Backend() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lmv::test
