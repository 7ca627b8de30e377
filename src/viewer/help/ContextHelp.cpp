// Context help: in context-help mode the next command shows the paragraph
// that describes it instead of running, and the mode ends. The control
// panel, disabled in the mode, passes its clicks on to be mapped to a topic.
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "viewer/help/ContextHelpTopics.h"
#include "viewer/help/Help_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/texts/DefaultValues_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

namespace {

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

bool TfrmLumivista::CheckContextHelp(const char* helpLabel) {
    // A menu or a click may have drawn over a directly displayed picture.
    if (DisplayReady()) Engine_.DisplayAtPosition(PositionInImage, false);
    ToolBar->Button("tlbFitToScreen")->setChecked(Layout_.FitToDesktopPressed());
    ToolBar->Button("tlbMirror")->setChecked(MirrorButtonDown);
    Sound_.CheckSoundButton();
    ToolBar->Button("tlbHelp")->setChecked(frmHelp.IsVisible());
    if (!ContextHelpActive) return false;
    SetViewerContextHelpMode(false);
    if (helpLabel) ShowHelpLabel(helpLabel);
    return true;
}

void TfrmLumivista::ConnectContextHelp() {
    auto* clicks = new TClickFilter(
        this, [this] { return ContextHelpActive; },
        [this](QWidget* watched, QPoint at) {
            pnlControlClick(pnlScroll->mapFrom(pnlControl, watched == pnlControl ? at : watched->mapTo(pnlControl, at)));
        });
    pnlControl->installEventFilter(clicks);
    for (QWidget* child : pnlControl->findChildren<QWidget*>()) child->installEventFilter(clicks);
    connect(ToolBar->Button("tlbContextHelp"), &QToolButton::clicked, this, &TfrmLumivista::mnuContextHelpClick);
    Menus_.Bind(QStringLiteral("mnuContextHelpEnabled"), [this] { mnuContextHelpEnabledClick(); });
    // The parent items only explain themselves; their sub-menus open as usual.
    const std::pair<const char*, void (TfrmLumivista::*)()> parents[] = {
        {"mnuQuestions", &TfrmLumivista::mnuQuestionsClick}, {"mnuLanguage", &TfrmLumivista::mnuLanguageClick}};
    for (const auto& [name, handler] : parents)
        if (QMenu* menu = findChild<QMenu*>(QString::fromLatin1(name)))
            connect(menu, &QMenu::aboutToShow, this, handler);
}

void TfrmLumivista::pnlControlClick(QPoint atScrollPanel) {
    if (!ContextHelpActive) return;
    // The control of the panel that holds the point (a bar's inner parts belong to the bar).
    QString label = QStringLiteral("lblHelp200");
    for (QWidget* widget = pnlScroll->childAt(atScrollPanel); widget && widget != pnlScroll;
         widget = widget->parentWidget())
        if (const auto topic = ControlPanelTopic(widget->objectName(), PositionInImageDisplay != 0)) {
            label = *topic;
            break;
        }
    CheckContextHelp(label.toLatin1().constData());
}

void TfrmLumivista::pnlScrollClick() { CheckContextHelp("lblHelp200"); }
void TfrmLumivista::imgDDClick() { CheckContextHelp("lblHelp200"); }
void TfrmLumivista::mnuQuestionsClick() { CloseMenusIfHelpShown(CheckContextHelp("lblHelp715")); }
void TfrmLumivista::mnuLanguageClick() { CloseMenusIfHelpShown(CheckContextHelp("lblHelp610")); }

void TfrmLumivista::CloseMenusIfHelpShown(bool shown) {
    if (!shown) return;
    QTimer::singleShot(0, this, [this] {
        for (QMenu* menu : findChildren<QMenu*>())
            if (menu->isVisible()) menu->close();
    });
}

void TfrmLumivista::mnuContextHelpEnabledClick() {
    if (CheckContextHelp("lblHelp672")) return;
    ContextHelp = !ContextHelp;
    SetMenuChecked("mnuContextHelpEnabled", ContextHelp);
    ToolBar->Button("tlbContextHelp")->setVisible(ContextHelp);
    frmDefaultValues->SetContextHelpAvailable(ContextHelp);
}

void TfrmLumivista::mnuContextHelpClick() {
    if (!CheckContextHelp("lblHelp700_2")) SetViewerContextHelpMode(true);
    // A click while the mode is on ended it: the button shows the mode, not the click.
    ToolBar->Button("tlbContextHelp")->setChecked(ContextHelpActive);
}

}  // namespace lmv
