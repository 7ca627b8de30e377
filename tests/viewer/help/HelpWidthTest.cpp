// The help width the layout keeps, and the width dialog, on screens narrower
// than the help's own controls.
#include <gtest/gtest.h>

#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/HelpWidth.h"

namespace lmv {
namespace {

struct WidthCase {
    int stored, workArea, controls, kept;
};

TEST(HelpWidth, TheLayoutKeepsAWidthTheHelpsControlsFitIn) {
    for (const WidthCase& c : {WidthCase{100, 1920, 640, 130},   // raised to the least
                               WidthCase{800, 1920, 640, 800},   // kept
                               WidthCase{2500, 1920, 640, 1920}, // lowered to the work area
                               WidthCase{800, 318, 640, 640},    // a small screen: not below the controls
                               WidthCase{500, 318, 640, 500},    // nor above what was stored
                               WidthCase{800, 318, 700, 700},    // wider controls (a longer caption)
                               WidthCase{318, 318, 640, 318}}) {
        EXPECT_EQ(CorrectedHelpDisplayWidth(c.stored, c.workArea, c.controls), c.kept)
            << c.stored << " on " << c.workArea << " for " << c.controls;
    }
}

TEST(HelpWidth, OnAScreenNarrowerThanItsMinimumTheDialogKeepsTheMinimum) {
    TfrmHelpDisplayOptions dialog(nullptr);
    dialog.WorkAreaWidth = 318;
    dialog.SetHelpDisplayWidth(800);
    EXPECT_EQ(dialog.HelpWidth, 640);
    dialog.DebugMode = true;
    dialog.SetHelpDisplayWidth(800);
    EXPECT_EQ(dialog.HelpWidth, 318) << "viewer debug allows narrow widths";
    dialog.WorkAreaWidth = 1920;
    dialog.DebugMode = false;
    dialog.SetHelpDisplayWidth(3000);
    EXPECT_EQ(dialog.HelpWidth, 1920);
}

}  // namespace
}  // namespace lmv
