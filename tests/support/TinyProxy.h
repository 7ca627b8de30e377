// A real HTTP proxy for the tests: tinyproxy on a free loopback port, with
// basic authentication when a user is given, started with a configuration
// written into the test's folder and stopped with the object.
#pragma once

#include <string>
#include <sys/types.h>

namespace lmv::test {

class TinyProxy {
public:
    // Throws when tinyproxy cannot be started or does not listen in time.
    TinyProxy(const std::string& user, const std::string& password);
    ~TinyProxy();
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    int Port() const { return port_; }
    // What tinyproxy wrote about the connections it handled.
    std::string Log() const;

private:
    int port_ = 0;
    pid_t pid_ = -1;
    std::string logPath_;
};

}  // namespace lmv::test
