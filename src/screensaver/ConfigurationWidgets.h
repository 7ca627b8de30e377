// How the configuration's windows make their controls: named, placed at
// their design's pixels, in the design's small face and colours.
#pragma once

#include <type_traits>

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QRect>

namespace lmv {

template <class Widget>
Widget* MakeControl(QWidget* parent, const char* name, QRect geometry) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    if constexpr (std::is_base_of_v<QPushButton, Widget>) widget->setAutoDefault(false);
    return widget;
}

// The text colour of a button or label, bold or not.
void ColourText(QWidget* widget, const QColor& colour, bool bold);

// The small sans-serif face of the 96-dpi design.
QFont PanelFont();

}  // namespace lmv
