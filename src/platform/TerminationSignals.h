// SIGTERM, SIGINT and SIGHUP handed to the event loop, so that a program
// asked to end closes its window the ordinary way (settings written, flags
// cleared) instead of dying where it stands.
#pragma once

#include <functional>

namespace lmv {

// Holds those signals back until HandleTerminationSignals: one that comes
// before the program can end the ordinary way is handled then instead of
// killing it. Call first thing, on the main thread, before any thread starts.
// A program that one of them has asked to end ends, after its ordinary end
// (its objects, static ones too, destroyed), as that signal ends a program.
void HoldTerminationSignals();

// From now on each of those signals calls the handler on the thread that runs
// the Qt event loop; a handler installed later replaces this one. Call after
// the QCoreApplication exists. Signals held back are let through.
void HandleTerminationSignals(std::function<void()> handler);

}  // namespace lmv
