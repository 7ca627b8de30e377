// The viewer's help: building the help in a language (every label's caption,
// the green colour of the paragraphs about per-picture settings, the
// Questions menu), the window's layout (its place and width on the work area,
// the stacking of both panels for the running configuration, the debug
// report of the resulting heights), the commands that open it at fixed
// places, the help-width option and the export; and context help: in
// context-help mode the next command shows the paragraph that describes it
// instead of running, and the mode ends. The control panel, disabled in the
// mode, passes its clicks on to be mapped to a topic.
#include "viewer/help/ViewerHelp.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "platform/Image32View.h"
#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/VexoUtils.h"
#include "shared/VirtualScreen_fm.h"
#include "shared/help/HelpExport_fm.h"
#include "viewer/app/CommandEnabling.h"
#include "viewer/capture/Capture.h"
#include "viewer/desktop/ViewerSound.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/fullscreen/FullScreenDisplayModes.h"
#include "viewer/help/ContextHelpTopics.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/HelpWidth.h"
#include "viewer/help/Help_fm.h"
#include "viewer/help/ViewerHelpContent.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/web/WebServices.h"
#include "viewer/window/DialogPlacement.h"
#include "viewer/window/ViewerDialogs.h"
#include "viewer/window/WindowPlacement.h"

namespace lmv {

namespace {

QString SitePageCaption(const ProductSiteSettings& site, SitePage page, int language) {
    // The caption shows the page, never the user's code.
    return QString::fromStdString(SitePageAddress(site, WebConnection{}, page, SiteProgram::Viewer, language));
}

const THelpLevels& ViewerHelpLevels() {
    static const THelpLevels levels{
        {'A', {10, 10}},
        {'B', {60, 10, 0, 37, 6, 6}},
        {'C', {76, 12, 0, 64, 5, 7}},
        {'D', {92, 14, 0, 80, 4, 7}},
        {'E', {100, 14}},
        {'F', {112, 14}},
        {'S', {34, 10, 0, 22, 5, 7}},
        {'W', {52, 10}},      // a question with the warning sign in front of it
        {'M', {10, 0, 24}},   // question and answer marks
        {'N', {9, 0, 25}},
    };
    return levels;
}

// Takes the left-button clicks of the watched widgets while a condition
// holds: a disabled control sees them before any parent does.
class TClickFilter final : public QObject {
public:
    TClickFilter(QObject* parent, std::function<bool()> active, std::function<void(QWidget*, QPoint)> onClick)
        : QObject(parent), active_(std::move(active)), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) || !active_())
            return QObject::eventFilter(watched, event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            onClick_(static_cast<QWidget*>(watched), mouse->position().toPoint());
        return true;
    }

private:
    std::function<bool()> active_;
    std::function<void(QWidget*, QPoint)> onClick_;
};

}  // namespace

TViewerHelp::TViewerHelp(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation,
                         TDisplayEngine& engine, TWindowPlacement& placement, TViewerDialogs& dialogs,
                         TCommandEnabling& commandEnabling,
                         TViewerSound& sound, TCapture& capture, TFullScreenDisplayModes& displayModes,
                         TWebServices& web)
    : services_(services),
      settings_(services.Settings()),
      menus_(menus),
      preparation_(preparation),
      engine_(engine),
      placement_(placement),
      dialogs_(dialogs),
      commandEnabling_(commandEnabling),
      sound_(sound),
      capture_(capture),
      displayModes_(displayModes),
      web_(web) {}

// ---- building

