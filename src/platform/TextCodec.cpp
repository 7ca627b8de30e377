/*
 * Turns file bytes into UTF-8 text with LF line ends and back. DecodeFileText picks the encoding
 * from the byte-order mark or from whether the bytes are valid UTF-8, and records it with the line
 * ends in a TextForm; EncodeFileText takes that form to write the text again. Both go through
 * single code points, read by NextCodePoint and written by AppendUtf8. NextCodePoint leaves the
 * position alone when it fails, so a caller that carries on must step over the byte itself or it
 * would loop forever.
 */
#include "platform/TextCodec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace lmv {
namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252. The five bytes the code
// page leaves undefined map to the control character of the same number, as
// the Windows conversion does, so that encoding gives the same byte back.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Expects a code point up to U+10FFFF and does not look for surrogates; FromUtf16 replaces lone
// ones beforehand. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at bytes[pos]; advances pos. Nothing for a byte
// that does not start a well-formed sequence (overlong forms, surrogates and
// values past U+10FFFF are not well formed).
std::optional<char32_t> NextCodePoint(std::string_view bytes, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The smallest value that needs this length, to reject overlong forms: C0 80 decodes to 0,
    // below 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text fails here, before its missing bytes are read.
    if (bytes.size() - pos < static_cast<std::size_t>(length)) return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    pos += length;
    return value;
}

std::optional<char> Windows1252Byte(char32_t c) {
    // Outside 0x80..0x9F the byte equals the code point. Inside that range only the table's
    // control characters have a byte: U+0081 gives 0x81, but U+0080 gives nothing, since byte 0x80
    // stands for U+20AC.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
        if (kWindows1252High[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

std::string FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        AppendUtf8(out, (b >= 0x80 && b <= 0x9F) ? kWindows1252High[b - 0x80] : char32_t{b});
    }
    return out;
}

// Nothing when a character of the text is not in the code page.
std::optional<std::string> ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = NextCodePoint(utf8, pos);
        const auto byte = c ? Windows1252Byte(*c) : std::nullopt;
        // Malformed UTF-8 also ends the conversion, so that no character is lost unnoticed;
        // EncodeWindows1252 puts '?' instead.
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

// Both bytes at and at + 1 must exist. The bytes 41 00 give 0x0041 in little endian and 0x4100 in
// big endian.
char32_t Utf16Unit(std::string_view bytes, std::size_t at, bool bigEndian) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A surrogate without its partner, and a last byte without its pair, read as U+FFFD.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = Utf16Unit(bytes, at, bigEndian);
        // The second test makes sure that a whole unit follows. If that unit is no low surrogate,
        // only the high one is replaced and the next unit is read on its own.
        if (IsHighSurrogate(unit) && at + 3 < bytes.size()) {
            const char32_t low = Utf16Unit(bytes, at + 2, bigEndian);
            if (IsLowSurrogate(low)) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra step of 2
                // below skips the low half.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
    }
    if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
    return out;
}

void AppendUtf16Unit(std::string& out, char32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

std::string ToUtf16(std::string_view utf8, bool bigEndian) {
    std::string out(bigEndian ? kUtf16BigEndianMark : kUtf16LittleEndianMark);
    // Enough for any input: a UTF-8 byte yields at most two bytes of UTF-16, and the mark takes
    // two more.
    out.reserve(2 * utf8.size() + 2);
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto decoded = NextCodePoint(utf8, pos);
        if (!decoded) ++pos;  // a stray byte
        const char32_t c = decoded.value_or(kReplacement);
        if (c < 0x10000) {
            AppendUtf16Unit(out, c, bigEndian);
            continue;
        }
        // The reverse of the sum in FromUtf16: U+1F600 less 0x10000 is 0xF600, whose upper bits
        // give D83D and whose low ten bits give DE00.
        AppendUtf16Unit(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
        AppendUtf16Unit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
    }
    return out;
}

// CRLF and CR to LF, in place: the text only gets shorter.
void ToLineFeeds(std::string& text) {
    // The write position cannot pass the read position, so no unread character is overwritten.
    // "a\r\nb\rc" becomes "a\nb\nc".
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            text[kept++] = text[i];
            continue;
        }
        text[kept++] = '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    text.resize(kept);
}

