// The sign that marks a failed connection with the product site, on the
// control panel and in the first-run question that explains it.
#pragma once

class QLabel;

namespace lmv {

void MakeWarningSign(QLabel* label);

}  // namespace lmv
