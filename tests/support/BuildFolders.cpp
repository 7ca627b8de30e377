/*
 * Hands the tests two folder paths fixed by macros at compile time.
 */
#include "BuildFolders.h"

namespace lmv::test {

std::filesystem::path BuildFolder() { return LMV_BINARY_DIR; }
std::filesystem::path TestsFolder() { return LMV_TESTS_DIR; }

}  // namespace lmv::test
