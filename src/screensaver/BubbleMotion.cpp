/*
 * Creates the bubbles, moves them step by step and computes the region they leave uncovered. A
 * bubble's position is its centre, and CreateBubbles places it within the area where it fits. Each
 * MoveBubbles call advances every bubble by one step, and BubblesRegion then works from the
 * current positions.
 */
#include "screensaver/BubbleMotion.h"

#include <algorithm>

namespace lmv {
namespace {

int Between(std::mt19937& random, int low, int high) {
    // The distribution requires low <= high; a bubble wider than the area would otherwise break
    // that.
    return std::uniform_int_distribution<int>(low, std::max(low, high))(random);
}

int Speed(std::mt19937& random, int lowest, int highest) {
    const int magnitude = Between(random, lowest, highest);
    return std::bernoulli_distribution()(random) ? magnitude : -magnitude;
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
        // The edge is tested before the step: at width 100 and half 10, x 92 with speed 5 reaches
        // 102, so the speed becomes -5 and x 87.
        if (b.x + half > area.width() || b.x - half < 0) b.speedX = -b.speedX;
        if (b.y + half > area.height() || b.y - half < 0) b.speedY = -b.speedY;
        b.x += b.speedX;
        b.y += b.speedY;
    }
}

QRegion BubblesRegion(QSize area, const std::vector<TBubble>& bubbles, const std::optional<QRect>& title,
                      const std::optional<QRect>& infoPanel) {
    // The holes are gathered first: one subtraction from the whole is far
    // cheaper than one per bubble.
    QRegion holes;
    for (const TBubble& b : bubbles) {
        // Rounded up so that an odd diameter is covered: 25 gives 13, a hole 26 wide.
        const int r = (b.diameter + 1) / 2;
        holes += QRegion(QRect(b.x - r, b.y - r, 2 * r, 2 * r), QRegion::Ellipse);
    }
    if (title) holes += *title;
    if (infoPanel) holes += *infoPanel;
    return QRegion(QRect(QPoint(0, 0), area)).subtracted(holes);
}

}  // namespace lmv
