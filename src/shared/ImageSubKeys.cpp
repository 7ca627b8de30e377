/*
 * Turns picture numbers into registry sub-key names and back, and writes a whole numbered list of
 * them. ReplaceImageSubKeys first writes 1 to count in batches, then uses ImageSubKeyNumber to
 * pick the leftovers above count for deletion.
 */
#include "shared/ImageSubKeys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/Registry.h"

namespace lmv {

std::string ImageSubKeyName(int n) { return "Image" + std::to_string(n); }

int ImageSubKeyNumber(const std::string& name) {
    constexpr std::string_view prefix = "image";
    if (name.size() <= prefix.size()) return 0;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (char(std::tolower(static_cast<unsigned char>(name[i]))) != prefix[i]) return 0;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    if (*begin < '1' || *begin > '9') return 0;  // no sign, no leading zero
    int n = 0;
    const auto [stop, error] = std::from_chars(begin, end, n);
    // Trailing text, as in "Image12a", or a number too large for int gives 0.
    return error == std::errc() && stop == end ? n : 0;
}

bool ReplaceImageSubKeys(Registry& registry, const std::string& key, int count,
                         const std::function<std::vector<RegistryValue>(int)>& valuesOf,
                         const std::function<void(int)>& progress) {
    bool written = true;
    // The sub-keys of the list they replace are rewritten in place, a few dozen at a time.
    constexpr int kBatch = 64;
    std::vector<RegistryKeyValues> batch;
    for (int first = 1; first <= count; first += kBatch) {
        batch.clear();
        for (int n = first; n <= std::min(count, first + kBatch - 1); ++n) batch.push_back({ImageSubKeyName(n), valuesOf(n)});
        // The call stands before written, so a failed batch does not stop the later ones.
        written = registry.ReplaceSubKeys(key, batch) && written;
        if (progress)
            for (int n = first; n < first + int(batch.size()); ++n) progress(n);
    }
    // Names that give 0 are kept; a count of 0 skips the loop and selects every numbered sub-key.
    return registry.DeleteSubKeys(key, [count](const std::string& name) { return ImageSubKeyNumber(name) > count; }) &&
           written;
}

}  // namespace lmv
