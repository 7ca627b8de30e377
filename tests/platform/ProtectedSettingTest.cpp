#include "platform/ProtectedSetting.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/DataProtection.h"

namespace lmv {
namespace {

const std::string kKey = "Software\\Corvane\\Lumivista";

TEST(ProtectedSetting, WrittenProtectedAndReadBack) {
    Registry registry;
    ASSERT_TRUE(WriteProtectedString(registry, kKey, "ProxyPassword", "hunter22"));
    EXPECT_EQ(registry.ValueType(kKey, "ProxyPassword"), RegistryValueType::Binary);
    const auto stored = ReadProtectedString(registry, kKey, "proxypassword");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, "hunter22");
    EXPECT_FALSE(stored->storedInClear);

    ASSERT_TRUE(WriteProtectedString(registry, kKey, "ProxyPassword", ""));
    EXPECT_EQ(registry.ReadBinary(kKey, "ProxyPassword"), std::vector<std::uint8_t>{});
    EXPECT_EQ(ReadProtectedString(registry, kKey, "ProxyPassword")->value, "");
}

TEST(ProtectedSetting, ClearFormIsReadAndMarkedForRewriting) {
    Registry registry;
    ASSERT_TRUE(registry.WriteString(kKey, "ProxyPassword", "old clear"));
    const auto stored = ReadProtectedString(registry, kKey, "ProxyPassword");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, "old clear");
    EXPECT_TRUE(stored->storedInClear);
    ASSERT_TRUE(WriteProtectedString(registry, kKey, "ProxyPassword", stored->value));
    EXPECT_FALSE(registry.ReadString(kKey, "ProxyPassword"));
    EXPECT_FALSE(ReadProtectedString(registry, kKey, "ProxyPassword")->storedInClear);
}

TEST(ProtectedSetting, NothingForMissingOrUnopenableValues) {
    Registry registry;
    EXPECT_FALSE(ReadProtectedString(registry, kKey, "ProxyPassword"));
    ASSERT_TRUE(registry.WriteInteger(kKey, "ProxyPassword", 5));
    EXPECT_FALSE(ReadProtectedString(registry, kKey, "ProxyPassword"));
    ASSERT_TRUE(registry.WriteBinary(kKey, "ProxyPassword", std::vector<std::uint8_t>(48, 7)));
    EXPECT_FALSE(ReadProtectedString(registry, kKey, "ProxyPassword"));
}

TEST(ProtectedSetting, UnprotectableSecretIsNotStored) {
    Registry registry;
    ASSERT_TRUE(registry.WriteString(kKey, "ProxyPassword", "kept"));
    std::filesystem::create_directories(ProtectionKeyPath());  // no key can be made there
    EXPECT_FALSE(WriteProtectedString(registry, kKey, "ProxyPassword", "new"));
    EXPECT_EQ(registry.ReadString(kKey, "ProxyPassword"), "kept");
}

}  // namespace
}  // namespace lmv
