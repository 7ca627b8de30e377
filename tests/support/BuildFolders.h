// Where this build's programs and the test sources lie. Only BuildFolders.cpp
// is compiled with the paths, so every other test object is the same in every
// checkout and the compiler cache can share it.
#pragma once

#include <filesystem>

namespace lmv::test {

std::filesystem::path BuildFolder();  // the CMake build folder
std::filesystem::path TestsFolder();  // the tests' source folder

}  // namespace lmv::test
