// The viewer's help: its content in both languages, its layout for the
// running configuration, the search, the keys and the width option.
#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "EventPump.h"
#include "FakeDisplayModes.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "TestInChild.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"
#include "shared/help/HelpLayout.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/help/ViewerHelpContent.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/window/DialogPlacement.h"

namespace lmv::test {
namespace {

// Checks the help's text tables directly, and the help window by starting the viewer and reading
// its labels, scroll positions and menu items. Settings are stored before Start, which reads them,
// and a second Start in one test follows a window.reset. LayOut then shows or hides the screen
// saver's paragraphs and places the labels anew, so positions are read after it. Expected
// positions are computed from neighbouring labels and panel sizes, which keeps them independent of
// fonts and screen. Message boxes and dialogs are answered through answer or whileOpen and
// collected in requests.
class HelpWindow : public ViewerWindowTest {
protected:
    // The reference lasts as long as the viewer window: it has to be fetched again after
    // window.reset and a new Start.
    TfrmHelp& Help() { return *window->ViewerHelp().HelpWindow(); }
    QLabel* L(const char* name) { return Help().Label(QString::fromLatin1(name)); }
    // Lays the help out again for the screen saver's presence.
    void LayOut(bool withScreenSaver) {
        // The layout goes by whether this menu item is visible, so the item is switched before
        // DimensionHelp runs; the other order would lay out the previous state.
        window->Action("mnuScreenSaver")->setVisible(withScreenSaver);
        window->ViewerHelp().DimensionHelp();
    }
    int OuterWidth() {
        // The width setting counts the window's frame while width() leaves it out, so the left and
        // right margins are added before the two are compared.
        const QMargins frame = WindowFrameMargins(Help(), *window);
        return Help().width() + frame.left() + frame.right();
    }
    // The positions of the indexed labels that contain the word.
    std::vector<int> Hits(const QString& word) {
        // Follows the order of the search index and ignores case. A label holding the word twice
        // counts once, and the positions are those of the last layout.
        std::vector<int> hits;
        for (const TSearchIndexEntry& entry : Help().SearchIndex)
            if (entry.HelpLabel->text().contains(word, Qt::CaseInsensitive)) hits.push_back(entry.Position);
        return hits;
    }
};

// Goes both ways: from the structure to the texts, to find a label without words, and from the
// texts back to the structure, to find words without a label.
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
            // A key may name a variant after a dot, so "lblHelp671.onerate" is looked up as
            // "lblHelp671".
            const QString base = it.key().section(u'.', 0, 0);
            // "caption" is the window's title and has no element in the structure, hence the
            // exception.
            EXPECT_TRUE(base == u"caption" || ViewerHelpStructure().Find(base)) << it.key().toStdString();
        }
    }
}

// The headings, group titles and marks, with their words in each language.
struct THeadingCase {
    const char* name;
    const char* english;
    const char* french;
};
// These texts are compared whole, in the composed captions and again in the French window. The
// first entry is the window title, not a label, so a loop that looks up labels must pass over it.
const THeadingCase kHeadings[] = {
    {"caption", "Help for Lumivista", "Aide pour Lumivista"},
    {"lblHelp100", "Lumivista", "Lumivista"},
    {"lblHelp200", "Control panel", "Panneau de commande"},
    {"lblHelp300", "Pull down menus and toolbar buttons", "Menus déroulants et boutons de barre d'outils"},
    {"lblHelp400", "Files", "Fichiers"},
    {"lblHelp450", "Screen saver", "Ecr. veille"},
    {"lblHelp490", "Show", "Spectacle"},
    {"lblHelp573", "Panorama show options", "Options spectacle panoramique"},
    {"lblHelp500", "Display", "Affichage"},
    {"lblHelp800", "Capture", "Capture"},
    {"lblHelp600", "Config.", "Config."},
    {"lblHelp660", "Advanced options (reserved to experienced users)",
     "Options avancées (réservées aux utilisateurs expérimentés)"},
    {"lblHelp663", "Direct display", "Affichage direct"},
    {"lblHelp679", "Show position in complete image", "Montrer position dans image complète"},
    {"lblHelp682", "Sound card", "Carte son"},
    {"lblHelp700", "Help", "Aide"},
    {"lblHelp700_1", "Help (not in a menu)", "Aide (ne se trouve pas dans un menu)"},
    {"lblHelp700_2", "Context help (not in a menu)", "Aide contextuelle (ne se trouve pas dans un menu)"},
    {"lblHelp850", "Keyboard controls", "Commandes clavier"},
    {"lblHelp860", "In the main window", "Dans la fenêtre principale"},
    {"lblHelp870", "In full screen mode", "En mode plein écran"},
    {"lblHelp885", "In the complete image window", "Dans la fenêtre d'image complète"},
    {"lblHelp1800", "In the help window", "Dans la fenêtre d'aide"},
    {"lblHelp890", "In the panorama show", "Pendant le spectacle panoramique"},
    {"lblHelp880", "In various dialogs", "Dans les divers dialogues"},
    {"lblHelp1850", "Command line", "Ligne de commande"},
    {"lblHelp900", "Questions and answers", "Questions et réponses"},
    {"lblHelp910Q", "Q:", "Q:"},
    {"lblHelp910A", "A:", "R:"},
};

