// Small named controls at fixed positions, as the viewer's windows lay them out.
#pragma once

#include <QRect>
#include <QString>

class QLabel;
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

}  // namespace lmv
