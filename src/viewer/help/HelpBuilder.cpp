// Building the help in a language: every label's caption, the green colour
// of the paragraphs about per-picture settings, the Questions menu.
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "shared/ProductSiteAddresses.h"
#include "viewer/help/Help_fm.h"
#include "viewer/help/ViewerHelpContent.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

namespace {

QString SitePageCaption(const ProductSiteSettings& site, SitePage page, int language) {
    // The caption shows the page, never the user's code.
    return QString::fromStdString(SitePageAddress(site, WebConnection{}, page, SiteProgram::Viewer, language));
}

}  // namespace

void TfrmLumivista::ConnectHelp() {
    Menus_.Bind({{"mnuHlpHelp", [this] { mnuHlpHelpClick(); }},
                 {"mnuFaq", [this] { mnuFaqClick(); }},
                 {"mnuKeyboardControls", [this] { mnuKeyboardControlsClick(); }},
                 {"mnuCommandLine", [this] { mnuCommandLineClick(); }},
                 {"mnuHelpDisplayWidth", [this] { mnuHelpDisplayWidthClick(); }},
                 {"mnuHlpExportHelp", [this] { mnuHlpExportHelpClick(); }}});
    connect(ToolBar->Button("tlbHelp"), &QToolButton::clicked, this, &TfrmLumivista::tlbHelpClick);
    ConnectContextHelp();
    ToolBar->Button("tlbHelp")->setCheckable(true);
    // The questions take their texts from the help: it is made before the menu opens.
    connect(findChild<QMenu*>("mnuHelp"), &QMenu::aboutToShow, this, [this] { frmHelp.Get(); });
    QMenu* questions = findChild<QMenu*>("mnuQuestions");
    // The item for more questions opens the sub-menu that holds them.
    QAction* moreItem = Action("mnuMoreQuestions");
    QMenu* more = findChild<QMenu*>("mnuMoreQuestions");
    if (!more) {
        more = new QMenu(moreItem->text(), this);
        more->setObjectName("mnuMoreQuestions");
        moreItem->setMenu(more);
    }
    for (int n = 1; n <= kViewerQuestionCount; ++n) {
        QMenu* menu = n <= 25 ? questions : more;
        QAction* item = n <= 25 ? new QAction(menu) : menu->addAction(QString());
        if (n <= 25) menu->insertAction(moreItem, item);
        item->setObjectName(QStringLiteral("mnuQuestion%1").arg(n));
        item->setData(n);  // the Tag
        connect(item, &QAction::triggered, this, [this, item] { mnuQuestionClick(item); });
        Menus_.AddMenuItem(*item);
    }
}

// The help window is made at its first use (or after the first frame); it is
// built then in the help language that stands at that moment.
void TfrmLumivista::SetUpHelp() {
    frmHelp->OnClosed = [this] { ToolBar->Button("tlbHelp")->setChecked(false); };
    frmHelp->OnWheelStepChosen = [this](int step) { MouseWheelIncrement = TMouseWheelStep(step); };
    frmHelp->OnWebLink = [this](const QString& key) {
        if (key == u"submit") Web_.HelpUrlSubmitClick();
        else if (key == u"developer") Web_.HelpUrlDeveloperClick();
        else Web_.HelpUrlPanoramasClick();
    };
    frmHelp->SetMouseWheelIncrement(MouseWheelIncrement);
    ApplyHelpTexts();
    BuildHelpWindow();
}

void TfrmLumivista::ApplyHelpSettings() {
    if (frmHelp.IfMade()) frmHelp->SetMouseWheelIncrement(MouseWheelIncrement);
    ApplyHelpTexts();
    // The first application always runs, whatever language was stored.
    const int stored = HelpLanguage;
    HelpLanguage = TLanguageCode(7);
    SetHelpLanguage(stored);
}

// The help window's own texts follow the interface language, not the help's.
void TfrmLumivista::ApplyHelpTexts() {
    if (!frmHelp.IfMade()) return;
    frmHelp->ApplyStripTexts(Language == 1 ? 1 : 0);
    frmHelp->UpdaterLanguageArg = Language == 1 ? QStringLiteral("Fr") : QStringLiteral("En");
    frmHelp->UpdaterMissingText = Language == 1
                                      ? QStringLiteral("Programme \"LmvInfo.exe\" pas trouvé.\rUne réinstallation de Lumivista\r"
                                                       "résoudra certainement ce problème.")
                                      : QStringLiteral("Program \"LmvInfo.exe\" not found.\rRe-installing Lumivista\r"
                                                       "should solve this problem.");
    frmHelp->UpdateLinkLabels(InternetConnection);
    TViewerHelpFacts pages;
    FillWebLinkPages(pages);
    const QHash<QString, QString> links = WebLinkCaptions(pages);
    for (auto it = links.begin(); it != links.end(); ++it) frmHelp->Label(it.key())->setText(it.value());
}

void TfrmLumivista::SetHelpLanguage(int code) {
    if (code == HelpLanguage) return;
    if (code != 7) HelpLanguage = TLanguageCode(code);
    if (HelpLanguage >= 2 && HelpLanguage <= 6) HelpLanguage = TLanguageCode(0);
    if (frmHelp.IfMade()) BuildHelpWindow();
}

void TfrmLumivista::BuildHelpWindow() {
    if (HelpLanguage == 1)
        BuildFrenchHelp();
    else
        BuildEnglishHelp();
    if (!HelpColoursApplied) {
        ColorImageDependentHelp();
        HelpColoursApplied = true;
    }
    Capture_.ShowDimensionsHint();
    // The question items carry the question texts.
    for (int n = 1; n <= kViewerQuestionCount; ++n) {
        const int entry = ViewerQuestionEntry(n);
        Action(QStringLiteral("mnuQuestion%1").arg(n))
            ->setText(frmHelp->Label(QStringLiteral("lblHelp%1Q").arg(entry + 1))->text());
    }
    DimensionHelp();
    frmHelp->SetScrollPosition(0);
}

TViewerHelpFacts TfrmLumivista::HelpFacts() const {
    TViewerHelpFacts facts;
    facts.maxBufferLength = Preparation_.MaxBufferLength()[1];
    facts.viewerDebug = IsViewerDebug();
    facts.someModeHasTwoRates = DisplayModes_.SomeModeHasTwoRates();
    FillWebLinkPages(facts);
    return facts;
}

// The links name the pages they open, which are in the interface language.
void TfrmLumivista::FillWebLinkPages(TViewerHelpFacts& facts) const {
    const ProductSiteSettings site = Web_.ProductSite();
    const int language = Language == 1 ? 1 : 0;
    facts.panoramasPage = SitePageCaption(site, SitePage::Panoramas, language);
    facts.submissionPage = SitePageCaption(site, SitePage::Submission, language);
    facts.developerPage = SitePageCaption(site, SitePage::Developer, language);
}

void TfrmLumivista::BuildHelp(int language) { frmHelp->ApplyCaptions(ComposeViewerHelp(language, HelpFacts())); }

void TfrmLumivista::BuildEnglishHelp() { BuildHelp(0); }
void TfrmLumivista::BuildFrenchHelp() { BuildHelp(1); }

void TfrmLumivista::ColorImageDependentHelp() {
    for (const THelpElement& element : ViewerHelpStructure().elements) {
        if (!element.green) continue;
        QLabel* label = frmHelp->Label(element.name);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
        label->setPalette(palette);
    }
}

}  // namespace lmv
