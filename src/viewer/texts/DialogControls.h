// Small named controls at fixed positions, as the viewer's windows lay them out.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "shared/ColourChoice.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace lmv {

// A flat speed button that never takes the focus (keys stay with the window).
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& text, QRect geometry);
// A plain-text label.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Any control given its name (objectName) and place.
template <class T>
T* Placed(T* widget, const char* name, QRect geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A check box, captioned later.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, QRect geometry);

// The map dialogs' map types and their zoom level edit (1 to 18).
inline constexpr int kMapTypes = 4;
QSpinBox* MakeZoomEdit(QWidget* parent, QRect geometry);

// A radio group: a titled box with its buttons in one column, captioned later.
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, int items, QRect geometry);
// The checked button's index, -1 when none is checked.
int RadioIndex(const QGroupBox& group);
void SetRadioIndex(QGroupBox& group, int index);

}  // namespace lmv
