/*
 * Runs the help of the configuration panel: its three help buttons, the help window's links to the
 * site and the context-help mode. CreateHelp must come first, since the help window exists only
 * from then on; until then the help and export buttons do nothing. In context-help mode the
 * controls are disabled, so a click goes to pnlParametersClick, which turns the point into a help
 * label and opens the window there. The help language in use is written back to the shared
 * settings, and the help button's checked state follows the window.
 */
#include "screensaver/help/ConfigurationHelp.h"

#include <QCursor>
#include <QPushButton>

#include "platform/Registry.h"
#include "screensaver/config/SitePages.h"
#include "screensaver/help/ScreenSaverHelp.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {
namespace {

QString PageCaption(const ProductSiteSettings& site, SitePage page, int language) {
    // The caption shows the page, never the user's code.
    return QString::fromStdString(SitePageAddress(site, WebConnection{}, page, SiteProgram::ScreenSaver, language));
}

}  // namespace

TConfigurationHelp::TConfigurationHelp(TSaverServices& services, QPushButton& help, QPushButton& exportHelp,
                                       QPushButton& contextHelp)
    : services_(services), sbtHelp_(help), sbtContextHelp_(contextHelp) {
    QWidget& panel = services_.Panel().PanelFrame();
    pnlDisableControls = new QWidget(&panel);
    pnlDisableControls->setObjectName("pnlDisableControls");
    pnlDisableControls->setGeometry(panel.contentsRect());
    // findChildren returns a finished list, so changing parents inside the loop does not disturb
    // it. pnlDisableControls is itself a child of the panel by now and must be left out, or it
    // would become its own parent.
    for (QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != pnlDisableControls) {
            // Positions are relative to the parent, so the new parent's offset is taken off to
            // keep the control in place: with pnlDisableControls at (2, 2), a control at (12, 30)
            // moves to (10, 28).
            const QPoint at = control->pos() - pnlDisableControls->pos();
            control->setParent(pnlDisableControls);
            control->move(at);
        }
    sbtHelp_.setCheckable(true);
    // A checkable button flips itself before it emits clicked, so sbtHelpClick sets the state
    // again from the window.
    QObject::connect(&sbtHelp_, &QPushButton::clicked, pnlDisableControls, [this] { sbtHelpClick(); });
    QObject::connect(&exportHelp, &QPushButton::clicked, pnlDisableControls, [this] { sbtExportHelpClick(); });
    QObject::connect(&sbtContextHelp_, &QPushButton::clicked, pnlDisableControls, [this] { sbtContextHelpClick(); });
}

TConfigurationHelp::~TConfigurationHelp() = default;

// Facts and Layout must be filled before the first ApplyHelpLanguage, which composes the texts
// from the one and places them with the other.
void TConfigurationHelp::CreateHelp(int maxBufferLength, bool debug) {
    const TScreenSaverSettings& s = services_.Settings();
    Help_ = std::make_unique<TScreenSaverHelp>(&services_.Windows().MainWindow(), services_.Run().ProgramName());
    Help_->SetMessageDialog([](const std::string& text, int kind, int buttons) {
        return ShowMessageDialogScr(text, kind, buttons, false, false, -1, 0);
    });
    Help_->frmHelpScr->SetMouseWheelIncrement(s.MouseWheelIncrement);
    Help_->frmHelpScr->OnClosed = [this] { sbtHelp_.setChecked(false); };
    // The links reach the site only with the full internet connection.
    Help_->frmHelpScr->OnWebLink = [this](const QString& key) {
        // The settings are read at the click, so a connection changed after CreateHelp counts.
        if (services_.Settings().InternetConnection != 1) return;
        if (key == u"submit") OpenSubmitPage();
        else if (key == u"developer") OpenDevPage();
        else OpenPanoramasPage();
    };
    Help_->frmHelpScr->UpdateLinkLabels(s.InternetConnection);
    Help_->Facts.maxBufferLength = maxBufferLength;
    Help_->Layout = {s.HelpDisplayWidth, s.HelpDisplayDesktopWidth, debug, s.BubblesEnabled};
    Help_->ApplyInterfaceLanguage(services_.AppliedLanguage());
    // Both languages are built once, the chosen one last.
    const int chosen = s.HelpLanguage == 1 ? 1 : 0;
    // The choice is taken beforehand because each call stores its code in the settings. With 1
    // chosen, 0 is applied first and 1 last, which leaves HelpLanguage at 1.
    ApplyHelpLanguage(1 - chosen);
    ApplyHelpLanguage(chosen);
}