void TViewerHelp::Connect(const TViewerHelpControls& controls, const TViewerHelpWindow& window) {
    controls_ = controls;
    window_ = window;
    QWidget& main = services_.Windows().MainWindow();
    QObject::connect(controls_.ToolBar->Button("tlbHelp"), &QToolButton::clicked, &main, [this] { tlbHelpClick(); });
    ConnectContextHelp();
    controls_.ToolBar->Button("tlbHelp")->setCheckable(true);
    // The questions take their texts from the help: it is made before the menu opens.
    QObject::connect(main.findChild<QMenu*>("mnuHelp"), &QMenu::aboutToShow, &main, [this] { frmHelp.Get(); });
    QMenu* questions = main.findChild<QMenu*>("mnuQuestions");
    // The item for more questions opens the sub-menu that holds them.
    QAction* moreItem = menus_.Action("mnuMoreQuestions");
    QMenu* more = main.findChild<QMenu*>("mnuMoreQuestions");
    if (!more) {
        more = new QMenu(moreItem->text(), &main);
        more->setObjectName("mnuMoreQuestions");
        moreItem->setMenu(more);
    }
    for (int n = 1; n <= kViewerQuestionCount; ++n) {
        QMenu* menu = n <= 25 ? questions : more;
        QAction* item = n <= 25 ? new QAction(menu) : menu->addAction(QString());
        if (n <= 25) menu->insertAction(moreItem, item);
        item->setObjectName(QStringLiteral("mnuQuestion%1").arg(n));
        item->setData(n);  // the Tag
        QObject::connect(item, &QAction::triggered, &main, [this, item] { mnuQuestionClick(item); });
        menus_.AddMenuItem(*item);
    }
}

void TViewerHelp::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    MakeOnUse(windows, frmHelp, [&windows] { return new TfrmHelp(&windows.MainWindow()); },
              [this](TfrmHelp&) { SetUpHelp(); });
    MakeOnUse(windows, frmHelpDisplayOptions,
              [&windows] { return new TfrmHelpDisplayOptions(&windows.MainWindow()); }, nullptr);
    MakeOnUse(windows, frmHelpExport, [&windows] { return new TfrmHelpExport(&windows.MainWindow()); }, nullptr);
}

// The help window is made at its first use (or after the first frame); it is
// built then in the help language that stands at that moment.
void TViewerHelp::SetUpHelp() {
    frmHelp->OnClosed = [this] { controls_.ToolBar->Button("tlbHelp")->setChecked(false); };
    frmHelp->OnWheelStepChosen = [this](int step) { settings_.MouseWheelIncrement = TMouseWheelStep(step); };
    frmHelp->OnWebLink = [this](const QString& key) {
        if (key == u"submit") web_.HelpUrlSubmitClick();
        else if (key == u"developer") web_.HelpUrlDeveloperClick();
        else web_.HelpUrlPanoramasClick();
    };
    frmHelp->SetMouseWheelIncrement(settings_.MouseWheelIncrement);
    ApplyHelpTexts();
    BuildHelpWindow();
}

void TViewerHelp::ApplyHelpSettings() {
    if (frmHelp.IfMade()) frmHelp->SetMouseWheelIncrement(settings_.MouseWheelIncrement);
    ApplyHelpTexts();
    // The first application always runs, whatever language was stored.
    const int stored = settings_.HelpLanguage;
    settings_.HelpLanguage = TLanguageCode(7);
    SetHelpLanguage(stored);
}

// The help window's own texts follow the interface language, not the help's.
void TViewerHelp::ApplyHelpTexts() {
    if (!frmHelp.IfMade()) return;
    frmHelp->ApplyStripTexts(settings_.Language == 1 ? 1 : 0);
    frmHelp->UpdaterLanguageArg = settings_.Language == 1 ? QStringLiteral("Fr") : QStringLiteral("En");
    frmHelp->UpdaterMissingText = settings_.Language == 1
                                      ? QStringLiteral("Programme \"LmvInfo.exe\" pas trouvé.\rUne réinstallation de Lumivista\r"
                                                       "résoudra certainement ce problème.")
                                      : QStringLiteral("Program \"LmvInfo.exe\" not found.\rRe-installing Lumivista\r"
                                                       "should solve this problem.");
    frmHelp->UpdateLinkLabels(settings_.InternetConnection);
    TViewerHelpFacts pages;
    FillWebLinkPages(pages);
    const QHash<QString, QString> links = WebLinkCaptions(pages);
    for (auto it = links.begin(); it != links.end(); ++it) frmHelp->Label(it.key())->setText(it.value());
}

