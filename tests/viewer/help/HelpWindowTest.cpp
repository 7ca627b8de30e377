// The viewer's help: its content in both languages, its layout for the
// running configuration, the search, the keys and the width option.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include "EventPump.h"
#include "../ViewerWindowFixture.h"
#include "platform/Processes.h"
#include "shared/DesktopFunctions.h"
#include "shared/help/HelpLayout.h"
#include "viewer/engine/DialogPlacement.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/help/ViewerHelpContent.h"

namespace lmv::test {
namespace {

class HelpWindow : public ViewerWindowTest {
protected:
    TfrmHelp& Help() { return *window->HelpWindow(); }
    QLabel* L(const char* name) { return Help().Label(QString::fromLatin1(name)); }
    // Lays the help out again for the screen saver's presence.
    void LayOut(bool withScreenSaver) {
        window->Action("mnuScreenSaver")->setVisible(withScreenSaver);
        window->DimensionHelp();
    }
    int OuterWidth() {
        const QMargins frame = WindowFrameMargins(Help(), *window);
        return Help().width() + frame.left() + frame.right();
    }
    // The positions of the indexed labels that contain the word.
    std::vector<int> Hits(const QString& word) {
        std::vector<int> hits;
        for (const TSearchIndexEntry& entry : Help().SearchIndex)
            if (entry.HelpLabel->text().contains(word, Qt::CaseInsensitive)) hits.push_back(entry.Position);
        return hits;
    }
};

TEST(ViewerHelpContent, EveryLabelHasItsTextInBothLanguagesAndNoTextIsLeftOver) {
    for (int language : {0, 1}) {
        const auto& texts = ViewerHelpTexts(language);
        for (const THelpElement& element : ViewerHelpStructure().elements) {
            if (element.style == THelpStyle::Picture) continue;
            // A paragraph composed only of its parts has no text of its own.
            const bool composed = texts.contains(element.name + QStringLiteral(".onerate"));
            EXPECT_TRUE(texts.contains(element.name) || composed) << language << " " << element.name.toStdString();
        }
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const QString base = it.key().section(u'.', 0, 0);
            EXPECT_TRUE(base == u"caption" || ViewerHelpStructure().Find(base)) << it.key().toStdString();
        }
    }
}

TEST(ViewerHelpContent, HeadingsMarksAndComposedParagraphsAreThoseOfEachLanguage) {
    struct Case {
        const char* name;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {"caption", "Help for Lumivista", "Aide pour Lumivista"},
        {"lblHelp200", "Control panel", "Panneau de commande"},
        {"lblHelp300", "Pull down menus and toolbar buttons", "Menus déroulants et boutons de barre d'outils"},
        {"lblHelp450", "Screen saver", "Ecr. veille"},
        {"lblHelp573", "Panorama show options", "Options spectacle panoramique"},
        {"lblHelp660", "Advanced options (reserved to experienced users)",
         "Options avancées (réservées aux utilisateurs expérimentés)"},
        {"lblHelp700_2", "Context help (not in a menu)", "Aide contextuelle (ne se trouve pas dans un menu)"},
        {"lblHelp1800", "In the help window", "Dans la fenêtre d'aide"},
        {"lblHelp1850", "Command line", "Ligne de commande"},
        {"lblHelp900", "Questions and answers", "Questions et réponses"},
        {"lblHelp910Q", "Q:", "Q:"},
        {"lblHelp910A", "A:", "R:"},
    };
    TViewerHelpFacts facts;
    facts.maxBufferLength = 16383;
    facts.viewerDebug = true;
    for (int language : {0, 1}) {
        const auto captions = ComposeViewerHelp(language, facts);
        for (const Case& c : cases)
            EXPECT_EQ(captions.value(c.name), QString::fromUtf8(language ? c.french : c.english)) << c.name;
        EXPECT_TRUE(captions.value("lblHelp911A").contains("16383"));
        EXPECT_TRUE(captions.value("lblHelp971A").contains("16383"));
        EXPECT_TRUE(captions.value("lblHelp685").contains(u'\n'));
        EXPECT_TRUE(captions.value("lblHelp699").contains("640"));
        EXPECT_TRUE(captions.value("lblHelp675").contains("10"));
        EXPECT_TRUE(captions.value("lblHelp959A").endsWith(u'.'));
        EXPECT_EQ(captions.value("lblHelp1007Q"), captions.value("lblHelp572_1"));
        EXPECT_EQ(captions.value("lblHelp1009Q"), captions.value("lblHelp572_3"));
        EXPECT_FALSE(captions.value("lblHelp971A").contains(u'{'));
    }
    facts.maxBufferLength = 200000;
    facts.viewerDebug = false;
    const auto plain = ComposeViewerHelp(0, facts);
    EXPECT_FALSE(plain.value("lblHelp971A").contains("16383"));
    EXPECT_FALSE(plain.value("lblHelp685").contains(u'\n'));
}

TEST_F(HelpWindow, LabelsStackInDisplayOrderWithoutOverlapAtTwoWidths) {
    for (int width : {640, 1200}) {
        StoreInteger("HelpDisplayWidth", width);
        Start();
        LayOut(true);
        EXPECT_EQ(OuterWidth(), std::min(width, WorkAreaWidth()));
        QWidget* previous = nullptr;
        for (const THelpElement& element : ViewerHelpStructure().elements) {
            QWidget* widget = Help().Widgets().elements.value(element.name);
            if (widget->isHidden()) continue;
            if (previous && previous->parentWidget() == widget->parentWidget()) {
                if (element.sameTop)
                    EXPECT_EQ(widget->y(), previous->y()) << element.name.toStdString();
                else
                    EXPECT_GE(widget->y(), Bottom(previous)) << element.name.toStdString();
            }
            EXPECT_LE(widget->x() + widget->width(), Help().PanelWidth() - 9) << element.name.toStdString();
            previous = widget;
        }
        // Gaps the reader sees.
        EXPECT_EQ(L("lblHelp200")->y(), Bottom(L("lblHlp103")) + 25);
        EXPECT_EQ(L("lblHelp201")->width(), Help().PanelWidth() - 20);
        EXPECT_EQ(L("lblHelp410")->width(), Help().PanelWidth() - 70);
        EXPECT_EQ(Help().findChild<QWidget*>("shpPuce664_1")->y(), L("lblHelp664_1")->y() + 7);
        EXPECT_EQ(Help().findChild<QWidget*>("imgToolLoad")->y(), L("lblHelp410")->y() - 2);
        EXPECT_EQ(Help().pnlHelp()->height(), Bottom(L("lblHelp1874")) + 20);
        window.reset();
    }
}

TEST_F(HelpWindow, BlocksFollowTheScreenSaverTheDebugModeAndTheBufferLimit) {
    TfrmLumivista& viewer = Start();  // buffer limit 200000
    LayOut(false);
    EXPECT_TRUE(L("lblHelp450")->isHidden());
    EXPECT_TRUE(L("lblHelp572")->isHidden());
    EXPECT_TRUE(L("lblHelp415")->isHidden());
    EXPECT_EQ(L("lblHelp500")->y(), Bottom(L("lblHelp440")) + 20);
    EXPECT_EQ(L("lblHelp958Q")->y(), Bottom(L("lblHelp933A")) + 20);
    EXPECT_EQ(L("lblHelp920Q")->y(), Bottom(L("lblHelp900")) + 8);
    EXPECT_TRUE(L("lblHelp910Q")->isHidden());
    for (int n : {1, 39, 40, 41, 42, 43}) EXPECT_FALSE(viewer.Action(QStringLiteral("mnuQuestion%1").arg(n))->isVisible()) << n;
    EXPECT_TRUE(viewer.Action("mnuQuestion38")->isVisible());
    EXPECT_EQ(viewer.Action("mnuQuestion2")->text(), L("lblHelp921Q")->text());
    LayOut(true);
    EXPECT_FALSE(L("lblHelp450")->isHidden());
    EXPECT_EQ(L("lblHelp958Q")->y(), Bottom(L("lblHelp902A1")) + 20);
    EXPECT_TRUE(viewer.Action("mnuQuestion41")->isVisible());
    window.reset();

    Start({}, 16383);
    LayOut(false);
    EXPECT_FALSE(L("lblHelp910Q")->isHidden());
    EXPECT_EQ(L("lblHelp920Q")->y(), Bottom(L("lblHelp911A")) + 20);
    EXPECT_TRUE(window->Action("mnuQuestion1")->isVisible());
}

TEST_F(HelpWindow, WidthIsRaisedToItsMinimumAndTheDesktopWidthWins) {
    StoreInteger("HelpDisplayWidth", 100);
    TfrmLumivista& viewer = Start();
    EXPECT_EQ(viewer.HelpDisplayWidth, 130);
    window.reset();
    StoreInteger("HelpDisplayWidth", 700);
    StoreInteger("HelpDisplayDesktopWidth", 1);
    Start();
    // Laid out again now that the main window shows its frame.
    LayOut(false);
    EXPECT_EQ(OuterWidth(), WorkAreaWidth());
}

TEST_F(HelpWindow, LanguageChangesRebuildOnlyWhenTheyChangeSomething) {
    TfrmLumivista& viewer = Start();
    viewer.ShowHelpLabel("lblHelp100");
    viewer.SetHelpLanguage(1);
    EXPECT_EQ(Help().windowTitle(), QStringLiteral("Aide pour Lumivista"));
    EXPECT_EQ(L("lblHelp910A")->text(), QStringLiteral("R:"));
    Help().SetScrollPosition(500);
    viewer.SetHelpLanguage(1);  // the same: nothing, not even a layout
    EXPECT_EQ(Help().ScrollPosition(), 500);
    viewer.SetHelpLanguage(7);  // rebuilds in the current language
    EXPECT_EQ(Help().ScrollPosition(), 0);
    EXPECT_EQ(L("lblHelp910A")->text(), QStringLiteral("R:"));
    viewer.SetHelpLanguage(3);
    EXPECT_EQ(viewer.HelpLanguage, 0);
    EXPECT_EQ(L("lblHelp910A")->text(), QStringLiteral("A:"));
    // The green paragraphs are those about per-picture settings, and only they.
    for (const THelpElement& element : ViewerHelpStructure().elements) {
        if (element.style == THelpStyle::Picture) continue;
        const bool green = L(element.name.toLatin1().constData())->palette().color(QPalette::WindowText) ==
                           QColor(0, 128, 0);
        EXPECT_EQ(green, element.green) << element.name.toStdString();
    }
}

TEST_F(HelpWindow, ASearchVisitsEveryHitThenWrapsAndAMissEnds) {
    Start();
    LayOut(true);
    Help().show();
    PumpFor(20);
    Help().edtSearchFor->setText("stretch filter");
    const std::vector<int> hits = Hits("stretch filter");
    ASSERT_GE(hits.size(), 3u);
    for (int hit : hits) {
        Help().btnNextClick();
        EXPECT_EQ(Help().ScrollPosition(), std::min(hit - 8, Help().ContentHeight() - Help().BoxHeight()));
    }
    EXPECT_TRUE(requests.empty());
    answer = 1;
    Help().btnNextClick();  // past the last hit: the wrap question, then the first hit again
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "\"stretch filter\" not found\rDo you want to search from the beginning?");
    EXPECT_EQ(Help().ScrollPosition(), hits.front() - 8);
    // Backwards from the first hit: the question about the end, then the last hit.
    requests.clear();
    Help().btnPreviousClick();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "\"stretch filter\" not found\rDo you want to search from the end?");
    EXPECT_EQ(Help().ScrollPosition(), std::min(hits.back() - 8, Help().ContentHeight() - Help().BoxHeight()));

    // A word found nowhere: the wrap question, then the plain message, and the search ends.
    requests.clear();
    Help().edtSearchFor->setText("zqxwv");
    Help().SetScrollPosition(300);
    Help().btnNextClick();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].text, "\"zqxwv\" not found");
    // The marks are not in the index.
    Help().edtSearchFor->setText("Q:");
    EXPECT_TRUE(Hits("Q:").empty() || std::none_of(Help().SearchIndex.begin(), Help().SearchIndex.end(),
                                                   [](const TSearchIndexEntry& e) { return e.HelpLabel->text() == "Q:"; }));
    // The FAQ lies below the help panel.
    EXPECT_EQ(Help().LabelPosition(L("lblHelp900")), Help().pnlHelp()->height() + L("lblHelp900")->y());
}

