// The help document's data formats and the export's text rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shared/help/HelpDocument.h"
#include "shared/help/HelpExport_fm.h"

namespace lmv::test {
namespace {

TEST(HelpStructure, ReadsPanelsLevelsGapsAndFlags) {
    // An element line holds a name, a style letter, a gap and optional flags, and belongs to the
    // last panel line above it.
    const THelpStructure structure = ParseHelpStructure(QStringLiteral(
        "# comment\n[panel pnlHelp]\nlblHelp100 A 8 title\nlblHelp410 B 10 pic:imgToolLoad@29,-2 green\n"
        "lblHelp415 B 10 *7 if:debug\n[panel pnlFaq]\nlblHelp910Q M 20 mark\nlblHelp911Q S =\n"
        "lblHelp683_1 F 5 pic:imgHelp683_1@74,c\nlblHelp902A1 S 0 link:LblHelp589:5\nlblHelpUrl S 0 url:panoramas\n"));
    ASSERT_EQ(structure.panels, (QStringList{"pnlHelp", "pnlFaq"}));
    // Comment and panel lines make no elements. The assertion stops the test before an element is
    // read from a list that is too short.
    ASSERT_EQ(structure.elements.size(), 8u);
    const THelpElement& title = structure.elements[0];
    EXPECT_EQ(title.style, THelpStyle::Title);
    EXPECT_EQ(title.gap, 8);
    // After the picture's name come its left position and a vertical shift, here 29 and -2.
    const THelpElement& load = *structure.Find("lblHelp410");
    EXPECT_EQ(load.attachment.picture, "imgToolLoad");
    EXPECT_EQ(load.attachment.left, 29);
    EXPECT_EQ(load.attachment.dy, -2);
    EXPECT_TRUE(load.green);
    const THelpElement& refresh = *structure.Find("lblHelp415");
    EXPECT_TRUE(refresh.bullet);
    EXPECT_EQ(refresh.bulletDy, 7);
    EXPECT_EQ(refresh.condition, "debug");
    // An equals sign in place of the gap sets sameTop.
    EXPECT_TRUE(structure.Find("lblHelp911Q")->sameTop);
    // The panel is an index into panels counted from 0, so 1 is pnlFaq.
    EXPECT_EQ(structure.Find("lblHelp911Q")->panel, 1);
    // A "c" in place of the vertical shift asks for centring.
    EXPECT_TRUE(structure.Find("lblHelp683_1")->attachment.centred);
    EXPECT_EQ(structure.Find("lblHelp902A1")->linkTarget, "LblHelp589");
    EXPECT_EQ(structure.Find("lblHelp902A1")->linkOffset, 5);
    // The url flag decides the style here, although the line has the letter S as ordinary elements
    // do.
    EXPECT_EQ(structure.Find("lblHelpUrl")->style, THelpStyle::WebLink);
}

TEST(HelpStructure, AMalformedLineIsRefusedWithItsNumber) {
    // Each text has one bad line and the number the error must name, counted from 1. In the last,
    // the panel line and nine empty lines put the broken one at 11.
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"lblHelp100 A 8\n", 1},                                   // before any panel
        {"[panel pnlHelp]\nlblHelp100 A\n", 2},                    // no gap
        {"[panel pnlHelp]\nlblHelp100 A x\n", 2},                  // gap not a number
        {"[panel pnlHelp]\nlblHelp100 A 8 sparkle\n", 2},          // unknown flag
        {"[panel pnlHelp]\nlblHelp100 A 8\nlblHelp100 A 8\n", 3},  // twice
        {"[panel pnlHelp]\nlblHelp100 A 8 pic:imgX\n", 2},         // picture without place
        // Comments and empty lines count.
        {"# c\n\n[panel pnlHelp]\nlblHelp100 A 8\n\n# c\nlblHelp101 A 8 sparkle\n", 7},
        {"[panel pnlHelp]\n" + std::string(9, '\n') + "[panel\n", 11},
    };
    for (const auto& c : cases) {
        try {
            ParseHelpStructure(QString::fromStdString(c.text));
            // Reached only if the parser did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            const std::string expected = "help structure line " + std::to_string(c.line) + ": ";
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what() << "\nin\n" << c.text;
        }
    }
}

TEST(HelpTexts, ReadNamesTextsAndLineBreaks) {
    // A tab parts the name from the text, and a written backslash and n become a real line break.
    // The last line has no tab and is dropped, hence two entries. A suffix such as .variant stays
    // part of the name.
    const auto texts = ParseHelpTexts(QStringLiteral("# c\nlblHelp1\tOne\\ntwo\nlblHelp2.variant\tA: b\nbroken line\n"));
    EXPECT_EQ(texts.value("lblHelp1"), QStringLiteral("One\ntwo"));
    EXPECT_EQ(texts.value("lblHelp2.variant"), QStringLiteral("A: b"));
    EXPECT_EQ(texts.size(), 2);
}

TEST(HelpExportText, MarksWebLinksAndHeadingsFollowTheLayoutOfTheFile) {
    const std::vector<THelpExportLine> lines{
        {"Questions and answers", true}, {"Q:", false}, {"Where?", false}, {"A:", false},
        {"On the site:", false},         {"https://x.example/p", false},   {"Next\nline", false}};
    // The heading has an empty line on both sides, "Q:" and "A:" share a line with what follows,
    // and the address stays on the line of the text before it. A line break inside an entry is
    // kept.
    EXPECT_EQ(ComposeHelpExport(lines),
              "\nQuestions and answers\n\nQ: Where?\n\nA: On the site: https://x.example/p\n\nNext\nline\n\n");
}

}  // namespace
}  // namespace lmv::test
