// A hand-over's message, in place of WM_COPYDATA, and its wire format:
// "LMV3", then the class name, the working folder and the command line, each
// as a 32-bit little-endian length and its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lmv {

// A command line may be this long; a path, even quoted with every character
// doubled, is a small part of it.
inline constexpr std::size_t kHandOverCommandLineLimit = 65536;

struct HandOverMessage {
    // The kind of window the sender looks for: the receiver takes the
    // message only when its main window is of that class.
    std::string className;
    // The sender's whole command line (at most kHandOverCommandLineLimit bytes).
    std::string commandLine;
    // The sender's working folder, for the relative paths it may hold.
    std::string workingFolder;
};

// The bytes of one message on the socket.
std::string EncodeHandOver(const HandOverMessage& message);

// The class name and the working folder.
inline constexpr std::size_t kHandOverFieldLimit = 16384;
inline constexpr std::size_t kHandOverMessageLimit = 4 + 3 * 4 + 2 * kHandOverFieldLimit + kHandOverCommandLineLimit;

// The answers of the receiver, one byte each: the receipt, then whether it was taken.
inline constexpr char kHandOverReceipt = 'R';
inline constexpr char kHandOverTaken = 'T';
inline constexpr char kHandOverRefused = 'X';

enum class HandOverDecoding { NeedMore, Invalid, Complete };

// Reads one message from the front of bytes.
HandOverDecoding DecodeHandOver(std::string_view bytes, HandOverMessage& message);

}  // namespace lmv
