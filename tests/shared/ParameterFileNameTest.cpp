#include "shared/ParameterFileName.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(ParameterFileName, IsThePictureNameWithItsDotTurnedIntoAnUnderscore) {
    const std::pair<const char*, const char*> names[] = {
        {"/p/SwissLandscape1.jpg", "/p/SwissLandscape1_jpg.lmv"},
        {"/p/pic.jpeg", "/p/pic_jpeg.lmv"},
        {"/p/a.b.JPG", "/p/a.b_JPG.lmv"},
        {"/p/noextension", "/p/noextension_.lmv"},
        {"Schilthorn.jpg", "Schilthorn_jpg.lmv"},  // a bare name stays bare
    };
    for (const auto& [picture, parameters] : names) {
        EXPECT_EQ(ParameterFileNameOf(picture), parameters);
        EXPECT_EQ(GetParameterFileName(picture), parameters);  // nothing of that name on disk
    }
}

}  // namespace
}  // namespace lmv