void TViewerHelp::SetHelpLanguage(int code) {
    if (code == settings_.HelpLanguage) return;
    if (code != 7) settings_.HelpLanguage = TLanguageCode(code);
    if (settings_.HelpLanguage >= 2 && settings_.HelpLanguage <= 6) settings_.HelpLanguage = TLanguageCode(0);
    if (frmHelp.IfMade()) BuildHelpWindow();
}

void TViewerHelp::BuildHelpWindow() {
    if (settings_.HelpLanguage == 1)
        BuildFrenchHelp();
    else
        BuildEnglishHelp();
    if (!HelpColoursApplied_) {
        ColorImageDependentHelp();
        HelpColoursApplied_ = true;
    }
    capture_.ShowDimensionsHint();
    // The question items carry the question texts.
    for (int n = 1; n <= kViewerQuestionCount; ++n) {
        const int entry = ViewerQuestionEntry(n);
        menus_.Action(QStringLiteral("mnuQuestion%1").arg(n))
            ->setText(frmHelp->Label(QStringLiteral("lblHelp%1Q").arg(entry + 1))->text());
    }
    DimensionHelp();
    frmHelp->SetScrollPosition(0);
}

TViewerHelpFacts TViewerHelp::HelpFacts() const {
    TViewerHelpFacts facts;
    facts.maxBufferLength = preparation_.MaxBufferLength()[1];
    facts.viewerDebug = services_.Program().IsViewerDebug();
    facts.someModeHasTwoRates = displayModes_.SomeModeHasTwoRates();
    FillWebLinkPages(facts);
    return facts;
}

// The links name the pages they open, which are in the interface language.
void TViewerHelp::FillWebLinkPages(TViewerHelpFacts& facts) const {
    const ProductSiteSettings site = web_.ProductSite();
    const int language = settings_.Language == 1 ? 1 : 0;
    facts.panoramasPage = SitePageCaption(site, SitePage::Panoramas, language);
    facts.submissionPage = SitePageCaption(site, SitePage::Submission, language);
    facts.developerPage = SitePageCaption(site, SitePage::Developer, language);
}

void TViewerHelp::BuildHelp(int language) { frmHelp->ApplyCaptions(ComposeViewerHelp(language, HelpFacts())); }

void TViewerHelp::BuildEnglishHelp() { BuildHelp(0); }
void TViewerHelp::BuildFrenchHelp() { BuildHelp(1); }

void TViewerHelp::ColorImageDependentHelp() {
    for (const THelpElement& element : ViewerHelpStructure().elements) {
        if (!element.green) continue;
        QLabel* label = frmHelp->Label(element.name);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
        label->setPalette(palette);
    }
}

// ---- layout

bool TViewerHelp::HelpConditionHolds(const QString& condition) const {
    for (const QString& part : condition.split(u'+')) {
        const bool holds = part == u"debug"         ? services_.Program().IsViewerDebug()
                           : part == u"saver"       ? menus_.Action("mnuScreenSaver")->isVisible()
                           : part == u"updater"     ? menus_.Action("mnuUpdateLmvInfo")->isVisible()
                           : part == u"smallbuffer" ? preparation_.MaxBufferLength()[1] != 200000
                           : part == u"english"     ? settings_.HelpLanguage != 1
                           : part == u"french"      ? settings_.HelpLanguage == 1
                                                    : false;
        if (!holds) return false;
    }
    return true;
}

