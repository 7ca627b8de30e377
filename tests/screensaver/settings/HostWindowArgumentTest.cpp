// Which window a host gives the screen saver to draw in, from its arguments
// and XSCREENSAVER_WINDOW.
#include <gtest/gtest.h>

#include "screensaver/settings/HostWindowArgument.h"

namespace lmv::test {
namespace {

TEST(HostWindowArgument, ThePreviewsParentOrTheSystemScreenSaversWindow) {
    using H = THostWindowArgument;
    struct Case {
        TSaverMode mode;
        bool show;
        std::vector<std::string> arguments;
        const char* variable;
        std::optional<H> expected;
    };
    const Case cases[] = {
        {smPreview, false, {"/p", "4242"}, "0x10", H{4242, false}},  // the parent argument comes first
        {smPreview, false, {"/p", "window"}, nullptr, H{0, false}},
        {smPreview, false, {"/p"}, "0x2a0000b", H{0x2a0000b, true}},
        {smPreview, false, {"/p", "--window-id", "0x51"}, nullptr, H{0x51, true}},
        {smPreview, false, {"/p"}, nullptr, H{0, false}},
        {smExecute, false, {"/s"}, nullptr, std::nullopt},  // covers the screen itself
        {smExecute, false, {"/s"}, "", std::nullopt},
        {smExecute, false, {"/s"}, "0x600008", H{0x600008, true}},
        {smExecute, false, {"/s", "-window-id", "77"}, "0x600008", H{77, true}},
        {smExecute, false, {"/s", "--window-id"}, nullptr, H{0, true}},
        {smExecute, false, {"/s"}, "junk", H{0, true}},
        {smExecute, true, {"/SL"}, "0x600008", std::nullopt},  // a show is the viewer's, on the screen
        {smParameters, false, {"/c"}, "0x600008", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string arguments;
        for (const std::string& a : c.arguments) arguments += a + " ";
        EXPECT_EQ(HostWindowArgument(c.mode, c.show, c.arguments, c.variable), c.expected)
            << arguments << (c.variable ? c.variable : "(unset)");
    }
}

}  // namespace
}  // namespace lmv::test
