/*
 * Prints the time of a window's next painted frame, with the sizes and filter the caller passed,
 * then ends the process, when the environment asks for it.
 */
#include "shared/FirstFrameTiming.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QWidget>

#include "shared/AfterFirstFrame.h"

namespace lmv {

void ExitAfterFirstFrameWhenTimed(QWidget* window, QSize source, QSize buffer, int stretchFilter) {
    // Read once per process; a variable set to an empty text counts as unset.
    static bool armed = !qEnvironmentVariableIsEmpty("LMV_EXIT_AT_FIRST_FRAME");
    if (!armed) return;
    armed = false;
    // The frame counts once the window has painted it while shown.
    AfterNextFrame(*window, [=] {
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::fprintf(stderr, "first frame %lld source %dx%d buffer %dx%d filter %d\n",
                     static_cast<long long>(now.count()), source.width(), source.height(), buffer.width(),
                     buffer.height(), stretchFilter);
        // _Exit need not flush the streams, so the line is pushed out first.
        std::fflush(stderr);
        std::_Exit(0);
    });
}

}  // namespace lmv
