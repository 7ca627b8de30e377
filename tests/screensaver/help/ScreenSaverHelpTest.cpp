// The screen saver's help: its content in both languages, its layout for the
// settings, the FAQ button, language changes, the search and the wheel step
// stored at once, the export, and the configuration's help and context-help
// buttons on the real window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFiles.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/config/GradientSetup_fm.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/config/ListEditorLink.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/help/ScreenSaverHelp.h"
#include "shared/DesktopFunctions.h"
#include "shared/MessageDialog_fm.h"
#include "shared/help/HelpLayout.h"

namespace lmv::test {
namespace {

// Captions are looked up by element name, and a name without an entry gives an empty string, so
// the emptiness check also finds a paragraph that was added to the structure but has no text.
// Pictures and web links are passed over.
TEST(ScreenSaverHelpContent, EveryParagraphHasItsTextInBothLanguages) {
    for (int language : {0, 1}) {
        const auto captions = ComposeScreenSaverHelp(language, {});
        for (const THelpElement& element : ScreenSaverHelpStructure().elements) {
            if (element.style == THelpStyle::Picture || element.style == THelpStyle::WebLink) continue;
            EXPECT_FALSE(captions.value(element.name).isEmpty()) << language << " " << element.name.toStdString();
            EXPECT_FALSE(captions.value(element.name).contains(u'{')) << element.name.toStdString();
        }
        EXPECT_EQ(captions.value("lblHelp900A"), language ? QStringLiteral("R:") : QStringLiteral("A:"));
    }
    const auto english = ComposeScreenSaverHelp(0, {16383});
    EXPECT_EQ(english.value("caption"), QStringLiteral("Help For Lumivista screen saver"));
    EXPECT_EQ(english.value("exportCaption"), QStringLiteral("Export help to text file"));
    EXPECT_TRUE(english.value("lblHelp911A").contains(QStringLiteral("16383")));
    EXPECT_TRUE(english.value("lblHelp971A").contains(QStringLiteral("16383 pixels")));
    // Without the fact the paragraph does without the number; the loop above has shown that it
    // still has a text.
    EXPECT_FALSE(ComposeScreenSaverHelp(0, {}).value("lblHelp971A").contains(QStringLiteral("16383")));
    const auto french = ComposeScreenSaverHelp(1, {});
    EXPECT_EQ(french.value("caption"), QStringLiteral("Aide pour l'écran de veille Lumivista"));
    EXPECT_EQ(french.value("exportCaption"), QStringLiteral("Exporter aide vers fichier texte"));
}

TEST(ScreenSaverHelpPlace, TheHelpOpensBesideThePanelWhenTheWorkAreaHasRoom) {
    const QRect fullHd(0, 0, 1920, 1080);
    const QRect centred(730, 335, 460, 410);
    struct Case {
        const char* what;
        QRect area, configuration;
        int width;
        bool desktopWidth;
        QRect frame;
    };
    // The panel spans 730 to 1190, which leaves 730 on both sides of a 1920 screen: 700 fits and
    // starts at 1190, 800 does not and is cut to 730, equal rooms going to the right. With the
    // panel at 1400 the right has 60 left and the left 1400, so the window ends at the panel: 1400
    // - 800 = 600.
    const Case cases[] = {
        {"room on the right", fullHd, centred, 700, false, {1190, 0, 700, 1080}},
        {"too wide for either side: the larger room", fullHd, centred, 800, false, {1190, 0, 730, 1080}},
        {"the panel at the right edge: beside on the left", fullHd, {1400, 300, 460, 410}, 800, false, {600, 0, 800, 1080}},
        {"a top panel of the desktop", {0, 28, 1920, 1052}, centred, 700, false, {1190, 28, 700, 1052}},
        {"no room of 640 beside: centred", {0, 0, 1280, 1024}, {410, 300, 460, 410}, 800, false, {241, 0, 800, 1024}},
        {"centred and kept inside", {0, 0, 1000, 1024}, {0, 300, 460, 410}, 900, false, {0, 0, 900, 1024}},
        {"the desktop's width", fullHd, centred, 1920, true, fullHd},
    };
    // In the sixth row the room beside the panel is 1000 - 460 = 540, under 640. Centred on the
    // panel the window would start at 230 - 450 = -220, and the limit at the area's edge makes
    // that 0; centred on the area it would be 50.
    for (const Case& c : cases)
        EXPECT_EQ(HelpWindowFrame(c.area, c.configuration, c.width, c.desktopWidth), c.frame) << c.what;
}

// The configuration window after its start, shown.
std::unique_ptr<TfrmScreenSaver> OpenConfiguration() {
    auto window = StartSaverWindow("/c");
    window->AskRemoveMissingImages();
    return window;
}

// Builds the help without the configuration window, on a bare owner, and answers modal requests
// with OK while recording them. The order of the members matters: owner is declared before help,
// which gets its address, and requests before responder, whose lambda writes to it, so both
// outlive their users.
class ScreenSaverHelpTest : public ::testing::Test {
protected:
    QWidget owner;
    std::unique_ptr<TScreenSaverHelp> help;
    std::vector<ModalRequest> requests;
    ScopedModalResponder responder{[this](const ModalRequest& request) {
        requests.push_back(request);
        return ModalAnswer{kMessageResultOk, {}};
    }};
    void SetUp() override {
        owner.setGeometry(100, 100, 460, 410);
        help = std::make_unique<TScreenSaverHelp>(&owner, "Lumivista");
    }
    void TearDown() override { help->frmHelpScr->hide(); }
    TfrmHelpScr& Window() { return *help->frmHelpScr; }
    // The tests use the returned label without a null check, so the name must be one the help
    // window has.
    QLabel* L(const char* name) { return Window().Label(name); }
};

TEST_F(ScreenSaverHelpTest, TheWheelCaptionIsWholeInBothLanguages) {
    // French first, then English, so that English is applied when the loop ends; the place of 160
    // checked below belongs to that language.
    for (int language : {1, 0}) {
        help->ApplyInterfaceLanguage(language);
        const QLabel& label = *Window().lblMouseWheel;
        EXPECT_GE(label.width(), label.sizeHint().width()) << label.text().toStdString();
        QRadioButton* radios[] = {Window().rbNone, Window().rb1Line, Window().rb3Lines,
                                  Window().rb6Lines, Window().rbHalfPage, Window().rb1Page};
        int left = label.geometry().right();
        // left moves along with the row: it starts at the caption's right edge and then takes that
        // of the button just checked, so overlapping neighbours fail. After the loop it holds the
        // row's end, which must lie inside the panel.
        for (QRadioButton* radio : radios) {
            EXPECT_GT(radio->x(), left) << radio->text().toStdString();
            EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
            left = radio->geometry().right();
        }
        EXPECT_LE(left, Window().pnlMouseWheelIn->width());
    }
    EXPECT_EQ(Window().rbNone->x(), 160) << "the design's place when the caption fits";
}

TEST_F(ScreenSaverHelpTest, TheSearchButtonsHintTheirKeysInTheInterfaceLanguage) {
    const std::pair<int, std::pair<const char*, const char*>> hints[] = {
        {0, {"   Next\n<Enter>", "   Previous\n<Ctrl Enter>"}},
        {1, {" Suivant\n<Enter>", "  Précédent\n<Ctrl Enter>"}}};
    for (const auto& [language, texts] : hints) {
        help->ApplyInterfaceLanguage(language);
        Window().edtSearchFor->setText(QStringLiteral("x"));  // the hints show once there is text
        EXPECT_EQ(Window().btnNext->toolTip(), QString::fromUtf8(texts.first)) << language;
        EXPECT_EQ(Window().btnPrevious->toolTip(), QString::fromUtf8(texts.second)) << language;
        // Emptied so that the next language's "x" is a change again; setting a line edit to the
        // text it already has signals nothing.
        Window().edtSearchFor->clear();
    }
}

TEST_F(ScreenSaverHelpTest, NarrowWidthsNeedTheDebugModeAndTheBlocksFollowTheSettings) {
    help->Layout.helpDisplayWidth = 300;
    help->ApplyHelpLanguage(0);
    // The wish for 300 is raised to 640, or to the work area's width where that is smaller.
    EXPECT_EQ(Window().frameGeometry().width(), std::min(640, WorkAreaWidth()));
    // The one flag set to true lets the width of 300 stand, while bubbles stay off. Facts has not
    // been given a buffer length yet, which keeps lblHelp910Q hidden.
    help->Layout = {300, false, true, false};
    help->LayoutHelpLabels();
    EXPECT_EQ(Window().frameGeometry().width(), 300);
    // Without bubbles and with the large buffer their paragraphs take no room.
    EXPECT_TRUE(L("lblHelp233")->isHidden());
    EXPECT_EQ(L("lblHelp235")->y(), Bottom(L("lblHelp230")) + 10);
    EXPECT_TRUE(L("lblHelp910Q")->isHidden());
    EXPECT_EQ(L("lblHelp920Q")->y(), Bottom(L("lblHelp901A")) + 20);
    help->Layout.bubblesEnabled = true;
    help->Facts.maxBufferLength = 16383;
    // The changed settings show once the help is composed and laid out again. lblHelp235 now
    // follows lblHelp233 and lblHelp920Q follows lblHelp911A, at the unchanged gaps of 10 and 20.
    help->ApplyHelpLanguage(0);
    EXPECT_FALSE(L("lblHelp233")->isHidden());
    EXPECT_EQ(L("lblHelp235")->y(), Bottom(L("lblHelp233")) + 10);
    EXPECT_FALSE(L("lblHelp910Q")->isHidden());
    EXPECT_EQ(L("lblHelp920Q")->y(), Bottom(L("lblHelp911A")) + 20);
    // The FAQ background starts 20 below the last paragraph, the heading 8 inside it.
    const QWidget* faq = Window().shpFaq;
    EXPECT_EQ(faq->y(), Bottom(L("lblHelp460")) + 20);
    EXPECT_EQ(L("lblHelp900")->y(), faq->y() + 8);
    EXPECT_EQ(Bottom(faq), Window().pnlHelp()->height());
    // The debug report names the width and the last link's bottom.
    EXPECT_TRUE(Window().pnlMouseWheel->toolTip().startsWith(QStringLiteral("   Width:  300")));
    EXPECT_TRUE(Window().pnlMouseWheel->toolTip().contains(HelpDebugNumber(Bottom(L("lblHelpUrl3")))));
}

TEST_F(ScreenSaverHelpTest, ShownForRealItsFaqButtonLanguageSearchAndWheelStep) {
    help->ApplyHelpLanguage(0);
    help->ShowHelpAtLabel("lblHelp100");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    QTest::mouseClick(Window().sbtFaq, Qt::LeftButton);
    // The FAQ can come to the top only if enough content follows it; otherwise the scroll stops at
    // the content's height less the visible box.
    EXPECT_EQ(Window().ScrollPosition(),
              std::min(Window().shpFaq->y(), Window().ContentHeight() - Window().BoxHeight()));
    // French scrolls the open window to the top; French again keeps its place.
    help->ApplyHelpLanguage(1);
    EXPECT_EQ(Window().ScrollPosition(), 0);
    EXPECT_EQ(L("lblHelp900A")->text(), QStringLiteral("R:"));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Aide pour l'écran de veille Lumivista"));
    Window().SetScrollPosition(200);
    help->ApplyHelpLanguage(1);
    EXPECT_EQ(Window().ScrollPosition(), 200);

    // A word of one paragraph: found, then the wrap question, then found again.
    Window().SetScrollPosition(0);
    Window().edtSearchFor->setText(QStringLiteral("Mélange"));  // typed keys are ASCII only
    QTest::keyClick(Window().edtSearchFor, Qt::Key_Return);
    // A search hit leaves 8 pixels above the paragraph. The position is kept because the second
    // search must end at the same place.
    const int hit = Window().LabelPosition(L("lblHelp218_4")) - 8;
    ASSERT_TRUE(L("lblHelp218_4")->text().contains(QStringLiteral("Mélange")));
    EXPECT_EQ(Window().ScrollPosition(), hit);
    std::vector<std::string> asked;
    help->SetMessageDialog([&](const std::string& text, int, int) {
        asked.push_back(text);
        return kMessageResultOk;
    });
    // The question follows the interface language, which is set apart from the help language
    // applied earlier.
    help->ApplyInterfaceLanguage(1);
    // The word is already at its one hit, so this search runs off the end and asks; after OK it
    // comes round to the same paragraph, and the position stays.
    QTest::keyClick(Window().edtSearchFor, Qt::Key_Return);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("pas trouvé\rDésirez-vous chercher depuis le début?"), std::string::npos);
    EXPECT_EQ(Window().ScrollPosition(), hit);

