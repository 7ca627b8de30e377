// The wire format of a hand-over: "LMV2", then the class name and the
// working folder, each as a 32-bit little-endian length and its bytes, then
// the 256-byte block.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/SingleInstance.h"

namespace lmv {

inline constexpr std::size_t kHandOverFieldLimit = 16384;
inline constexpr std::size_t kHandOverMessageLimit = 4 + 2 * (4 + kHandOverFieldLimit) + kHandOverBlockSize;

// The answers of the receiver, one byte each.
inline constexpr char kHandOverReceipt = 'R';
inline constexpr char kHandOverHandled = 'H';
inline constexpr char kHandOverQueued = 'Q';
inline constexpr char kHandOverRefused = 'X';

enum class HandOverDecoding { NeedMore, Invalid, Complete };

// Reads one message from the front of bytes.
HandOverDecoding DecodeHandOver(std::string_view bytes, HandOverMessage& message);

}  // namespace lmv
