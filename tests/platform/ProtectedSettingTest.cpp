/*
 * Stores a secret string in the registry in protected form and reads it back. Reading also accepts
 * a value left in clear text but flags it, so that the caller can write it back and so replace the
 * clear form. A value that cannot be opened reads as nothing, and a secret that cannot be
 * protected is not written at all.
 */
#include "platform/ProtectedSetting.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/DataProtection.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

const std::string kKey = "Software\\Corvane\\Lumivista";

TEST(ProtectedSetting, WrittenProtectedAndReadBack) {
    Registry registry;
    ASSERT_TRUE(WriteProtectedString(registry, kKey, "ProxyPassword", "hunter22"));
    EXPECT_EQ(registry.ValueType(kKey, "ProxyPassword"), RegistryValueType::Binary);
    // The name is in another letter case on purpose: value names are matched without regard to it.
    const auto stored = ReadProtectedString(registry, kKey, "proxypassword");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, "hunter22");
    EXPECT_FALSE(stored->storedInClear);

    ASSERT_TRUE(WriteProtectedString(registry, kKey, "ProxyPassword", ""));
    // An empty secret is stored as a value of no bytes, and reads back as an empty string, not as
    // a missing one.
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
    // The rewrite took the place of the string under the same name, so no clear copy is left
    // beside the protected one.
    EXPECT_FALSE(registry.ReadString(kKey, "ProxyPassword"));
    EXPECT_FALSE(ReadProtectedString(registry, kKey, "ProxyPassword")->storedInClear);
}

// Searches the raw bytes of the database file and of its write-ahead log, since text that was
// replaced can stay in either after the registry no longer returns it. A file that cannot be read
// counts as empty, so a test must first see this return true for its text.
bool StoreBytesHold(const Registry& registry, std::string_view text) {
    for (const char* side : {"", "-wal"})
        if (ReadWholeFile(registry.StorePath() + side).value_or("").find(text) != std::string::npos) return true;
    return false;
}

// The programs hold a connection open for their whole run, so the store's
// log is not folded back by a connection that closes.
TEST(ProtectedSetting, AClearPasswordRewrittenLeavesNoTraceInTheStoreFiles) {
    const std::string clear = "older-version-clear-password";
    for (const bool inGroup : {false, true}) {
        {
            // This connection writes the clear form and closes at the end of the block, before the
            // one under test opens.
            Registry older;
            ASSERT_TRUE(older.WriteString(kKey, "ProxyPassword", clear));
            ASSERT_TRUE(older.WriteString(kKey, "ProxyUser", "someone"));
        }
        Registry registry;
        ASSERT_TRUE(StoreBytesHold(registry, clear)) << "the fixture holds the clear form";
        const auto stored = ReadProtectedString(registry, kKey, "ProxyPassword");
        ASSERT_TRUE(stored && stored->storedInClear);
        {
            // Without a group the pointer is null and the write stands alone. With one, the write
            // takes effect at Commit, and the block ends the transaction before the files are
            // searched.
            const auto group = inGroup ? std::make_unique<Registry::Transaction>(registry) : nullptr;
            ASSERT_TRUE(WriteProtectedString(registry, kKey, "ProxyPassword", stored->value));
            if (group) ASSERT_TRUE(group->Commit());
        }
        EXPECT_FALSE(StoreBytesHold(registry, clear)) << (inGroup ? "in a group" : "alone");
        EXPECT_EQ(ReadProtectedString(registry, kKey, "ProxyPassword")->value, clear);
        // Clearing the old text away must not harm the value stored beside it.
        EXPECT_EQ(registry.ReadString(kKey, "ProxyUser"), "someone");
    }
}

TEST(ProtectedSetting, NothingForMissingOrUnopenableValues) {
    Registry registry;
    EXPECT_FALSE(ReadProtectedString(registry, kKey, "ProxyPassword"));
    // Two values that exist but cannot be opened follow: one of the wrong type, then one of the
    // right type whose bytes no protection produced.
    ASSERT_TRUE(registry.WriteInteger(kKey, "ProxyPassword", 5));
    EXPECT_FALSE(ReadProtectedString(registry, kKey, "ProxyPassword"));
    ASSERT_TRUE(registry.WriteBinary(kKey, "ProxyPassword", std::vector<std::uint8_t>(48, 7)));
    EXPECT_FALSE(ReadProtectedString(registry, kKey, "ProxyPassword"));
}

TEST(ProtectedSetting, UnprotectableSecretIsNotStored) {
    Registry registry;
    ASSERT_TRUE(registry.WriteString(kKey, "ProxyPassword", "kept"));
    std::filesystem::create_directories(ProtectionKeyPath());  // no key can be made there
    // The write has to fail before it touches the registry, so the earlier value stays, even
    // though it is in clear text.
    EXPECT_FALSE(WriteProtectedString(registry, kKey, "ProxyPassword", "new"));
    EXPECT_EQ(registry.ReadString(kKey, "ProxyPassword"), "kept");
}

}  // namespace
}  // namespace lmv