    // The wheel step goes to the store the moment it is chosen; showing one stores nothing.
    QTest::mouseClick(Window().rb1Page, Qt::LeftButton);
    // The page button is the last of the six in the row and stores 5.
    EXPECT_EQ(Registry().ReadInteger(ScreenSaverKey("Lumivista"), "MouseWheelIncrement"), 5);
    // Setting the step by code must leave the stored 5 alone, or merely showing a value would
    // write to the store.
    Window().SetMouseWheelIncrement(1);
    EXPECT_EQ(Registry().ReadInteger(ScreenSaverKey("Lumivista"), "MouseWheelIncrement"), 5);
}

TEST_F(ScreenSaverHelpTest, TheExportWritesTheWindowsTextUnderTheLanguagesName) {
    help->ApplyHelpLanguage(1);
    // This responder takes over from the fixture's until the test ends. For the export dialog it
    // presses OK from inside the modal request, as a user would, and then returns the answer.
    const ScopedModalResponder answer([this](const ModalRequest& request) {
        requests.push_back(request);
        if (request.kind == "help-export") help->frmHelpExport->sbtOkClick();
        return ModalAnswer{kMessageResultOk, {}};
    });
    help->ExportHelp(1, owner);
    const auto text = ReadTextFile(DocumentsFolder() / "Lumivista" / "AideEcranDeVeilleLumivista.txt");
    ASSERT_TRUE(text);
    // rfind with position 0 can match at the very start alone, so this tests how the file begins.
    EXPECT_EQ(text->rfind("\nEcran de veille Lumivista\n\n", 0), 0u);
    const auto captions = ComposeScreenSaverHelp(1, {});
    // The question keeps its "Q:" in French while the answer's mark becomes "R:", and blank lines
    // separate the parts.
    const std::string question = "Q: " + captions.value("lblHelp901Q").toStdString() + "\n\nR: " +
                                 captions.value("lblHelp901A").toStdString() + "\n\n";
    EXPECT_NE(text->find(question), std::string::npos);
    // The help is still in French here: the export takes its language from the argument, which
    // picks the file name too.
    help->ExportHelp(0, owner);
    EXPECT_TRUE(ReadTextFile(DocumentsFolder() / "Lumivista" / "LumivistaScreenSaverHelp.txt"));
}

TEST(ConfigurationContextHelp, TheFirstControlOfTheOrderThatHoldsThePointChoosesTheParagraph) {
    // Areas overlap on purpose: the first two share the top left corner, and the gradient button
    // and the aspect ratio label have the same rectangle. The third value is visibility; left out,
    // the control counts as visible.
    const std::vector<TControlArea> controls{
        {"grpBubbles", QRect(0, 0, 100, 50)},
        {"sbtSelectImage", QRect(0, 0, 40, 20)},
        {"sbtGradientSetup", QRect(200, 0, 50, 20), false},
        {"lblAspectRatio", QRect(200, 0, 50, 20), true},
        {"sbtApply", QRect(300, 300, 60, 20)}};
    struct Case {
        QPoint at;
        bool bubbles;
        const char* label;
    };
    // At (10, 10) the bubbles group wins while bubbles are on; off, it is passed over and the
    // button there answers with lblHelp210. At (60, 30) nothing else lies below, so the result is
    // empty. The Apply button covers 300 to 359 across and 300 to 319 down, hence the hit at (359,
    // 319) and the miss at (360, 320).
    const Case cases[] = {
        {{10, 10}, true, "lblHelp233"},  {{10, 10}, false, "lblHelp210"}, {{60, 30}, false, ""},
        {{210, 5}, false, "lblHelp341"}, {{359, 319}, false, "lblHelp460"}, {{360, 320}, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigurationHelpLabel(controls, c.at, c.bubbles), QString::fromLatin1(c.label))
            << c.at.x() << "," << c.at.y();
    std::vector<TControlArea> both = controls;
    // With both visible the gradient button, listed first, wins over the label in the same place;
    // with both invisible the point hits nothing.
    both[2].visible = true;
    EXPECT_EQ(ConfigurationHelpLabel(both, QPoint(210, 5), false), QStringLiteral("lblHelp390"));
    both[2].visible = both[3].visible = false;
    EXPECT_EQ(ConfigurationHelpLabel(both, QPoint(210, 5), false), QString());
}

TEST(ConfigurationHelp, ItsButtonsShowTheHelpAndAContextClickOpensItsParagraph) {
    ScopedRecordingScreenSaverControl control;
    const auto configuration = OpenConfiguration();
    TfrmScreenSaver& window = *configuration;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TfrmHelpScr& help = *window.findChild<TfrmHelpScr*>("frmHelpScr");

    QTest::mouseClick(window.Panel().sbtHelp, Qt::LeftButton);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(window.Panel().sbtHelp->isChecked());
    help.close();
    // Closing the help window itself must release the button. It also means that the visibility
    // checked further down comes from the context click.
    EXPECT_FALSE(window.Panel().sbtHelp->isChecked());

    QTest::mouseClick(window.Panel().sbtContextHelp, Qt::LeftButton);
    EXPECT_TRUE(window.Help().ContextHelpActive());
    EXPECT_FALSE(window.Panel().sbtApply->isEnabled());  // the controls rest while the mode is on
    const QPushButton* applyButton = window.Panel().sbtApply;
    // The Apply button is disabled now, so the click is sent to the panel at the button's centre,
    // mapped to the panel's coordinates.
    const QPoint apply = applyButton->mapTo(window.Panel().pnlParameters, applyButton->rect().center());
    QTest::mouseClick(window.Panel().pnlParameters, Qt::LeftButton, {}, apply);
    EXPECT_FALSE(window.Help().ContextHelpActive());
    EXPECT_TRUE(help.isVisible());
    // The paragraph goes 8 pixels below the top edge, unless the end of the content is reached
    // first. That can happen here, as lblHelp460 is the last paragraph before the FAQ.
    EXPECT_EQ(help.ScrollPosition(),
              std::min(help.LabelPosition(help.Label("lblHelp460")) - 8, help.ContentHeight() - help.BoxHeight()));
    help.close();
    window.close();
}

// The help's order names panels the window builds as separate controls: each
// row must find the controls that stand for it, and a click on any of them
// opens that row's paragraph.
TEST(ConfigurationHelp, EveryControlOfTheHelpsOrderOpensItsParagraph) {
    ScopedRecordingScreenSaverControl control;
    const auto configuration = OpenConfiguration();
    TfrmScreenSaver& window = *configuration;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // findChild searches below this panel, so a control moved out of it would fail here even with
    // its name kept.
    const QWidget* controls = window.Help().pnlDisableControls;
    for (const TConfigurationHelpControl& row : ConfigurationHelpControls()) {
        // The title and bubbles groups bring their own controls.
        if (row.name == std::string("gbxTitleDisplay") || row.name == std::string("grpBubbles")) continue;
        for (const char* name : row.widgets)
            EXPECT_TRUE(controls->findChild<QWidget*>(name)) << row.name << ": " << name;
    }

    TfrmHelpScr& help = *window.findChild<TfrmHelpScr*>("frmHelpScr");
    TConfigurationPanel& panel = window.Panel();
    const std::pair<QWidget*, const char*> clicks[] = {
        {panel.edtImageFileName, "lblHelp120"},   {panel.rbtTimes, "lblHelp216"},
        {panel.DisplayModeChoice().cbxGraphicMode, "lblHelp230"},     {panel.chbAutoScroll, "lblHelp240"},
        {panel.speTimer, "lblHelp250"},           {panel.chbGlobalIncrement, "lblHelp260"},
        {panel.speReverseDelay, "lblHelp270"},    {panel.rgAutoReverse, "lblHelp310"},
        {panel.rgOrientation, "lblHelp315"},      {panel.cbxStretchFilter, "lblHelp350"},
    };
    for (const auto& [widget, label] : clicks) {
        // A context click ends the mode, so it is switched on again in each round.
        QTest::mouseClick(window.Panel().sbtContextHelp, Qt::LeftButton);
        ASSERT_TRUE(window.Help().ContextHelpActive());
        // The point lies 3 pixels in from the widget's left edge at half its height, again in the
        // panel's coordinates because the panel receives the click.
        QTest::mouseClick(window.Panel().pnlParameters, Qt::LeftButton, {},
                          widget->mapTo(window.Panel().pnlParameters, QPoint(3, widget->height() / 2)));
        EXPECT_FALSE(window.Help().ContextHelpActive());
        EXPECT_TRUE(help.isVisible());
        // The help stays open from the second round on, so its visibility says little there; the
        // scroll position shows which paragraph was chosen.
        EXPECT_EQ(help.ScrollPosition(),
                  std::min(help.LabelPosition(help.Label(label)) - 8, help.ContentHeight() - help.BoxHeight()))
            << widget->objectName().toStdString();
    }
    help.close();
    window.close();
}

// Each button picture of the help is its button's own glyph on a small face.
TEST(ConfigurationHelp, TheHelpShowsTheGlyphsOfThePanelsButtons) {
    ScopedRecordingScreenSaverControl control;
    const auto configuration = OpenConfiguration();
    TfrmScreenSaver& window = *configuration;
    TfrmHelpScr& help = *window.findChild<TfrmHelpScr*>("frmHelpScr");
    TConfigurationPanel& panel = window.Panel();
    const TfrmImageList& editor = *window.ListEditor().frmImageList;
    const std::pair<const char*, const QPushButton*> pictures[] = {
        {"imgContextHelp", panel.sbtContextHelp},          {"imgHelp", panel.sbtHelp},
        {"imgExportHelp", panel.sbtExportHelp},            {"imgAbout", panel.sbtAbout},
        {"imgHelpListOk", editor.sbtOk},                   {"imgHelpListCancel", editor.sbtCancel},
        {"imgHelpGradientOk", panel.Dialogs().GradientSetup().sbtOk},
        {"imgHelpGradientCancel", panel.Dialogs().GradientSetup().sbtCancel}};
    for (const auto& [name, button] : pictures) {
        const QLabel* picture = help.findChild<QLabel*>(name);
        ASSERT_NE(picture, nullptr) << name;
        // Brought to the format of the image painted below, as images of different formats do not
        // compare equal.
        const QImage shown = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QImage glyph(16, 16, QImage::Format_RGB32);
        // The icon may be transparent in places, so it is painted over the picture's own face
        // colour. The pixel sampled near the corner has to lie outside the glyph.
        glyph.fill(shown.pixelColor(1, 1));  // the face
        // The painter is a temporary and ends with this statement, so the painting is complete
        // before glyph is compared.
        QPainter(&glyph).drawPixmap(0, 0, button->icon().pixmap(16, 16));
        EXPECT_EQ(shown.copy((shown.width() - 16) / 2, (shown.height() - 16) / 2, 16, 16), glyph) << name;
    }
    window.close();
}

// Help in English, the interface in French: the links open, and show, the
// pages of the interface language, the user code added only when opening.
TEST(ConfigurationHelp, TheWebLinksOpenTheSitePagesInTheInterfaceLanguage) {
    ScopedRecordingScreenSaverControl control;
    Registry registry;
    // These values are stored before the window opens, so that it starts with them.
    ASSERT_TRUE(registry.WriteInteger(ProductKey("Lumivista"), "InternetConnection", 1));
    ASSERT_TRUE(registry.WriteString(ProductKey("Lumivista"), "UserCode", "u1"));
    ASSERT_TRUE(registry.WriteInteger(ScreenSaverKey("Lumivista"), "Language", 1));
    ASSERT_TRUE(registry.WriteInteger(ScreenSaverKey("Lumivista"), "HelpLanguage", 0));
    const auto configuration = OpenConfiguration();
    TfrmHelpScr& help = *configuration->findChild<TfrmHelpScr*>("frmHelpScr");
    // Confirms that the help is in English, so that lang=fr in the addresses comes from the
    // interface language.
    ASSERT_EQ(help.Label("lblHelp900")->text(), "Questions and answers");
    std::vector<std::string> opened;
    const DesktopOpener previous = SetDesktopOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    const std::pair<const char*, const char*> links[] = {{"lblHelpUrl1", "?prog=scr&lang=fr&page=panoramas"},
                                                         {"lblHelpUrl2", "?subsite=submit&prog=scr&lang=fr"},
                                                         {"lblHelpUrl3", "?subsite=dev&prog=scr&lang=fr"}};
    for (const auto& [name, query] : links) {
        QTest::mouseClick(help.Label(name), Qt::LeftButton);
        ASSERT_FALSE(opened.empty()) << name;
        EXPECT_NE(opened.back().find(query), std::string::npos) << opened.back();
        EXPECT_EQ(opened.back(), help.Label(name)->text().toStdString() + "&usercode=u1");
    }
    SetDesktopOpener(previous);
    EXPECT_EQ(opened.size(), 3u);
    configuration->close();
}

TEST(ConfigurationHelp, TheListEditorsContextClickOpensTheHelpAtItsTopic) {
    ScopedRecordingScreenSaverControl control;
    const auto configuration = OpenConfiguration();
    TfrmScreenSaver& window = *configuration;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TfrmHelpScr& help = *window.findChild<TfrmHelpScr*>("frmHelpScr");
    // -1 is no expected scroll position, so it remains as the sign that the help did not open.
    int position = -1;
    // The click on the image list button returns after the editor has been answered, so the editor
    // must be used, and the help's position read, from inside the responder.
    ScopedModalResponder responder([&](const ModalRequest& request) {
        // The cast below relies on this kind of request; others are answered with OK.
        if (request.kind != "image-list") return ModalAnswer{kMessageResultOk, {}};
        auto& editor = *static_cast<TfrmImageList*>(request.window);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        // The first click turns on the editor's context help; the second then picks the topic of
        // the shuffle button, lblHelp218_4.
        QTest::mouseClick(editor.sbtContextHelp, Qt::LeftButton);
        QTest::mouseClick(editor.sbtShuffle, Qt::LeftButton);
        if (help.isVisible()) position = help.ScrollPosition();
        editor.hide();
        return ModalAnswer{QDialog::Rejected, {}};
    });
    QTest::mouseClick(window.Panel().sbtImageList, Qt::LeftButton);
    EXPECT_EQ(position,
              std::min(help.LabelPosition(help.Label("lblHelp218_4")) - 8, help.ContentHeight() - help.BoxHeight()));
    help.close();
    window.close();
}

}  // namespace
}  // namespace lmv::test
