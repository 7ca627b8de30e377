#include "viewer/engine/DialogPlacement.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(DialogOverPicture, CentredOverTheVisiblePartAndKeptInTheArea) {
    const QRect area(0, 0, 1920, 1040);
    const QSize form(300, 200);
    struct Case {
        QRect picture;
        QPoint at;
    };
    for (const Case& c : {
             Case{{100, 100, 600, 300}, {250, 150}},
             Case{{-400, 100, 600, 300}, {0, 150}},      // only 200 pixels on the screen, centred would leave it
             Case{{1800, 900, 600, 300}, {1620, 840}},   // kept inside the right and bottom edges
             Case{{0, 0, 1920, 1040}, {810, 420}},
         })
        EXPECT_EQ(DialogOverPictureTopLeft(area, c.picture, form), c.at) << c.picture.x();
    // An area that does not start at the origin.
    EXPECT_EQ(DialogOverPictureTopLeft(QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024), form),
              QPoint(-789, 412));  // truncated towards zero
}

TEST(DialogOverPicture, PointerNearTheOkButtonsLowerRightCorner) {
    EXPECT_EQ(PointerNearButton({250, 150}, {310, 230}, {300, 200}, QRect(100, 160, 80, 28)), QPoint(425, 353));
}

}  // namespace
}  // namespace lmv
