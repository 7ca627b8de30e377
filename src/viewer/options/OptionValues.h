// The text of the small value dialogs read as their values: "." is the only
// decimal separator, and a text that is not a number gives nothing.
#pragma once

#include <optional>

#include <QString>

namespace lmv {

// Reverse delay: seconds, 0 to 60 s, to whole milliseconds.
std::optional<int> ReverseDelayFromText(const QString& text);
// Increment strip: the absolute value, 1 to 10000, rounded.
std::optional<int> IncrementFromText(const QString& text);
// Timer strip: the absolute value in seconds to whole milliseconds, at most
// 60000 and at least the minimum.
std::optional<int> TimerFromText(const QString& text, int minimum);

// The text times scale, clamped to low..high and rounded: seconds to
// milliseconds (scale 1000), percent to tenths (scale 10), or plain (1).
std::optional<int> ScaledValueFromText(const QString& text, double scale, int low, int high);

// Tenths shown in their shortest decimal form with "." (3 gives "0.3").
QString TenthsText(int tenths);

// Milliseconds shown as seconds in their shortest decimal form with ".".
QString SecondsText(int milliseconds);

}  // namespace lmv
