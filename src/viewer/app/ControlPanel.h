// The control panel under the picture: the scroll controls, the increment and
// timer rows with the connection warning sign, the position bar and the read-outs.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QToolButton;

namespace lmv {

class TPositionBar;

class TControlPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 66;

    explicit TControlPanel(QWidget* parent);

    // Controls named as the window's design names them.
    QWidget* pnlScroll = nullptr;
    QCheckBox* chbAutoScroll = nullptr;
    QToolButton* sbtASLeft = nullptr;
    QToolButton* sbtASRight = nullptr;
    QToolButton* sbtResetPosition = nullptr;
    QLabel* pnlPosition = nullptr;
    QLabel* lblImagesPerSecond = nullptr;
    QProgressBar* prbAccuracy = nullptr;
    QLabel* lblZoom = nullptr;
    QWidget* pnlIncrementHorloge = nullptr;
    QLabel* lblInc = nullptr;
    QToolButton* sbtMoins = nullptr;
    QLabel* lblScrollIncrement = nullptr;
    QToolButton* sbtPlus = nullptr;
    QLabel* lblTimer = nullptr;
    QToolButton* sbtTimerMoins = nullptr;
    QLabel* lblScrollTimer = nullptr;
    QToolButton* sbtTimerPlus = nullptr;
    TPositionBar* pnlPosInImage = nullptr;
    QLabel* imgDD = nullptr;
    QLabel* imgWarning = nullptr;
};

}  // namespace lmv
