/*
 * Switches the texts of the whole viewer between languages while it runs. A menu command goes
 * through SwitchLanguage to SetLanguage, which first stores the code and picks the text table,
 * because every later step reads them. Menus come before dialog titles, since the titles are taken
 * from the menu items' current texts. Windows not made yet are passed over; ApplyDialogTexts gives
 * them their texts once they exist. Connect has to run before any texts are applied.
 */
#include "viewer/options/Languages.h"

#include <cstring>
#include <utility>

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

#include "platform/Registry.h"
#include "shared/ProductSiteSettings.h"
#include "shared/help/HelpExport_fm.h"
#include "viewer/capture/Capture.h"
#include "viewer/desktop/ViewerSound.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/display/FrameRateMeter.h"
#include "viewer/fullscreen/FullScreenDisplayModes.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/ViewerHelp.h"
#include "viewer/menus/MainMenuTable.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/options/About_fm.h"
#include "viewer/options/DefaultValues_fm.h"
#include "viewer/options/DisableScreenSaverDebugOptions_fm.h"
#include "viewer/options/ExifParameters_fm.h"
#include "viewer/options/GlobalIncrementOptions_fm.h"
#include "viewer/options/GlobalMapParameters_fm.h"
#include "viewer/options/GlobalTimerOptions_fm.h"
#include "viewer/options/History_fm.h"
#include "viewer/options/LogoRatioOptions_fm.h"
#include "viewer/options/StillImageDisplayOptions_fm.h"
#include "viewer/options/TitleOptions_fm.h"
#include "viewer/overview/SlideShow.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/picture/Waiting_fm.h"
#include "viewer/saverlink/ScreenSaverLink.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/InterfaceCaptions.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/web/PictureInformation.h"
#include "viewer/web/VersionCheck.h"
#include "viewer/web/WebServices.h"
#include "viewer/window/WindowLayout.h"

