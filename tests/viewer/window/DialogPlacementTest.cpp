#include "viewer/window/DialogPlacement.h"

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

TEST(LoadingLabel, StandsAtTheCentreOfThePrimaryMonitorOrOfTheVirtualScreen) {
    const QSize primary(1920, 1080), label(200, 30);
    struct Case {
        QRect virtualScreen;
        bool onPrimary;
        QPoint at;  // in the full-screen window
    };
    for (const Case& c : {
             Case{{0, 0, 3840, 1080}, false, {1820, 525}},
             Case{{0, 0, 3840, 1080}, true, {860, 525}},        // primary on the left
             Case{{-1920, 0, 3840, 1080}, true, {2780, 525}},   // primary on the right
             Case{{0, -1080, 1920, 2160}, true, {860, 1605}},   // primary below
             Case{{0, 0, 1920, 1080}, true, {860, 525}},        // a single screen
         })
        EXPECT_EQ(LoadingLabelTopLeft(c.virtualScreen, primary, label, c.onPrimary), c.at)
            << c.virtualScreen.x() << "," << c.virtualScreen.y() << " " << c.onPrimary;
}

}  // namespace
}  // namespace lmv
