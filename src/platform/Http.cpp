/*
 * HttpGet sets up one libcurl easy handle, runs it through HttpTransfer::Perform and repeats that
 * for redirects, which it checks itself before following. libcurl is reached through a table of
 * functions looked up at run time, so calls go through Curl(). While a transfer runs, callbacks
 * gather the reply in a ReplySink and let a RedirectGuard judge the connected address.
 * HttpCancellation links a cancelling thread to the running multi handle under a mutex. Failures
 * come back as an HttpResult with a kind and a text.
 */
#include "platform/Http.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include <curl/curl.h>

#include "platform/LoadedLibrary.h"
#include "platform/RedirectRule.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

// The web client is loaded at the first request: most runs make none.
struct CurlLibrary {
    TLoadedLibrary library{"libcurl.so.4"};
// decltype takes the type from curl's own header, so calls through these pointers are checked like
// direct ones. The name serves both as the member and, as text, as the symbol to find. Members are
// initialised in order, so library must stay first and usable last.
#define LMV_CURL_FUNCTION(name) decltype(&::name) name = library.Find<decltype(::name)>(#name)
    LMV_CURL_FUNCTION(curl_global_init);
    LMV_CURL_FUNCTION(curl_easy_init);
    LMV_CURL_FUNCTION(curl_easy_cleanup);
    LMV_CURL_FUNCTION(curl_easy_setopt);
    LMV_CURL_FUNCTION(curl_easy_getinfo);
    LMV_CURL_FUNCTION(curl_easy_strerror);
    LMV_CURL_FUNCTION(curl_multi_init);
    LMV_CURL_FUNCTION(curl_multi_cleanup);
    LMV_CURL_FUNCTION(curl_multi_add_handle);
    LMV_CURL_FUNCTION(curl_multi_remove_handle);
    LMV_CURL_FUNCTION(curl_multi_perform);
    LMV_CURL_FUNCTION(curl_multi_poll);
    LMV_CURL_FUNCTION(curl_multi_info_read);
    LMV_CURL_FUNCTION(curl_multi_wakeup);
    LMV_CURL_FUNCTION(curl_slist_append);
    LMV_CURL_FUNCTION(curl_slist_free_all);
    LMV_CURL_FUNCTION(curl_url);
    LMV_CURL_FUNCTION(curl_url_cleanup);
    LMV_CURL_FUNCTION(curl_url_set);
    LMV_CURL_FUNCTION(curl_url_get);
    LMV_CURL_FUNCTION(curl_free);
#undef LMV_CURL_FUNCTION
    // Set up once, for every thread, before the first transfer.
    bool usable = library.Loaded() && library.Error().empty() && curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
};

const CurlLibrary& Curl() {
    // A function-local static is initialised once even when several threads arrive together; the
    // others wait for it. It is built whether or not the library loads, so HttpGet tests usable
    // before it calls a function.
    static const CurlLibrary curl;
    return curl;
}