void TViewerHelp::DimensionHelp() {
    // Window geometry; a visible window keeps its width and left.
    QRect area = GetWorkArea();
    int top = area.top();
    int height = area.height();
    TfrmVirtualScreen& virtualScreen = services_.Windows().VirtualScreen();
    if (virtualScreen.IsVirtualScreenActive() && virtualScreen.OpenPopupsInFirstScreen()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        top = area.top() - virtualScreen.GetVirtualTop();
        height = (primary ? primary->size().height() : area.height()) - area.top() + virtualScreen.GetVirtualTop();
    }
    const QMargins frame = WindowFrameMargins(*frmHelp, services_.Windows().MainWindow());
    int width = frmHelp->width() + frame.left() + frame.right();
    int left = frmHelp->x();
    if (frmHelp->isHidden()) {
        const int controlsWidth = frmHelp->pnlMouseWheelIn->width() + frame.left() + frame.right();
        settings_.HelpDisplayWidth = CorrectedHelpDisplayWidth(settings_.HelpDisplayWidth, area.width(), controlsWidth);
        width = settings_.HelpDisplayDesktopWidth ? area.width() : std::min(settings_.HelpDisplayWidth, area.width());
        frmHelp->setFixedSize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
        QPoint place;
        dialogs_.PlaceDialogOverImage(*frmHelp, nullptr, place, false);
        left = place.x();
    }
    frmHelp->SetWindowGeometry(QRect(left, top, width - frame.left() - frame.right(),
                                     height - frame.top() - frame.bottom()));

    // Stacking.
    const THelpStructure& structure = ViewerHelpStructure();
    const int panelWidth = frmHelp->PanelWidth();
    auto condition = [this](const QString& name) { return HelpConditionHolds(name); };
    StackHelpPanel(structure, 0, frmHelp->Widgets(), ViewerHelpLevels(), panelWidth, condition);
    StackHelpPanel(structure, 1, frmHelp->Widgets(), ViewerHelpLevels(), panelWidth, condition);
    // The update-information entry is always listed.
    frmHelp->Label("lblHelp725")->show();
    for (int n = 1; n <= kViewerQuestionCount; ++n) {
        const QString mark = QStringLiteral("lblHelp%1Q").arg(ViewerQuestionEntry(n));
        menus_.Action(QStringLiteral("mnuQuestion%1").arg(n))->setVisible(!frmHelp->Label(mark)->isHidden());
    }

    // Panel heights; the last question can scroll up to the top of the window.
    frmHelp->pnlHelp()->resize(panelWidth, Bottom(frmHelp->Label("lblHelp1874")) + 20);
    const int urlBottom = Bottom(frmHelp->Label("lblHelpUrl2"));
    frmHelp->pnlFaq()->resize(panelWidth, std::max(frmHelp->Label("lblHelp998Q")->y() + frmHelp->BoxHeight() - 7,
                                                   urlBottom + 20));
    frmHelp->ArrangePanels();

    // Viewer-debug report of the heights that reach the limits of the old toolkit.
    static const char* const kLinks[] = {"lblHlp220_1", "lblHelp572_1", "lblHlp570_1", "lblHlp580_1",
                                         "lblHlp723",   "lblHelp971A1", "lblHelpUrl",  "lblHelp919A1",
                                         "lblHelp938A1", "lblHelp902A1", "lblHelpUrl3", "lblHelpUrl2"};
    if (services_.Program().IsViewerDebug()) {
        const TViewerTexts& t = services_.Texts();
        frmHelp->pnlMouseWheel->setToolTip(
            t.txtHelpWidthDebug + QString::fromStdString(FormatThousands(frmHelp->frameGeometry().width())) +
            QStringLiteral("\n\n") + t.txtHelpLastLinksDebug + QStringLiteral("\npnlHelp :  ") +
            HelpDebugNumber(Bottom(frmHelp->Label("lblHlp723"))) + QStringLiteral("\n pnlFAQ :  ") +
            HelpDebugNumber(urlBottom) + u'\n' + t.txtHelpOnePanelDebug + QStringLiteral("\n        ") +
            HelpDebugNumber(frmHelp->pnlHelp()->height() + urlBottom));
        for (const char* name : kLinks)
            frmHelp->Label(QString::fromLatin1(name))->setToolTip(HelpDebugNumber(Bottom(frmHelp->Label(name))));
    } else {
        frmHelp->pnlMouseWheel->setToolTip(QString());
        for (const char* name : kLinks) frmHelp->Label(QString::fromLatin1(name))->setToolTip(QString());
    }
    frmHelp->BuildSearchIndex();
}