bool FirstLineEndIsCrlf(std::string_view text) {
    // The first line end decides for the whole text, so a file with mixed ends is written back
    // with one kind. A lone CR first, or no line end, counts as LF.
    const auto end = text.find_first_of("\r\n");
    return end != std::string_view::npos && text.substr(end, 2) == "\r\n";
}

// Expects text without CR: a CRLF already there would become CR CR LF.
std::string WithCrlf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (std::size_t pos = 0; pos < bytes.size();) {
        // Plain ASCII, the bulk of every file of the suite, eight bytes at a time.
        std::uint64_t word = 0;
        for (; bytes.size() - pos >= sizeof word; pos += sizeof word) {
            std::memcpy(&word, bytes.data() + pos, sizeof word);
            // A byte of 0x80 or more sets one of these bits. The code point at pos is then checked
            // singly, as are the last bytes when fewer than eight remain, before the loop tries
            // whole words again.
            if ((word & kHighBits) != 0) break;
        }
        if (pos < bytes.size() && !NextCodePoint(bytes, pos)) return false;
    }
    return true;
}

std::string DecodeLegacyText(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : FromWindows1252(bytes);
}

std::string EncodeWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = NextCodePoint(utf8, pos);
        if (!c) {
            ++pos;  // a stray byte is not a character of either form
            out += '?';
            continue;
        }
        out += Windows1252Byte(*c).value_or('?');
    }
    return out;
}

DecodedText DecodeFileText(std::string_view bytes) {
    DecodedText decoded;
    TextForm& form = decoded.form;
    // Checked before UTF-8, in which FF and FE cannot occur: such a file would otherwise be read
    // as Windows-1252.
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)) {
        const bool bigEndian = bytes.starts_with(kUtf16BigEndianMark);
        form.encoding = bigEndian ? TextEncoding::Utf16BigEndian : TextEncoding::Utf16LittleEndian;
        form.byteOrderMark = true;
        decoded.text = FromUtf16(bytes.substr(2), bigEndian);
    } else {
        const bool marked = bytes.starts_with(kUtf8Mark);
        if (marked) bytes.remove_prefix(kUtf8Mark.size());
        const bool utf8 = IsValidUtf8(bytes);
        form.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        // Bytes that carry the mark but are not valid UTF-8 count as Windows-1252, and the mark is
        // not written back.
        form.byteOrderMark = marked && utf8;
        decoded.text = utf8 ? std::string(bytes) : FromWindows1252(bytes);
    }
    // Must come before ToLineFeeds, which removes the CRs it looks for, and after decoding, since
    // in UTF-16 the CR and LF bytes are not adjacent.
    form.crlf = FirstLineEndIsCrlf(decoded.text);
    ToLineFeeds(decoded.text);
    return decoded;
}

std::string TextFromFileBytes(std::string_view bytes) { return DecodeFileText(bytes).text; }

std::string EncodeFileText(std::string_view text, const TextForm& form) {
    // Line ends are put in before encoding, while each is still a single byte.
    const std::string lines = form.crlf ? WithCrlf(text) : std::string(text);
    switch (form.encoding) {
        case TextEncoding::Windows1252:
            if (auto bytes = ToWindows1252(lines)) return std::move(*bytes);
            // Returned whole as UTF-8, so one character outside the code page changes the encoding
            // of the entire file.
            return lines;
        case TextEncoding::Utf16LittleEndian: return ToUtf16(lines, false);
        case TextEncoding::Utf16BigEndian: return ToUtf16(lines, true);
        case TextEncoding::Utf8: break;
    }
    return form.byteOrderMark ? std::string(kUtf8Mark) + lines : lines;
}

}  // namespace lmv
