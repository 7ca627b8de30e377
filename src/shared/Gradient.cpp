/*
 * Draws a colour gradient as 512 bands behind the other children of a parent widget. A setter that
 * changes a value rebuilds the table of band colours and asks for a redraw; paintEvent then reads
 * that table, so a new colour, flip or double mode shows only after BuildColorTable. The reduction
 * to 12 bits is made while painting and leaves the table at full depth. An event filter on the
 * parent keeps the size in step.
 */
#include "shared/Gradient.h"

#include <cmath>

#include <QEvent>
#include <QPainter>

namespace lmv {
namespace {

constexpr int kBands = 512;

TGradientColour Split(std::uint32_t colour) {
    return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
}

// Truncated toward zero: a falling channel ends one short of its last value.
int Step(int i, int d) { return (i * d + 127) / 255; }

// At i = 0 this is from; at i = 255 a rising channel reaches to: for 0 to 255, (255 * 255 + 127) /
// 255 = 255.
TGradientColour Between(TGradientColour from, TGradientColour to, int i) {
    return {from.red + Step(i, to.red - from.red), from.green + Step(i, to.green - from.green),
            from.blue + Step(i, to.blue - from.blue)};
}

int Nearest17(int channel) { return int(std::nearbyint(channel / 17.0)) * 17; }  // halves to even

}  // namespace

std::array<TGradientColour, 512> GradientColourTable(std::uint32_t first, std::uint32_t middle, std::uint32_t last,
                                                     bool doubleGradient) {
    const TGradientColour a = Split(first), m = Split(middle), b = Split(last);
    std::array<TGradientColour, 512> table{};
    for (int i = 0; i < 256; ++i) {
        if (doubleGradient) {
            table[std::size_t(i)] = Between(a, m, i);
            table[std::size_t(256 + i)] = Between(m, b, i);
        } else {
            // A single gradient has 256 steps, each stored twice to fill the 512 entries.
            table[std::size_t(2 * i)] = table[std::size_t(2 * i + 1)] = Between(a, b, i);
        }
    }
    return table;
}

TGradientColour To12Bits(TGradientColour c) { return {Nearest17(c.red), Nearest17(c.green), Nearest17(c.blue)}; }

TGradient::TGradient(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the bands cover every pixel: nothing to erase
    BuildColorTable();
    if (parent != nullptr) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    lower();
}

template <class T>
void TGradient::Change(T& field, T value) {
    if (field == value) return;
    field = value;
    BuildColorTable();
    Refresh();
}

void TGradient::SetStartColor(std::uint32_t colour) { Change(startColor_, colour); }
void TGradient::SetMiddleColor(std::uint32_t colour) { Change(middleColor_, colour); }
void TGradient::SetEndColor(std::uint32_t colour) { Change(endColor_, colour); }
void TGradient::SetOrientation(TGradientOrientation orientation) { Change(orientation_, orientation); }
void TGradient::SetDoubleGradient(bool on) { Change(doubleGradient_, on); }
void TGradient::SetFlipped(bool on) { Change(flipped_, on); }
void TGradient::SetColors12bits(bool on) { Change(colors12bits_, on); }

void TGradient::SetColors(std::uint32_t start, std::uint32_t middle, std::uint32_t end) {
    // Three calls of Change could redraw three times, with half-changed colours in between.
    if (start == startColor_ && middle == middleColor_ && end == endColor_) return;
    startColor_ = start;
    middleColor_ = middle;
    endColor_ = end;
    BuildColorTable();
    Refresh();
}

void TGradient::BuildColorTable() {
    const std::uint32_t first = flipped_ ? endColor_ : startColor_;
    const std::uint32_t last = flipped_ ? startColor_ : endColor_;
    table_ = GradientColourTable(first, middleColor_, last, doubleGradient_);
}

void TGradient::Refresh() {
    // repaint draws before the setter returns; update waits for the event loop, which merges
    // several requests into one paint.
    if (noFlicker_) repaint();
    else update();
}

void TGradient::paintEvent(QPaintEvent*) {
    lower();
    QPainter painter(this);
    const int size = orientation_ == goVertical ? height() : width();
    // The extra pixel closes the gaps left by rounding: at size 1000 the bands start 1 or 2 pixels
    // apart and are 2 thick. Below 512 pixels several bands share a start, and the last one drawn
    // shows.
    const int thickness = size / kBands + 1;
    for (int i = 0; i < kBands; ++i) {
        const int start = (i * size + 255) / kBands;
        TGradientColour c = table_[std::size_t(i)];
        if (colors12bits_) c = To12Bits(c);
        const QRect band = orientation_ == goVertical ? QRect(0, start, width(), thickness)
                                                      : QRect(start, 0, thickness, height());
        painter.fillRect(band, QColor(c.red, c.green, c.blue));
    }
    ++paintCount_;
}

// The gradient fills its parent whatever size the parent takes.
bool TGradient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The event is passed on, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

}  // namespace lmv
