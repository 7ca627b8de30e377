// The values every request to the product web site is made from. Field names
// are the names of their values in the settings store.
#pragma once

#include <string>

namespace lmv {

class Registry;

// Connection values of the viewer's key, read by the three programs.
struct WebConnection {
    int InternetConnection = 1;  // 0 none, 1 full, 2 only the public map service
    bool UseProxy = false;
    std::string ProxyServer;
    int ProxyPort = 0;
    std::string ProxyAuthenticate;  // "Basic" or empty (no credentials)
    std::string ProxyUsername;
    std::string ProxyPassword;
    std::string UserCode;
};

// Where the site is and the fixed strings its requests carry; kept as
// settings so that a deployment (or a test) can point them elsewhere.
struct ProductSiteSettings {
    // Scheme (https when left out) and host, optionally a port; the request paths follow a "/".
    std::string ProductSiteAddress = "https://www.lumivista.example";
    // Scheme and host of the public map service used without the product site.
    std::string PublicMapServiceAddress = "https://maps.lumivista.example";
    std::string CurrentVersionsToken = "Vq7Rk2m";
    std::string ConnectionTestToken = "Ct4Wp9z";
    std::string PanoramasInfoToken = "Pi8Hn3Xe";
    // What the site answers to a connection test when everything works.
    std::string ConnectionTestConfirmation = "Lumivista connection OK";
    // The user code that switches webmaster mode on.
    std::string WebmasterUserCode = "Wm5Tz8Qa1";
    // Where the about boxes' mail link writes to.
    std::string ContactMailAddress = "contact@lumivista.example";
};

// The key of the site values, shared by the three programs and left alone by
// the viewer's reset.
inline constexpr const char* kProductSiteKey = "Software\\Corvane\\ProductSite";

// The defaults above, each replaced by a non-empty string value of the same
// name under kProductSiteKey.
ProductSiteSettings ReadProductSiteSettings(const Registry& registry);

}  // namespace lmv
