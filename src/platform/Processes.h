// Starting other programs, always with an argument vector, never through a
// shell, and opening web addresses with the desktop's browser.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lmv {

// Starts the program detached; false when it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Opens an address (http, https, mailto) or a file with the desktop's
// handler; false when none took it.
bool OpenWithDesktop(const std::string& address);

// Replaces what OpenWithDesktop does for the whole process (tests record the
// addresses instead of starting a browser); an empty one restores the
// desktop. Returns the one replaced.
using DesktopOpener = std::function<bool(const std::string& address)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);

// OpenWithDesktop for an http, https or mailto address only; any other
// address is refused. False when nothing was opened.
bool OpenWebAddress(const std::string& address);

}  // namespace lmv
