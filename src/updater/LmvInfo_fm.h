// The information updater's window.
#pragma once

#include <QWidget>

namespace lmv {

class TfrmLmvInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLmvInfo(QWidget* parent = nullptr);
};

}  // namespace lmv
