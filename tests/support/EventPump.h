// Runs the Qt event loop of the calling thread while a test waits.
#pragma once

#include <functional>

namespace lmv::test {

// Processes events until done() holds or the time-out passes; done()'s last value.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Processes events for that long.
void PumpFor(int ms);

}  // namespace lmv::test