TEST_F(HelpWindow, KeysAndWheelScrollTheWindowAsAPersonUsesIt) {
    TfrmLumivista& viewer = Start();
    LayOut(true);
    viewer.ShowHelpLabel("lblHelp100");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Help()));
    EXPECT_TRUE(Help().edtSearchFor->hasFocus());
    const int box = Help().BoxHeight();
    QTest::keyClick(&Help(), Qt::Key_PageDown);
    EXPECT_EQ(Help().ScrollPosition(), box - 18);
    QTest::keyClick(&Help(), Qt::Key_Up);
    EXPECT_EQ(Help().ScrollPosition(), box - 36);
    QTest::keyClick(&Help(), Qt::Key_Home);
    EXPECT_EQ(Help().ScrollPosition(), 0);
    QTest::keyClick(Help().edtSearchFor, Qt::Key_Return);  // empty: consumed, nothing happens
    EXPECT_EQ(Help().ScrollPosition(), 0);
    EXPECT_TRUE(requests.empty());
    // Typing a word and Enter goes to its first hit.
    QTest::keyClicks(Help().edtSearchFor, "stretch filter");
    EXPECT_TRUE(Help().btnNext->isEnabled());
    QTest::keyClick(Help().edtSearchFor, Qt::Key_Return);
    EXPECT_EQ(Help().ScrollPosition(), Hits("stretch filter").front() - 8);
    Help().rbHalfPage->click();
    EXPECT_EQ(viewer.MouseWheelIncrement, 4);
    const int before = Help().ScrollPosition();
    QWheelEvent wheel(QPointF(50, 50), Help().sbxHelp->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Help().sbxHelp->viewport(), &wheel);
    EXPECT_EQ(Help().ScrollPosition(), before + (box - 18) / 2);
    // A cross-reference scrolls to its target.
    QTest::mouseClick(L("lblHlp570_1"), Qt::LeftButton);
    EXPECT_EQ(Help().ScrollPosition(), Help().LabelPosition(L("lblHelp870")) - 8);
    QTest::keyClick(&Help(), Qt::Key_Escape);
    EXPECT_TRUE(Help().isHidden());
}

