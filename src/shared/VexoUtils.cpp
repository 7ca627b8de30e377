/*
 * Formats numbers and byte sizes for display and compares aspect ratios with whole-pixel
 * tolerance. The short overloads fill in the system separators and the stored bytes word, then
 * call the full ones. Byte sizes are computed in integers as hundredths of a unit, so no
 * floating-point error reaches the text.
 */
#include "shared/VexoUtils.h"

#include <array>
#include <cmath>

#include <QLocale>

namespace lmv {
namespace {

// Shared by the whole process and empty until SetBytesWord runs; the one-argument FormatByteSize
// reads it.
std::string g_bytesWord;

// Digits of the magnitude with a separator before every third digit from the right.
std::string GroupDigits(const std::string& digits, const std::string& separator) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // With 7 digits the separator goes before indexes 1 and 4, where 6 and 3 digits remain; i
        // > 0 prevents a leading one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string Magnitude(std::int64_t number) {
    // Through unsigned so that the lowest value has a magnitude too.
    const std::uint64_t magnitude = number < 0 ? 0 - std::uint64_t(number) : std::uint64_t(number);
    return std::to_string(magnitude);
}

struct ByteUnit {
    std::int64_t below;  // first byte count that takes the next unit
    char letter;
    int shift;  // the unit is 2^shift bytes
};

// Thresholds keep the number below 1000 units once rounded to hundredths.
constexpr std::array<ByteUnit, 4> kByteUnits = {{
    {1023994, 'K', 10},
    {1048570756, 'M', 20},
    {1073736455280, 'G', 30},
    {INT64_MAX, 'T', 40},
}};

// Round(100 n / 2^shift), halves to even, exact for every 64-bit n.
std::uint64_t Hundredths(std::uint64_t n, int shift) {
    const std::uint64_t unit = std::uint64_t(1) << shift;
    // Whole units and rest are scaled apart, since 100 n itself could overflow. For 1500 and shift
    // 10: 1 x 100 + (476 x 100 >> 10) = 146, remainder 496, below half of 1024, so 146 stays.
    const std::uint64_t scaledRest = (n & (unit - 1)) * 100u;  // below 100 x 2^40
    std::uint64_t quotient = (n >> shift) * 100u + (scaledRest >> shift);
    const std::uint64_t twiceRemainder = (scaledRest & (unit - 1)) * 2u;
    if (twiceRemainder > unit || (twiceRemainder == unit && (quotient & 1u) != 0)) ++quotient;
    return quotient;
}

// The first character of a UTF-8 text, with all its bytes.
std::string FirstLetter(const std::string& word) {
    std::size_t end = word.empty() ? 0 : 1;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0u) == 0x80u) ++end;
    return word.substr(0, end);
}

}  // namespace

NumberSeparators SystemNumberSeparators() {
    const QLocale locale = QLocale::system();
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

void SetBytesWord(std::string word) { g_bytesWord = std::move(word); }
const std::string& BytesWord() { return g_bytesWord; }

std::string FormatThousands(std::int64_t number, const std::string& thousandsSeparator) {
    return (number < 0 ? "-" : "") + GroupDigits(Magnitude(number), thousandsSeparator);
}

std::string FormatThousands(std::int64_t number) {
    return FormatThousands(number, SystemNumberSeparators().thousands);
}

std::string FormatByteSize(std::int64_t bytes, const std::string& bytesWord, const NumberSeparators& separators) {
    // Negative counts also end here, so the cast to unsigned further down sees 1000 or more.
    if (bytes < 1000) return FormatThousands(bytes, separators.thousands) + " " + bytesWord;
    // The last unit is the default because INT64_MAX itself is below no limit in the table.
    const ByteUnit* unit = &kByteUnits.back();
    for (const ByteUnit& candidate : kByteUnits)
        if (bytes < candidate.below) {
            unit = &candidate;
            break;
        }
    const std::uint64_t hundredths = Hundredths(std::uint64_t(bytes), unit->shift);
    std::string text = GroupDigits(std::to_string(hundredths / 100), separators.thousands);
    // Adding 100 and cutting the first digit keeps a leading zero: 5 becomes "105", then "05".
    std::string fraction = std::to_string(100 + hundredths % 100).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += separators.decimal + fraction;
    text += ' ';
    text += unit->letter;
    text += FirstLetter(bytesWord);
    return text;
}

std::string FormatByteSize(std::int64_t bytes) { return FormatByteSize(bytes, BytesWord(), SystemNumberSeparators()); }

std::pair<std::int64_t, std::int64_t> PixelBracket(double x) {
    const double whole = std::trunc(x);
    const auto low = std::int64_t(whole);
    if (whole != x) return {low, low + 1};
    return {low - 1, low + 1};
}

bool AspectRatioMatches(int w1, int h1, int w2, int h2) {
    if (w1 <= 0 || h1 <= 0 || w2 <= 0 || h2 <= 0) return false;
    const double ratio = double(w1) / double(h1);
    // The shorter side is predicted from the longer one. 1920 x 1080 against 1000 x 562 predicts
    // 562.5, so 562 and 563 both match; an exact prediction allows one pixel either way.
    const auto [low, high] = h2 < w2 ? PixelBracket(double(w2) / ratio) : PixelBracket(double(h2) * ratio);
    const std::int64_t side = h2 < w2 ? h2 : w2;
    return low <= side && side <= high;
}

}  // namespace lmv
