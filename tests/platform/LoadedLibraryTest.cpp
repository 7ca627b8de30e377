#include "platform/LoadedLibrary.h"

#include <cstring>

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(LoadedLibrary, FindsAFunctionByNameAndTellsWhatIsMissing) {
    TLoadedLibrary c("libc.so.6");
    ASSERT_TRUE(c.Loaded()) << c.Error();
    auto* length = c.Find<decltype(std::strlen)>("strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
    EXPECT_TRUE(c.Error().empty());
    EXPECT_EQ(c.Find<void()>("no_such_function_here"), nullptr);
    EXPECT_NE(c.Error().find("no_such_function_here"), std::string::npos);

    // A library that is not installed is no failure of the program: its features say why they cannot run.
    TLoadedLibrary missing("libnot-installed-here.so.0");
    EXPECT_FALSE(missing.Loaded());
    EXPECT_NE(missing.Error().find("libnot-installed-here.so.0"), std::string::npos);
    EXPECT_EQ(missing.Find<void()>("anything"), nullptr);
}

}  // namespace
}  // namespace lmv
