// A long wait that leaves the window alive: the work runs on a thread of its
// own while the calling thread goes on with its events (painting, input,
// timers), as a modal dialog's loop would.
#pragma once

#include <functional>

namespace lmv {

// Returns once work is done, and rethrows what it threw. Whatever is to end
// the work early (a Stop button) must make it return, since this waits for it.
void RunWhileEventsRun(const std::function<void()>& work);

}  // namespace lmv
