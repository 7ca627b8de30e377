// The help window's layout: its place and width on the work area, the
// stacking of both panels for the running configuration, and the debug
// report of the resulting heights.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "shared/DesktopFunctions.h"
#include "shared/VexoUtils.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/DialogPlacement.h"
#include "viewer/help/Help_fm.h"
#include "viewer/help/HelpWidth.h"
#include "viewer/help/ViewerHelpContent.h"
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {

namespace {

// The table is built on the first call and then shared, so both panels are stacked from the same
// level values.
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

}  // namespace

// The condition is a list of names joined by plus signs, and every one must hold: "debug+english"
// needs the viewer's debug mode and a HelpLanguage other than 1. A name that is not in the chain
// counts as false, and so does an empty condition, because splitting an empty string still gives
// one empty part.
bool TfrmLumivista::HelpConditionHolds(const QString& condition) const {
    for (const QString& part : condition.split(u'+')) {
        const bool holds = part == u"debug"         ? IsViewerDebug()
                           : part == u"saver"       ? Action("mnuScreenSaver")->isVisible()
                           : part == u"updater"     ? Action("mnuUpdateLmvInfo")->isVisible()
                           : part == u"smallbuffer" ? Preparation_.MaxBufferLength()[1] != 200000
                           : part == u"english"     ? HelpLanguage != 1
                           : part == u"french"      ? HelpLanguage == 1
                                                    : false;
        if (!holds) return false;
    }
    return true;
}

// The steps depend on each other: the window gets its geometry first, the labels are stacked for
// the resulting panel width, and the panel heights are then read from where the stacked labels
// ended.
void TfrmLumivista::DimensionHelp() {
    // Window geometry; a visible window keeps its width and left.
    QRect area = GetWorkArea();
    int top = area.top();
    int height = area.height();
    // Here top and height add up to the height of the primary screen. With a work area top of 0, a
    // virtual top of -200 and a screen 1080 high, top is 200 and height is 880. Without a primary
    // screen the height of the work area stands in.
    if (frmVirtualScreen->IsVirtualScreenActive() && frmVirtualScreen->OpenPopupsInFirstScreen()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        top = area.top() - frmVirtualScreen->GetVirtualTop();
        height = (primary ? primary->size().height() : area.height()) - area.top() + frmVirtualScreen->GetVirtualTop();
    }
    const QMargins frame = WindowFrameMargins(*frmHelp, *this);
    // From here on width includes the window frame, while the widget's own width does not; the
    // frame is taken off again wherever a size is set.
    int width = frmHelp->width() + frame.left() + frame.right();
    int left = frmHelp->x();
    if (frmHelp->isHidden()) {
        const int controlsWidth = frmHelp->pnlMouseWheelIn->width() + frame.left() + frame.right();
        // The corrected width is written back to the member, so later calls start from it. It is
        // also capped for this display: 1600 on a work area 1280 wide gives 1280.
        HelpDisplayWidth = CorrectedHelpDisplayWidth(HelpDisplayWidth, area.width(), controlsWidth);
        width = HelpDisplayDesktopWidth ? area.width() : std::min(HelpDisplayWidth, area.width());
        frmHelp->setFixedSize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
        QPoint place;
        Dialogs_.PlaceDialogOverImage(*frmHelp, nullptr, place, false);
        // Just the horizontal position is taken from the placement; top stays as computed above.
        left = place.x();
    }
    frmHelp->SetWindowGeometry(QRect(left, top, width - frame.left() - frame.right(),
                                     height - frame.top() - frame.bottom()));

    // Stacking.
    const THelpStructure& structure = ViewerHelpStructure();
    // The panel width is read after the window has its new geometry, as the stacking depends on
    // it.
    const int panelWidth = frmHelp->PanelWidth();
    auto condition = [this](const QString& name) { return HelpConditionHolds(name); };
    StackHelpPanel(structure, 0, frmHelp->Widgets(), ViewerHelpLevels(), panelWidth, condition);
    StackHelpPanel(structure, 1, frmHelp->Widgets(), ViewerHelpLevels(), panelWidth, condition);
    // The update-information entry is always listed.
    frmHelp->Label("lblHelp725")->show();
    for (int n = 1; n <= kViewerQuestionCount; ++n) {
        const QString mark = QStringLiteral("lblHelp%1Q").arg(ViewerQuestionEntry(n));
        // isHidden tells whether the label itself was hidden. isVisible would be false for all
        // labels while the help window is closed, and the whole Questions menu would vanish.
        Action(QStringLiteral("mnuQuestion%1").arg(n))->setVisible(!frmHelp->Label(mark)->isHidden());
    }

    // Panel heights; the last question can scroll up to the top of the window.
    frmHelp->pnlHelp()->resize(panelWidth, Bottom(frmHelp->Label("lblHelp1874")) + 20);
    const int urlBottom = Bottom(frmHelp->Label("lblHelpUrl2"));
    // With the last question mark at 5000, a box height of 600 and the last link ending at 5100,
    // the height is max(5593, 5120) = 5593. When the text after that question is longer than the
    // box, the second value wins and keeps the link inside the panel.
    frmHelp->pnlFaq()->resize(panelWidth, std::max(frmHelp->Label("lblHelp998Q")->y() + frmHelp->BoxHeight() - 7,
                                                   urlBottom + 20));
    frmHelp->ArrangePanels();

    // Viewer-debug report of the heights that reach the limits of the old toolkit.
    static const char* const kLinks[] = {"lblHlp220_1", "lblHelp572_1", "lblHlp570_1", "lblHlp580_1",
                                         "lblHlp723",   "lblHelp971A1", "lblHelpUrl",  "lblHelp919A1",
                                         "lblHelp938A1", "lblHelp902A1", "lblHelpUrl3", "lblHelpUrl2"};
    // Both branches set the same tool tips, so a layout made after debug mode ends clears those
    // left by an earlier one.
    if (IsViewerDebug()) {
        const TViewerTexts& t = Texts();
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

}  // namespace lmv
