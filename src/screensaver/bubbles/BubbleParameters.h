// What the three bubble settings (0..10 each) give a run's bubbles window.
#pragma once

namespace lmv {

struct TBubbleParameters {
    int minDiameter = 0;
    int maxDiameter = 0;
    int count = 0;
    int minSpeed = 0;
    int maxSpeed = 0;

    bool operator==(const TBubbleParameters&) const = default;
};

// Settings outside 0..10 are taken as the nearest end. width and height are
// the run window's.
TBubbleParameters BubbleParameters(int sizeSetting, int countSetting, int speedSetting, int width, int height);

}  // namespace lmv
