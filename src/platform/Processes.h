// Starting other programs, always with an argument vector, never through a
// shell, and opening web addresses with the desktop's browser. They run in
// the user's environment, without this program's own toolkit choices
// (ProgramEnvironment.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lmv {

// Starts the program detached; false when it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);
// The same, giving the started process's id.
std::optional<std::int64_t> StartProgramProcess(const std::string& program, const std::vector<std::string>& arguments);

// True while that process runs, belongs to this user and runs exactly that
// executable file (links resolved). A process that has ended, even one not
// yet reaped, is not running.
bool IsOwnProcessOf(std::int64_t pid, const std::string& executable);

// Ends the process only when IsOwnProcessOf holds: asks it to end, and kills
// it when it is still there after graceMs. True when it is gone.
bool EndOwnProcess(std::int64_t pid, const std::string& executable, int graceMs);

// Replaces what StartProgram does for the whole process (tests record the
// program and its arguments instead of starting it); an empty one restores
// the real start. Returns the one replaced.
using ProgramStarter = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
ProgramStarter SetProgramStarter(ProgramStarter starter);

// Runs on the main thread when the desktop's handler, started, gives up on
// an address soon after (no program on the machine can open it).
using OpenFailedHandler = std::function<void()>;

// Opens an address (http, https, mailto) or a file with the desktop's
// handler; false when none took it. A handler that gives up later calls
// onFailed, when one is given.
bool OpenWithDesktop(const std::string& address, OpenFailedHandler onFailed = {});

// Replaces what OpenWithDesktop does for the whole process (tests record the
// addresses instead of starting a browser); an empty one restores the
// desktop. Returns the one replaced.
using DesktopOpener = std::function<bool(const std::string& address)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);

// OpenWithDesktop for an http, https or mailto address only; any other
// address is refused. False when nothing was opened.
bool OpenWebAddress(const std::string& address, OpenFailedHandler onFailed = {});

// OpenWebAddress that tells the user when no browser opened the page, at
// once or when the desktop's handler gives up: noBrowser runs in either
// case, never twice. A refused address only returns false.
bool OpenPageInBrowser(const std::string& address, const OpenFailedHandler& noBrowser);

// How a window hands an address to the desktop's browser: its owner opens it
// with OpenPageInBrowser and tells the user when no browser opened it.
using PageOpener = std::function<void(const std::string& address)>;

}  // namespace lmv
