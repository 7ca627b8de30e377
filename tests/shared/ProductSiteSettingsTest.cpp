/*
 * Checks that product site settings are read from the registry value by value: one that is absent,
 * empty or of another type leaves the default of its own field and does not disturb the others.
 */
#include "shared/ProductSiteSettings.h"

#include <gtest/gtest.h>

#include "platform/Registry.h"

namespace lmv {
namespace {

TEST(ProductSiteSettings, StoredValuesReplaceTheDefaultsOneByOne) {
    Registry registry;
    const ProductSiteSettings defaults;
    EXPECT_EQ(ReadProductSiteSettings(registry).ProductSiteAddress, defaults.ProductSiteAddress);
    // Reading must leave the registry as it was; merely asking for settings may not create the
    // key.
    EXPECT_FALSE(registry.KeyExists(kProductSiteKey));

    ASSERT_TRUE(registry.WriteString(kProductSiteKey, "ProductSiteAddress", "http://127.0.0.1:8080"));
    ASSERT_TRUE(registry.WriteString(kProductSiteKey, "WebmasterUserCode", "XY12"));
    // An empty string counts as not stored, so a setting can't be blanked this way.
    ASSERT_TRUE(registry.WriteString(kProductSiteKey, "PanoramasInfoToken", ""));
    ASSERT_TRUE(registry.WriteInteger(kProductSiteKey, "ConnectionTestToken", 7));

    const ProductSiteSettings site = ReadProductSiteSettings(registry);
    EXPECT_EQ(site.ProductSiteAddress, "http://127.0.0.1:8080");
    EXPECT_EQ(site.WebmasterUserCode, "XY12");
    EXPECT_EQ(site.PanoramasInfoToken, defaults.PanoramasInfoToken);    // empty
    EXPECT_EQ(site.ConnectionTestToken, defaults.ConnectionTestToken);  // not a string
    EXPECT_EQ(site.PublicMapServiceAddress, defaults.PublicMapServiceAddress);
}

}  // namespace
}  // namespace lmv
