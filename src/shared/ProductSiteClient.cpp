/*
 * Sends the product site's data requests. Each Request function builds its address from the
 * settings and passes it with a kind to SiteGet, which looks up that kind's limits, builds the
 * proxy and makes one HttpGet call. Nothing is kept between calls, so changed connection values
 * apply from the next request on. The HttpResult goes back as it came; reading the reply is the
 * caller's part.
 */
#include "shared/ProductSiteClient.h"

namespace lmv {

using namespace std::chrono_literals;

SiteRequestLimits LimitsFor(SiteRequestKind kind) {
    switch (kind) {
    case SiteRequestKind::CurrentVersions:
    case SiteRequestKind::ConnectionTest:
        return {5s, 15s, 64u << 10};
    case SiteRequestKind::PanoramaSearch:
        // The whole catalogue's names fit many times over.
        return {5s, 30s, 4u << 20};
    case SiteRequestKind::PanoramasInfo:
        // Every record of the catalogue with its descriptions.
        return {5s, 60s, 32u << 20};
    }
    // Reached only by a value outside the enumeration, which gets the small limits: 64u << 10 is
    // 65,536 bytes.
    return {5s, 15s, 64u << 10};
}

HttpProxy ProxyFor(const WebConnection& connection) {
    HttpProxy proxy;
    if (!connection.UseProxy) return proxy;
    proxy.host = connection.ProxyServer;
    proxy.port = connection.ProxyPort;
    // With an empty scheme the proxy is used without a login, even when a user name and password
    // are stored.
    if (!connection.ProxyAuthenticate.empty()) {
        proxy.scheme = connection.ProxyAuthenticate;
        proxy.user = connection.ProxyUsername;
        proxy.password = connection.ProxyPassword;
    }
    return proxy;
}

HttpResult SiteGet(const std::string& url, const WebConnection& connection, SiteRequestKind kind,
                   HttpCancellation* cancellation) {
    const SiteRequestLimits limits = LimitsFor(kind);
    HttpRequest request;
    request.url = url;
    request.proxy = ProxyFor(connection);
    request.connectTimeout = limits.connectTimeout;
    request.totalTimeout = limits.totalTimeout;
    request.maxReplyBytes = limits.maxReplyBytes;
    // Null unless the caller gave one. The pointer is only passed on, so the object has to live
    // until HttpGet returns.
    request.cancellation = cancellation;
    return HttpGet(request);
}

HttpResult RequestCurrentVersions(const ProductSiteSettings& site, const WebConnection& connection) {
    return SiteGet(CurrentVersionsRequest(site, connection), connection, SiteRequestKind::CurrentVersions);
}

HttpResult RequestConnectionTest(const ProductSiteSettings& site, const WebConnection& connection) {
    return SiteGet(ConnectionTestRequest(site, connection), connection, SiteRequestKind::ConnectionTest);
}

HttpResult RequestPanoramaSearch(const ProductSiteSettings& site, const WebConnection& connection,
                                 const PanoramaSearch& search) {
    return SiteGet(PanoramaSearchRequest(site, connection, search), connection, SiteRequestKind::PanoramaSearch);
}

HttpResult RequestPanoramasInfo(const ProductSiteSettings& site, const WebConnection& connection, int language,
                                HttpCancellation* cancellation) {
    return SiteGet(PanoramasInfoRequest(site, connection, language), connection, SiteRequestKind::PanoramasInfo,
                   cancellation);
}

}  // namespace lmv
