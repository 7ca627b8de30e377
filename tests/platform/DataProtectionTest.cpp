/*
 * Seals secrets into blobs and opens them again, with a key kept in a file below the test folder.
 * The first non-empty secret sealed creates that file, and later calls reuse it, so most tests
 * seal something first and then damage the blob or the key file. Opening must then give no value,
 * and where a test asks for the error text, it must name the cause.
 */
#include "platform/DataProtection.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "TestEnvironment.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The mask also keeps the set-id and sticky bits, so the exact comparisons below would notice
// those as well.
fs::perms PermissionsOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

// A failure is recorded but does not stop the caller, which goes on with an empty blob.
Bytes Protect(std::string_view secret) {
    std::string error;
    auto blob = ProtectSecret(secret, &error);
    EXPECT_TRUE(blob.has_value()) << error;
    return blob.value_or(Bytes{});
}

TEST(DataProtection, SecretsRoundTripAndNeverShowInTheBlob) {
    // The last secret is built with its length, 4 + 1 + 3 = 8, because a plain C string would end
    // at the NUL.
    for (const auto& secret : {std::string("p"), std::string("s3cr\xC3\xA9t pass"), std::string(5000, 'z'),
                                     std::string("with\0nul", 8)}) {
        const Bytes blob = Protect(secret);
        EXPECT_EQ(UnprotectSecret(blob), secret);
        if (secret.size() >= 8) {  // a shorter run may turn up in random bytes by chance
            EXPECT_EQ(std::search(blob.begin(), blob.end(), secret.begin(), secret.end()), blob.end());
        }
    }
    // A fresh nonce each time: the same secret never gives the same blob.
    EXPECT_NE(Protect("same"), Protect("same"));
}

TEST(DataProtection, KeyIsMadeOnceAsAPrivateFile) {
    const auto path = ProtectionKeyPath();
    EXPECT_EQ(path, test::TestFolder() / "config" / "Corvane" / "protection.key");
    // Asking for the path must not create the file; only sealing does.
    EXPECT_FALSE(fs::exists(path));
    const Bytes blob = Protect("first");
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 32u);
    EXPECT_EQ(PermissionsOf(path), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(PermissionsOf(path.parent_path()), fs::perms::owner_all);
    Protect("second");
    EXPECT_EQ(UnprotectSecret(blob), "first");  // the key was kept, not made again
}

TEST(DataProtection, EmptyPasswordIsAnEmptyBlobAndNeedsNoKey) {
    EXPECT_EQ(ProtectSecret(""), Bytes{});
    EXPECT_EQ(UnprotectSecret({}), "");
    EXPECT_FALSE(fs::exists(ProtectionKeyPath()));
}

// A key made at this point could not open a blob sealed earlier, so opening reports the lack
// instead of creating one.
TEST(DataProtection, OpeningWithoutAKeyFailsAndMakesNone) {
    std::string error;
    EXPECT_FALSE(UnprotectSecret(Bytes(60, 1), &error));
    EXPECT_NE(error.find("no protection key"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(ProtectionKeyPath()));
}

TEST(DataProtection, ChangedBlobsAndOtherKeysOpenToNothing) {
    const Bytes blob = Protect("password");
    // Every byte counts: nonce, tag and sealed text.
    for (std::size_t i = 0; i < blob.size(); ++i) {
        Bytes changed = blob;
        changed[i] ^= 0x01;
        EXPECT_FALSE(UnprotectSecret(changed)) << "byte " << i;
    }
    EXPECT_FALSE(UnprotectSecret(Bytes(blob.begin(), blob.end() - 1)));
    EXPECT_FALSE(UnprotectSecret(Bytes(blob.begin(), blob.begin() + 39)));

    // Another user's (or a restored) key file.
    std::ofstream(ProtectionKeyPath(), std::ios::binary | std::ios::trunc) << std::string(32, '\x42');
    std::string error;
    // Writing over the existing file keeps its owner-only permissions, and 32 bytes is the right
    // length, so the refusal has to come from the key not matching the blob.
    EXPECT_FALSE(UnprotectSecret(blob, &error));
    EXPECT_NE(error.find("does not open"), std::string::npos) << error;
}

TEST(DataProtection, UnsafeKeyFilesAreRefusedWithAReason) {
    const Bytes blob = Protect("password");
    const auto path = ProtectionKeyPath();
    const auto keep = test::TestFolder() / "saved.key";
    // copy_file carries the permissions along, so each restored key is as private as the first and
    // only the spoiling step can cause a refusal.
    fs::copy_file(path, keep);

    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"group-readable", [&] { fs::permissions(path, fs::perms::group_read, fs::perm_options::add); }, "other users"},
        {"world-writable", [&] { fs::permissions(path, fs::perms::others_write, fs::perm_options::add); }, "other users"},
        {"a link", [&] { fs::remove(path), fs::create_symlink(keep, path); }, "link"},
        {"cut short", [&] { fs::resize_file(path, 16); }, "does not hold a key"},
        {"a folder", [&] { fs::remove(path), fs::create_directory(path); }, "not a plain file"},
    };
    for (const auto& c : cases) {
        // Clears whatever the last case left, a folder included, since copy_file fails on an
        // existing target. Of a link only the link itself goes, so the saved key survives.
        fs::remove_all(path);
        fs::copy_file(keep, path);
        c.spoil();
        std::string error;
        EXPECT_FALSE(UnprotectSecret(blob, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // Emptied so that the text from opening cannot satisfy the check on sealing, which must
        // also fail rather than replace the key.
        error.clear();
        EXPECT_FALSE(ProtectSecret("new", &error)) << c.what;
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.what << ": " << error;
    }
}

// Root could read the file whoever owns it, so the refusal shows that the owner itself is checked.
TEST(DataProtection, KeyFileOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    const Bytes blob = Protect("password");
    ASSERT_EQ(::chown(ProtectionKeyPath().c_str(), 12345, 12345), 0);
    std::string error;
    EXPECT_FALSE(UnprotectSecret(blob, &error));
    EXPECT_NE(error.find("another user"), std::string::npos) << error;
}

}  // namespace
}  // namespace lmv