// The deleters look the functions up through Curl() because the program is not linked to them by
// name. unique_ptr does not call them for null.
struct EasyDeleter {
    void operator()(CURL* handle) const { Curl().curl_easy_cleanup(handle); }
};
struct MultiDeleter {
    void operator()(CURLM* handle) const { Curl().curl_multi_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { Curl().curl_slist_free_all(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { Curl().curl_url_cleanup(url); }
};

// The scheme and host of an absolute address as the web client reads it; none when it cannot.
std::optional<RedirectEnd> EndOf(const std::string& address) {
    const std::unique_ptr<CURLU, UrlDeleter> url(Curl().curl_url());
    if (!url || Curl().curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return std::nullopt;
    const auto part = [&url](CURLUPart which) -> std::optional<std::string> {
        char* text = nullptr;
        if (Curl().curl_url_get(url.get(), which, &text, 0) != CURLUE_OK) return std::nullopt;
        // The text belongs to libcurl: it is copied first, then given back with curl_free.
        std::string value(text);
        Curl().curl_free(text);
        return value;
    };
    const auto scheme = part(CURLUPART_SCHEME);
    const auto host = part(CURLUPART_HOST);
    if (!scheme || !host) return std::nullopt;
    return RedirectEnd{*scheme, *host};
}

// libcurl calls this once the connection stands and before the request is sent, so the address
// judged is the one really connected to, not one looked up separately. Aborting ends the transfer
// with CURLE_ABORTED_BY_CALLBACK.
int AdmitConnection(void* guard, char* peerAddress, char*, int, int) {
    return static_cast<RedirectGuard*>(guard)->Admit(peerAddress) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

// limit is set before the first transfer, and body does not grow past it.
struct ReplySink {
    std::string body;
    std::size_t limit = 0;
    bool overflowed = false;
};

std::size_t CollectReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<ReplySink*>(user);
    const std::size_t bytes = size * count;
    // Written as a subtraction because body.size() does not exceed limit, while a sum could
    // overflow. With a limit of 1000 and 900 held, 100 more bytes fit and 101 are refused whole.
    if (bytes > sink->limit - sink->body.size()) {
        sink->overflowed = true;
        return 0;  // makes the transfer fail at once
    }
    sink->body.append(data, bytes);
    return bytes;
}

// Applies options in order and keeps the first failure.
class Options {
public:
    explicit Options(CURL* handle) : handle_(handle) {}
    template <typename Value>
    void Set(CURLoption option, Value value) {
        // After a failure the later options are skipped, so callers can set a whole list and ask
        // for Code once at the end.
        if (code_ == CURLE_OK) code_ = Curl().curl_easy_setopt(handle_, option, value);
    }
    CURLcode Code() const { return code_; }

private:
    CURL* handle_;
    CURLcode code_ = CURLE_OK;
};

HttpResult Failure(HttpFailure failure, std::string error) {
    HttpResult result;
    result.failure = failure;
    result.error = std::move(error);
    return result;
}

void SetProxy(Options& options, const HttpProxy& proxy) {
    if (proxy.host.empty()) {
        // An empty proxy string also switches off the environment's proxy variables.
        options.Set(CURLOPT_PROXY, "");
        return;
    }
    options.Set(CURLOPT_PROXY, proxy.host.c_str());
    // With port 0 no port is set here, which leaves it to the host text or libcurl's default.
    if (proxy.port > 0) options.Set(CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
    // An empty list keeps the environment's no_proxy from bypassing the proxy.
    options.Set(CURLOPT_NOPROXY, "");
    // Basic is the one scheme the settings offer; any scheme named sends the credentials.
    if (!proxy.scheme.empty()) {
        options.Set(CURLOPT_PROXYAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
        options.Set(CURLOPT_PROXYUSERNAME, proxy.user.c_str());
        options.Set(CURLOPT_PROXYPASSWORD, proxy.password.c_str());
    }
}

// Two codes can mean a reply that is too large: FILESIZE_EXCEEDED comes from libcurl's own check,
// and WRITE_ERROR from CollectReply, where overflowed tells it from other write failures.
HttpFailure FailureOf(CURLcode code, const ReplySink& sink) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpFailure::ReplyTooLarge;
    case CURLE_WRITE_ERROR:
        return sink.overflowed ? HttpFailure::ReplyTooLarge : HttpFailure::Transfer;
    case CURLE_URL_MALFORMAT:
        return HttpFailure::Refused;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpFailure::Cancelled;
    default:
        return HttpFailure::Transfer;
    }
}

// The result of the multi handle's one transfer once it has ended.
std::optional<CURLcode> FinishedTransfer(CURLM* multi) {
    int left = 0;
    // The queue may hold other kinds of message, so it is read until a finished one turns up. The
    // result is copied out, since the message does not outlive the handle's removal.
    while (const CURLMsg* message = Curl().curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) return message->data.result;
    return std::nullopt;
}

std::string ErrorText(CURLcode code, const char* detail) {
    std::string text = Curl().curl_easy_strerror(code);
    // libcurl leaves the detail buffer empty when it has nothing to add to the general text.
    if (detail[0] != '\0') text += std::string(": ") + detail;
    return text;
}

}  // namespace

struct HttpTransfer {
    static CURLcode Perform(CURL* easy, HttpCancellation& cancellation);
};

// The transfer of easy, until it ends or is cancelled (CURLE_ABORTED_BY_CALLBACK).
CURLcode HttpTransfer::Perform(CURL* easy, HttpCancellation& cancellation) {
    // A multi handle is used for a single transfer because its poll can be woken from another
    // thread, which is what Cancel needs.
    const std::unique_ptr<CURLM, MultiDeleter> multi(Curl().curl_multi_init());
    if (!multi) return CURLE_OUT_OF_MEMORY;
    if (Curl().curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_FAILED_INIT;
    // This stands when Attach finds the cancellation already set, or when the loop ends because it
    // was set later.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    if (cancellation.Attach(multi.get())) {
        while (!cancellation.Cancelled()) {
            int running = 0;
            if (Curl().curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            // Asked before running is tested: the call that finishes the transfer also brings
            // running to 0, and its result would otherwise be reported as a failed start.
            if (const auto finished = FinishedTransfer(multi.get())) {
                result = *finished;
                break;
            }
            if (running == 0) {  // gone without a word: never wait on nothing
                result = CURLE_FAILED_INIT;
                break;
            }
            // Cancel wakes it at once; the limit only bounds a wait on a quiet transfer.
            Curl().curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
        // Must come before multi is freed at the end of the function, so that a later Cancel finds
        // null instead of a dead handle.
        cancellation.Detach();
    }
    // The easy handle leaves the multi handle before that is cleaned up; HttpGet goes on using it
    // for the status and for the next redirect.
    Curl().curl_multi_remove_handle(multi.get(), easy);
    return result;
}

void HttpCancellation::Cancel() {
    // The lock is held across the wakeup, so Detach, and with it the freeing of the handle, cannot
    // slip in between the test and the call.
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (transfer_ != nullptr) Curl().curl_multi_wakeup(static_cast<CURLM*>(transfer_));
}

bool HttpCancellation::Cancelled() const {
    const std::lock_guard lock(mutex_);
    return cancelled_;
}

bool HttpCancellation::Attach(void* transfer) {
    const std::lock_guard lock(mutex_);
    // Test and registration happen under one lock. A Cancel that comes first is seen here, and one
    // that comes later finds transfer_ to wake. Nothing here clears cancelled_, so a cancelled
    // object also stops the requests it is passed to afterwards.
    if (cancelled_) return false;
    transfer_ = transfer;
    return true;
}

void HttpCancellation::Detach() {
    const std::lock_guard lock(mutex_);
    transfer_ = nullptr;
}

HttpResult HttpGet(const HttpRequest& request) {
    const HttpProxy& proxy = request.proxy;
    if (proxy.port < 0 || proxy.port > 65535)
        return Failure(HttpFailure::Refused, "proxy port " + std::to_string(proxy.port) + " is out of range");

    if (!Curl().usable) return Failure(HttpFailure::Transfer, Curl().library.Error());
    std::unique_ptr<CURL, EasyDeleter> handle(Curl().curl_easy_init());
    if (!handle) return Failure(HttpFailure::Transfer, "cannot start an HTTP transfer");
    std::string acceptHeader = "Accept: ";
    acceptHeader += kHttpAccept;
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(Curl().curl_slist_append(nullptr, acceptHeader.c_str()));

    ReplySink sink;
    sink.limit = request.maxReplyBytes;
    char detail[CURL_ERROR_SIZE] = {};

    // Redirects are followed here, one at a time, each checked first.
    std::string address = request.url;
    // Redirects are compared with the address first asked for, not with the previous hop. When it
    // cannot be read, the request is still tried, but no redirect is followed.
    const std::optional<RedirectEnd> asked = EndOf(address);
    std::string targetHost;  // of the redirect under way, for the error text
    RedirectGuard guard;
    // Through a proxy, the connected address is the proxy's and not the site's, so the guard is
    // given the site's host name.
    if (!proxy.host.empty()) guard.UseProxy(asked ? asked->host : std::string());

    Options options(handle.get());
    options.Set(CURLOPT_URL, address.c_str());
    options.Set(CURLOPT_PROTOCOLS_STR, "http,https");
    options.Set(CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    options.Set(CURLOPT_NOSIGNAL, 1L);
    options.Set(CURLOPT_ERRORBUFFER, detail);
    options.Set(CURLOPT_HTTPHEADER, headers.get());
    options.Set(CURLOPT_USERAGENT, kHttpUserAgent);
    // With this off, libcurl hands a redirect back as an ordinary reply and the loop below decides
    // about it.
    options.Set(CURLOPT_FOLLOWLOCATION, 0L);
    options.Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    options.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    // Stops early when the server announces a larger size; CollectReply still counts, because a
    // reply may come without a length.
    options.Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
    options.Set(CURLOPT_WRITEFUNCTION, CollectReply);
    options.Set(CURLOPT_WRITEDATA, &sink);
    options.Set(CURLOPT_PREREQFUNCTION, AdmitConnection);
    options.Set(CURLOPT_PREREQDATA, &guard);
    curl_blob authorities{const_cast<char*>(request.certificateAuthoritiesPem.data()),
                          request.certificateAuthoritiesPem.size(), CURL_BLOB_COPY};
    // With no certificates given, the option is left alone and libcurl's default authorities
    // apply.
    if (!request.certificateAuthoritiesPem.empty()) options.Set(CURLOPT_CAINFO_BLOB, &authorities);
    SetProxy(options, proxy);
    if (options.Code() != CURLE_OK)
        return Failure(HttpFailure::Refused, ErrorText(options.Code(), detail));

    HttpCancellation uncancelled;
    // A local object stands in when the caller gave none, so Perform needs no null test.
    HttpCancellation& cancellation = request.cancellation != nullptr ? *request.cancellation : uncancelled;
    HttpResult result;
    // redirects counts those already followed. With maxRedirects 5, up to six transfers run, and a
    // redirect in the sixth reply is an error.
    for (int redirects = 0;; ++redirects) {
        const CURLcode code = HttpTransfer::Perform(handle.get(), cancellation);
        result.status = 0;
        Curl().curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &result.status);
        // Tested before the code: a refusal by the guard ends the transfer with the same code as a
        // cancellation and would be reported as one.
        if (guard.Refused())
            return Failure(HttpFailure::Transfer,
                           "redirect to " + targetHost + " refused: it lies on this machine or its network");
        if (code != CURLE_OK) {
            // What arrived before the failure is still handed to the caller. FailureOf looks at
            // overflowed alone, so the moved body does not matter to it.
            result.body = std::move(sink.body);
            result.failure = FailureOf(code, sink);
            result.error = result.failure == HttpFailure::ReplyTooLarge
                               ? "reply larger than " + std::to_string(request.maxReplyBytes) + " bytes"
                           : result.failure == HttpFailure::Cancelled ? std::string("cancelled")
                                                                       : ErrorText(code, detail);
            return result;
        }
        const char* location = nullptr;
        // With maxRedirects 0 a redirect is not looked at, and its 3xx status is reported below as
        // an HTTP failure. The URL libcurl gives is absolute, with a relative Location already
        // resolved.
        if (result.status >= 300 && result.status <= 399 && request.maxRedirects > 0)
            Curl().curl_easy_getinfo(handle.get(), CURLINFO_REDIRECT_URL, &location);
        if (location == nullptr) break;
        if (redirects == request.maxRedirects)
            return Failure(HttpFailure::Transfer, "more than " + std::to_string(request.maxRedirects) + " redirects");
        const std::optional<RedirectEnd> target = EndOf(location);
        if (!asked || !target || !RedirectAllowed(*asked, *target, guard.SiteNonPublic()))
            return Failure(HttpFailure::Transfer, "redirect to " + (target ? target->host : "a malformed address") +
                                                      " refused");
        targetHost = target->host;
        // location points into memory of the easy handle, so it is copied before that handle is
        // used again.
        address = location;
        // The body of the redirect reply is dropped, which also gives the next reply the full
        // limit.
        sink.body.clear();
        options.Set(CURLOPT_URL, address.c_str());
        if (options.Code() != CURLE_OK) return Failure(HttpFailure::Refused, ErrorText(options.Code(), detail));
    }
    result.body = std::move(sink.body);
    // An error page's body is kept in the result, so the caller can read it although ok is not
    // set.
    if (result.status < 200 || result.status > 299) {
        result.failure = HttpFailure::HttpStatus;
        result.error = "HTTP status " + std::to_string(result.status);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace lmv
