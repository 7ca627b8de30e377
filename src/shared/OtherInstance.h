// One running viewer per executable name: a second start finds the first and
// hands it its command line in a 256-byte block, which the first then reads
// its arguments from.
//
// The current command line starts as the process's own, rebuilt from its
// arguments (see BuildCommandLine) with the working folder of the process at
// start; a received block replaces it for the rest of the process's life.
// The instance is named after the executable's file name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SingleInstance.h"

namespace lmv {

// An argument holds at most this many characters.
inline constexpr std::size_t kCommandLineParamLimit = 4096;

// Takes one argument from the front of text and returns the text after it.
// Blanks, control characters and pairs of double quotes before it are
// skipped; a double quote starts a part copied up to the next one, blanks
// included; text right after the closing quote joins the argument. At the
// length limit an unquoted argument ends and the rest starts the next one; a
// quoted part is read to its closing quote, what lies beyond the limit
// dropped. A NUL ends the text.
std::string_view ParseCommandLineParam(std::string_view text, std::string& argument);

// The text that ParseCommandLineParam reads back as these arguments, the
// program path first: an argument with a blank or control character is
// quoted, an empty one left out (none can hold a double quote). Every
// argument after the program path that is a relative path is made absolute
// against workingFolder, except the command words RESTART, SHUTDOWN, SSCONFIG
// and SSPREVIEW (any case).
std::string BuildCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder);

// Number of arguments after the program path in the current command line.
int InstanceParamCount();
// 0: the path of the running executable; n >= 1: the n-th argument of the
// current command line, empty when there are fewer.
std::string InstanceParamStr(int n);

// Makes a received block the current command line: its text up to the first
// NUL, at most 255 characters, relative paths made absolute against the
// sender's working folder.
void ReceiveCommandLine(const HandOverMessage& message);

// Takes the instance lock of the executable's name. True when another copy
// holds it and takes hand-overs; false when this is the first copy (it then
// takes hand-overs itself, so call it once the QApplication exists), or when
// a copy holds the lock without taking hand-overs yet (this one then runs as
// a second, independent copy). There is no window of the other copy to
// bring forward from here: the receiver raises its own window.
bool IsOtherInstanceRunning();

// Sends the current command line to the copy found by IsOtherInstanceRunning,
// addressed to its window of that class and exact caption, and waits until
// that copy has handled it. False when nothing took it (no copy answered,
// none received it in time, or it is not that window): the program then ends
// with a failure status.
bool SendCommandLineToInstance(const std::string& className, const std::string& windowTitle);

// The first copy's handler of hand-overs, on the main thread. It takes a
// message only when className and windowTitle are its main window's class and
// caption; it then calls ReceiveCommandLine(message), restores and raises
// its window, runs the command or ignores it, and returns true. Until it is
// set, every hand-over is refused.
void SetCommandLineReceiver(HandOverServer::Receiver receiver);

}  // namespace lmv
