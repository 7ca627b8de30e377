// The six values that say how large the viewer shows a picture, together:
// what a command remembers to put them back when it is cancelled.
#pragma once

namespace lmv {

struct TDimensionValues {
    int width, height;
    bool autoWidth, autoHeight, originalWidth, originalHeight;
    bool operator==(const TDimensionValues&) const = default;
};

}  // namespace lmv
