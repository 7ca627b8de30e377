// Sets the captions, hints and items of a window's controls from the texts
// of a language, each control found by its object name; controls of other
// windows (a dialog owned by this one) are left to their own window.
#pragma once

#include <vector>

class QWidget;

namespace lmv {

struct TControlText;

void ApplyControlTexts(QWidget& window, const std::vector<TControlText>& controls);

}  // namespace lmv
