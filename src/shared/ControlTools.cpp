/*
 * Builds the suffix lists that FindEnumComponents takes, with both ends included; a low end above
 * the high one gives none.
 */
#include "shared/ControlTools.h"

namespace lmv {

QStringList NumberSuffixes(int low, int high) {
    QStringList suffixes;
    for (int n = low; n <= high; ++n) suffixes << QString::number(n);
    return suffixes;
}

QStringList LetterSuffixes(QChar low, QChar high) {
    QStringList suffixes;
    for (char16_t c = low.unicode(); c <= high.unicode(); ++c) suffixes << QString(QChar(c));
    return suffixes;
}

}  // namespace lmv
