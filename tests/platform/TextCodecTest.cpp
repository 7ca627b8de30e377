/*
 * Checks the step between a file's bytes and the program's text, which is UTF-8 with plain line
 * feeds plus a form saying how the file was written. The first test goes there and back, the
 * second only decodes, because damage cannot be restored from the text, and the third only
 * encodes.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

using E = TextEncoding;

struct DecodingCase {
    const char* what;
    std::string bytes;
    std::string text;
    // The form holds the encoding, whether there is a mark, and whether lines end in CRLF; {} is
    // UTF-8 with neither.
    TextForm form;
};

TEST(TextCodec, EachFormIsRecognisedAndComesBackByteForByte) {
    // The UTF-16 texts give their length, since they contain NUL bytes that would end a plain
    // literal. The units D83D and DE00 join to U+1F600, four bytes in UTF-8.
    const std::vector<DecodingCase> cases = {
        {"plain UTF-8", "A=\xC3\xA9\nB=2\n", "A=\xC3\xA9\nB=2\n", {}},
        {"UTF-8 with its mark, CRLF", "\xEF\xBB\xBF" "A=\xC3\xA9\r\n", "A=\xC3\xA9\n", {E::Utf8, true, true}},
        {"Windows-1252, CRLF", "A=\xE9\x80\r\nB=\r\n", "A=\xC3\xA9\xE2\x82\xAC\nB=\n", {E::Windows1252, false, true}},
        {"UTF-16 LE, a character beyond the first plane", std::string("\xFF\xFE" "A\0=\0\x3D\xD8\x00\xDE\r\0\n\0", 14),
         "A=\xF0\x9F\x98\x80\n", {E::Utf16LittleEndian, true, true}},
        {"UTF-16 BE", std::string("\xFE\xFF\0A\0=\0\xE9\0\n", 10), "A=\xC3\xA9\n", {E::Utf16BigEndian, true, false}},
        {"no line end at all", "A=1", "A=1", {}},
    };
    for (const DecodingCase& c : cases) {
        const DecodedText decoded = DecodeFileText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(decoded.form, c.form) << c.what;
        EXPECT_EQ(EncodeFileText(decoded.text, decoded.form), c.bytes) << c.what;
    }
}

TEST(TextCodec, DamagedBytesReadAsReplacementsOrTheOldCodePage) {
    // In the first case D800 has no partner and B lacks its second byte, so each becomes one
    // U+FFFD while the A between them survives.
    const std::vector<DecodingCase> cases = {
        {"a lone surrogate and a cut last byte", std::string("\xFF\xFE\x00\xD8" "A\0B", 7),
         "\xEF\xBF\xBD" "A\xEF\xBF\xBD", {E::Utf16LittleEndian, true, false}},
        {"a UTF-8 mark before Windows-1252", "\xEF\xBB\xBFZ\xFCrich", "Z\xC3\xBCrich", {E::Windows1252, false, false}},
        {"lone CR line ends", "A=1\rB=2\r", "A=1\nB=2\n", {}},
    };
    for (const DecodingCase& c : cases) {
        const DecodedText decoded = DecodeFileText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(decoded.form, c.form) << c.what;
    }
}

TEST(TextCodec, Windows1252HoldsOnlyWhileTheTextFitsIt) {
    const TextForm windows{E::Windows1252, false, true};
    EXPECT_EQ(EncodeFileText("A=\xE2\x82\xAC\xC3\xA9\n", windows), "A=\x80\xE9\r\n");
    // U+0141 is not in Windows-1252, so the whole text turns to UTF-8, the é included; the CRLF
    // line ends stay.
    EXPECT_EQ(EncodeFileText("A=\xC3\xA9\nB=\xC5\x81\n", windows), "A=\xC3\xA9\r\nB=\xC5\x81\r\n");
}

}  // namespace
}  // namespace lmv
