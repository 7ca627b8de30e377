// A hook for bench/startup.sh and bench/saver.sh, which time the start-up to
// the first drawn frame. It does nothing unless LMV_EXIT_AT_FIRST_FRAME is set.
#pragma once

#include <QSize>

class QWidget;

namespace lmv {

// At the first call, once the window has painted its next frame on the screen: prints
// "first frame <microseconds since the epoch> source <w>x<h> buffer <w>x<h>
// filter <n>" to stderr and ends the program at once.
void ExitAfterFirstFrameWhenTimed(QWidget* window, QSize source, QSize buffer, int stretchFilter);

}  // namespace lmv
