// The commands that open the help at fixed places, the Questions menu and
// the help-width option.
#include <algorithm>

#include <QPushButton>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "shared/help/HelpExport_fm.h"
#include "viewer/engine/DialogPlacement.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/help/ViewerHelpContent.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {

TfrmHelp* TfrmLumivista::HelpWindow() const { return frmHelp; }

void TfrmLumivista::ShowHelpLabel(const char* helpLabel) {
    if (!helpLabel) return;
    if (frmHelp->isHidden()) {
        DimensionHelp();
        ToolBar->Button("tlbHelp")->setChecked(true);
        frmHelp->show();
    }
    frmHelp->raise();
    frmHelp->activateWindow();
    frmHelp->ScrollToLabel(QString::fromLatin1(helpLabel));
}

void TfrmLumivista::tlbHelpClick() {
    if (CheckContextHelp("lblHelp700_1")) return;
    if (frmHelp->isHidden()) {
        DimensionHelp();
        frmHelp->show();
    } else {
        frmHelp->hide();
    }
    ToolBar->Button("tlbHelp")->setChecked(frmHelp->isVisible());
}

void TfrmLumivista::mnuHlpHelpClick() {
    if (!CheckContextHelp("lblHelp710")) ShowHelpLabel("lblHelp100");
}
void TfrmLumivista::mnuFaqClick() {
    if (!CheckContextHelp("lblHelp711")) ShowHelpLabel("lblHelp900");
}
void TfrmLumivista::mnuKeyboardControlsClick() {
    if (!CheckContextHelp("lblHelp712")) ShowHelpLabel("lblHelp850");
}
void TfrmLumivista::mnuCommandLineClick() {
    if (!CheckContextHelp("lblHelp713")) ShowHelpLabel("lblHelp1850");
}

// The Files menu starts the information updater as the help window's link does.
void TfrmLumivista::mnuUpdateLmvInfoClick() {
    if (!CheckContextHelp("lblHelp427")) frmHelp->lblHlp723Click();
}

void TfrmLumivista::mnuQuestionClick(QAction* item) {
    const int entry = ViewerQuestionEntry(item->data().toInt());
    if (entry == 0) return;
    ShowHelpLabel(QStringLiteral("lblHelp%1Q").arg(entry).toLatin1().constData());
}

void TfrmLumivista::mnuHelpDisplayWidthClick() {
    if (CheckContextHelp("lblHelp699")) return;
    TfrmHelpDisplayOptions& dialog = *frmHelpDisplayOptions;
    dialog.ApplyTexts(Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(Action("mnuHelpDisplayWidth")->text()));
    dialog.DebugMode = IsViewerDebug();
    dialog.WorkAreaWidth = WorkAreaWidth();
    QPoint placed;
    Dialogs_.PlaceDialogOverImage(dialog, dialog.sbtOk, placed, true);
    dialog.SetHelpDisplayWidth(HelpDisplayWidth);
    dialog.SetHelpDisplayDesktopWidth(HelpDisplayDesktopWidth);
    // What the dialog shows is the comparison base: OK without a change changes nothing.
    const int shownWidth = dialog.HelpWidth;
    const bool shownDesktop = dialog.DesktopWidth;
    EnableCommands(false);
    if (ExecModal(dialog, {"help-display-width", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1 &&
        (dialog.HelpWidth != shownWidth || dialog.DesktopWidth != shownDesktop)) {
        // Made (when not yet) with the width it has had since the start.
        TfrmHelp& help = *frmHelp;
        HelpDisplayWidth = dialog.HelpWidth;
        HelpDisplayDesktopWidth = dialog.DesktopWidth;
        WriteParametersToRegistry(TSettingsWrite::FullSet);
        // The help window takes its width when it is created: a new width needs a restart. Its
        // width with the frame is counted as its layout counts it, also before it showed.
        const int effective = HelpDisplayDesktopWidth ? WorkAreaWidth() : std::min(HelpDisplayWidth, WorkAreaWidth());
        const QMargins frame = WindowFrameMargins(help, *this);
        if (effective != help.width() + frame.left() + frame.right()) {
            EnableCommands(true);
            RestartApplication();
            return;
        }
    }
    EnableCommands(true);
    if (DirectDisplay) Engine_.DisplayAtPosition(PositionInImage, false);
}



void TfrmLumivista::mnuHlpExportHelpClick() {
    if (CheckContextHelp("lblHelp717")) return;
    TfrmHelpExport& dialog = *frmHelpExport;
    dialog.HelpForm = frmHelp;
    dialog.ApplyTexts(Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(Action("mnuHlpExportHelp")->text()));
    dialog.InitHelpExport(Language == 1 ? "AideVisionneuseLumivista.txt" : "LumivistaViewerHelp.txt");
    QPoint placed;
    Dialogs_.PlaceDialogOverImage(dialog, dialog.sbtOk, placed, true);
    EnableCommands(false);
    ExecModal(dialog, {"help-export", dialog.windowTitle().toStdString(), {}, {}, &dialog});
    EnableCommands(true);
    if (DirectDisplay) Engine_.DisplayAtPosition(PositionInImage, false);
}

}  // namespace lmv
