// The plain message box in which the screen saver reports failures of its
// settings store and list files, with fixed English texts.
#pragma once

#include <string>

namespace lmv {

inline constexpr const char* kPlainMessageKind = "plain-message";

void ShowPlainMessage(const std::string& text);

}  // namespace lmv
