#include "platform/ProtectedSetting.h"

#include "platform/DataProtection.h"

namespace lmv {

std::optional<StoredSecret> ReadProtectedString(const Registry& registry, const std::string& key,
                                                const std::string& name) {
    const auto stored = registry.ReadValue(key, name);
    return stored ? ProtectedStringFrom(*stored) : std::nullopt;
}

std::optional<StoredSecret> ProtectedStringFrom(const RegistryValue& stored) {
    switch (stored.type) {
        case RegistryValueType::Binary: {
            auto value = UnprotectSecret(stored.binary);
            if (!value) return std::nullopt;
            return StoredSecret{std::move(*value), false};
        }
        case RegistryValueType::String: return StoredSecret{stored.text, true};
        case RegistryValueType::Integer: break;
    }
    return std::nullopt;
}

bool WriteProtectedString(Registry& registry, const std::string& key, const std::string& name,
                          std::string_view secret) {
    const auto blob = ProtectSecret(secret);
    if (!blob || !registry.WriteBinary(key, name, *blob)) return false;
    // The value replaced (in the clear, from an older version) leaves the
    // store's bytes now rather than at the next checkpoint; the secret is
    // stored either way.
    registry.FoldLogIntoStore();
    return true;
}

}  // namespace lmv