TEST(ViewerHelpContent, HeadingsMarksAndComposedParagraphsAreThoseOfEachLanguage) {
    TViewerHelpFacts facts;
    // This limit has to appear in the composed answers as a number; the second half of the test
    // uses a larger one with which it must not.
    facts.maxBufferLength = 16383;
    facts.viewerDebug = true;
    for (int language : {0, 1}) {
        const auto captions = ComposeViewerHelp(language, facts);
        for (const THeadingCase& c : kHeadings)
            EXPECT_EQ(captions.value(c.name), QString::fromUtf8(language ? c.french : c.english)) << c.name;
        EXPECT_TRUE(captions.value("lblHelp911A").contains("16383"));
        EXPECT_TRUE(captions.value("lblHelp971A").contains("16383"));
        EXPECT_TRUE(captions.value("lblHelp685").contains(u'\n'));
        EXPECT_TRUE(captions.value("lblHelp699").contains("640"));
        EXPECT_TRUE(captions.value("lblHelp675").contains("10"));
        EXPECT_TRUE(captions.value("lblHelp959A").endsWith(u'.'));
        // Two questions repeat the wording of paragraphs elsewhere in the help, and the copies
        // must stay equal.
        EXPECT_EQ(captions.value("lblHelp1007Q"), captions.value("lblHelp572_1"));
        EXPECT_EQ(captions.value("lblHelp1009Q"), captions.value("lblHelp572_3"));
        EXPECT_FALSE(captions.value("lblHelp971A").contains(u'{'));
    }
    // Both facts change together: the old limit must be gone from the one answer and the line
    // break from the other paragraph, which shows that neither is a fixed part of the text.
    facts.maxBufferLength = 200000;
    facts.viewerDebug = false;
    const auto plain = ComposeViewerHelp(0, facts);
    EXPECT_FALSE(plain.value("lblHelp971A").contains("16383"));
    EXPECT_FALSE(plain.value("lblHelp685").contains(u'\n'));
}

// What the help says the controls do, in the order of the keys it names:
// PgUp steps back and PgDn forwards, and a held direction button repeats
// its step at one pace (the increment and timer buttons speed up).
TEST(ViewerHelpContent, TheKeyAndButtonLinesSayWhatTheControlsDo) {
    const struct {
        int language;
        const char *back, *forwards, *steady;
    } languages[] = {{0, "backwards", "forwards", "steady pace"}, {1, "reculer", "avancer", "cadence régulière"}};
    for (const auto& l : languages) {
        const auto& texts = ViewerHelpTexts(l.language);
        for (const char* line : {"lblHelp860_1", "lblHelp870_1", "lblHelp885_1"}) {
            const QString text = texts.value(line);
            // indexOf gives -1 for a word that is missing, so the start of the first word is
            // checked before the order of the two.
            const qsizetype back = text.indexOf(QString::fromUtf8(l.back));
            EXPECT_GE(back, 0) << l.language << " " << line;
            // Covers presence and order at once: with the first word at 20, a missing second word
            // gives -1 and fails just as one at 5 does.
            EXPECT_GT(text.indexOf(QString::fromUtf8(l.forwards)), back) << l.language << " " << line;
        }
        EXPECT_TRUE(texts.value("lblHelp206").contains(QString::fromUtf8(l.steady))) << l.language;
    }
}

// Every French word given for the help window: its headings and marks, the
// strip, the search's messages and the missing updater's, as it shows them.
TEST_F(HelpWindow, TheFrenchWindowShowsEveryGivenFrenchText) {
    // Menus and help have a language setting each, and both must be stored before Start for the
    // window to come up wholly in French.
    StoreInteger("Language", 1);
    StoreInteger("HelpLanguage", 1);
    TfrmLumivista& viewer = Start();
    LayOut(true);
    // Besides scrolling, this opens the help window; the isVisible checks on the language buttons
    // below would fail for children of a closed window.
    viewer.ViewerHelp().ShowHelpLabel("lblHelp100");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Help()));
    EXPECT_EQ(Help().windowTitle(), QStringLiteral("Aide pour Lumivista"));
    for (const THeadingCase& c : kHeadings) {
        // Compared as text through string_view, since comparing two char pointers would compare
        // addresses.
        if (c.name == std::string_view("caption")) continue;
        EXPECT_EQ(L(c.name)->text(), QString::fromUtf8(c.french)) << c.name;
    }
    const std::pair<QRadioButton*, const char*> steps[] = {
        {Help().rbNone, "aucun"},       {Help().rb1Line, "1 ligne"},      {Help().rb3Lines, "3 lignes"},
        {Help().rb6Lines, "6 lignes"},  {Help().rbHalfPage, "demi-page"}, {Help().rb1Page, "1 page"}};
    for (const auto& [button, caption] : steps) EXPECT_EQ(button->text(), QString::fromUtf8(caption));
    // There is one such button for each language, and the one shown belongs to the help's current
    // language.
    EXPECT_TRUE(Help().sbtHelp_fr->isVisible());
    EXPECT_FALSE(Help().sbtHelp_en->isVisible());
    EXPECT_EQ(Help().sbtHelp_fr->toolTip(), QStringLiteral("Début de l'aide"));

    // A word found nowhere: at the top only the message; lower down the question
    // about the beginning first, and backwards the one about the end.
    Help().edtSearchFor->setText("zqxwv");
    Help().btnNextClick();
    // Away from the top there is a part of the help not yet searched, which is what brings up the
    // question about the beginning.
    Help().SetScrollPosition(300);
    Help().btnNextClick();
    // Set again so that the backward search also starts in the middle, wherever the forward one
    // left the window.
    Help().SetScrollPosition(300);
    Help().btnPreviousClick();
    std::vector<std::string> texts;
    for (const ModalRequest& request : requests) texts.push_back(request.text);
    const std::string missing = "\"zqxwv\" pas trouvé";
    // One message from the search at the top and two from each of the others make five. The list
    // also holds anything asked since Start, so starting and opening the help must ask nothing.
    EXPECT_EQ(texts, (std::vector<std::string>{missing, missing + "\rDésirez-vous chercher depuis le début?", missing,
                                                missing + "\rDésirez-vous chercher depuis la fin?", missing}));

    requests.clear();
    viewer.Action("mnuUpdateLmvInfo")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text,
              "Programme \"LmvInfo.exe\" pas trouvé.\rUne réinstallation de Lumivista\rrésoudra certainement ce problème.");
}

