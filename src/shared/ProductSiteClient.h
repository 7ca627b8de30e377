// The data requests to the product web site: the proxy set-up from the
// connection values, made afresh for every request, and the time-outs and
// reply limits of each kind of request.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/Http.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {

enum class SiteRequestKind { CurrentVersions, ConnectionTest, PanoramaSearch, PanoramasInfo };

struct SiteRequestLimits {
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds totalTimeout;
    std::size_t maxReplyBytes;
};
SiteRequestLimits LimitsFor(SiteRequestKind kind);

// No proxy unless UseProxy is on; then server and port, and the credentials
// only when ProxyAuthenticate names a scheme.
HttpProxy ProxyFor(const WebConnection& connection);

// cancellation, when given, ends the request at once from another thread.
HttpResult SiteGet(const std::string& url, const WebConnection& connection, SiteRequestKind kind,
                   HttpCancellation* cancellation = nullptr);

HttpResult RequestCurrentVersions(const ProductSiteSettings& site, const WebConnection& connection);
HttpResult RequestConnectionTest(const ProductSiteSettings& site, const WebConnection& connection);
HttpResult RequestPanoramaSearch(const ProductSiteSettings& site, const WebConnection& connection,
                                 const PanoramaSearch& search);
HttpResult RequestPanoramasInfo(const ProductSiteSettings& site, const WebConnection& connection, int language,
                                HttpCancellation* cancellation = nullptr);

}  // namespace lmv