namespace lmv {
namespace {

// The dialogs whose caption is that of the menu item opening them.
struct TDialogMenu {
    const char* dialog;
    const char* menu;
};
// The names have to match the windows' object names and the menu items' names exactly. A dialog
// name that finds no window is passed over silently, and that title stays as it was.
constexpr TDialogMenu kDialogMenus[] = {
    {"frmAutoReverseOptions", "mnuReverseDelay"},
    {"frmHistory", "mnuVersionHistory"},
    {"frmAbout", "MnuAbout"},
    {"frmStillImageDisplayOptions", "mnuStillimagedisplayduration"},
    {"frmDisableScreenSaverDebugOptions", "mnuDebugScreenSaverDisableInterval"},
    {"frmPanoramaSearch", "mnuSearchforimage"},
    {"frmProxySettings", "mnuNetworkSettings"},
    {"frmDimensions", "mnuSetimagedimensions"},
    {"frmFrequency", "mnuDisplayFrequencySettings"},
    {"frmDefaultValues", "mnuDefaultValues"},
    {"frmVirtualScreen", "mnuVirtualScreen"},
    {"frmHelpDisplayOptions", "mnuHelpDisplayWidth"},
    {"frmImageInfo", "mnuImageInfo"},
    {"frmMovie", "mnuMovie"},
    {"frmHelpExport", "mnuHlpExportHelp"},
    {"frmGlobalTimerOptions", "mnuGlobalTimer"},
    {"frmGlobalIncrementOptions", "mnuGlobalIncrement"},
    {"frmLogoRatioOptions", "mnuLogo"},
    {"frmSlideShow", "mnuSlideShow"},
    {"frmFileAssociations", "mnuFileAssociations"},
    {"frmExifParameters", "mnuExifCoordinates"},
    {"frmGlobalMapParameters", "mnuGlobalMapParameters"},
    {"frmTitleOptions", "mnuTitle"},
};

// "Visit" and the site's host, the accelerator on the host's first letter.
QString HomePageCaption(const QString& visitWord) {
    const ProductSiteSettings site = ReadProductSiteSettings(Registry());
    QString address = QString::fromStdString(site.ProductSiteAddress);
    // QUrl recognises a host only after a scheme: a bare host name would be read as a path, and
    // host() would be empty.
    if (!address.contains(QStringLiteral("://"))) address.prepend(QStringLiteral("https://"));
    // No space is put in between, so one has to come with the visit word.
    return visitWord + QLatin1Char('&') + QUrl(address).host();
}

}  // namespace

// Stores references only, so the objects passed in have to outlive this one. settings_ refers to
// the services' own settings, and a language written there is seen by everyone who reads them.
// Texts_ starts at table 0, so that Texts() works before a language is applied.
TLanguages::TLanguages(TViewerServices& services, TViewerMenus& menus, TFullScreenDisplayModes& displayModes,
                       TWindowLayout& layout, TCapture& capture, TSlideShow& slideShow, TWebServices& web,
                       TVersionCheck& versionCheck, TPictureInformation& pictureInformation, TViewerSound& sound,
                       TPicturePreparation& preparation, TDisplayEngine& engine, TScreenSaverLink& screenSaverLink,
                       TViewerHelp& help)
    : services_(services),
      settings_(services.Settings()),
      menus_(menus),
      displayModes_(displayModes),
      layout_(layout),
      capture_(capture),
      slideShow_(slideShow),
      web_(web),
      versionCheck_(versionCheck),
      pictureInformation_(pictureInformation),
      sound_(sound),
      preparation_(preparation),
      engine_(engine),
      screenSaverLink_(screenSaverLink),
      help_(help),
      Texts_(&ViewerTextsFor(0)) {}

// Copies the pointers, not the controls. ApplyDialogTexts and SetLanguage follow them without a
// null test, so every member has to be filled in.
void TLanguages::Connect(const TLanguageControls& controls, TLanguageWindow window) {
    controls_ = controls;
    windowHooks_ = std::move(window);
}

// findChild looks at descendants only, so the main window needs its own comparison. A window that
// is not made yet gives null, which the callers test for.
QWidget* TLanguages::WindowNamed(const QString& name) {
    QWidget& main = services_.Windows().MainWindow();
    if (name == main.objectName()) return &main;
    return main.findChild<QWidget*>(name);
}

void TLanguages::ApplyMenuCaptions() {
    if (settings_.Language == 1) {
        // Each language has its table: French its own, every other code the rows that describe the
        // main menu.
        for (const TMenuCaption& row : FrenchMenuCaptions())
            menus_.Action(QString::fromLatin1(row.name))->setText(QString::fromUtf8(row.caption));
    } else {
        for (const TMainMenuRow& row : MainMenuRows())
            menus_.Action(QString::fromLatin1(row.name))->setText(QString::fromUtf8(row.caption));
    }
    // A copy of a caption set just above, so it has to follow the loops or it would keep the
    // previous language.
    menus_.Action("mnuMapEnabledDebug")->setText(menus_.Action("mnuMapEnabled")->text());
    // From here on come captions that are composed or depend on a setting. They follow the tables
    // so that a table row for the same item cannot overwrite them.
    displayModes_.CaptionDisplayModeItems();
    menus_.Action("mnuHomepage")->setText(HomePageCaption(Texts().txtVisit));
    screenSaverLink_.UpdatePanoramaShowCaption();
    menus_.Action("mnuTitleDisplay")
        ->setText(settings_.LogoDisplay ? Texts().txtTitleLogoPositionMenu : Texts().txtTitlePositionMenu);
    // Every code but 1 ticks English, matching the choice of table above.
    menus_.SetMenuChecked(settings_.Language == 1 ? "mnuFrancais" : "mnuEnglish", true);
}

void TLanguages::ApplyControlCaptions(const QWidget* only) {
    // The rows of a window follow each other: it is looked up once for them.
    const char* lastName = nullptr;
    QWidget* window = nullptr;
    for (const TControlCaption& row : ControlCaptions(settings_.Language)) {
        // With a single window given, the rows of all others are skipped by object name.
        if (only && only->objectName() != QLatin1String(row.window)) continue;
        if (only) {
            window = const_cast<QWidget*>(only);
        } else if (!lastName || std::strcmp(lastName, row.window) != 0) {
            window = WindowNamed(QString::fromLatin1(row.window));
            lastName = row.window;
        }
        // A missing window or control skips the row, so the table may name controls that do not
        // exist at the moment.
        QObject* control = window ? window->findChild<QObject*>(QString::fromLatin1(row.control)) : nullptr;
        if (control) ApplyControlCaption(*control, row.role, QString::fromUtf8(row.text));
    }
}

void TLanguages::ApplyDialogCaptions(QWidget* only) {
    for (const TDialogMenu& row : kDialogMenus) {
        if (only && only->objectName() != QLatin1String(row.dialog)) continue;
        // A window passed in is used directly instead of being searched for. The title comes from
        // the action's text of this moment, so ApplyMenuCaptions has to have run for the language
        // first.
        if (QWidget* dialog = only ? only : WindowNamed(QString::fromLatin1(row.dialog)))
            dialog->setWindowTitle(DialogCaptionFromMenu(menus_.Action(QString::fromLatin1(row.menu))->text()));
    }
}

void TLanguages::ApplyDialogTexts(QWidget* only) {
    // Null is never wanted, which filters out the dialogs not made yet. Without `only` every made
    // window passes, otherwise just that one.
    const auto wanted = [only](QWidget* window) { return window && (!only || window == only); };
    const TViewerTexts& texts = Texts();
    // IfMade returns the dialog without creating it, so a language switch opens no new windows.
    // The casts give the list one common type; a null pointer stays null through them.
    for (TKeptValuesDialog* dialog :
         {static_cast<TKeptValuesDialog*>(controls_.frmExifParameters->IfMade()),
          static_cast<TKeptValuesDialog*>(controls_.frmGlobalMapParameters->IfMade()),
          static_cast<TKeptValuesDialog*>(controls_.frmTitleOptions->IfMade()),
          static_cast<TKeptValuesDialog*>(controls_.frmLogoRatioOptions->IfMade()),
          static_cast<TKeptValuesDialog*>(controls_.frmDefaultValues->IfMade())})
        if (wanted(dialog)) dialog->ExitQuestion = texts.txtExitLoseParameters;
    if (auto* logo = controls_.frmLogoRatioOptions->IfMade(); wanted(logo)) {
        // These are only stored here. The logo dialog puts one of them on its button the next time
        // it updates that button, at the latest when it is shown.
        logo->RemoveCaption = QString::fromUtf8(LogoButtonCaptions(settings_.Language).remove);
        logo->RestoreCaption = QString::fromUtf8(LogoButtonCaptions(settings_.Language).restore);
    }
    if (auto* about = controls_.frmAbout->IfMade(); wanted(about)) about->SetLanguage(settings_.Language);
    if (auto* helpExport = help_.HelpExportIfMade(); wanted(helpExport))
        helpExport->ApplyTexts(settings_.Language);
    if (auto* helpWidth = help_.HelpDisplayOptionsIfMade(); wanted(helpWidth))
        helpWidth->ApplyTexts(settings_.Language);
    // These own further windows and decide by `only` themselves which of them to handle.
    capture_.ApplyTexts(texts, only);
    slideShow_.ApplyTexts(texts, only);
    web_.ApplyTexts(only);
    versionCheck_.ApplyTexts(only);
    pictureInformation_.ApplyTexts(only);
    // The sign belongs to the main window, so a call for one dialog leaves it alone.
    if (!only) controls_.imgWarning->setToolTip(WebTextsFor(settings_.Language).warningSignHint);
    // A single new window gets captions and title here. In a full switch SetLanguage makes both
    // calls itself, the titles after the menus.
    if (only) {
        ApplyControlCaptions(only);
        ApplyDialogCaptions(only);
    }
}

void TLanguages::SetLanguage(int code) {
    // Paints at once instead of waiting for the event loop, so the window is up to date before the
    // long run of changes; it happens even if the language stays the same.
    services_.Windows().MainWindow().repaint();
    if (code == settings_.Language) return;
    // Codes 2 to 6 fall back to English: 4 is stored as 0, while 1 stays 1.
    settings_.Language = TLanguageCode(code >= 2 && code <= 6 ? 0 : code);
    // The table is chosen by the stored code, not the one passed in. It has to be in place before
    // the calls below, several of which read Texts().
    Texts_ = &ViewerTextsFor(settings_.Language);
    const TViewerTexts& texts = Texts();
    SetMessageDialogLanguage(services_.Program().ProgramName());
    SetMessageDialogCaptions(texts.txtCaptionWarning.toStdString(), texts.txtCaptionError.toStdString(),
                             texts.txtCaptionInformation.toStdString());
    SetMessageDialogButtonCaptions(texts.txtButtonOk.toStdString(), texts.txtButtonCancel.toStdString(),
                                   texts.txtButtonYes.toStdString(), texts.txtButtonNo.toStdString(),
                                   texts.txtButtonHelp.toStdString());
    ApplyMenuCaptions();
    ApplyControlCaptions();
    // The French caption is longer: the label takes its text's width again.
    layout_.CentreNoPictureLabel();
    ApplyDialogTexts(nullptr);
    help_.ApplyHelpTexts();
    // An empty std::function would throw here, so Connect has to have supplied the hook.
    windowHooks_.stretchFilterMenu();
    // Reads the menu texts, so it cannot move ahead of ApplyMenuCaptions.
    ApplyDialogCaptions();
    // The hint names what a click would do next: with the mirror added it offers to remove it.
    controls_.ToolBar->Button("tlbMirror")->setToolTip(settings_.AddMirror ? texts.txtRemoveMirror : texts.txtAddMirror);
    sound_.UpdateSoundControls();
    sound_.UpdateShowSoundCaption();
    TWindowServices& windows = services_.Windows();
    // The waiting texts may be on screen already, so they are replaced in place where their window
    // or label exists.
    if (TfrmWaiting* waiting = preparation_.WaitingWindowIfMade()) waiting->SetWaitText(preparation_.WaitText());
    if (auto* loading = windows.FullScreenWindow()->findChild<QLabel*>(QStringLiteral("lblLoadingFullScreen")))
        loading->setText(preparation_.WaitText());
    // The unit is part of the text, so the whole read-out is rebuilt: the average rate while
    // scrolling, otherwise a plain 0.
    controls_.lblImagesPerSecond->setText(settings_.AutoScroll
                                              ? FrameRateText(engine_.AverageFrameRate(), texts.txtFrameRateUnit)
                                              : QStringLiteral("0 ") + texts.txtFrameRateUnit);
}

void TLanguages::SwitchLanguage(int code) {
    // A true answer ends the command before anything is switched or saved.
    if (services_.Menus().CheckContextHelp("lblHelp610")) return;
    SetLanguage(code);
    // Runs even when SetLanguage found nothing to do, so the help can still be brought to the
    // chosen language. The settings are written last, with the new code in them.
    help_.SetHelpLanguage(code);
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

void TLanguages::mnuEnglishClick() { SwitchLanguage(0); }
void TLanguages::mnuFrancaisClick() { SwitchLanguage(1); }

}  // namespace lmv