// A paragraph about a command begins with the command's name as its menu
// shows it, in either language, so the reader finds the one in the other;
// a paragraph that points to a command quotes that name.
TEST_F(HelpWindow, EachCommandsParagraphBeginsWithItsMenuCaption) {
    // Pairs each label with the action it describes. The captions are read from the actions when
    // the test runs, so renaming a menu item fails here until the help text follows in that
    // language.
    const std::pair<const char*, const char*> paragraphs[] = {
        {"lblHelp410", "MnuLoadimage"}, {"lblHelp412", "mnuSearchforimage"}, {"lblHelp415", "mnuRefreshimage"},
        {"lblHelp417", "mnuApplydefaultparameters"}, {"lblHelp420", "MnuDiscardimage"},
        {"lblHelp425", "mnuSaveparameters"}, {"lblHelp427", "mnuUpdateLmvInfo"}, {"lblHelp440", "MnuExit"},
        {"lblHelp460", "mnuExportToScreenSaver"}, {"lblHelp470", "mnuConfigureScreenSaver"},
        {"lblHelp480", "mnuPreviewScreenSaver"}, {"lblHelp485", "mnuAutoselectScreenSaver"},
        {"lblHelp571", "mnuSelectImageList"}, {"lblHelp574", "mnuGlobalTimer"}, {"lblHelp576", "mnuGlobalIncrement"},
        {"lblHelp583", "mnuStillimagedisplayduration"}, {"lblHelp584", "mnuTitle"}, {"lblHelp581", "mnuLogo"},
        {"lblHelp578", "mnuTitleDisplay"}, {"lblHelp585", "mnuShow360"}, {"lblHelp587", "mnuBackAndForthForNon360"},
        {"lblHelp588", "mnuPSGlobalSound"}, {"lblHelp582", "mnuRandom"}, {"lblHelp579", "mnuRunInALoop"},
        {"lblHelp569", "mnuAskForListName"}, {"lblHelp640", "mnuSetimagedimensions"},
        {"lblHelp510", "mnuDesktopCenter"}, {"lblHelp520", "mnuTopLeft"}, {"lblHelp530", "mnuTopRight"},
        {"lblHelp540", "mnuBottomLeft"}, {"lblHelp550", "mnuBottomRight"}, {"lblHelp560", "mnuFitToScreen"},
        {"lblHelp570", "mnuFullScreen"}, {"lblHelp580", "mnuCompleteImage"},
        {"lblHelp810", "mnuCaptureMultipleImages"}, {"lblHelp820", "mnuMakeAviFile"}, {"lblHelp610", "mnuLanguage"},
        {"lblHelp652", "mnuBackgroundcolor"}, {"lblHelp653", "mnuFullScreenLoading"}, {"lblHelp690", "mnuSlideShow"},
        {"lblHelp657", "mnuReverseDelay"}, {"lblHelp641", "mnuSoundPlayer"}, {"lblHelp642", "mnuGlobalsound"},
        {"lblHelp643", "mnuSoundFilename"}, {"lblHelp644", "mnuSoundEnabled"},
        {"lblHelp677", "mnuSplashDisplay"},
        {"lblHelp695", "mnuSignalNewVersion"}, {"lblHelp695_1", "mnuSignalNewVersionOff"},
        {"lblHelp695_2", "mnuSignalNewVersionFinal"}, {"lblHelp695_3", "mnuSignalNewVersionBeta"},
        {"lblHelp697", "mnuDisableScreenSaver"}, {"lblHelp697_1", "mnuDisableScreenSaverPanoramaShow"},
        {"lblHelp697_2", "mnuDisableScreenSaverPanoramaShowFullScreen"},
        {"lblHelp697_3", "mnuDisableScreenSaverAlways"}, {"lblHelp689", "mnuShowWaitMessage"},
        {"lblHelp688", "mnuStartWithNoPanorama"}, {"lblHelp685", "mnuMapEnabled"},
        {"lblHelp696", "mnuGlobalMapParameters"}, {"lblHelp687", "mnuExifCoordinates"},
        {"lblHelp684", "mnuControlPanelLocation"}, {"lblHelp699", "mnuHelpDisplayWidth"},
        {"lblHelp672", "mnuContextHelpEnabled"}, {"lblHelp666", "mnuRestoreImageParameters"},
        {"lblHelp669", "mnuImagepreviewwhenloading"}, {"lblHelp679", "mnuShowPositionInCompleteImage"},
        {"lblHelp679_1", "mnuShowPositionNo"}, {"lblHelp679_2", "mnuShowPositionYes"},
        {"lblHelp679_3", "mnuShowPositionDoubleBuffer"}, {"lblHelp694", "mnuNoBorders"},
        {"lblHelp693", "mnuAllowDragToResize"}, {"lblHelp674", "mnuAllowimagedragginginfullscreen"},
        {"lblHelp698", "mnuAllowDraggingWhileCompleteImageVisible"}, {"lblHelp686", "mnuAutoScrollOff"},
        {"lblHelp661", "mnuInvertscrolldirectionkeys"}, {"lblHelp662", "mnuLinkMirrorToAutoReverse"},
        {"lblHelp663", "mnuDirectdisplay"}, {"lblHelp663_1", "mnuDirectDisplayAuto"},
        {"lblHelp663_2", "mnuDirectdisplayOff"}, {"lblHelp673", "mnuAdaptWindowsTimer"},
        {"lblHelp678", "mnuUnloadimageforscreensaverpreview"}, {"lblHelp676", "mnu360Coefficientdisplay"},
        {"lblHelp691", "mnuExactAspectRatioForSlideShow"}, {"lblHelp691_1", "mnuExactAspectRatioOff"},
        {"lblHelp691_2", "mnuExactAspectRatioWindow"}, {"lblHelp691_3", "mnuExactAspectRatioFullScreen"},
        {"lblHelp691_4", "mnuExactAspectRatioAlways"}, {"lblHelp692", "mnuHideSlidesEdges"},
        {"lblHelp692_1", "mnuHideSlidesEdgesOff"}, {"lblHelp692_2", "mnuHideSlidesEdgesWindow"},
        {"lblHelp692_3", "mnuHideSlidesEdgesFullScreen"}, {"lblHelp692_4", "mnuHideSlidesEdgesAlways"},
        {"lblHelp681", "mnuVirtualScreen"}, {"lblHelp682", "mnuSoundCard"},
        {"lblHelp682_1", "mnuSoundCardAutoDetect"}, {"lblHelp682_2", "mnuSoundCardOff"},
        {"lblHelp682_3", "mnuSoundCardOn"}, {"lblHelp680", "mnuDefaultValues"},
        {"lblHelp683", "mnuFileAssociations"}, {"lblHelp684_0", "mnuInternetconnection"},
        {"lblHelp684_1", "mnuNetworkSettings"}, {"lblHelp671", "mnuDisplayFrequencySettings"},
        {"lblHelp668", "mnuSynchronizeOnFrame"}, {"lblHelp670", "mnuIncrementfromImageWidth"},
        {"lblHelp655", "mnuAutoReverse"}, {"lblHelp659", "mnuOrientation"}, {"lblHelp659_1", "mnuOrientationAuto"},
        {"lblHelp659_2", "mnuOrientationHorizontal"}, {"lblHelp659_3", "mnuOrientationVertical"},
        {"lblHelp667", "mnuPositioninimagedisplay"}, {"lblHelp667_1", "mnuDisplayPositionInImageNone"},
        {"lblHelp667_2", "mnuDisplayPositionInImagePixels"}, {"lblHelp667_3", "mnuDisplayPositionInImageFrame"},
        {"lblHelp664", "mnuStretchfilter"}, {"lblHelp664_1", "mnuStretchFilterNearest"},
        {"lblHelp664_2", "mnuStretchFilterDraft"}, {"lblHelp664_3", "mnuStretchFilterCosine"},
        {"lblHelp664_4", "mnuStretchFilterLinear"}, {"lblHelp664_5", "mnuStretchFilterMitchell"},
        {"lblHelp664_6", "mnuStretchFilterSpline"}, {"lblHelp664_7", "mnuStretchFilterLanczos"},
        {"lblHelp658", "mnuDisplayModeForFullScreen"}, {"lblHelp675", "MnuClearHistory"},
        {"lblHelp665", "MnuExitAndResetParameters"}, {"lblHelp720", "MnuAbout"}, {"lblHelp710", "mnuHlpHelp"},
        {"lblHelp711", "mnuFaq"}, {"lblHelp717", "mnuHlpExportHelp"}, {"lblHelp722", "mnuImageInfo"},
        {"lblHelp725", "mnuVersionHistory"}, {"lblHelp750", "mnuCheckWebForUpdate"},
        {"lblHelp712", "mnuKeyboardControls"}, {"lblHelp713", "mnuCommandLine"}, {"lblHelp715", "mnuQuestions"},
    };
    // Answers and paragraphs that send the reader to a command name it in quotes.
    const std::pair<const char*, const char*> references[] = {
        {"lblHelp211", "mnuPositioninimagedisplay"}, {"lblHelp724", "mnuExifCoordinates"},
        {"lblHelp923A", "mnuIncrementfromImageWidth"}, {"lblHelp926A", "mnuImagepreviewwhenloading"},
        {"lblHelp947A", "mnuNoBorders"}, {"lblHelp951Q", "mnuFitToScreen"}, {"lblHelp963A", "mnuAllowDragToResize"},
        {"lblHelp977A", "mnuOrientation"},
    };
    TfrmLumivista& viewer = Start();
    for (const int language : {0, 1}) {
        // Menus and help are switched separately and must be in step, or French captions would be
        // looked for in English paragraphs.
        viewer.Languages().SetLanguage(language);
        viewer.ViewerHelp().SetHelpLanguage(language);
        for (const auto& [label, item] : references) {
            // The action's text is turned into a plain caption first, because menu text can carry
            // marks, such as an ampersand for the shortcut letter, that a paragraph does not.
            const QString name = DialogCaptionFromMenu(viewer.Action(QString::fromLatin1(item))->text());
            // The quotation marks are part of what is searched for, so a longer name that merely
            // contains this one does not count.
            EXPECT_TRUE(L(label)->text().contains(u'"' + name + u'"')) << language << " " << label << ": \""
                                                                       << name.toStdString() << "\"";
        }
        for (const auto& [label, item] : paragraphs) {
            const QString name = DialogCaptionFromMenu(viewer.Action(QString::fromLatin1(item))->text());
            const QString text = L(label)->text();
            // The caption must end where the text ends or at a colon: for "Help", the text "Help:
            // ..." passes and "Helpful ..." does not. Equal lengths are tested first, which keeps
            // at() from reading past the end.
            const bool named = text.startsWith(name, Qt::CaseInsensitive) &&
                               (text.size() == name.size() || text.at(name.size()) == u':');
            EXPECT_TRUE(named) << language << " " << label << ": \"" << name.toStdString() << "\" against \""
                               << text.left(60).toStdString() << "\"";
        }
    }
}

