// Fonts sized in pixels and the centred plain-text labels that the about
// windows of the three programs build their faces from.
#pragma once

#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

namespace lmv {

// The sans-serif face our windows are laid out for, at an exact pixel size.
QFont ArialPixels(int pixels, bool bold = false);

QLabel* MakeCentredPlainLabel(QWidget* parent, const char* name, const QFont& font, QRect geometry);

}  // namespace lmv
