#include "platform/Http.h"

#include <thread>

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "LocalHttpsServer.h"
#include "TestEnvironment.h"
#include "TinyProxy.h"

namespace lmv {
namespace {

using namespace std::chrono_literals;
using test::CannedReply;
using test::HttpReply;
using test::LocalHttpServer;
using test::RecordedRequest;

HttpRequest Get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.connectTimeout = 2s;
    request.totalTimeout = 3s;
    return request;
}

TEST(HttpGet, ReturnsTheBodyAndSendsTheFixedHeadersDirectly) {
    LocalHttpServer server(HttpReply(200, "[Misc]\r\nBetaVersion=1\r\n"));
    const HttpResult result = HttpGet(Get(server.Address() + "/panoramasearch.php?getcurrentversions=abc&x=%20"));

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "[Misc]\r\nBetaVersion=1\r\n");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/panoramasearch.php?getcurrentversions=abc&x=%20");
    EXPECT_EQ(requests[0].Header("accept"), "text/html, */*");
    EXPECT_EQ(requests[0].Header("user-agent"), "Mozilla/5.0 (Windows NT 6.0; rv:9.0.1) Gecko/20100101 Firefox/9.0.1");
    EXPECT_FALSE(requests[0].HasHeader("proxy-authorization"));
}

struct BadReplyCase {
    const char* name;
    CannedReply reply;
    HttpFailure failure;
};

class HttpGetBadReply : public ::testing::TestWithParam<BadReplyCase> {};

TEST_P(HttpGetBadReply, FailsWithoutReadingBeyondTheLimit) {
    LocalHttpServer server(GetParam().reply);
    HttpRequest request = Get(server.Address() + "/x");
    request.totalTimeout = 700ms;
    request.maxReplyBytes = 4096;
    const HttpResult result = HttpGet(request);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, GetParam().failure) << result.error;
    EXPECT_FALSE(result.error.empty());
    EXPECT_LE(result.body.size(), request.maxReplyBytes);
}

