// The screen saver's main window.
#pragma once

#include <QWidget>

namespace lmv {

class TfrmScreenSaver : public QWidget {
    Q_OBJECT
public:
    explicit TfrmScreenSaver(QWidget* parent = nullptr);
};

}  // namespace lmv
