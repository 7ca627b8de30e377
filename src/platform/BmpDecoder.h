// The BMP decoder behind PictureLoader. It throws PictureLoadError (without
// the file name; the loader adds it).
#pragma once

#include "platform/Bitmap32.h"
#include "platform/PictureLoader.h"

class QIODevice;

namespace lmv::detail {

// device: positioned at the start of the file, seekable.
PictureSize ReadBmpSize(QIODevice& device);
// Every check that comes before decoding (header, the pixel limit, a file
// too short for its pixels), without decoding anything.
PictureSize CheckBmp(QIODevice& device);
void DecodeBmp(QIODevice& device, Bitmap32& into);

}  // namespace lmv::detail