CannedReply Streamed(const std::string& head, std::size_t filler) {
    CannedReply reply;
    reply.bytes = head;
    reply.fillerBytes = filler;
    return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HttpGetBadReply,
    ::testing::Values(
        BadReplyCase{"NotFound", HttpReply(404, "no such page"), HttpFailure::HttpStatus},
        BadReplyCase{"ServerError", HttpReply(500, ""), HttpFailure::HttpStatus},
        BadReplyCase{"ProxyRefusal", HttpReply(407, "", "Proxy-Authenticate: Basic realm=\"x\"\r\n"),
                     HttpFailure::HttpStatus},
        BadReplyCase{"NoStatusLine", CannedReply{"garbage without any status\r\n\r\n"}, HttpFailure::Transfer},
        BadReplyCase{"EmptyReply", CannedReply{""}, HttpFailure::Transfer},
        BadReplyCase{"TruncatedBody",
                     CannedReply{"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly this"},
                     HttpFailure::Transfer},
        BadReplyCase{"AnnouncedTooLarge",
                     Streamed("HTTP/1.1 200 OK\r\nContent-Length: 50000000\r\nConnection: close\r\n\r\n", 50000000),
                     HttpFailure::ReplyTooLarge},
        BadReplyCase{"EndlessWithoutLength", Streamed("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 50000000),
                     HttpFailure::ReplyTooLarge},
        BadReplyCase{"NeverAnswers", test::NoReply(), HttpFailure::TimedOut},
        BadReplyCase{"RedirectLoop", HttpReply(302, "", "Location: /x\r\n"), HttpFailure::Transfer}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(HttpGet, FollowsAnHttpRedirectButNeverToAnotherProtocol) {
    LocalHttpServer server([](const RecordedRequest& request) {
        if (request.target == "/old") return HttpReply(301, "", "Location: /new\r\n");
        if (request.target == "/tofile") return HttpReply(302, "", "Location: file:///etc/passwd\r\n");
        return HttpReply(200, "moved here");
    });
    const HttpResult moved = HttpGet(Get(server.Address() + "/old"));
    ASSERT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.body, "moved here");

    const HttpResult toFile = HttpGet(Get(server.Address() + "/tofile"));
    EXPECT_FALSE(toFile.ok);
    EXPECT_EQ(toFile.body.find("root:"), std::string::npos);
}

TEST(HttpGet, ARedirectNeverLeadsFromHttpsToHttp) {
    LocalHttpServer plain(HttpReply(200, "in the clear"));
    test::LocalHttpsServer secure([&plain](const RecordedRequest& request) {
        if (request.target == "/down") return HttpReply(302, "", "Location: " + plain.Address() + "/x?usercode=c\r\n");
        if (request.target == "/across") return HttpReply(301, "", "Location: /here\r\n");
        return HttpReply(200, "secure");
    });
    const auto secureGet = [&secure](const std::string& path) {
        HttpRequest request = Get(secure.Address() + path);
        request.certificateAuthoritiesPem = secure.CertificatePem();
        return HttpGet(request);
    };
    const HttpResult across = secureGet("/across");
    ASSERT_TRUE(across.ok) << across.error;
    EXPECT_EQ(across.body, "secure");

    const HttpResult down = secureGet("/down");
    EXPECT_FALSE(down.ok);
    EXPECT_EQ(down.failure, HttpFailure::Transfer);
    EXPECT_TRUE(plain.Requests().empty()) << "the address went out in the clear";
}

// Through a recording proxy, whatever host the address names answers from
// the test: the site can be one on the internet or one on this machine.
TEST(HttpGet, FollowsARedirectToThisMachineOrAnotherHostOverHttpOnlyAsTheRuleAllows) {
    LocalHttpServer localService(HttpReply(200, "local service"));
    const std::string local = localService.Address();  // http://127.0.0.1:port
    const std::string localPort = std::to_string(localService.Port());
    struct Case {
        std::string asked;
        std::string location;
        std::string followedTo;  // empty: refused
    };
    const Case cases[] = {
        {"http://product.invalid/a", local + "/steal", ""},
        {"http://product.invalid/b", "http://[::1]:" + localPort + "/steal", ""},
        {"http://product.invalid/c", "http://localhost:" + localPort + "/steal", ""},
        {"http://product.invalid/d", "https://192.168.1.1/steal", ""},
        {"http://product.invalid/e", "https://169.254.169.254/latest/meta-data/", ""},
        {"http://product.invalid/f", "http://mirror.invalid/x", ""},
        {"http://product.invalid/g", "/moved?usercode=c", "http://product.invalid/moved?usercode=c"},
        // The same redirect from a site that lies on this machine itself.
        {"http://127.0.0.1:9/h", local + "/steal", local + "/steal"},
    };
    LocalHttpServer proxy([&cases](const RecordedRequest& request) {
        for (const Case& c : cases)
            if (request.target == c.asked) return HttpReply(302, "", "Location: " + c.location + "\r\n");
        return HttpReply(200, "arrived");
    });
    for (const Case& c : cases) {
        const std::size_t before = proxy.Requests().size();
        HttpRequest request = Get(c.asked);
        request.proxy = {"127.0.0.1", proxy.Port(), "", "", ""};
        const HttpResult result = HttpGet(request);
        const auto requests = proxy.Requests();
        if (c.followedTo.empty()) {
            EXPECT_FALSE(result.ok) << c.location;
            EXPECT_EQ(result.failure, HttpFailure::Transfer) << c.location;
            EXPECT_EQ(requests.size(), before + 1) << c.location << " was asked for";
        } else {
            ASSERT_TRUE(result.ok) << c.location << ": " << result.error;
            EXPECT_EQ(result.body, "arrived");
            ASSERT_EQ(requests.size(), before + 2) << c.location;
            EXPECT_EQ(requests.back().target, c.followedTo);
        }
    }
    EXPECT_TRUE(localService.Requests().empty());
}

TEST(HttpGet, ASiteOnThisMachineRedirectsToAnotherPortButNotToAnotherHostOverHttp) {
    LocalHttpServer target(HttpReply(200, "other port"));
    const std::string port = std::to_string(target.Port());
    LocalHttpServer site([&port](const RecordedRequest& request) {
        if (request.target == "/port") return HttpReply(302, "", "Location: http://127.0.0.1:" + port + "/x\r\n");
        return HttpReply(301, "", "Location: http://localhost:" + port + "/y\r\n");
    });
    const HttpResult otherPort = HttpGet(Get(site.Address() + "/port"));
    ASSERT_TRUE(otherPort.ok) << otherPort.error;
    EXPECT_EQ(otherPort.body, "other port");

    const HttpResult otherHost = HttpGet(Get(site.Address() + "/host"));
    EXPECT_FALSE(otherHost.ok);
    EXPECT_EQ(otherHost.failure, HttpFailure::Transfer);
    ASSERT_EQ(target.Requests().size(), 1u);
    EXPECT_EQ(target.Requests()[0].target, "/x");
}

TEST(HttpGet, SpeaksNoOtherProtocolAndRefusesABadProxyPort) {
    struct Case {
        std::string url;
        HttpProxy proxy;
    };
    const Case cases[] = {
        {"file:///etc/passwd", {}},
        {"ftp://127.0.0.1/", {}},
        {"http://127.0.0.1:1/", {"127.0.0.1", 70000, "", "", ""}},
    };
    for (const Case& c : cases) {
        HttpRequest request = Get(c.url);
        request.proxy = c.proxy;
        const HttpResult result = HttpGet(request);
        EXPECT_FALSE(result.ok) << c.url;
        EXPECT_NE(result.failure, HttpFailure::None) << c.url;
        EXPECT_TRUE(result.body.empty());
    }
}

TEST(HttpGet, ADeadPortFails) {
    const HttpResult result = HttpGet(Get("http://127.0.0.1:" + std::to_string(test::FreeLoopbackPort()) + "/"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, HttpFailure::Transfer);
}

TEST(HttpGet, SendsProxyCredentialsOnlyUnderAScheme) {
    LocalHttpServer proxy(HttpReply(200, "via proxy"));
    struct Case {
        std::string scheme;
        std::string expectedAuthorization;
    };
    // "alice:p@ss:w\xC3\xB6rd" in base64.
    const Case cases[] = {{"Basic", "Basic YWxpY2U6cEBzczp3w7ZyZA=="}, {"", ""}};
    for (const Case& c : cases) {
        HttpRequest request = Get("http://product.invalid/panoramasearch.php?connectiontest=t");
        request.proxy = {"127.0.0.1", proxy.Port(), c.scheme, "alice", "p@ss:w\xC3\xB6rd"};
        const HttpResult result = HttpGet(request);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.body, "via proxy");
        const RecordedRequest arrived = proxy.Requests().back();
        EXPECT_EQ(arrived.target, "http://product.invalid/panoramasearch.php?connectiontest=t");
        EXPECT_EQ(arrived.Header("proxy-authorization"), c.expectedAuthorization) << "scheme " << c.scheme;
        EXPECT_EQ(arrived.HasHeader("proxy-authorization"), !c.scheme.empty());
    }
}

TEST(HttpGet, PassesARealProxyWithBasicAuthenticationOnlyWithTheRightCredentials) {
    LocalHttpServer site(HttpReply(200, "site reply"));
    test::TinyProxy tinyproxy("alice", "s3cret-pw");
    struct Case {
        HttpProxy proxy;
        bool reachesSite;
    };
    const Case cases[] = {
        {{"127.0.0.1", tinyproxy.Port(), "Basic", "alice", "s3cret-pw"}, true},
        {{"127.0.0.1", tinyproxy.Port(), "", "alice", "s3cret-pw"}, false},
        {{"127.0.0.1", tinyproxy.Port(), "Basic", "alice", "wrong"}, false},
    };
    for (const Case& c : cases) {
        const std::size_t before = site.Requests().size();
        HttpRequest request = Get(site.Address() + "/panoramasearch.php?searchstring=Lac");
        request.proxy = c.proxy;
        const HttpResult result = HttpGet(request);
        EXPECT_EQ(result.ok, c.reachesSite) << result.error << "\n" << tinyproxy.Log();
        EXPECT_EQ(site.Requests().size(), before + (c.reachesSite ? 1 : 0));
        if (c.reachesSite) {
            EXPECT_EQ(result.body, "site reply");
            EXPECT_EQ(site.Requests().back().target, "/panoramasearch.php?searchstring=Lac");
            EXPECT_FALSE(site.Requests().back().HasHeader("proxy-authorization"));
        } else {
            EXPECT_EQ(result.failure, HttpFailure::HttpStatus);
            EXPECT_TRUE(result.status == 401 || result.status == 407) << result.status;
        }
    }
}

TEST(HttpGet, IgnoresTheEnvironmentsProxySettings) {
    LocalHttpServer blackHole(test::NoReply());
    LocalHttpServer site(HttpReply(200, "direct"));
    LocalHttpServer proxy(HttpReply(200, "through the proxy"));
    test::ScopedEnvironment http("http_proxy", blackHole.Address());
    test::ScopedEnvironment all("ALL_PROXY", blackHole.Address());
    test::ScopedEnvironment none("no_proxy", "*");

    const HttpResult direct = HttpGet(Get(site.Address() + "/a"));
    ASSERT_TRUE(direct.ok) << direct.error;
    EXPECT_EQ(direct.body, "direct");

    HttpRequest proxied = Get(site.Address() + "/b");
    proxied.proxy.host = "127.0.0.1";
    proxied.proxy.port = proxy.Port();
    const HttpResult viaProxy = HttpGet(proxied);
    ASSERT_TRUE(viaProxy.ok) << viaProxy.error;
    EXPECT_EQ(viaProxy.body, "through the proxy");
    EXPECT_TRUE(blackHole.Requests().empty());
}

TEST(HttpGet, AnUnansweringOrUnreachableProxyFailsWithinTheTimeOut) {
    LocalHttpServer silentProxy(test::NoReply());
    test::UnansweredPort unreachableProxy;
    for (const int port : {silentProxy.Port(), unreachableProxy.Port()}) {
        HttpRequest request = Get("http://product.invalid/");
        request.proxy = {"127.0.0.1", port, "Basic", "bob", "TopSecret42"};
        request.connectTimeout = 500ms;
        request.totalTimeout = 800ms;
        const HttpResult result = HttpGet(request);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, HttpFailure::TimedOut) << result.error;
        EXPECT_EQ(result.error.find("TopSecret42"), std::string::npos);
    }
}

TEST(HttpGet, ACancellationFromAnotherThreadEndsTheTransferAtOnceAndEveryLaterOne) {
    LocalHttpServer server(test::NoReply());
    HttpCancellation cancellation;
    HttpRequest request = Get(server.Address() + "/slow");
    request.totalTimeout = 60s;
    request.cancellation = &cancellation;
    std::thread stopper([&] {
        // Once the site has the request and keeps it waiting.
        for (int i = 0; i < 500 && server.Requests().empty(); ++i) std::this_thread::sleep_for(10ms);
        cancellation.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    const HttpResult result = HttpGet(request);
    const auto took = std::chrono::steady_clock::now() - start;
    stopper.join();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, HttpFailure::Cancelled) << result.error;
    EXPECT_LT(took, 10s);  // the site would keep it for the whole minute

    const HttpResult later = HttpGet(request);
    EXPECT_EQ(later.failure, HttpFailure::Cancelled);
    EXPECT_EQ(server.Requests().size(), 1u);  // nothing sent once cancelled
}

}  // namespace
}  // namespace lmv