// ---- the help window

TfrmHelp* TViewerHelp::HelpWindow() const { return frmHelp; }
TfrmHelp* TViewerHelp::HelpWindowIfMade() const { return frmHelp.IfMade(); }
bool TViewerHelp::HelpWindowVisible() const { return frmHelp.IsVisible(); }
TfrmHelpDisplayOptions* TViewerHelp::HelpDisplayOptionsIfMade() const { return frmHelpDisplayOptions.IfMade(); }
TfrmHelpExport* TViewerHelp::HelpExportIfMade() const { return frmHelpExport.IfMade(); }

std::optional<QPoint> TViewerHelp::HelpWindowPlace() const {
    if (!frmHelp.IsVisible()) return std::nullopt;
    return frmHelp->pos();
}

void TViewerHelp::MoveHelpWindow(QPoint place) { frmHelp->move(place); }

void TViewerHelp::RaiseHelpWindow() { frmHelp->raise(); }

void TViewerHelp::ShowHelpLabel(const char* helpLabel) {
    if (!helpLabel) return;
    if (frmHelp->isHidden()) {
        DimensionHelp();
        controls_.ToolBar->Button("tlbHelp")->setChecked(true);
        frmHelp->show();
    }
    frmHelp->raise();
    frmHelp->activateWindow();
    frmHelp->ScrollToLabel(QString::fromLatin1(helpLabel));
}

// ---- the commands that open the help at fixed places, the Questions menu and the help-width option

void TViewerHelp::tlbHelpClick() {
    if (CheckContextHelp("lblHelp700_1")) return;
    if (frmHelp->isHidden()) {
        DimensionHelp();
        frmHelp->show();
    } else {
        frmHelp->hide();
    }
    controls_.ToolBar->Button("tlbHelp")->setChecked(frmHelp->isVisible());
}

void TViewerHelp::mnuHlpHelpClick() {
    if (!CheckContextHelp("lblHelp710")) ShowHelpLabel("lblHelp100");
}
void TViewerHelp::mnuFaqClick() {
    if (!CheckContextHelp("lblHelp711")) ShowHelpLabel("lblHelp900");
}
void TViewerHelp::mnuKeyboardControlsClick() {
    if (!CheckContextHelp("lblHelp712")) ShowHelpLabel("lblHelp850");
}
void TViewerHelp::mnuCommandLineClick() {
    if (!CheckContextHelp("lblHelp713")) ShowHelpLabel("lblHelp1850");
}

// The Files menu starts the information updater as the help window's link does.
void TViewerHelp::mnuUpdateLmvInfoClick() {
    if (!CheckContextHelp("lblHelp427")) frmHelp->lblHlp723Click();
}

void TViewerHelp::mnuQuestionClick(QAction* item) {
    const int entry = ViewerQuestionEntry(item->data().toInt());
    if (entry == 0) return;
    ShowHelpLabel(QStringLiteral("lblHelp%1Q").arg(entry).toLatin1().constData());
}

