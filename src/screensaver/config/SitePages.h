// The product site's pages that the configuration opens in the desktop's
// browser, made from the site settings and the user code.
#pragma once

#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {

struct TScreenSaverSettings;

struct TSiteContext {
    ProductSiteSettings site;
    WebConnection connection;
};

TSiteContext SiteContextOf(const TScreenSaverSettings& settings);

// The page in the interface language, French or else English.
void OpenSitePage(const TScreenSaverSettings& settings, SitePage page);

}  // namespace lmv
