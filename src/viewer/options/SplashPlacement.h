// Where the start-up splash goes: a stored corner, or centred over the
// picture for -1, and always kept inside the work area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace lmv {

QPoint SplashTopLeft(int storedX, int storedY, const QRect& picture, QSize splash, const QRect& workArea);

// How far below its dialog placement the splash is stored.
inline constexpr int kSplashDropBelowDialog = 34;

}  // namespace lmv
