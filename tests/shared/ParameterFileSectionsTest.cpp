// The parameter file beside its picture: only a regular file is one.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "shared/ParameterFileSections.h"

namespace lmv {
namespace {

TEST(ParameterFileName, OnlyARegularFileCountsAsFound) {
    const auto folder = test::TestFolder() / "Alps_jpg.LMV";
    std::filesystem::create_directories(folder);
    const std::string picture = (test::TestFolder() / "Alps.jpg").string();
    EXPECT_EQ(GetParameterFileName(picture), (test::TestFolder() / "Alps_jpg.lmv").string())
        << "a folder of that name is no parameter file";
    test::WriteBytes(test::TestFolder() / "Alps_jpg.lMv", "[Misc]\n");
    EXPECT_EQ(GetParameterFileName(picture), (test::TestFolder() / "Alps_jpg.lMv").string());
}

}  // namespace
}  // namespace lmv
