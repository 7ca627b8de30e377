#include "screensaver/bubbles/BubbleMotion.h"

#include <algorithm>
#include <cmath>

namespace lmv {
namespace {

int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, std::max(low, high))(random);
}

int Speed(std::mt19937& random, int lowest, int highest) {
    const int magnitude = Between(random, lowest, highest);
    return std::bernoulli_distribution()(random) ? magnitude : -magnitude;
}

// Pixels [begin, end) of one row.
struct Span {
    int begin = 0, end = 0;
    bool operator==(const Span&) const = default;
};

// The pixels of row y whose centres lie inside the bubble's circle (radius
// (diameter + 1) div 2 about its centre).
std::optional<Span> BubbleSpanOnRow(const TBubble& b, int y) {
    const double r = (b.diameter + 1) / 2;
    const double dy = y + 0.5 - b.y;
    if (std::abs(dy) >= r) return std::nullopt;
    const double half = std::sqrt(r * r - dy * dy);
    const int begin = int(std::ceil(b.x - 0.5 - half));
    const int end = int(std::floor(b.x - 0.5 + half)) + 1;
    if (begin >= end) return std::nullopt;
    return Span{begin, end};
}

// The parts of [0, width) that no hole covers, left to right.
void KeptSpans(std::vector<Span>& holes, int width, std::vector<Span>& kept) {
    kept.clear();
    std::sort(holes.begin(), holes.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    int x = 0;
    for (const Span& hole : holes) {
        if (hole.begin > x) kept.push_back({x, std::min(hole.begin, width)});
        x = std::max(x, hole.end);
        if (x >= width) return;
    }
    if (x < width) kept.push_back({x, width});
}

}  // namespace

std::vector<TBubble> CreateBubbles(const TBubbleParameters& p, QSize area, std::mt19937& random) {
    std::vector<TBubble> bubbles;
    bubbles.reserve(std::size_t(std::max(0, p.count)));
    for (int i = 0; i < p.count; ++i) {
        TBubble bubble;
        bubble.diameter = Between(random, p.minDiameter, p.maxDiameter);
        bubble.x = Between(random, 0, area.width() - bubble.diameter) + bubble.diameter / 2;
        bubble.y = Between(random, 0, area.height() - bubble.diameter) + bubble.diameter / 2;
        bubble.speedX = Speed(random, p.minSpeed, p.maxSpeed);
        bubble.speedY = Speed(random, p.minSpeed, p.maxSpeed);
        bubbles.push_back(bubble);
    }
    return bubbles;
}

void MoveBubbles(std::vector<TBubble>& bubbles, QSize area) {
    for (TBubble& b : bubbles) {
        const int half = b.diameter / 2;
        if (b.x + half > area.width() || b.x - half < 0) b.speedX = -b.speedX;
        if (b.y + half > area.height() || b.y - half < 0) b.speedY = -b.speedY;
        b.x += b.speedX;
        b.y += b.speedY;
    }
}

// The shape is built row by row: each row's holes are spans merged once,
// and rows alike share one band. Uniting one ellipse region per bubble
// costs far more: the largest setting has 160 bubbles of 900 pixels.
QRegion BubblesRegion(QSize area, const std::vector<TBubble>& bubbles, const std::optional<QRect>& title,
                      const std::optional<QRect>& infoPanel) {
    std::vector<QRect> keptFree;
    for (const std::optional<QRect>& rect : {title, infoPanel})
        if (rect) keptFree.push_back(rect->normalized());
    std::vector<QRect> bands;
    std::vector<Span> holes, previous, row;
    int previousBand = -1;  // index of the first rectangle of the band above
    for (int y = 0; y < area.height(); ++y) {
        holes.clear();
        for (const TBubble& b : bubbles)
            if (const std::optional<Span> span = BubbleSpanOnRow(b, y)) holes.push_back(*span);
        for (const QRect& rect : keptFree)
            if (y >= rect.top() && y <= rect.bottom()) holes.push_back({rect.left(), rect.right() + 1});
        KeptSpans(holes, area.width(), row);
        if (previousBand >= 0 && row == previous) {
            for (std::size_t i = std::size_t(previousBand); i < bands.size(); ++i) bands[i].setBottom(y);
            continue;
        }
        previousBand = int(bands.size());
        for (const Span& span : row) bands.emplace_back(QPoint(span.begin, y), QPoint(span.end - 1, y));
        std::swap(previous, row);
    }
    QRegion shape;
    shape.setRects(bands.data(), int(bands.size()));
    return shape;
}

}  // namespace lmv
