/*
 * Seals and opens small secrets with libsodium's secretbox. Both public calls get the key through
 * UsableKey, which starts the library and reads the key file anew each time; sealing may create a
 * missing key, opening may not. The key lives in a ProtectionKey on the stack, so it is wiped on
 * every return path. Failures pass a message up through the optional error pointer.
 */
#include "platform/DataProtection.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PrivateFiles.h"

namespace lmv {
namespace {

// The key, wiped from memory when it goes.
class ProtectionKey {
public:
    ProtectionKey() = default;
    // sodium_memzero is not optimized away, as a plain memset of a dying object could be.
    ~ProtectionKey() { sodium_memzero(bytes_.data(), bytes_.size()); }
    ProtectionKey(const ProtectionKey&) = delete;
    ProtectionKey& operator=(const ProtectionKey&) = delete;
    unsigned char* data() { return bytes_.data(); }
    static constexpr std::size_t size() { return crypto_secretbox_KEYBYTES; }

private:
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes_{};
};

// Returns false so that a caller can report and fail in one statement; error may be null.
bool Fail(std::string* error, const std::string& message) {
    if (error != nullptr) *error = message;
    return false;
}

// End of file before size bytes counts as failure, so a partly filled buffer is not taken for a
// key.
bool ReadFully(int fd, unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Only Missing lets UsableKey go on to create a key; Refused stops it, so a doubtful file is left
// in place.
enum class LoadResult { Loaded, Missing, Refused };

LoadResult LoadKey(const std::filesystem::path& path, ProtectionKey& key, std::string* error) {
    // With O_NOFOLLOW a link as the last path component fails with ELOOP. The checks below use the
    // open descriptor, so they describe the very file that is read, even if the path is replaced
    // meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return LoadResult::Missing;
        Fail(error, "the protection key " + path.string() + " cannot be opened: " + std::strerror(errno) +
                        (errno == ELOOP ? " (it is a link)" : ""));
        return LoadResult::Refused;
    }
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        problem = "is not a plain file";
    else if (info.st_uid != ::geteuid())
        problem = "belongs to another user";
    else if ((info.st_mode & 077) != 0)
        problem = "can be read or changed by other users (it must have mode 0600)";
    else if (static_cast<std::size_t>(info.st_size) != ProtectionKey::size() || !ReadFully(fd, key.data(), key.size()))
        problem = "does not hold a key";
    ::close(fd);
    if (problem.empty()) return LoadResult::Loaded;
    Fail(error, "the protection key " + path.string() + " " + problem + "; it is not used");
    return LoadResult::Refused;
}

// Written whole under a temporary name, then linked into place, so that two
// programs making the key at once end up with one key.
bool CreateKey(const std::filesystem::path& path, ProtectionKey& key, std::string* error) {
    const auto folder = path.parent_path();
    if (!CreatePrivateFolders(folder)) return Fail(error, "the folder " + folder.string() + " cannot be made");
    std::string temporary = (folder / ".protection.key.XXXXXX").string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return Fail(error, "the protection key cannot be made in " + folder.string());
    crypto_secretbox_keygen(key.data());
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    // link fails with EEXIST when the path exists, where rename would replace the key and make
    // blobs sealed under it unopenable. It runs only once the bytes are written and synced.
    const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    // Saved first, because unlink may change errno.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked) return true;
    // Another program made its key first: that one is loaded over the key generated here, with the
    // usual checks.
    if (written && linkError == EEXIST) return LoadKey(path, key, error) == LoadResult::Loaded;
    return Fail(error, "the protection key " + path.string() + " cannot be written");
}

bool UsableKey(ProtectionKey& key, bool create, std::string* error) {
    // sodium_init may be called repeatedly; it returns 1 when already started, so only negative
    // values are failures.
    if (sodium_init() < 0) return Fail(error, "the encryption library cannot start");
    const auto path = ProtectionKeyPath();
    switch (LoadKey(path, key, error)) {
        case LoadResult::Loaded: return true;
        case LoadResult::Refused: return false;
        case LoadResult::Missing: break;
    }
    if (!create) return Fail(error, "there is no protection key " + path.string());
    return CreateKey(path, key, error);
}

}  // namespace

std::filesystem::path ProtectionKeyPath() { return UserConfigFolder() / "protection.key"; }

std::optional<std::vector<std::uint8_t>> ProtectSecret(std::string_view secret, std::string* error) {
    if (secret.empty()) return std::vector<std::uint8_t>();
    ProtectionKey key;
    if (!UsableKey(key, true, error)) return std::nullopt;
    // A 5-byte secret gives 24 + 16 + 5 = 45 bytes.
    std::vector<std::uint8_t> blob(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    // The same key seals every secret, so each call needs a fresh nonce. It is stored in front
    // because opening needs it, and it makes equal secrets give different blobs.
    randombytes_buf(blob.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(blob.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), blob.data(),
                          key.data());
    return blob;
}

std::optional<std::string> UnprotectSecret(const std::vector<std::uint8_t>& blob, std::string* error) {
    if (blob.empty()) return std::string();
    // This keeps the subtractions below from wrapping around.
    if (blob.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        Fail(error, "the protected value is too short");
        return std::nullopt;
    }
    ProtectionKey key;
    if (!UsableKey(key, false, error)) return std::nullopt;
    // For a 45-byte blob, 21 bytes are sealed and the secret has 5.
    const std::size_t sealedSize = blob.size() - crypto_secretbox_NONCEBYTES;
    std::string secret(sealedSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified here; on a mismatch the call returns nonzero and the buffer is dropped.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                   blob.data() + crypto_secretbox_NONCEBYTES, sealedSize, blob.data(),
                                   key.data()) != 0) {
        Fail(error, "the protected value does not open with this user's key");
        return std::nullopt;
    }
    return secret;
}

}  // namespace lmv
