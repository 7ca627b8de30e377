// One running viewer per executable name: a second start finds the first and
// hands it its whole command line, which the first then reads its arguments
// from.
//
// The current command line starts as the process's own, rebuilt from its
// arguments (see BuildCommandLine) with the working folder of the process at
// start; a received one replaces it for the rest of the process's life.
// The instance is named after the executable's file name, and the running
// copy is found by its lock and its socket (SingleInstance.h).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HandOverServer.h"

namespace lmv {

// An argument holds at most this many characters.
inline constexpr std::size_t kCommandLineParamLimit = 4096;

// Takes one argument from the front of text and returns the text after it.
// Blanks, control characters and pairs of double quotes before it are
// skipped; a double quote starts a part copied up to the next one, blanks
// included, in which two double quotes in a row stand for one; text right
// after the closing quote joins the argument. At the length limit an unquoted
// argument ends and the rest starts the next one; a quoted part is read to
// its closing quote, what lies beyond the limit dropped. A NUL ends the text.
std::string_view ParseCommandLineParam(std::string_view text, std::string& argument);

// The text that ParseCommandLineParam reads back as these arguments, the
// program path first: an argument with a blank, a control character or a
// double quote is quoted, its double quotes doubled; an empty one is left
// out. Every argument after the program path that is a relative path is made
// absolute against workingFolder, except the command words RESTART, SHUTDOWN,
// SSCONFIG and SSPREVIEW (any case). What follows the first "--" are file
// names, command words too; the "--" itself is left out. (An argument cannot
// begin with a double quote, which the skipping of pairs before an argument
// would eat; none after the program path does, being an absolute path or a
// command word.)
std::string BuildCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder);

// Takes the first "--" and what follows it out of the program's arguments
// (argc becomes the count before it), so that the window toolkit takes none
// of those file names for one of its options; they come back through
// UseProgramArguments. Call it before making the application object.
std::vector<std::string> TakeFileNamesAfterOptions(int& argc, char** argv);

// The program's own arguments as the window toolkit leaves them once it has
// taken its options (-platform, -display, ...), which are no file names,
// followed by what TakeFileNamesAfterOptions took: the current command line
// is rebuilt from them. Call it right after making the application object,
// before anything reads the command line.
void UseProgramArguments(int argc, const char* const* argv, const std::vector<std::string>& afterOptions = {});

// Number of arguments after the program path in the current command line.
int InstanceParamCount();
// 0: the path of the running executable; n >= 1: the n-th argument of the
// current command line, empty when there are fewer.
std::string InstanceParamStr(int n);

// Makes a received command line the current one: its text up to the first
// NUL, relative paths made absolute against the sender's working folder.
void ReceiveCommandLine(const HandOverMessage& message);

// Takes the instance lock of the executable's name. True when another copy
// holds it and takes hand-overs; a copy that holds the lock but does not take
// them yet (it is just starting) is waited for, up to a few seconds, and one
// that ends meanwhile leaves the lock to this one. False when this is the
// first copy (it then takes hand-overs itself, so call it once the
// QApplication exists), or when the other copy never comes to take them
// (this one then runs as a second, independent copy). There is no window of
// the other copy to bring forward from here: the receiver raises its own
// window.
bool IsOtherInstanceRunning();

// For a copy started to replace the running one (a restart): waits up to
// patience for the copy it replaces to let the instance lock go, then takes
// the lock and the hand-overs as a first copy does (call it once the
// QApplication exists). False when the other copy still holds the lock by
// then: this copy then takes them as soon as that one lets them go.
bool TakeOverFromReplacedInstance(std::chrono::milliseconds patience);

// Lets the instance lock and the hand-overs go, for a copy whose window has
// closed: a start from now on is the first copy again, or takes over from
// this one at a restart.
void LeaveInstance();

// Sends the current command line whole (cut after its last whole argument
// only past kHandOverCommandLineLimit) to the copy found by
// IsOtherInstanceRunning, addressed to its main window of that class, and
// waits until that copy has taken it, not until it has run it. False when
// nothing took it (no copy answered, none took it in time, it is no such
// window, or it went away without an answer): the program then ends with a
// failure status.
bool SendCommandLineToInstance(const std::string& className);

// The first copy's handler of hand-overs for its main window of that class,
// called on the main thread with each message taken, in their order, as soon
// as that thread gets to it. It calls ReceiveCommandLine(message), restores
// and raises its window and runs the command or ignores it. Until it is set,
// hand-overs wait (their senders too, up to their time-out).
void SetCommandLineReceiver(const std::string& className, HandOverServer::Receiver receiver);

}  // namespace lmv
