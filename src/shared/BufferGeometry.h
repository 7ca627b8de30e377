// The sizes of a scrolling picture's display buffer: the picture scaled
// across its scroll axis, repeated along it for one visible length more,
// under a cap on the buffer's length.
#pragma once

namespace lmv {

// Sizes along the scroll axis ("length") and across it ("thickness").
struct BufferGeometry {
    int thickness = 0;     // buffer height on a horizontal axis
    int scaledLength = 0;  // one scaled copy of the picture
    int bufferLength = 0;  // scaled copy + one visible length, at most the cap
    bool capped = false;   // the cap reduced the thickness
};

// sourceLength x sourceThickness scaled to controlThickness, tiled for a
// visible length of max(controlLength, sampleLength), under maxBufferLength.
// A picture too long for the cap gets a thinner buffer instead of a longer one.
BufferGeometry ComputeBufferGeometry(int sourceLength, int sourceThickness, int controlThickness, int controlLength,
                                     int sampleLength, int maxBufferLength);

}  // namespace lmv