// The display modes paragraphs offer the fine-tuning of rates only where some mode has two.
TEST_F(HelpWindow, TheDisplayModesParagraphsFollowWhetherSomeModeHasTwoRates) {
    const DisplayMode desktop{1920, 1080, 32, 60};
    const auto& english = ViewerHelpTexts(0);
    for (const bool twoRates : {true, false}) {
        // With 75 Hz added, 1024 by 768 has two rates. The other choice brings in 800 by 600 at 60
        // Hz instead, so that each size has a single rate.
        const DisplayMode second = twoRates ? DisplayMode{1024, 768, 32, 75} : DisplayMode{800, 600, 32, 60};
        // Has to stand before Start, since the help is composed for the display modes found then.
        ScopedFakeDisplayModes display{{desktop, {1024, 768, 32, 60}, second}, desktop};
        Start();
        const char* variant = twoRates ? ".tworates" : ".onerate";
        EXPECT_EQ(L("lblHelp671")->text(), english.value(QStringLiteral("lblHelp671") + variant)) << twoRates;
        // This paragraph has more text around its variant, so it is searched for the variant,
        // whereas the one above must equal its own exactly.
        EXPECT_TRUE(L("lblHelp658")->text().contains(english.value(QStringLiteral("lblHelp658") + variant)))
            << twoRates;
        // Closes the viewer while the fake modes are still in force; they end with this pass of
        // the loop.
        window.reset();
    }
}

