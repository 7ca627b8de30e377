/*
 * Turns the three settings into ranges through one table: each setting picks its own row, and only
 * the columns that concern it are used.
 */
#include "screensaver/bubbles/BubbleParameters.h"

#include <algorithm>
#include <cmath>

namespace lmv {
namespace {

struct Row {
    double smallDivisor, largeDivisor;  // of the window's smaller side
    int countAdd, countDivisor;         // count (W + add) div divisor; divisor 0: add is the count
    int minSpeed, maxSpeed;
};

constexpr Row kRows[] = {
    {80, 80, 1, 0, 0, 0},       {80, 30, 2, 0, 1, 1},       {48, 12, 3, 0, 1, 2},
    {30, 8, 200, 400, 1, 3},    {19, 5, 141, 283, 1, 4},    {12, 3, 100, 200, 1, 5},
    {8, 2.4, 70, 141, 2, 6},    {5, 1.9, 50, 100, 3, 8},    {3, 1.5, 25, 50, 5, 11},
    {2, 1.2, 12, 25, 8, 15},    {1.2, 1.2, 6, 12, 12, 20},
};

// The upper limit must stay the index of the last row.
const Row& RowOf(int setting) { return kRows[std::clamp(setting, 0, 10)]; }

// Halves go to the even number in the default rounding mode: 1000 / 80 = 12.5 gives 12, 1080 / 80
// = 13.5 gives 14.
int Rounded(double value) { return int(std::nearbyint(value)); }

}  // namespace

TBubbleParameters BubbleParameters(int sizeSetting, int countSetting, int speedSetting, int width, int height) {
    const int smaller = std::min(width, height);
    const Row& size = RowOf(sizeSetting);
    const Row& count = RowOf(countSetting);
    const Row& speed = RowOf(speedSetting);
    TBubbleParameters parameters;
    parameters.minDiameter = Rounded(smaller / size.smallDivisor);
    parameters.maxDiameter = Rounded(smaller / size.largeDivisor);
    // Setting 5 at a width of 1920 gives (1920 + 100) / 200 = 10 bubbles; setting 2 gives 3 at any
    // width.
    parameters.count = count.countDivisor == 0 ? count.countAdd : (width + count.countAdd) / count.countDivisor;
    parameters.minSpeed = speed.minSpeed;
    parameters.maxSpeed = speed.maxSpeed;
    return parameters;
}

}  // namespace lmv
