// The about window's strip: mountains that scroll by, drawn once.
#include "viewer/options/StripPicture.h"

#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace lmv {
namespace {

constexpr int kStripPeriod = 310;

// Mountains whose outline repeats every strip period, so that the scrolling
// strip never shows a seam when its counter starts again.
QPixmap MountainStrip() {
    QPixmap strip(kStripWidth + kStripPeriod, kStripHeight);
    QPainter painter(&strip);
    QLinearGradient sky(0, 0, 0, kStripHeight);
    sky.setColorAt(0, QColor(60, 110, 195));
    sky.setColorAt(1, QColor(195, 220, 245));
    painter.fillRect(strip.rect(), sky);
    const auto ridge = [&](double base, double a1, int k1, double a2, int k2, QColor colour) {
        QPolygonF outline;
        outline << QPointF(0, kStripHeight);
        for (int x = 0; x <= strip.width(); ++x) {
            const double t = 2 * std::numbers::pi * x / kStripPeriod;
            outline << QPointF(x, base - a1 * std::sin(k1 * t) - a2 * std::sin(k2 * t + 1.3));
        }
        outline << QPointF(strip.width(), kStripHeight);
        painter.setBrush(colour);
        painter.drawPolygon(outline);
    };
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    ridge(14, 4, 3, 3, 7, QColor(235, 240, 248));
    ridge(19, 3, 5, 2, 11, QColor(110, 125, 140));
    ridge(26, 2, 2, 1.5, 9, QColor(60, 105, 60));
    return strip;
}

}  // namespace

int NextStripCounter(int counter) { return counter > 308 ? 0 : counter + 1; }

TStripPicture::TStripPicture(QWidget* parent) : QWidget(parent) {}

void TStripPicture::SetShift(int pixels) {
    shift_ = pixels;
    update();
}

void TStripPicture::paintEvent(QPaintEvent*) {
    // Drawn when first painted: a start without splash leaves it until the about window shows.
    if (picture_.isNull()) picture_ = MountainStrip();
    QPainter painter(this);
    painter.drawPixmap(-shift_, 0, picture_);
}

void TStripPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace lmv
