// Base of the viewer's dialog windows: created once by the main window,
// owned by it, reused for the whole run. Enter is OK and Esc is Cancel
// (QDialog's own keys).
#pragma once

#include <QDialog>

namespace lmv {

class TViewerDialog : public QDialog {
public:
    // objectName is the window's name without the "T" of its class.
    TViewerDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight);
};

}  // namespace lmv
