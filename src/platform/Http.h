// One synchronous HTTP GET returning the whole reply, in place of TIdHTTP.
//
// Every request carries the same Accept and User-Agent headers. The proxy is
// given with each request and nothing else is used: an empty host means a
// direct connection even when the environment names a proxy (http_proxy,
// ALL_PROXY, no_proxy are ignored). Only http and https are spoken, also
// after a redirect; a redirect never leads from https to http (the address
// may carry the user code), and goes only to the host asked or over https,
// never to this machine or its network unless the site lies there itself
// (RedirectRule.h). Nothing here is logged; the proxy password never appears
// in an error text.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

namespace lmv {

inline constexpr const char* kHttpAccept = "text/html, */*";
inline constexpr const char* kHttpUserAgent = "Mozilla/5.0 (Windows NT 6.0; rv:9.0.1) Gecko/20100101 Firefox/9.0.1";

struct HttpProxy {
    std::string host;  // empty: no proxy
    int port = 0;      // 0: the proxy protocol's default port
    std::string scheme;  // "Basic" sends user and password; empty sends no credentials
    std::string user;
    std::string password;
};

// Lets another thread end a GET at once: the one under way and any later
// one that is given it fail with HttpFailure::Cancelled.
class HttpCancellation {
public:
    HttpCancellation() = default;
    HttpCancellation(const HttpCancellation&) = delete;
    HttpCancellation& operator=(const HttpCancellation&) = delete;

    void Cancel();
    bool Cancelled() const;

private:
    friend struct HttpTransfer;
    // The transfer under way, woken by Cancel; false when it is cancelled already.
    bool Attach(void* transfer);
    void Detach();

    mutable std::mutex mutex_;
    bool cancelled_ = false;
    void* transfer_ = nullptr;
};

struct HttpRequest {
    std::string url;
    HttpProxy proxy;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{20000};
    // The transfer is abandoned as soon as the reply grows beyond this.
    std::size_t maxReplyBytes = 1u << 20;
    int maxRedirects = 3;
    // Certificate authorities (PEM) trusted in place of the system's, for a
    // site with an authority of its own; empty: the system's.
    std::string certificateAuthoritiesPem;
    // Ends the GET when cancelled from another thread; none: it runs to its end.
    HttpCancellation* cancellation = nullptr;
};

enum class HttpFailure {
    None,
    TimedOut,       // connect or total time-out
    ReplyTooLarge,  // beyond maxReplyBytes
    HttpStatus,     // the server answered with a status outside 200..299
    Refused,        // the request could not be set up (malformed address, proxy port)
    Transfer,       // no connection, a protocol other than http or https, broken or garbled reply
    Cancelled,      // ended through its HttpCancellation
};

struct HttpResult {
    bool ok = false;
    HttpFailure failure = HttpFailure::None;
    long status = 0;  // last HTTP status seen, 0 when none arrived
    std::string body;  // the whole reply body when ok
    std::string error;  // what went wrong, for the user or a debug view
};

HttpResult HttpGet(const HttpRequest& request);

}  // namespace lmv
