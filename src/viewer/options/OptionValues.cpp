/*
 * Turns the text of the option dialogs into clamped whole numbers, and stored numbers back into
 * text. The readers share one parser, and what it refuses comes back as nullopt, so the caller
 * decides whether that cancels or keeps the old value. Clamping comes before rounding, so a huge
 * number cannot overflow the int.
 */
#include "viewer/options/OptionValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace lmv {
namespace {

std::optional<double> ParseNumber(const QString& text) {
    const std::string bytes = text.trimmed().toStdString();
    double value = 0;
    const char* end = bytes.data() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.data(), end, value);
    // The whole trimmed text must be one finite number: "12s", "1,5" and "inf" give nothing.
    if (bytes.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Halves go to the even neighbour.
int Rounded(double value, double low, double high) { return int(std::nearbyint(std::clamp(value, low, high))); }

}  // namespace

std::optional<int> ScaledValueFromText(const QString& text, double scale, int low, int high) {
    const auto value = ParseNumber(text);
    if (!value) return std::nullopt;
    return Rounded(*value * scale, low, high);
}

std::optional<int> ReverseDelayFromText(const QString& text) { return ScaledValueFromText(text, 1000, 0, 60000); }

std::optional<int> IncrementFromText(const QString& text) {
    const auto value = ParseNumber(text);
    if (!value) return std::nullopt;
    return Rounded(std::fabs(*value), 1, 10000);
}

std::optional<int> TimerFromText(const QString& text, int minimum) {
    const auto seconds = ParseNumber(text);
    if (!seconds) return std::nullopt;
    // The minimum is applied last: "0" gives 1 when the minimum is 1, and "-0.5" gives 500.
    return std::max(minimum, Rounded(std::fabs(*seconds) * 1000, 0, 60000));
}

QString TenthsText(int tenths) { return QString::number(tenths / 10.0, 'g', 10); }

QString SecondsText(int milliseconds) { return QString::number(milliseconds / 1000.0, 'g', 10); }

}  // namespace lmv
