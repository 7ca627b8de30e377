// Base of the viewer's dialog windows: created once by the main window,
// owned by it, reused for the whole run. Enter is OK and Esc is Cancel
// (QDialog's own keys).
#pragma once

#include <QDialog>
#include <QRect>

class QLabel;

namespace lmv {

class TViewerDialog : public QDialog {
public:
    // objectName is the window's name without the "T" of its class.
    TViewerDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight);
};

// A control given its name (objectName) and place.
template <class T>
T* Placed(T* widget, const char* name, QRect geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A label for text from files, the web or the user: shown as plain text.
QLabel* PlainLabel(QWidget* parent, const char* name, QRect geometry = {},
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace lmv
