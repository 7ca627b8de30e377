// The interface language: every caption, hint and message text of the viewer
// switched at run time, and the two language commands.
#include <cstring>

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

#include "platform/Registry.h"
#include "shared/help/HelpExport_fm.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/engine/FrameRateMeter.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/MainMenuTable.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/DefaultValues_fm.h"
#include "viewer/texts/InfoWindows_fm.h"
#include "viewer/texts/InterfaceCaptions.h"
#include "viewer/texts/OptionDialogs_fm.h"
#include "viewer/texts/WebTexts.h"

namespace lmv {
namespace {

// The dialogs whose caption is that of the menu item opening them.
struct TDialogMenu {
    // Both fields are object names: the first is looked up with WindowNamed, the second with
    // Action. A misspelt dialog name would go unnoticed, because a window that isn't found is
    // skipped.
    const char* dialog;
    const char* menu;
};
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
    // QUrl reads a bare host name without a scheme as a path and host() would then be empty, so a
    // scheme is put in front when there is none.
    if (!address.contains(QStringLiteral("://"))) address.prepend(QStringLiteral("https://"));
    return visitWord + QLatin1Char('&') + QUrl(address).host();
}

}  // namespace

// findChild searches only below the object it is called on, so the main window has to be matched
// separately. The result is null for a window that doesn't exist, and the callers check for that.
QWidget* TfrmLumivista::WindowNamed(const QString& name) {
    if (name == objectName()) return this;
    return findChild<QWidget*>(name);
}

// Sets the captions from the table of the language first, then those that depend on other state or
// are composed. The second group must stay after the loops, which could otherwise overwrite it
// with plain table text.
void TfrmLumivista::ApplyMenuCaptions() {
    if (Language == 1) {
        for (const TMenuCaption& row : FrenchMenuCaptions())
            Action(QString::fromLatin1(row.name))->setText(QString::fromUtf8(row.caption));
    } else {
        for (const TMainMenuRow& row : MainMenuRows())
            Action(QString::fromLatin1(row.name))->setText(QString::fromUtf8(row.caption));
    }
    // Copied from the other item, so that item's caption must already be in the new language.
    Action("mnuMapEnabledDebug")->setText(Action("mnuMapEnabled")->text());
    DisplayModes_.CaptionDisplayModeItems();
    Action("mnuHomepage")->setText(HomePageCaption(Texts().txtVisit));
    ScreenSaverLink_.UpdatePanoramaShowCaption();
    Action("mnuTitleDisplay")->setText(LogoDisplay ? Texts().txtTitleLogoPositionMenu : Texts().txtTitlePositionMenu);
    SetMenuChecked(Language == 1 ? "mnuFrancais" : "mnuEnglish", true);
}

// Without an argument it goes through the rows of every window; with one, only through the rows
// bearing that window's object name, which is how a window made after a language change catches
// up.
void TfrmLumivista::ApplyControlCaptions(const QWidget* only) {
    // The rows of a window follow each other: it is looked up once for them.
    const char* lastName = nullptr;
    // A failed lookup is remembered as null too, so the rows of a window not yet made are skipped
    // without searching again for each one.
    QWidget* window = nullptr;
    for (const TControlCaption& row : ControlCaptions(Language)) {
        if (only && only->objectName() != QLatin1String(row.window)) continue;
        if (only) {
            window = const_cast<QWidget*>(only);
        } else if (!lastName || std::strcmp(lastName, row.window) != 0) {
            window = WindowNamed(QString::fromLatin1(row.window));
            lastName = row.window;
        }
        QObject* control = window ? window->findChild<QObject*>(QString::fromLatin1(row.control)) : nullptr;
        if (control) ApplyControlCaption(*control, row.role, QString::fromUtf8(row.text));
    }
}

// Titles are read from the menu items and not from a table of their own, so ApplyMenuCaptions has
// to run before this whenever the language changes.
void TfrmLumivista::ApplyDialogCaptions(QWidget* only) {
    for (const TDialogMenu& row : kDialogMenus) {
        if (only && only->objectName() != QLatin1String(row.dialog)) continue;
        if (QWidget* dialog = only ? only : WindowNamed(QString::fromLatin1(row.dialog)))
            dialog->setWindowTitle(DialogCaptionFromMenu(Action(QString::fromLatin1(row.menu))->text()));
    }
}

