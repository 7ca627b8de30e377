// The configuration's help: the help window built in both languages, the
// help, context-help and export buttons, and the paragraph of a control
// clicked in context-help mode.
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "screensaver/MessageDialogScr_fm.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/ScreenSaverTexts.h"
#include "screensaver/help/ScreenSaverHelp.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {

namespace {

QString PageCaption(const ProductSiteSettings& site, SitePage page, int language) {
    // The caption shows the page, never the user's code.
    return QString::fromStdString(SitePageAddress(site, WebConnection{}, page, SiteProgram::ScreenSaver, language));
}

}  // namespace

void TfrmScreenSaver::BuildHelpControls() {
    // Everything on the panel goes into the panel that context-help mode disables.
    pnlDisableControls = new QWidget(pnlParameters);
    pnlDisableControls->setObjectName("pnlDisableControls");
    pnlDisableControls->setGeometry(pnlParameters->contentsRect());
    for (QWidget* control : pnlParameters->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != pnlDisableControls) {
            const QPoint at = control->pos() - pnlDisableControls->pos();
            control->setParent(pnlDisableControls);
            control->move(at);
        }
    sbtHelp->setCheckable(true);
    connect(sbtHelp, &QPushButton::clicked, this, [this] { sbtHelpClick(); });
    connect(sbtExportHelp, &QPushButton::clicked, this, [this] { sbtExportHelpClick(); });
    connect(sbtContextHelp, &QPushButton::clicked, this, [this] { sbtContextHelpClick(); });
    pnlParameters->installEventFilter(this);
}

void TfrmScreenSaver::CreateHelp() {
    Help = std::make_unique<TScreenSaverHelp>(this, Run_.ProgramName());
    Help->SetMessageDialog([](const std::string& text, int kind, int buttons) {
        return ShowMessageDialogScr(text, kind, buttons, false, false, -1, 0);
    });
    Help->frmHelpScr->SetMouseWheelIncrement(MouseWheelIncrement);
    Help->frmHelpScr->OnClosed = [this] { sbtHelp->setChecked(false); };
    // The links reach the site only with the full internet connection.
    Help->frmHelpScr->OnWebLink = [this](const QString& key) {
        if (InternetConnection != 1) return;
        if (key == u"submit") OpenSubmitPage();
        else if (key == u"developer") OpenDevPage();
        else OpenPanoramasPage();
    };
    Help->frmHelpScr->UpdateLinkLabels(InternetConnection);
    Help->Facts.maxBufferLength = MaxBufferLength;
    Help->Layout = {HelpDisplayWidth, HelpDisplayDesktopWidth, ScreenSaverDebug, BubblesEnabled};
    Help->ApplyInterfaceLanguage(AppliedLanguage_);
    // Both languages are built once, the chosen one last.
    const int chosen = HelpLanguage == 1 ? 1 : 0;
    ApplyHelpLanguage(1 - chosen);
    ApplyHelpLanguage(chosen);
}

void TfrmScreenSaver::ApplyHelpLanguage(int code) {
    if (Run_.SaverMode() != smParameters || !Help) {
        HelpLanguage = code == 1 ? 1 : 0;
        return;
    }
    // The links show the pages they open, which are in the interface language.
    const ProductSiteSettings site = ReadProductSiteSettings(Registry());
    const int language = Language == 1 ? 1 : 0;
    Help->Facts.panoramasPage = PageCaption(site, SitePage::Panoramas, language);
    Help->Facts.submissionPage = PageCaption(site, SitePage::Submission, language);
    Help->Facts.developerPage = PageCaption(site, SitePage::Developer, language);
    Help->ApplyHelpLanguage(code);
    HelpLanguage = Help->HelpLanguage;
}

void TfrmScreenSaver::LayoutHelpLabels() {
    if (Help) Help->LayoutHelpLabels();
}

void TfrmScreenSaver::sbtHelpClick() {
    if (!Help) return;
    sbtHelp->setChecked(Help->ToggleHelp());
}

void TfrmScreenSaver::ShowHelpAtLabel(const char* label) {
    if (!Help || !label) return;
    Help->ShowHelpAtLabel(QString::fromLatin1(label));
    sbtHelp->setChecked(Help->frmHelpScr->isVisible());
}

void TfrmScreenSaver::CloseHelpWindow() {
    if (Help) Help->frmHelpScr->hide();
}

void TfrmScreenSaver::sbtContextHelpClick() {
    pnlParameters->setFocus();
    SetContextHelpMode(true);
}

void TfrmScreenSaver::SetContextHelpMode(bool on) {
    ContextHelpActive = on;
    pnlParameters->setCursor(on ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    // The new cursor shows only once the pointer moves.
    const QPoint pointer = QCursor::pos();
    QCursor::setPos(pointer + QPoint(1, 0));
    QCursor::setPos(pointer);
    // A disabled panel hands its clicks to the parameters panel.
    pnlDisableControls->setEnabled(!on);
    sbtContextHelp->setChecked(on);
}

void TfrmScreenSaver::pnlParametersClick(QPoint atPanel) {
    if (!ContextHelpActive) return;
    SetContextHelpMode(false);
    const QPoint at = atPanel - pnlDisableControls->pos();
    std::vector<TControlArea> controls;
    for (const TConfigurationHelpControl& entry : ConfigurationHelpControls())
        for (const char* name : entry.widgets)
            if (const QWidget* control = pnlDisableControls->findChild<QWidget*>(QString::fromLatin1(name)))
                controls.push_back({QString::fromLatin1(entry.name),
                                    QRect(control->mapTo(pnlDisableControls, QPoint(0, 0)), control->size()),
                                    control->isVisibleTo(pnlDisableControls)});
    const QString label = ConfigurationHelpLabel(controls, at, BubblesEnabled);
    if (!label.isEmpty()) ShowHelpAtLabel(label.toLatin1().constData());
}

// In context-help mode the controls rest and their clicks reach the parameters panel.
bool TfrmScreenSaver::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlParameters && ContextHelpActive && event->type() == QEvent::MouseButtonPress) {
        pnlParametersClick(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    if (watched == lblMapMark && event->type() == QEvent::MouseButtonPress) {
        lblMapMarkClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmScreenSaver::sbtExportHelpClick() {
    if (!Help) return;
    pnlParameters->setEnabled(false);
    Help->ExportHelp(AppliedLanguage_, *pnlParameters);
    pnlParameters->setEnabled(true);
}

}  // namespace lmv
