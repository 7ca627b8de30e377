// The about window's strip picture: mountains that scroll by, their outline
// repeating so that the strip never shows a seam.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace lmv {

// The strip's size on the about window.
inline constexpr int kStripWidth = 301;
inline constexpr int kStripHeight = 30;

// The strip picture's next counter: 0, 1, ..., 309, then 0 again.
int NextStripCounter(int counter);

// The picture of the about window's strip, drawn shifted left by its shift.
class TStripPicture : public QWidget {
    Q_OBJECT
public:
    explicit TStripPicture(QWidget* parent);
    void SetShift(int pixels);
    int Shift() const { return shift_; }
    void SetClickable(bool clickable) { clickable_ = clickable; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    int shift_ = 0;
    bool clickable_ = false;
};

}  // namespace lmv
