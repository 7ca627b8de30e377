/*
 * Encoding writes the magic and three length-prefixed fields; decoding walks the same order and
 * can be called on a growing buffer. It tells a message that is still arriving from one that can
 * never become valid, so a reader can drop the latter early. Nothing is remembered between calls.
 */
#include "platform/HandOverWire.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace lmv {
namespace {

constexpr std::string_view kMagic = "LMV3";

void AppendField(std::string& out, const std::string& field, std::size_t limit) {
    // A field over its limit is cut, not refused, and the length written is that of the cut text.
    // A length of 300 becomes the bytes 2C 01 00 00.
    const auto size = std::uint32_t(std::min(field.size(), limit));
    for (int shift = 0; shift < 32; shift += 8) out += char((size >> shift) & 0xFFu);
    out.append(field, 0, size);
}

// Takes one field from the front of bytes; false when it is not all there
// (invalid set when it never can be).
bool TakeField(std::string_view& bytes, std::string& field, std::size_t limit, bool& invalid) {
    if (bytes.size() < 4) return false;
    std::uint32_t size = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended and setting the higher bits.
    for (int i = 0; i < 4; ++i) size |= std::uint32_t(static_cast<unsigned char>(bytes[std::size_t(i)])) << (8 * i);
    // Judged from the length alone, before the field's bytes have come.
    if (size > limit) {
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
    AppendField(out, message.className, kHandOverFieldLimit);
    AppendField(out, message.workingFolder, kHandOverFieldLimit);
    AppendField(out, message.commandLine, kHandOverCommandLineLimit);
    return out;
}

HandOverDecoding DecodeHandOver(std::string_view bytes, HandOverMessage& message) {
    // Compares as much of the magic as is there: "LM" needs more, "LX" is already invalid.
    const std::size_t known = std::min(bytes.size(), kMagic.size());
    if (bytes.substr(0, known) != kMagic.substr(0, known)) return HandOverDecoding::Invalid;
    if (bytes.size() < kMagic.size()) return HandOverDecoding::NeedMore;
    bytes.remove_prefix(kMagic.size());
    bool invalid = false;
    // The order must match EncodeHandOver, which differs from the order of the members in the
    // struct. Fields read before a short one are already filled in when NeedMore is returned.
    const std::pair<std::string*, std::size_t> fields[] = {{&message.className, kHandOverFieldLimit},
                                                            {&message.workingFolder, kHandOverFieldLimit},
                                                            {&message.commandLine, kHandOverCommandLineLimit}};
    for (const auto& [field, limit] : fields)
        if (!TakeField(bytes, *field, limit, invalid))
            return invalid ? HandOverDecoding::Invalid : HandOverDecoding::NeedMore;
    return HandOverDecoding::Complete;
}

}  // namespace lmv
