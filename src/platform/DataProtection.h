// Per-user protection of small secrets, in place of the Windows data
// protection of the user's profile: the secret is sealed with a key that only
// this user can read, kept in $XDG_CONFIG_HOME/Corvane/protection.key (32
// random bytes, made on first use with mode 0600 in a 0700 folder). A key file
// that another user could read, that belongs to someone else, that is a link
// or that has the wrong size is refused: nothing is sealed or opened with it.
//
// Blob layout: a random 24-byte nonce, then the secret sealed with
// authenticated encryption (16-byte tag, then the bytes). A blob that was
// changed or sealed under another key opens to nothing.
//
// The viewer and the updater keep the proxy password as the binary value
// ProxyPassword of the viewer's key, holding ProtectSecret's bytes (an empty
// password is an empty binary value). A string value under the same name is
// the clear form of older versions: it is used as it is and written back
// protected at once. When protection fails, the password is not stored.
// ProtectedSetting.h reads and writes such a value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lmv {

std::filesystem::path ProtectionKeyPath();

// The sealed form of secret, or nothing (and the reason in *error) when no
// usable key exists or can be made. An empty secret gives an empty blob.
std::optional<std::vector<std::uint8_t>> ProtectSecret(std::string_view secret, std::string* error = nullptr);
// The secret, or nothing when the blob does not open with this user's key.
// An empty blob gives an empty secret. Never makes a key.
std::optional<std::string> UnprotectSecret(const std::vector<std::uint8_t>& blob, std::string* error = nullptr);

}  // namespace lmv
