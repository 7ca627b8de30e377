// Where the demo panoramas go by default: "Lumivista" in the documents folder.
#pragma once

#include <filesystem>

namespace lmv::demo {

// Empty when no home folder is known.
std::filesystem::path DefaultDemoFolder();

}  // namespace lmv::demo