TEST_F(HelpWindow, QuestionItemsOpenTheirAnswers) {
    TfrmLumivista& viewer = Start();
    LayOut(true);
    viewer.Action("mnuQuestion37")->trigger();
    EXPECT_TRUE(Help().isVisible());
    EXPECT_EQ(Help().ScrollPosition(),
              std::min(Help().LabelPosition(L("lblHelp916Q")) - 8, Help().ContentHeight() - Help().BoxHeight()));
    viewer.Action("mnuKeyboardControls")->trigger();
    EXPECT_EQ(Help().ScrollPosition(), Help().LabelPosition(L("lblHelp850")) - 8);
}

TEST_F(HelpWindow, TheWidthDialogTakesDigitsOnlyAndOkWithoutAChangeChangesNothing) {
    StoreInteger("HelpDisplayWidth", 300);
    TfrmLumivista& viewer = Start();
    TfrmHelpDisplayOptions* dialog = viewer.findChild<TfrmHelpDisplayOptions*>("frmHelpDisplayOptions");
    ASSERT_NE(dialog, nullptr);
    answer = 1;
    viewer.Action("mnuHelpDisplayWidth")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(dialog->edtHelpDisplayWidth->text(), QStringLiteral("640"));
    EXPECT_EQ(viewer.HelpDisplayWidth, 300);  // shown raised, kept as stored
    // The real dialog: a letter is dropped as it is typed.
    dialog->SetHelpDisplayWidth(700);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->edtHelpDisplayWidth->clear();
    QTest::keyClicks(dialog->edtHelpDisplayWidth, "12a9");
    EXPECT_EQ(dialog->edtHelpDisplayWidth->text(), QStringLiteral("129"));
    QTest::keyClick(dialog->edtHelpDisplayWidth, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->HelpWidth, 640);
    // Text that is no number closes as Cancel.
    dialog->show();
    dialog->edtHelpDisplayWidth->setText("x");
    dialog->sbtOkClick();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// No updater beside the test program: the Files command says so, as the help's link does.
TEST_F(HelpWindow, UpdateLmvInfoWithoutTheUpdaterSaysItIsMissing) {
    TfrmLumivista& viewer = Start();
    std::vector<std::string> started;
    const ProgramStarter previous = SetProgramStarter([&](const std::string& program, const std::vector<std::string>&) {
        started.push_back(program);
        return true;
    });
    viewer.Action("mnuUpdateLmvInfo")->trigger();
    SetProgramStarter(previous);
    EXPECT_TRUE(started.empty());
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().text, "Program \"LmvInfo.exe\" not found.\rRe-installing Lumivista\rshould solve this problem.");
}

}  // namespace
}  // namespace lmv::test
