// Starting other programs, always with an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace lmv {

// Starts the program detached; false when it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace lmv
