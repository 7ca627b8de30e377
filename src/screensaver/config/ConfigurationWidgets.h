// How the configuration's windows make their controls: named, placed at
// their design's pixels, in the design's small face and colours.
#pragma once

#include <type_traits>

#include <QAbstractSlider>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QSpinBox>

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

// A control's handler in the concern that owns the control, bound to what
// the user does (a click, a choice, a value); the control is the
// connection's context, so the binding ends with it.
template <class Concern>
void OnClick(QAbstractButton* button, Concern* owner, void (Concern::*handler)()) {
    QObject::connect(button, &QAbstractButton::clicked, button, [owner, handler] { (owner->*handler)(); });
}

template <class Concern>
void OnActivated(QComboBox* combo, Concern* owner, void (Concern::*handler)()) {
    QObject::connect(combo, &QComboBox::activated, combo, [owner, handler] { (owner->*handler)(); });
}

// Any change of the value, except while `quiet` is set (the concern sets its controls itself).
template <class Concern>
void OnValueChanged(QSpinBox* spin, Concern* owner, void (Concern::*handler)(), const bool& quiet) {
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [owner, handler, &quiet] {
        if (!quiet) (owner->*handler)();
    });
}

template <class Concern>
void OnValueChanged(QAbstractSlider* bar, Concern* owner, void (Concern::*handler)()) {
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [owner, handler] { (owner->*handler)(); });
}

// The pointer is over the widget, its edges included.
bool PointerInside(const QWidget* widget);

}  // namespace lmv