TEST_F(HelpWindow, LabelsStackInDisplayOrderWithoutOverlapAtTwoWidths) {
    for (int width : {640, 1200}) {
        StoreInteger("HelpDisplayWidth", width);
        Start();
        LayOut(true);
        // The stored width is kept down to the work area, so the test also holds on a screen
        // narrower than 1200 pixels.
        EXPECT_EQ(OuterWidth(), std::min(width, WorkAreaWidth()));
        QWidget* previous = nullptr;
        for (const THelpElement& element : ViewerHelpStructure().elements) {
            // Looked up among all element widgets because pictures are checked too, and L gives
            // labels.
            QWidget* widget = Help().Widgets().elements.value(element.name);
            if (widget->isHidden()) continue;
            // y() counts from the parent widget, so two neighbours can be compared just when they
            // lie in the same panel. Where the help panel ends and the questions begin, the
            // comparison is skipped.
            if (previous && previous->parentWidget() == widget->parentWidget()) {
                // Such an element stands beside the one before it and shares its top; the others
                // must start at or below the bottom of their predecessor.
                if (element.sameTop)
                    EXPECT_EQ(widget->y(), previous->y()) << element.name.toStdString();
                else
                    EXPECT_GE(widget->y(), Bottom(previous)) << element.name.toStdString();
            }
            // Nine pixels at the right edge of the panel have to stay free: in a panel 600 wide,
            // an element starting at 20 can be at most 571 wide.
            EXPECT_LE(widget->x() + widget->width(), Help().PanelWidth() - 9) << element.name.toStdString();
            // Hidden widgets have been skipped by now, so the next element is measured against the
            // last one the reader sees.
            previous = widget;
        }
        // Gaps the reader sees.
        EXPECT_EQ(L("lblHelp200")->y(), Bottom(L("lblHlp103")) + 25);
        EXPECT_EQ(L("lblHelp201")->width(), Help().PanelWidth() - 20);
        // Fifty pixels narrower than the plain paragraph above; a toolbar picture belongs to this
        // one and is checked two pixels higher below.
        EXPECT_EQ(L("lblHelp410")->width(), Help().PanelWidth() - 70);
        EXPECT_EQ(Help().findChild<QWidget*>("shpPuce664_1")->y(), L("lblHelp664_1")->y() + 7);
        EXPECT_EQ(Help().findChild<QWidget*>("imgToolLoad")->y(), L("lblHelp410")->y() - 2);
        // The panel ends 20 pixels under its last label. The questions lie in a panel of their own
        // and do not count towards this height.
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
    // With the screen saver's block hidden, the Display heading moves up to the last Files
    // paragraph: a hidden block must leave no gap.
    EXPECT_EQ(L("lblHelp500")->y(), Bottom(L("lblHelp440")) + 20);
    EXPECT_EQ(L("lblHelp958Q")->y(), Bottom(L("lblHelp933A")) + 20);
    // At this buffer limit the first question is hidden, so the next one stands 8 pixels under the
    // heading instead of 20 under an answer, as it does at the end of the test.
    EXPECT_EQ(L("lblHelp920Q")->y(), Bottom(L("lblHelp900")) + 8);
    EXPECT_TRUE(L("lblHelp910Q")->isHidden());
    // Menu items follow the questions they open: item 1 goes with the one tied to the buffer
    // limit, and item 41 comes back below once the screen saver is there.
    for (int n : {1, 39, 40, 41, 42, 43}) EXPECT_FALSE(viewer.Action(QStringLiteral("mnuQuestion%1").arg(n))->isVisible()) << n;
    EXPECT_TRUE(viewer.Action("mnuQuestion38")->isVisible());
    // The items keep their numbers when others are hidden: item 1 is gone here and item 2 still
    // carries its own question.
    EXPECT_EQ(viewer.Action("mnuQuestion2")->text(), L("lblHelp921Q")->text());
    LayOut(true);
    EXPECT_FALSE(L("lblHelp450")->isHidden());
    EXPECT_EQ(L("lblHelp958Q")->y(), Bottom(L("lblHelp902A1")) + 20);
    EXPECT_TRUE(viewer.Action("mnuQuestion41")->isVisible());
    // From here on the reference viewer no longer refers to a living window, which is why the rest
    // of the test goes through window.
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
    // The setting itself is corrected to the least width at the start, not just the width on
    // screen.
    EXPECT_EQ(viewer.Settings().HelpDisplayWidth, 130);
    window.reset();
    StoreInteger("HelpDisplayWidth", 700);
    // Stored together with a width of 700, which must then have no say in how wide the help is
    // shown.
    StoreInteger("HelpDisplayDesktopWidth", 1);
    Start();
    // Laid out again now that the main window shows its frame.
    LayOut(false);
    EXPECT_EQ(OuterWidth(), WorkAreaWidth());
}

// A width lowered to a screen narrower than the help's controls keeps room
// for them: a later start on a larger screen would otherwise open the help
// with its search strip cut. The screen is the process's, so the test runs
// in a copy of this program on a screen 320 pixels wide.
TEST_F(HelpWindow, OnAScreenNarrowerThanItsControlsTheWidthKeptStillHoldsThem) {
    if (QGuiApplication::primaryScreen()->geometry().width() != 320) {
        // Stops a child whose screen did not come out 320 wide; otherwise it would start a child
        // of its own, and so on without end.
        ASSERT_FALSE(InTestChild()) << "the offscreen screen of the configuration file did not come";
        const std::filesystem::path config = TestFolder() / "screen-320.json";
        WriteBytes(config, R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 320, "height": 240,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        RunCurrentTestInChild({{"QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=") +
                                                       QString::fromStdString(config.string())}});
        // The parent's part ends here. The checks below run in the child, where the screen has the
        // wanted width.
        return;
    }
    StoreInteger("HelpDisplayWidth", 800);
    StoreInteger("HelpDisplayDesktopWidth", 1);
    TfrmLumivista& viewer = Start();
    const QMargins frame = WindowFrameMargins(Help(), viewer);
    // Neither the stored 800 nor the 320 of the screen: the width kept is that of the search strip
    // plus the frame, the least in which the controls fit.
    EXPECT_EQ(viewer.Settings().HelpDisplayWidth, Help().pnlMouseWheelIn->width() + frame.left() + frame.right());
    EXPECT_EQ(OuterWidth(), WorkAreaWidth()) << "shown as wide as the screen";

    // Without the desktop width the dialog's minimum is wider than the screen,
    // which shows the help as wide as itself, as it does now: no restart.
    std::vector<std::vector<std::string>> restarts;
    // Records a restart instead of carrying it out, and reports success so that the caller goes on
    // as if the program had started.
    const ProgramStarter previous = SetProgramStarter([&](const std::string&, const std::vector<std::string>& arguments) {
        restarts.push_back(arguments);
        return true;
    });
    whileOpen = [](const ModalRequest& request) {
        auto* dialog = dynamic_cast<TfrmHelpDisplayOptions*>(request.window);
        // The hook is called for any modal request, so those that are not the width dialog are
        // passed over.
        if (!dialog) return;
        dialog->SetHelpDisplayDesktopWidth(false);
        dialog->sbtOkClick();
    };
    viewer.Action("mnuHelpDisplayWidth")->trigger();
    // Put back before the local list goes away, since the replaced starter holds a reference to
    // it.
    SetProgramStarter(previous);
    // The setting changes but the help is as wide as the screen before and after, so there is
    // nothing to restart for.
    EXPECT_TRUE(restarts.empty());
    EXPECT_FALSE(viewer.Settings().HelpDisplayDesktopWidth);
    EXPECT_EQ(viewer.Settings().HelpDisplayWidth, 640);
    viewer.close();
    window.reset();
    // Read from the registry once the window is closed and destroyed, which shows that the new
    // width was really stored and not just held in memory.
    EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), "HelpDisplayWidth"), 640);
}