void TViewerHelp::mnuHelpDisplayWidthClick() {
    if (CheckContextHelp("lblHelp699")) return;
    TfrmHelpDisplayOptions& dialog = *frmHelpDisplayOptions;
    dialog.ApplyTexts(settings_.Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(menus_.Action("mnuHelpDisplayWidth")->text()));
    dialog.DebugMode = services_.Program().IsViewerDebug();
    dialog.WorkAreaWidth = WorkAreaWidth();
    QPoint placed;
    dialogs_.PlaceDialogOverImage(dialog, dialog.sbtOk, placed, true);
    dialog.SetHelpDisplayWidth(settings_.HelpDisplayWidth);
    dialog.SetHelpDisplayDesktopWidth(settings_.HelpDisplayDesktopWidth);
    // What the dialog shows is the comparison base: OK without a change changes nothing.
    const int shownWidth = dialog.HelpWidth;
    const bool shownDesktop = dialog.DesktopWidth;
    commandEnabling_.EnableCommands(false, false);
    if (ExecModal(dialog, {"help-display-width", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1 &&
        (dialog.HelpWidth != shownWidth || dialog.DesktopWidth != shownDesktop)) {
        // Made (when not yet) with the width it has had since the start.
        TfrmHelp& help = *frmHelp;
        settings_.HelpDisplayWidth = dialog.HelpWidth;
        settings_.HelpDisplayDesktopWidth = dialog.DesktopWidth;
        services_.SettingsStore().WriteSettings(TSettingsWrite::FullSet);
        // The help window takes its width when it is created: a new width needs a restart. Its
        // width with the frame is counted as its layout counts it, also before it showed.
        const int effective = settings_.HelpDisplayDesktopWidth ? WorkAreaWidth()
                                                                : std::min(settings_.HelpDisplayWidth, WorkAreaWidth());
        const QMargins frame = WindowFrameMargins(help, services_.Windows().MainWindow());
        if (effective != help.width() + frame.left() + frame.right()) {
            commandEnabling_.EnableCommands(true, false);
            services_.OptionCommands().RestartApplication();
            return;
        }
    }
    commandEnabling_.EnableCommands(true, false);
    if (settings_.DirectDisplay) engine_.DisplayAtPosition(settings_.PositionInImage, false);
}

void TViewerHelp::mnuHlpExportHelpClick() {
    if (CheckContextHelp("lblHelp717")) return;
    TfrmHelpExport& dialog = *frmHelpExport;
    dialog.HelpForm = frmHelp;
    dialog.ApplyTexts(settings_.Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(menus_.Action("mnuHlpExportHelp")->text()));
    dialog.InitHelpExport(settings_.Language == 1 ? "AideVisionneuseLumivista.txt" : "LumivistaViewerHelp.txt");
    QPoint placed;
    dialogs_.PlaceDialogOverImage(dialog, dialog.sbtOk, placed, true);
    commandEnabling_.EnableCommands(false, false);
    ExecModal(dialog, {"help-export", dialog.windowTitle().toStdString(), {}, {}, &dialog});
    commandEnabling_.EnableCommands(true, false);
    if (settings_.DirectDisplay) engine_.DisplayAtPosition(settings_.PositionInImage, false);
}

// ---- context help

bool TViewerHelp::CheckContextHelp(const char* helpLabel) {
    // A menu or a click may have drawn over a directly displayed picture.
    if (preparation_.State().DisplayReady()) engine_.DisplayAtPosition(settings_.PositionInImage, false);
    controls_.ToolBar->Button("tlbFitToScreen")->setChecked(placement_.FitToDesktopPressed());
    controls_.ToolBar->Button("tlbMirror")->setChecked(window_.mirrorButtonDown());
    sound_.CheckSoundButton();
    controls_.ToolBar->Button("tlbHelp")->setChecked(frmHelp.IsVisible());
    if (!ContextHelpActive_) return false;
    SetViewerContextHelpMode(false);
    if (helpLabel) ShowHelpLabel(helpLabel);
    return true;
}

void TViewerHelp::SetViewerContextHelpMode(bool on) {
    if (on == ContextHelpActive_) return;
    ContextHelpActive_ = on;
    if (on)
        commandEnabling_.EnableAllCommands();
    else
        commandEnabling_.EnableCommands(true, true);  // no dialog is open when a key or a tool-bar click ends the mode
    const QCursor shape(on ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    for (QWidget* widget : {&services_.Windows().MainWindow(), static_cast<QWidget*>(controls_.ToolBar),
                            static_cast<QWidget*>(controls_.ImageAffichee), controls_.pnlControl})
        widget->setCursor(shape);
    QToolButton* button = controls_.ToolBar->Button("tlbContextHelp");
    button->setCheckable(true);
    button->setChecked(on);
    controls_.pnlScroll->setEnabled(!on);
    // A move of the pointer makes the new shape show at once.
    const QPoint pointer = QCursor::pos();
    QCursor::setPos(pointer + QPoint(1, 0));
    QCursor::setPos(pointer);
}

void TViewerHelp::ConnectContextHelp() {
    QWidget& main = services_.Windows().MainWindow();
    auto* clicks = new TClickFilter(
        &main, [this] { return ContextHelpActive_; },
        [this](QWidget* watched, QPoint at) {
            pnlControlClick(controls_.pnlScroll->mapFrom(
                controls_.pnlControl, watched == controls_.pnlControl ? at : watched->mapTo(controls_.pnlControl, at)));
        });
    controls_.pnlControl->installEventFilter(clicks);
    for (QWidget* child : controls_.pnlControl->findChildren<QWidget*>()) child->installEventFilter(clicks);
    QObject::connect(controls_.ToolBar->Button("tlbContextHelp"), &QToolButton::clicked, &main,
                     [this] { mnuContextHelpClick(); });
    // The parent items only explain themselves; their sub-menus open as usual.
    const std::pair<const char*, void (TViewerHelp::*)()> parents[] = {
        {"mnuQuestions", &TViewerHelp::mnuQuestionsClick}, {"mnuLanguage", &TViewerHelp::mnuLanguageClick}};
    for (const auto& [name, handler] : parents)
        if (QMenu* menu = main.findChild<QMenu*>(QString::fromLatin1(name)))
            QObject::connect(menu, &QMenu::aboutToShow, &main, [this, handler] { (this->*handler)(); });
}

void TViewerHelp::pnlControlClick(QPoint atScrollPanel) {
    if (!ContextHelpActive_) return;
    // The control of the panel that holds the point (a bar's inner parts belong to the bar).
    QString label = QStringLiteral("lblHelp200");
    for (QWidget* widget = controls_.pnlScroll->childAt(atScrollPanel); widget && widget != controls_.pnlScroll;
         widget = widget->parentWidget())
        if (const auto topic = ControlPanelTopic(widget->objectName(), settings_.PositionInImageDisplay != 0)) {
            label = *topic;
            break;
        }
    CheckContextHelp(label.toLatin1().constData());
}

void TViewerHelp::mnuQuestionsClick() { CloseMenusIfHelpShown(CheckContextHelp("lblHelp715")); }
void TViewerHelp::mnuLanguageClick() { CloseMenusIfHelpShown(CheckContextHelp("lblHelp610")); }

void TViewerHelp::CloseMenusIfHelpShown(bool shown) {
    if (!shown) return;
    QWidget& main = services_.Windows().MainWindow();
    QTimer::singleShot(0, &main, [&main] {
        for (QMenu* menu : main.findChildren<QMenu*>())
            if (menu->isVisible()) menu->close();
    });
}

void TViewerHelp::mnuContextHelpEnabledClick() {
    if (CheckContextHelp("lblHelp672")) return;
    settings_.ContextHelp = !settings_.ContextHelp;
    menus_.SetMenuChecked("mnuContextHelpEnabled", settings_.ContextHelp);
    controls_.ToolBar->Button("tlbContextHelp")->setVisible(settings_.ContextHelp);
    window_.contextHelpAvailable(settings_.ContextHelp);
}

void TViewerHelp::mnuContextHelpClick() {
    if (!CheckContextHelp("lblHelp700_2")) SetViewerContextHelpMode(true);
    // A click while the mode is on ended it: the button shows the mode, not the click.
    controls_.ToolBar->Button("tlbContextHelp")->setChecked(ContextHelpActive_);
}

}  // namespace lmv
