// The interface language switched at run time: menus, hints, control
// captions, dialog captions and message texts follow the language commands,
// and the choice reaches the store.
#include <map>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "viewer/texts/InterfaceCaptions.h"

namespace lmv::test {
namespace {

class LanguageWindow : public ViewerWindowTest {};

// Takes a snapshot of the menu texts keyed by object name, so that snapshots from before and after
// a switch can be compared item by item. The search goes through all descendants of the menu bar,
// submenus included. Actions without a name or text are left out, since they have no key or
// nothing to translate.
std::map<QString, QString> MenuTexts(TfrmLumivista& viewer) {
    std::map<QString, QString> texts;
    for (QAction* action : viewer.menuBar()->findChildren<QAction*>())
        if (!action->objectName().isEmpty() && !action->text().isEmpty()) texts[action->objectName()] = action->text();
    return texts;
}

// Reads the store itself rather than the viewer's settings, so a switch that changed only the
// settings would not pass. A missing value gives -1, which matches neither English (0) nor French
// (1).
int StoredLanguage() { return Registry().ReadInteger(ProductKey("Lumivista"), "Language").value_or(-1); }

TEST_F(LanguageWindow, FrenchThenEnglishLeavesNoWordOfTheOtherLanguageInTheMenus) {
    TfrmLumivista& viewer = Start();
    const auto english = MenuTexts(viewer);
    viewer.Action("mnuFrancais")->trigger();
    EXPECT_TRUE(viewer.MenuChecked("mnuFrancais"));
    EXPECT_FALSE(viewer.MenuChecked("mnuEnglish"));
    const auto french = MenuTexts(viewer);
    std::set<QString> same;
    for (const auto& [name, text] : english)
        if (french.at(name) == text) same.insert(name);
    // Screen modes and depths read the same in both languages; their "Default" item does not.
    const QRegularExpression screenMode(QStringLiteral("^mnu\\d+x\\d+(_\\d+)?$"));
    // The optional suffix takes digits only: "mnu1024x768" and "mnu1024x768_32" would be dropped,
    // while "mnu1024x768_d" stays and must differ between the languages.
    std::erase_if(same, [&](const QString& name) { return screenMode.match(name).hasMatch(); });
    // Names, and words that French writes the same way.
    const std::set<QString> expected{"mnuEnglish", "mnuFrancais", "mnuConfiguration", "mnuMovie", "mnuDebug",
                                     "mnuFaq", "mnuQuestions", "mnuLogo", "mnuDirectDisplayAuto",
                                     "mnuAutoReverseAuto", "mnuOrientationAuto", "mnuStretchFilterGlobal",
                                     "mnuGlobal", "mnuStretchFilterMitchell", "mnuStretchFilterSpline",
                                     "mnuStretchFilterLanczos", "mnuDisplayPositionInImagePixels"};
    // Equality works both ways: an item left in English turns up as an extra name, and a listed
    // item whose French text comes to differ turns up as a missing one. Either change means
    // revising the list above.
    EXPECT_EQ(same, expected);
    EXPECT_EQ(viewer.Action("mnuStretchfilter")->text(), "&Filtre de redimensionnement");
    EXPECT_EQ(viewer.Action("mnuPanoramaShow")->text(), "&Spectacle panoramique...") << "no list chosen yet";
    EXPECT_EQ(viewer.Action("mnu1024x768_d")->text(), "&Défaut");
    EXPECT_TRUE(viewer.Action("mnuHomepage")->text().startsWith("Visiter &"));
    EXPECT_EQ(viewer.Action("mnuMapEnabledDebug")->text(), viewer.Action("mnuMapEnabled")->text());
    EXPECT_EQ(StoredLanguage(), 1);

    viewer.Action("mnuEnglish")->trigger();
    // The whole map is compared, so the way back must restore every text in the snapshot, not just
    // the ones checked by name above.
    EXPECT_EQ(MenuTexts(viewer), english);
    EXPECT_EQ(StoredLanguage(), 0);
}

// The shown items of a menu that share an access key: a key press there only
// selects the first of them.
std::set<QString> SharedAccessKeys(TfrmLumivista& viewer, const char* menu) {
    std::map<QChar, int> uses;
    for (QAction* action : viewer.Action(menu)->menu()->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        // A doubled ampersand shows as a plain character and marks no key, so it goes first. "A &&
        // &B" becomes "A  &B", and the search then finds the mark before B.
        const QString text = QString(action->text()).replace(QStringLiteral("&&"), QString());
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        // Qt matches access keys without regard to case, so both cases count as one. "&Desktop
        // center" and "Fit to &desktop" each add to "d", which reaches 2 and is reported as
        // shared. An ampersand at the very end has no letter after it and is skipped.
        if (amp >= 0 && amp + 1 < text.size()) ++uses[text[amp + 1].toLower()];
    }
    std::set<QString> shared;
    for (const auto& [key, count] : uses)
        if (count > 1) shared.insert(QString(key));
    return shared;
}

// The English captions are the design's, "&Desktop center" and "Fit to &desktop"
// among them; the French ones add no shared key.
TEST_F(LanguageWindow, TheFrenchSmallMenusGiveEachShownItemItsOwnAccessKey) {
    TfrmLumivista& viewer = Start();
    struct Case {
        const char* language;
        const char* menu;
        std::set<QString> shared;
    };
    const Case cases[] = {
        {"mnuEnglish", "mnuConfiguration", {}},       {"mnuEnglish", "mnuPanoramaShowOptions", {}},
        {"mnuEnglish", "mnuDisplayLocation", {"d"}},  {"mnuFrancais", "mnuConfiguration", {}},
        {"mnuFrancais", "mnuPanoramaShowOptions", {}}, {"mnuFrancais", "mnuDisplayLocation", {}},
    };
    // One viewer serves all the cases, so each one sets its language before its menu is read.
    for (const Case& c : cases) {
        viewer.Action(c.language)->trigger();
        EXPECT_EQ(SharedAccessKeys(viewer, c.menu), c.shared) << c.language << " " << c.menu;
    }
}

TEST_F(LanguageWindow, EveryCaptionRowNamesAControlOfTheRunningViewer) {
    TfrmLumivista& viewer = Start();
    // The lookups below find only objects that already exist, so the windows have to be made
    // before the rows are walked.
    viewer.MakeEveryOwnedWindow();
    for (int code : {0, 1})
        for (const TControlCaption& row : ControlCaptions(code)) {
            // The viewer is the root of the search and findChild never returns the object it is
            // called on, so its own rows need this branch. The std::string makes the comparison go
            // by characters instead of by pointer.
            QObject* window = row.window == std::string("frmLumivista")
                                  ? static_cast<QObject*>(&viewer)
                                  : viewer.findChild<QObject*>(QString::fromLatin1(row.window));
            ASSERT_NE(window, nullptr) << row.window;
            QObject* control = window->findChild<QObject*>(QString::fromLatin1(row.control));
            ASSERT_NE(control, nullptr) << row.window << " " << row.control;
            // Applying the row also proves that the control's type accepts the role and, for
            // Items, that the number of entries fits the real control.
            EXPECT_TRUE(ApplyControlCaption(*control, row.role, QString::fromUtf8(row.text))) << row.control;
        }
}

TEST_F(LanguageWindow, ControlsHintsDialogCaptionsAndMessagesFollowTheSwitch) {
    TfrmLumivista& viewer = Start();
    auto* scroll = viewer.findChild<QCheckBox*>("chbAutoScroll");
    auto* open = viewer.findChild<QToolButton*>("tlbOpen");
    auto* fps = viewer.findChild<QLabel*>("lblImagesPerSecond");
    // Fetched before the switch, so its title shows that a window already at hand is translated
    // too; frmFrequency is fetched only afterwards.
    QWidget* reverse = dynamic_cast<QWidget*>(viewer.OwnedWindow("frmAutoReverseOptions"));
    ASSERT_TRUE(scroll && open && fps && reverse);
    EXPECT_EQ(fps->text(), "0 fr/s");
    EXPECT_EQ(reverse->windowTitle(), "Reverse delay");

    viewer.Action("mnuFrancais")->trigger();
    EXPECT_EQ(scroll->text(), "Défiler");
    EXPECT_EQ(open->toolTip(), "Charger image");
    EXPECT_EQ(fps->text(), "0 im/s");
    EXPECT_EQ(reverse->windowTitle(), "Délai d'inversion");
    auto* frequency = dynamic_cast<QWidget*>(viewer.OwnedWindow("frmFrequency"));
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(frequency->findChild<QPushButton*>("sbtSetAllModes")->text(), "Régler tous les modes");
    EXPECT_EQ(frequency->findChildren<QRadioButton*>()[1]->text(), "Personnalisée");
    EXPECT_EQ(viewer.Texts().txtFile, "Fichier ");
    EXPECT_EQ(viewer.Settings().HelpLanguage, 1);

    // Clearing the history asks first, and only with a history to clear.
    viewer.Settings().OldFiles[0].Name = (TestFolder() / "pano.jpg").string();
    // The name was written straight into the settings, so the menu has to be brought up to date
    // before its command is triggered.
    viewer.PictureHistory().UpdateHistoryMenu();
    // Set before the trigger, because the question is asked and answered while the command runs.
    answer = 2;
    viewer.Action("MnuClearHistory")->trigger();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().caption, "Avertissement");
    EXPECT_EQ(requests.back().choices, (std::vector<std::string>{"OK", "Annuler"}));
}

// Buttons that every dialog carries are the easiest to leave in English.
TEST_F(LanguageWindow, NoButtonOfAnyWindowKeepsAnEnglishWordInFrench) {
    TfrmLumivista& viewer = Start();
    viewer.Action("mnuFrancais")->trigger();
    const std::set<QString> english{"Cancel", "Yes", "No", "Close", "Change", "Default"};
    // These two take the language each time they open.
    const std::set<QString> appliedOnOpen{"frmDimensions", "frmVirtualScreen"};
    for (const QAbstractButton* button : viewer.findChildren<QAbstractButton*>()) {
        // window() gives the top-level widget that holds the button, so a whole dialog is skipped
        // by its name.
        if (appliedOnOpen.contains(button->window()->objectName())) continue;
        QString text = button->text();
        // Without the access key mark "&Cancel" compares equal to "Cancel". Only a whole caption
        // counts, so a longer text that merely contains one of the words passes, as does a button
        // with no text.
        text.remove(QLatin1Char('&'));
        EXPECT_FALSE(english.contains(text)) << button->window()->objectName().toStdString() << " "
                                             << button->objectName().toStdString();
    }
}

// The texts are not applied again, but the help language and the store
// still follow the command.
TEST_F(LanguageWindow, TheLanguageAlreadyShownIsNotAppliedAgain) {
    // Both values are stored before Start so that the viewer comes up in French with a help
    // language that disagrees; the command then has something left to change.
    StoreInteger("Language", 1);
    StoreInteger("HelpLanguage", 0);
    TfrmLumivista& viewer = Start();
    ASSERT_EQ(viewer.Action("MnuExit")->text(), "&Quitter");
    // Serves as a marker: applying the French texts again would overwrite it with "&Quitter".
    viewer.Action("MnuExit")->setText("changed");
    viewer.Action("mnuFrancais")->trigger();
    EXPECT_EQ(viewer.Action("MnuExit")->text(), "changed");
    EXPECT_EQ(viewer.Settings().HelpLanguage, 1);
}

TEST_F(LanguageWindow, StoredCodesOfOtherLanguagesShowEnglishAndAreStoredAsEnglish) {
    // Includes 9, which lies beyond the codes 2 to 6 that the caption table test covers.
    for (int stored : {2, 4, 6, 9}) {
        StoreInteger("Language", stored);
        TfrmLumivista& viewer = Start();
        EXPECT_EQ(viewer.Settings().Language, 0) << stored;
        EXPECT_EQ(viewer.Action("MnuExit")->text(), "&Exit") << stored;
        EXPECT_TRUE(viewer.MenuChecked("mnuEnglish")) << stored;
        // The language belongs to the show subset: its next write stores English.
        viewer.SettingsIO().WriteParametersToRegistry(TSettingsWrite::ShowSubset);
        EXPECT_EQ(StoredLanguage(), 0) << stored;
        // Lets go of this round's window before the next code is stored and Start is called again.
        // The viewer reference must not be used after this.
        window.reset();
    }
}

}  // namespace
}  // namespace lmv::test
