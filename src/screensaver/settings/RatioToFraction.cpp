/*
 * Finds a small whole-number fraction for a ratio by trying denominators in turn, and uses that
 * search to reduce a picture's two sizes in place.
 */
#include "screensaver/settings/RatioToFraction.h"

#include <cmath>

namespace lmv {

TFraction RatioToFraction(double ratio) {
    constexpr std::int32_t kLargest = 65535;
    TFraction best;
    if (!(ratio > 0) || !std::isfinite(ratio)) return best;
    double bestError = 1000000;
    for (std::int32_t d = 1; d <= kLargest; ++d) {
        const double n = std::nearbyint(ratio * d);
        if (n > kLargest) break;
        // The error is a factor of at least 1, so above and below count alike: for 1.5, 2/1 scores
        // 1.33 and 3/2 ends the search with 1.
        double error = n / d / ratio;
        // A numerator rounded to 0 has no inverse; its large error loses to that of a nonzero
        // numerator, which stays below 2.
        if (error == 0) error = kLargest;
        else if (error < 1) error = 1 / error;
        if (error < bestError) {
            bestError = error;
            best = {std::int32_t(n), d};
            if (error == 1) break;  // exact: no larger denominator can replace it
        }
    }
    return best;
}

void ReduceAspectRatio(std::int32_t& width, std::int32_t& height) {
    const TFraction ratio = width != 0 && height != 0 ? RatioToFraction(double(width) / height) : TFraction{4, 3};
    width = ratio.numerator;
    height = ratio.denominator;
}

}  // namespace lmv
