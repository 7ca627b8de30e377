// The viewer's main window.
#pragma once

#include <QMainWindow>

namespace lmv {

class TfrmLumivista : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmLumivista(QWidget* parent = nullptr);
};

}  // namespace lmv