TEST_F(HelpWindow, LanguageChangesRebuildOnlyWhenTheyChangeSomething) {
    TfrmLumivista& viewer = Start();
    viewer.ViewerHelp().ShowHelpLabel("lblHelp100");
    viewer.ViewerHelp().SetHelpLanguage(1);
    EXPECT_EQ(Help().windowTitle(), QStringLiteral("Aide pour Lumivista"));
    EXPECT_EQ(L("lblHelp910A")->text(), QStringLiteral("R:"));
    // Serves as a marker: rebuilding the help scrolls it back to 0, so a position still at 500
    // proves that nothing was rebuilt.
    Help().SetScrollPosition(500);
    viewer.ViewerHelp().SetHelpLanguage(1);  // the same: nothing, not even a layout
    EXPECT_EQ(Help().ScrollPosition(), 500);
    viewer.ViewerHelp().SetHelpLanguage(7);  // rebuilds in the current language
    EXPECT_EQ(Help().ScrollPosition(), 0);
    EXPECT_EQ(L("lblHelp910A")->text(), QStringLiteral("R:"));
    // Unlike 7, which rebuilds and stays in French, 3 ends in English with the setting at 0.
    viewer.ViewerHelp().SetHelpLanguage(3);
    EXPECT_EQ(viewer.Settings().HelpLanguage, 0);
    EXPECT_EQ(L("lblHelp910A")->text(), QStringLiteral("A:"));
    // The green paragraphs are those about per-picture settings, and only they.
    for (const THelpElement& element : ViewerHelpStructure().elements) {
        if (element.style == THelpStyle::Picture) continue;
        const bool green = L(element.name.toLatin1().constData())->palette().color(QPalette::WindowText) ==
                           QColor(0, 128, 0);
        // Comparing for equality catches both a green paragraph without the flag and a flagged one
        // in the ordinary colour.
        EXPECT_EQ(green, element.green) << element.name.toStdString();
    }
}

