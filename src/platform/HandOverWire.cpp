#include "platform/HandOverWire.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace lmv {
namespace {

constexpr std::string_view kMagic = "LMV2";

void AppendField(std::string& out, const std::string& field) {
    const auto size = std::uint32_t(std::min(field.size(), kHandOverFieldLimit));
    for (int shift = 0; shift < 32; shift += 8) out += char((size >> shift) & 0xFFu);
    out.append(field, 0, size);
}

// Takes one field from the front of bytes; false when it is not all there
// (invalid set when it never can be).
bool TakeField(std::string_view& bytes, std::string& field, bool& invalid) {
    if (bytes.size() < 4) return false;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= std::uint32_t(static_cast<unsigned char>(bytes[std::size_t(i)])) << (8 * i);
    if (size > kHandOverFieldLimit) {
        invalid = true;
        return false;
    }
    if (bytes.size() < 4 + std::size_t(size)) return false;
    field.assign(bytes.substr(4, size));
    bytes.remove_prefix(4 + std::size_t(size));
    return true;
}

}  // namespace

std::string EncodeHandOver(const HandOverMessage& message) {
    std::string out(kMagic);
    AppendField(out, message.className);
    AppendField(out, message.workingFolder);
    out.append(message.block.data(), message.block.size());
    return out;
}

HandOverDecoding DecodeHandOver(std::string_view bytes, HandOverMessage& message) {
    const std::size_t known = std::min(bytes.size(), kMagic.size());
    if (bytes.substr(0, known) != kMagic.substr(0, known)) return HandOverDecoding::Invalid;
    if (bytes.size() < kMagic.size()) return HandOverDecoding::NeedMore;
    bytes.remove_prefix(kMagic.size());
    bool invalid = false;
    for (std::string* field : {&message.className, &message.workingFolder})
        if (!TakeField(bytes, *field, invalid)) return invalid ? HandOverDecoding::Invalid : HandOverDecoding::NeedMore;
    if (bytes.size() < kHandOverBlockSize) return HandOverDecoding::NeedMore;
    std::copy_n(bytes.begin(), kHandOverBlockSize, message.block.begin());
    return HandOverDecoding::Complete;
}

}  // namespace lmv
