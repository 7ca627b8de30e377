/*
 * Reads the site settings on top of the built-in defaults: the structure starts with its
 * initialisers, and a field is overwritten only by a non-empty stored string.
 */
#include "shared/ProductSiteSettings.h"

#include "platform/Registry.h"

namespace lmv {

ProductSiteSettings ReadProductSiteSettings(const Registry& registry) {
    ProductSiteSettings site;
    const auto read = [&registry](const char* name, std::string& field) {
        auto value = registry.ReadString(kProductSiteKey, name);
        // Emptying a stored value therefore brings its default back at the next read.
        if (value && !value->empty()) field = std::move(*value);
    };
    read("ProductSiteAddress", site.ProductSiteAddress);
    read("PublicMapServiceAddress", site.PublicMapServiceAddress);
    read("CurrentVersionsToken", site.CurrentVersionsToken);
    read("ConnectionTestToken", site.ConnectionTestToken);
    read("PanoramasInfoToken", site.PanoramasInfoToken);
    read("ConnectionTestConfirmation", site.ConnectionTestConfirmation);
    read("WebmasterUserCode", site.WebmasterUserCode);
    read("ContactMailAddress", site.ContactMailAddress);
    return site;
}

}  // namespace lmv
