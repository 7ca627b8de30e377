// Opening a file as plain text, whatever its content looks like: a desktop
// that guesses a file's type from its content would hand a text that looks
// like a web page to the browser, as a local page.
#pragma once

#include <filesystem>

namespace lmv {

// Starts the desktop's application for plain text on the file; without one
// (or with one that needs a terminal) the desktop's handler opens it. False
// when nothing was started.
bool OpenAsText(const std::filesystem::path& file);

}  // namespace lmv