TEST_F(HelpWindow, ASearchVisitsEveryHitThenWrapsAndAMissEnds) {
    Start();
    LayOut(true);
    Help().show();
    // Lets the window's pending events run, so that the box and content heights used below are
    // those of the shown window.
    PumpFor(20);
    Help().edtSearchFor->setText("stretch filter");
    const std::vector<int> hits = Hits("stretch filter");
    // Fewer hits would hardly show that the search moves on, and an empty list would make the uses
    // of front and back below invalid.
    ASSERT_GE(hits.size(), 3u);
    for (int hit : hits) {
        Help().btnNextClick();
        // A hit is placed 8 pixels below the top edge unless the end of the help prevents it: with
        // a content height of 5000 and a box of 400, a hit at 4900 stops at 4600, not 4892.
        EXPECT_EQ(Help().ScrollPosition(), std::min(hit - 8, Help().ContentHeight() - Help().BoxHeight()));
    }
    // Moving from hit to hit asks nothing; the first question is due past the last one.
    EXPECT_TRUE(requests.empty());
    // Accepts the question about going on from the other end, here and in the searches further
    // down.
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
    // The accepted question restarts the search once. When the second pass finds nothing either,
    // the plain message ends it instead of asking again.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].text, "\"zqxwv\" not found");
    // The marks are not in the index.
    Help().edtSearchFor->setText("Q:");
    // A paragraph may mention "Q:" in its text, so a hit is allowed as long as no index entry is
    // the bare mark.
    EXPECT_TRUE(Hits("Q:").empty() || std::none_of(Help().SearchIndex.begin(), Help().SearchIndex.end(),
                                                   [](const TSearchIndexEntry& e) { return e.HelpLabel->text() == "Q:"; }));
    // The FAQ lies below the help panel.
    EXPECT_EQ(Help().LabelPosition(L("lblHelp900")), Help().pnlHelp()->height() + L("lblHelp900")->y());
}

