// How the configuration's windows make their controls: named, placed at
// their design's pixels, in the design's small face and colours.
#pragma once

#include <type_traits>

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QRect>

class QAbstractButton;
class QAbstractSlider;
class QSpinBox;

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

// A value set from code, without running the control's handlers.
void SetCheckedQuietly(QAbstractButton* button, bool on);
void SetValueQuietly(QSpinBox* spin, int value);
void SetValueQuietly(QAbstractSlider* bar, int value);

// The pointer is over the widget, its edges included.
bool PointerInside(const QWidget* widget);

}  // namespace lmv
