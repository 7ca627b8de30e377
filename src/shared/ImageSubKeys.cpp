#include "shared/ImageSubKeys.h"

#include <cctype>
#include <charconv>
#include <string_view>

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
    return error == std::errc() && stop == end ? n : 0;
}

void ApplyDefaultAspectRatio(std::int32_t& numerator, std::int32_t& denominator) {
    if (numerator != 0 && denominator != 0) return;
    numerator = 4;
    denominator = 3;
}

}  // namespace lmv