TEST_F(HelpWindow, KeysAndWheelScrollTheWindowAsAPersonUsesIt) {
    TfrmLumivista& viewer = Start();
    LayOut(true);
    viewer.ViewerHelp().ShowHelpLabel("lblHelp100");
    // Keyboard focus and key events need a window that is really on screen, so the test waits for
    // it first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Help()));
    EXPECT_TRUE(Help().edtSearchFor->hasFocus());
    const int box = Help().BoxHeight();
    QTest::keyClick(&Help(), Qt::Key_PageDown);
    // A page is the box less one line of 18 pixels, so the last line stays in view: a box of 400
    // scrolls by 382, and Up then goes back to 364.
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
    // Typing has to enable the button, since Enter in the field runs the same search.
    EXPECT_TRUE(Help().btnNext->isEnabled());
    QTest::keyClick(Help().edtSearchFor, Qt::Key_Return);
    EXPECT_EQ(Help().ScrollPosition(), Hits("stretch filter").front() - 8);
    Help().rbHalfPage->click();
    // Half a page is stored as 4, its place counted from 0 in the order none, 1 line, 3 lines, 6
    // lines, half page, 1 page.
    EXPECT_EQ(viewer.Settings().MouseWheelIncrement, 4);
    const int before = Help().ScrollPosition();
    // An angle of -120 is one notch of an ordinary wheel turned towards the user, which scrolls
    // down.
    QWheelEvent wheel(QPointF(50, 50), Help().sbxHelp->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport, the widget inside the scroll area that receives wheel events under the
    // pointer.
    QApplication::sendEvent(Help().sbxHelp->viewport(), &wheel);
    // Half of the page step, not of the box: a box of 400 gives 382 / 2 = 191.
    EXPECT_EQ(Help().ScrollPosition(), before + (box - 18) / 2);
    // A cross-reference scrolls to its target.
    QTest::mouseClick(L("lblHlp570_1"), Qt::LeftButton);
    EXPECT_EQ(Help().ScrollPosition(), Help().LabelPosition(L("lblHelp870")) - 8);
    QTest::keyClick(&Help(), Qt::Key_Escape);
    // Escape hides the window and does not destroy it, so Help() can still be asked here.
    EXPECT_TRUE(Help().isHidden());
}

TEST_F(HelpWindow, QuestionItemsOpenTheirAnswers) {
    TfrmLumivista& viewer = Start();
    LayOut(true);
    viewer.Action("mnuQuestion37")->trigger();
    EXPECT_TRUE(Help().isVisible());
    // The questions are the last part of the help, so the wanted position may lie beyond the
    // furthest scroll and is limited to it.
    EXPECT_EQ(Help().ScrollPosition(),
              std::min(Help().LabelPosition(L("lblHelp916Q")) - 8, Help().ContentHeight() - Help().BoxHeight()));
    viewer.Action("mnuKeyboardControls")->trigger();
    EXPECT_EQ(Help().ScrollPosition(), Help().LabelPosition(L("lblHelp850")) - 8);
}

TEST_F(HelpWindow, TheWidthDialogTakesDigitsOnlyAndOkWithoutAChangeChangesNothing) {
    // Wide enough for the setting, whose least is 130, but below the 640 the dialog accepts; the
    // two limits have to be told apart.
    StoreInteger("HelpDisplayWidth", 300);
    TfrmLumivista& viewer = Start();
    TfrmHelpDisplayOptions* dialog = dynamic_cast<TfrmHelpDisplayOptions*>(viewer.OwnedWindow("frmHelpDisplayOptions"));
    ASSERT_NE(dialog, nullptr);
    answer = 1;
    viewer.Action("mnuHelpDisplayWidth")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(dialog->edtHelpDisplayWidth->text(), QStringLiteral("640"));
    EXPECT_EQ(viewer.Settings().HelpDisplayWidth, 300);  // shown raised, kept as stored
    // The real dialog: a letter is dropped as it is typed.
    dialog->SetHelpDisplayWidth(700);
    // Opened with show rather than through the menu, so real key presses reach it and the fixture
    // does not answer in its place.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->edtHelpDisplayWidth->clear();
    QTest::keyClicks(dialog->edtHelpDisplayWidth, "12a9");
    EXPECT_EQ(dialog->edtHelpDisplayWidth->text(), QStringLiteral("129"));
    QTest::keyClick(dialog->edtHelpDisplayWidth, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The 129 typed above is raised to the dialog's minimum when Return accepts it.
    EXPECT_EQ(dialog->HelpWidth, 640);
    // Text that is no number closes as Cancel.
    dialog->show();
    // setText puts in what typing would have refused, so OK is tested with text it cannot read as
    // a number.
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
    // Restored before the assertions: a failing one leaves the test at once, and the replaced
    // starter refers to a local list.
    SetProgramStarter(previous);
    // No start may even be tried: the missing program is noticed beforehand, not from a start that
    // failed.
    EXPECT_TRUE(started.empty());
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().text, "Program \"LmvInfo.exe\" not found.\rRe-installing Lumivista\rshould solve this problem.");
}

}  // namespace
}  // namespace lmv::test
