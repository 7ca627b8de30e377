// A filled rectangle with a border, in place of the toolkit's shape control:
// the viewer's position bar is made of them.
#pragma once

#include <QColor>
#include <QWidget>

namespace lmv {

class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent, const char* objectName);

    void SetBrushColor(const QColor& colour);
    QColor BrushColor() const { return brush_; }
    void SetPenColor(const QColor& colour);
    void SetPenWidth(int width);
    // Left edge in the parent's coordinates, as the rest of the bar's code thinks of it.
    void SetLeft(int left) { move(left, y()); }
    void SetWidth(int width) { resize(width, height()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
    int penWidth_ = 1;
};

}  // namespace lmv
