#include "platform/ProtectedSetting.h"

#include "platform/DataProtection.h"

namespace lmv {

std::optional<StoredSecret> ReadProtectedString(const Registry& registry, const std::string& key,
                                                const std::string& name) {
    if (const auto blob = registry.ReadBinary(key, name)) {
        auto value = UnprotectSecret(*blob);
        if (!value) return std::nullopt;
        return StoredSecret{std::move(*value), false};
    }
    if (auto clear = registry.ReadString(key, name)) return StoredSecret{std::move(*clear), true};
    return std::nullopt;
}

bool WriteProtectedString(Registry& registry, const std::string& key, const std::string& name,
                          std::string_view secret) {
    const auto blob = ProtectSecret(secret);
    return blob && registry.WriteBinary(key, name, *blob);
}

}  // namespace lmv
