/*
 * Sends the product site requests over HTTP to local servers and checks both ends of each
 * exchange. A test points the settings at a LocalHttpServer, issues a request through a
 * WebConnection, then compares the HttpResult with what the server recorded. A second
 * LocalHttpServer or a tinyproxy stands between the two where proxy behaviour matters. The reply
 * parsers are applied to the received bodies, so the client and the parsers are also tried
 * together.
 */
#include "shared/ProductSiteClient.h"

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "TinyProxy.h"
#include "shared/ProductSiteReplies.h"

namespace lmv {
namespace {

using test::CannedReply;
using test::HttpReply;
using test::LocalHttpServer;
using test::RecordedRequest;

// Only the address is replaced. Tokens and the confirmation text keep their defaults, so a server
// can answer with the default confirmation and have it recognised.
ProductSiteSettings SiteAt(const LocalHttpServer& server) {
    ProductSiteSettings site;
    site.ProductSiteAddress = server.Address();
    return site;
}

// An empty scheme means no credentials are sent, even when user and password are filled in; the
// tests below rely on that by clearing ProxyAuthenticate alone.
WebConnection ThroughProxy(int port, const std::string& scheme, const std::string& user, const std::string& password) {
    WebConnection connection;
    connection.UseProxy = true;
    connection.ProxyServer = "127.0.0.1";
    connection.ProxyPort = port;
    connection.ProxyAuthenticate = scheme;
    connection.ProxyUsername = user;
    connection.ProxyPassword = password;
    return connection;
}

TEST(ProductSiteClient, SearchArrivesWithEveryPartAndTheFixedHeaders) {
    LocalHttpServer server(HttpReply(200, "Lac_Leman_1.jpg\r\nLac_Leman_2.jpg\r\n"));
    WebConnection connection;
    connection.UserCode = "WM1";
    // Each inner space becomes an underscore and the trailing one is dropped, so "Lac  Leman " is
    // sent as Lac__Leman. Language 1 goes out as lng=fr.
    const HttpResult result =
        RequestPanoramaSearch(SiteAt(server), connection, {"Lac  Leman ", 1, true, SearchOrder::FileName});

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ParseSearchReply(result.body).fileNames,
              std::vector<std::string>({"Lac_Leman_1.jpg", "Lac_Leman_2.jpg"}));
    // at(0) throws when nothing was recorded, so a request that never arrived fails the test
    // instead of reading past the end.
    const RecordedRequest arrived = server.Requests().at(0);
    EXPECT_EQ(arrived.target,
              "/panoramasearch.php?searchstring=Lac__Leman&lng=fr&wholeword=1&order=filename&annotated=True"
              "&usercode=WM1");
    EXPECT_EQ(arrived.Header("accept"), kHttpAccept);
    EXPECT_EQ(arrived.Header("user-agent"), kHttpUserAgent);
}

// One connection object is changed between requests, so proxy settings or credentials kept from an
// earlier request would show up in a later one.
TEST(ProductSiteClient, ProxyIsSetUpAfreshBeforeEachRequest) {
    LocalHttpServer site(HttpReply(200, "direct"));
    LocalHttpServer proxy(HttpReply(200, "proxied"));
    WebConnection connection = ThroughProxy(proxy.Port(), "Basic", "alice", "secret");

    struct Step {
        std::function<void(WebConnection&)> change;
        const char* body;
        const char* authorization;  // nullptr: the proxy sees no request
    };
    // The changes add up: the third step still has the cleared scheme from the second. An empty
    // authorization expects the request at the proxy but without credentials, which differs from
    // nullptr.
    const Step steps[] = {
        {[](WebConnection&) {}, "proxied", "Basic YWxpY2U6c2VjcmV0"},
        {[](WebConnection& c) { c.ProxyAuthenticate.clear(); }, "proxied", ""},
        {[](WebConnection& c) { c.UseProxy = false; }, "direct", nullptr},
    };
    for (const Step& step : steps) {
        step.change(connection);
        // The proxy's record grows over the steps, so each step is judged by the difference it
        // makes.
        const std::size_t proxiedBefore = proxy.Requests().size();
        const HttpResult result = RequestCurrentVersions(SiteAt(site), connection);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.body, step.body);
        if (step.authorization == nullptr) {
            EXPECT_EQ(proxy.Requests().size(), proxiedBefore);
            // A count of one also proves that the two proxied steps never reached the site
            // directly.
            EXPECT_EQ(site.Requests().size(), 1u);
        } else {
            ASSERT_EQ(proxy.Requests().size(), proxiedBefore + 1);
            EXPECT_EQ(proxy.Requests().back().Header("proxy-authorization"), step.authorization);
        }
    }
}

TEST(ProductSiteClient, ConnectionTestThroughARealAuthenticatingProxy) {
    LocalHttpServer site(HttpReply(200, ProductSiteSettings{}.ConnectionTestConfirmation));
    const ProductSiteSettings siteSettings = SiteAt(site);
    test::TinyProxy tinyproxy("alice", "s3cret-pw");
    WebConnection connection = ThroughProxy(tinyproxy.Port(), "Basic", "alice", "s3cret-pw");
    const HttpResult passed = RequestConnectionTest(siteSettings, connection);
    ASSERT_TRUE(passed.ok) << passed.error << "\n" << tinyproxy.Log();
    EXPECT_TRUE(IsConnectionConfirmed(passed.body, siteSettings));

    // User and password stay set; without a scheme they are not offered, and the proxy answers
    // 407. The status is still reported although ok is false.
    connection.ProxyAuthenticate.clear();
    const HttpResult refused = RequestConnectionTest(siteSettings, connection);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 407);
    // The one request is the confirmed one from before; the refused one ended at the proxy.
    EXPECT_EQ(site.Requests().size(), 1u);
}

TEST(ProductSiteClient, BrokenRepliesFailWithinTheLimitsOfTheirKind) {
    const std::size_t searchLimit = LimitsFor(SiteRequestKind::PanoramaSearch).maxReplyBytes;
    CannedReply endless;
    endless.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    // The header gives no Content-Length, so only the client's own limit can end this body early.
    endless.fillerBytes = searchLimit * 4;
    // Announces 5000 bytes but delivers 11 before closing, so the one complete line in it must not
    // pass as a full result.
    const CannedReply truncated{"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\nEiger.jpg\r\n"};
    for (const CannedReply& reply : {endless, truncated, CannedReply{""}, HttpReply(503, "busy")}) {
        LocalHttpServer server(reply);
        const HttpResult result = RequestPanoramaSearch(SiteAt(server), {}, {"Eiger", 0, false, SearchOrder::FileName});
        EXPECT_FALSE(result.ok);
        // The limit holds for failed requests too: whatever part of the body is kept may not
        // exceed it.
        EXPECT_LE(result.body.size(), searchLimit);
    }
}

TEST(ProductSiteClient, AGarbledVersionReplyIsNoErrorAndReadsAsZero) {
    LocalHttpServer server(HttpReply(200, "\x89PNG\r\n\x1a\n garbage [ExeVersions\r\nMajor="));
    const HttpResult result = RequestCurrentVersions(SiteAt(server), {});
    ASSERT_TRUE(result.ok) << result.error;
    const CurrentVersions versions = ParseCurrentVersions(result.body);
    EXPECT_EQ(versions.Major + versions.Minor + versions.Release + versions.Build, 0);
}

}  // namespace
}  // namespace lmv
