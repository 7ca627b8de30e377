// The bubbles' arithmetic without a window: where they start, one step of
// their drift with the bounce at the borders and the shape left of the
// covering window.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include <QRect>
#include <QRegion>
#include <QSize>

#include "screensaver/bubbles/BubbleParameters.h"

namespace lmv {

struct TBubble {
    int diameter = 0;
    int x = 0, y = 0;             // centre, window coordinates
    int speedX = 0, speedY = 0;   // pixels per step, signed
    bool operator==(const TBubble&) const = default;
};

// count bubbles of diameters and speeds drawn within the parameters' ranges,
// wholly inside the area, each speed's sign drawn apart.
std::vector<TBubble> CreateBubbles(const TBubbleParameters& parameters, QSize area, std::mt19937& random);

// One step: a bubble whose edge passed a border turns back, then all move.
void MoveBubbles(std::vector<TBubble>& bubbles, QSize area);

// The covering window's shape: the area without the bubbles and the kept-free rectangles.
QRegion BubblesRegion(QSize area, const std::vector<TBubble>& bubbles, const std::optional<QRect>& title,
                      const std::optional<QRect>& infoPanel);

}  // namespace lmv