void TConfigurationHelp::ApplyHelpLanguage(int code) {
    TScreenSaverSettings& s = services_.Settings();
    // The links show the pages they open, which are in the interface language.
    const ProductSiteSettings site = ReadProductSiteSettings(Registry());
    const int language = s.Language == 1 ? 1 : 0;
    Help_->Facts.panoramasPage = PageCaption(site, SitePage::Panoramas, language);
    Help_->Facts.submissionPage = PageCaption(site, SitePage::Submission, language);
    Help_->Facts.developerPage = PageCaption(site, SitePage::Developer, language);
    Help_->ApplyHelpLanguage(code);
    s.HelpLanguage = Help_->HelpLanguage;
}

void TConfigurationHelp::ApplyInterfaceLanguage(int language) {
    if (Help_) Help_->ApplyInterfaceLanguage(language);
}

void TConfigurationHelp::sbtHelpClick() {
    if (!Help_) return;
    sbtHelp_.setChecked(Help_->ToggleHelp());
}

void TConfigurationHelp::ShowHelpAtLabel(const char* label) {
    if (!Help_ || !label) return;
    Help_->ShowHelpAtLabel(QString::fromLatin1(label));
    sbtHelp_.setChecked(Help_->frmHelpScr->isVisible());
}

void TConfigurationHelp::CloseHelpWindow() {
    if (Help_) Help_->frmHelpScr->hide();
}

void TConfigurationHelp::sbtContextHelpClick() {
    // Focus moves to the panel frame before the controls are disabled, so that none of them holds
    // it during the mode.
    services_.Panel().PanelFrame().setFocus();
    SetContextHelpMode(true);
}

void TConfigurationHelp::SetContextHelpMode(bool on) {
    ContextHelpActive_ = on;
    services_.Panel().PanelFrame().setCursor(on ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    // The new cursor shows only once the pointer moves.
    const QPoint pointer = QCursor::pos();
    QCursor::setPos(pointer + QPoint(1, 0));
    QCursor::setPos(pointer);
    // A disabled panel hands its clicks to the parameters panel.
    pnlDisableControls->setEnabled(!on);
    sbtContextHelp_.setChecked(on);
}

void TConfigurationHelp::pnlParametersClick(QPoint atPanel) {
    if (!ContextHelpActive_) return;
    // The mode ends with the first click, even one that hits no control, and the controls are
    // enabled again.
    SetContextHelpMode(false);
    const QPoint at = atPanel - pnlDisableControls->pos();
    std::vector<TControlArea> controls;
    // One entry can give several areas under the same name: pnlTimer lists four widgets. Widgets
    // not found on the panel are skipped.
    for (const TConfigurationHelpControl& entry : ConfigurationHelpControls())
        for (const char* name : entry.widgets)
            if (const QWidget* control = pnlDisableControls->findChild<QWidget*>(QString::fromLatin1(name)))
                controls.push_back({QString::fromLatin1(entry.name),
                                    QRect(control->mapTo(pnlDisableControls, QPoint(0, 0)), control->size()),
                                    control->isVisibleTo(pnlDisableControls)});
    const QString label = ConfigurationHelpLabel(controls, at, services_.Settings().BubblesEnabled);
    if (!label.isEmpty()) ShowHelpAtLabel(label.toLatin1().constData());
}

void TConfigurationHelp::sbtExportHelpClick() {
    if (!Help_) return;
    QWidget& panel = services_.Panel().PanelFrame();
    // ExportHelp runs a modal dialog, so the panel stays disabled until that dialog closes.
    panel.setEnabled(false);
    Help_->ExportHelp(services_.AppliedLanguage(), panel);
    panel.setEnabled(true);
}

void TConfigurationHelp::OpenPanoramasPage() { OpenSitePage(services_.Settings(), SitePage::Panoramas); }
void TConfigurationHelp::OpenDevPage() { OpenSitePage(services_.Settings(), SitePage::Developer); }
void TConfigurationHelp::OpenSubmitPage() { OpenSitePage(services_.Settings(), SitePage::Submission); }

}  // namespace lmv
