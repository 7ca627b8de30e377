/*
 * Works out the buffer at the control's full thickness first and, if the result exceeds the cap,
 * again from the length the cap leaves.
 */
#include "shared/BufferGeometry.h"

#include <algorithm>
#include <cstdint>

namespace lmv {

BufferGeometry ComputeBufferGeometry(int sourceLength, int sourceThickness, int controlThickness, int controlLength,
                                     int sampleLength, int maxBufferLength) {
    BufferGeometry g;
    if (sourceLength <= 0 || sourceThickness <= 0 || controlThickness <= 0) return g;
    g.thickness = controlThickness;
    // A needle-thin picture still gets one pixel: a zero length would stall the tiling.
    g.scaledLength =
        int(std::max<std::int64_t>(1, std::int64_t(sourceLength) * g.thickness / sourceThickness));
    g.bufferLength = g.scaledLength + std::max(controlLength, sampleLength);
    if (g.bufferLength > maxBufferLength) {
        // For a 10000 x 1000 picture, a control 500 thick and 800 long and a cap of 4000, the
        // scaled length 5000 is cut to 3200 and the thickness becomes 3200 * 500 / 5000 = 320.
        const int room = std::max(1, maxBufferLength - controlLength);
        g.thickness = int(std::max<std::int64_t>(1, std::int64_t(room) * g.thickness / g.scaledLength));
        g.scaledLength = room;
        g.bufferLength = maxBufferLength;
        g.capped = true;
    }
    return g;
}

}  // namespace lmv
