// Numbers for display (thousands, byte sizes) and the pixel-exact aspect-ratio test.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace lmv {

struct NumberSeparators {
    std::string thousands = ",";
    std::string decimal = ".";
};

// The separators of the user's locale.
NumberSeparators SystemNumberSeparators();

// The interface word for bytes ("bytes", "octets"); its first letter follows
// the unit letter of a byte size ("Kb", "Ko"). Set by the language routine.
void SetBytesWord(std::string word);
const std::string& BytesWord();

// 1234567 -> "1,234,567".
std::string FormatThousands(std::int64_t number, const std::string& thousandsSeparator);
std::string FormatThousands(std::int64_t number);  // system separator

// 1500 -> "1.46 Kb", 999 -> "999 bytes"; units K, M, G, T of 1024 steps with
// at most two decimals, trailing zeros removed.
std::string FormatByteSize(std::int64_t bytes, const std::string& bytesWord, const NumberSeparators& separators);
std::string FormatByteSize(std::int64_t bytes);  // BytesWord() and the system separators

// The whole numbers around x: (trunc x, trunc x + 1), or (x - 1, x + 1) when x is whole.
std::pair<std::int64_t, std::int64_t> PixelBracket(double x);

// Whether w2 x h2 has the aspect ratio w1 / h1 to within the pixel rounding;
// false when a size is not positive.
bool AspectRatioMatches(int w1, int h1, int w2, int h2);

}  // namespace lmv
