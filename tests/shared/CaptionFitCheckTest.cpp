// The caption check the window tests rely on: it finds a caption known to be
// cut, passes one that fits, and fails a window in which it measured nothing.
#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "CaptionFit.h"

namespace lmv::test {
namespace {

// Creates a control as a child of the window, which therefore deletes it. The control type needs a
// constructor taking a text and a parent. All controls lie on top of each other at the corner,
// since only their widths matter here.
template <typename Control>
Control* Place(QWidget& window, const char* name, const QString& text, int width) {
    auto* control = new Control(text, &window);
    control->setObjectName(name);
    control->setGeometry(0, 0, width, 20);
    return control;
}

// The window is never shown, so the check cannot go by what is visible on screen: only the control
// hidden by its own hide() may drop out. The wrapped label is passed over as well, although its
// text is wider than 60 pixels.
TEST(CaptionFitCheck, NamesTheCutCaptionsOfTheShownControlsOnly) {
    QWidget window;
    window.setObjectName("frmProbe");
    const QString longText = QStringLiteral("A caption far too long for its control");
    Place<QCheckBox>(window, "chbCut", longText, 60);
    Place<QPushButton>(window, "btnCut", longText, 60);
    Place<QLabel>(window, "lblFits", QStringLiteral("Fits"), 200);
    Place<QCheckBox>(window, "chbHidden", longText, 60)->hide();
    Place<QLabel>(window, "lblWrapped", longText, 60)->setWordWrap(true);
    // "&&" is a shown ampersand, "&" only marks the shortcut.
    QCheckBox* marked = Place<QCheckBox>(window, "chbMarked", QStringLiteral("&Marked && more"), 0);
    // The control gets exactly the width of the text without its shortcut mark. If the check
    // counted the single "&" as a character, this caption would be reported as cut.
    marked->resize(NeededWidth(marked, QStringLiteral("Marked && more")), 20);

    std::vector<std::string> cut = CutCaptions(&window);
    // Sorting makes the indexes below independent of the order in which the check visits the
    // controls.
    std::sort(cut.begin(), cut.end());
    ASSERT_EQ(cut.size(), 2u) << Joined(cut);
    // rfind with position 0 matches at the very start only, so this is a prefix test. The needed
    // width after it is left open because it depends on the font.
    EXPECT_EQ(cut[0].rfind("btnCut \"" + longText.toStdString() + "\": needs ", 0), 0u) << cut[0];
    EXPECT_EQ(cut[1].rfind("chbCut \"" + longText.toStdString() + "\": needs ", 0), 0u) << cut[1];
    EXPECT_NE(cut[1].find(", has 60"), std::string::npos) << cut[1];
    const QCheckBox probe(longText);
    EXPECT_GT(NeededWidth(&probe, longText), probe.fontMetrics().horizontalAdvance(longText))
        << "a check box needs room for its box too";
}

// A window without controls and one with only a hidden and an empty label both yield an entry that
// names the window. The list is then not empty, so a caller that expects no cut captions fails
// instead of passing unnoticed.
TEST(CaptionFitCheck, AWindowWithNothingMeasuredDoesNotPass) {
    QWidget empty;
    empty.setObjectName("frmEmpty");
    EXPECT_EQ(Joined(CutCaptions(&empty)), "frmEmpty: no caption measured\n");

    QWidget hidden;
    hidden.setObjectName("frmHidden");
    Place<QLabel>(hidden, "lblHidden", QStringLiteral("Hidden"), 200)->hide();
    Place<QLabel>(hidden, "lblEmpty", QString(), 200);
    EXPECT_EQ(Joined(CutCaptions(&hidden)), "frmHidden: no caption measured\n");
}

}  // namespace
}  // namespace lmv::test
