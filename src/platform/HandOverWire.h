// The wire format of a hand-over: "LMV3", then the class name, the working
// folder and the command line, each as a 32-bit little-endian length and its
// bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/SingleInstance.h"

namespace lmv {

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