// The texts of the owned windows in the interface language: of every one
// made so far, or of `only` (a window just made).
void TfrmLumivista::ApplyDialogTexts(QWidget* only) {
    // IfMade() may give null, and this test turns that away as well, so each use below needs no
    // check of its own.
    const auto wanted = [only](QWidget* window) { return window && (!only || window == only); };
    const TViewerTexts& texts = Texts();
    for (TKeptValuesDialog* dialog :
         {static_cast<TKeptValuesDialog*>(frmExifParameters.IfMade()),
          static_cast<TKeptValuesDialog*>(frmGlobalMapParameters.IfMade()),
          static_cast<TKeptValuesDialog*>(frmTitleOptions.IfMade()),
          static_cast<TKeptValuesDialog*>(frmLogoRatioOptions.IfMade()),
          static_cast<TKeptValuesDialog*>(frmDefaultValues.IfMade())})
        if (wanted(dialog)) dialog->ExitQuestion = texts.txtExitLoseParameters;
    if (auto* logo = frmLogoRatioOptions.IfMade(); wanted(logo)) {
        logo->RemoveCaption = QString::fromUtf8(LogoButtonCaptions(Language).remove);
        logo->RestoreCaption = QString::fromUtf8(LogoButtonCaptions(Language).restore);
    }
    if (auto* about = frmAbout.IfMade(); wanted(about)) about->SetLanguage(Language);
    if (auto* helpExport = Help_.HelpExportIfMade(); wanted(helpExport)) helpExport->ApplyTexts(Language);
    if (auto* helpWidth = Help_.HelpDisplayOptionsIfMade(); wanted(helpWidth)) helpWidth->ApplyTexts(Language);
    Capture_.ApplyTexts(texts, only);
    SlideShow_.ApplyTexts(texts, only);
    Web_.ApplyTexts(only);
    // The warning sign is not part of a window just made, so it is left alone when only one window
    // is being served.
    if (!only) imgWarning->setToolTip(WebTextsFor(Language).warningSignHint);
    // For a single window the captions and title are applied here, so one call does everything for
    // it. For all windows SetLanguage makes those two calls itself, in its own order.
    if (only) {
        ApplyControlCaptions(only);
        ApplyDialogCaptions(only);
    }
}

// Switches the whole interface but saves nothing; SwitchLanguage adds the saving. When the code
// equals the current language it does no more than repaint.
void TfrmLumivista::SetLanguage(int code) {
    repaint();
    if (code == Language) return;
    // Codes 2 to 6 fall back to 0: a code of 3 gives 0, while 1 stays 1 and 7 passes unchanged.
    Language = TLanguageCode(code >= 2 && code <= 6 ? 0 : code);
    // Has to come before the steps below, which take their words from the texts now in force.
    Texts_ = &ViewerTextsFor(Language);
    const TViewerTexts& texts = Texts();
    SetMessageDialogLanguage(ProgramName_);
    SetMessageDialogCaptions(texts.txtCaptionWarning.toStdString(), texts.txtCaptionError.toStdString(),
                             texts.txtCaptionInformation.toStdString());
    SetMessageDialogButtonCaptions(texts.txtButtonOk.toStdString(), texts.txtButtonCancel.toStdString(),
                                   texts.txtButtonYes.toStdString(), texts.txtButtonNo.toStdString(),
                                   texts.txtButtonHelp.toStdString());
    // Goes before ApplyDialogCaptions further down, which builds the dialog titles from these
    // captions.
    ApplyMenuCaptions();
    ApplyControlCaptions();
    // The French caption is longer: the label takes its text's width again.
    Layout_.CentreNoPictureLabel();
    ApplyDialogTexts(nullptr);
    Help_.ApplyHelpTexts();
    UpdateStretchFilterMenu();
    ApplyDialogCaptions();
    // The hint tells what a click would do, so it depends on whether the mirror is on now and
    // can't come from a fixed caption table.
    ToolBar->Button("tlbMirror")->setToolTip(AddMirror ? texts.txtRemoveMirror : texts.txtAddMirror);
    Sound_.UpdateSoundControls();
    Sound_.UpdateShowSoundCaption();
    // Windows that exist only at times are updated if they are there; their text depends on the
    // moment, so it is asked for again through WaitText().
    if (TfrmWaiting* waiting = Preparation_.WaitingWindowIfMade()) waiting->SetWaitText(WaitText());
    if (auto* loading = FullScreenWindow()->findChild<QLabel*>(QStringLiteral("lblLoadingFullScreen")))
        loading->setText(WaitText());
    // While scrolling, the measured rate is written again with the new unit; otherwise the label
    // shows a plain 0 with that unit.
    lblImagesPerSecond->setText(AutoScroll ? FrameRateText(Engine_.AverageFrameRate(), texts.txtFrameRateUnit)
                                           : QStringLiteral("0 ") + texts.txtFrameRateUnit);
}

// The path of the two menu commands. A click that CheckContextHelp takes over ends here with the
// language unchanged. Otherwise the interface goes first, then the help with the same code, and
// the choice is written to the settings last.
void TfrmLumivista::SwitchLanguage(int code) {
    if (CheckContextHelp("lblHelp610")) return;
    SetLanguage(code);
    Help_.SetHelpLanguage(code);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuEnglishClick() { SwitchLanguage(0); }
void TfrmLumivista::mnuFrancaisClick() { SwitchLanguage(1); }

}  // namespace lmv
