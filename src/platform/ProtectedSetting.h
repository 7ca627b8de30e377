// A secret kept in the settings store in its protected form (a binary value
// holding ProtectSecret's bytes), as the proxy password is. A string value
// under the same name is the clear form of older versions: it is still read,
// and the caller writes it back protected.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace lmv {

struct StoredSecret {
    std::string value;
    bool storedInClear = false;  // write it back with WriteProtectedString
};

// Nothing when the value is missing, of no usable type, or does not open.
std::optional<StoredSecret> ReadProtectedString(const Registry& registry, const std::string& key,
                                                const std::string& name);
// The same for a value already read.
std::optional<StoredSecret> ProtectedStringFrom(const RegistryValue& stored);
// False (and the stored value unchanged) when the secret cannot be protected
// or the write fails: a secret is never stored in the clear.
bool WriteProtectedString(Registry& registry, const std::string& key, const std::string& name,
                          std::string_view secret);

}  // namespace lmv
