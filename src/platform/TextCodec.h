// The encodings of the suite's text files: UTF-8, and what the Windows
// programs write (Windows-1252, UTF-8 or UTF-16 with a byte-order mark, CRLF
// line ends). Texts in memory are UTF-8 with LF; a file that is rewritten
// goes back in the form it was read in.
#pragma once

#include <string>
#include <string_view>

namespace lmv {

// Bytes as UTF-8: unchanged when they are valid UTF-8, else read as Windows-1252.
std::string DecodeLegacyText(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
// UTF-8 to Windows-1252 for the few places that speak the old 8-bit form;
// characters outside it become '?'.
std::string EncodeWindows1252(std::string_view utf8);

enum class TextEncoding { Utf8, Windows1252, Utf16LittleEndian, Utf16BigEndian };

// How a text file's bytes stand for its text. The default is the suite's own
// form, in which new files are written: UTF-8 without a mark, LF.
struct TextForm {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;  // always with UTF-16, which is recognised by it
    bool crlf = false;           // the first line end was CRLF

    bool operator==(const TextForm&) const = default;
};

struct DecodedText {
    std::string text;  // UTF-8, LF line ends
    TextForm form;
};

// A file's bytes: UTF-16 when they start with its byte-order mark (little or
// big endian); else UTF-8 (a mark dropped) when they are valid UTF-8, else
// Windows-1252. CRLF and CR become LF.
DecodedText DecodeFileText(std::string_view bytes);
// The text of DecodeFileText alone.
std::string TextFromFileBytes(std::string_view bytes);
// Text (UTF-8, LF) as a file's bytes in form. Windows-1252 holds only while
// every character fits it; a text that does not fit is written in UTF-8
// without a mark, with the form's line ends.
std::string EncodeFileText(std::string_view text, const TextForm& form);

}  // namespace lmv
