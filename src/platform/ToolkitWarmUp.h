// What the toolkit reads on the main thread at its first need of it, some
// 2-10 ms each: the system's fonts (the first text measured or drawn), its
// image-format plugins (the first icon read from a file, the menu bar's own)
// and, on X11, the session bus (the menu bar asks it for a global menu, the
// accessibility bridge for its own bus). A program that needs them for its
// first window has them read on threads of their own while it builds it: the
// first need then finds them ready, or waits for the rest.
#pragma once

#include <thread>

namespace lmv {

class TToolkitWarmUp {
public:
    // Starts the reading; the application must exist.
    TToolkitWarmUp();
    // Waits for the threads to end: what they read belongs to the application.
    ~TToolkitWarmUp();
    TToolkitWarmUp(const TToolkitWarmUp&) = delete;
    TToolkitWarmUp& operator=(const TToolkitWarmUp&) = delete;

private:
    std::thread fonts_;
    std::thread imageFormats_;
    std::thread sessionBus_;
};

}  // namespace lmv
