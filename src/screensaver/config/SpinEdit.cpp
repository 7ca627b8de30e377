/*
 * Lets plain digits through whatever the range, then clamps when the text is turned into a value.
 */
#include "screensaver/config/SpinEdit.h"

#include <algorithm>

namespace lmv {

QValidator::State TSpinEdit::validate(QString& input, int& position) const {
    if (input.isEmpty()) return QValidator::Intermediate;
    // Nine digits, at most 999999999, fit an int, so the conversion below cannot overflow.
    if (input.size() > 9) return QValidator::Invalid;
    for (const QChar c : input)
        if (!c.isDigit()) return QSpinBox::validate(input, position);
    return QValidator::Acceptable;
}

int TSpinEdit::valueFromText(const QString& text) const {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Text that is no plain number goes to the base class.
    if (!ok) return QSpinBox::valueFromText(text);
    return std::clamp(value, minimum(), maximum());
}

}  // namespace lmv
