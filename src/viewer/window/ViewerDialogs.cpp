/*
 * Gives other parts of the viewer one way to show modal windows. ShowDialogModal brackets the
 * dialog with the disabling and enabling of commands, while placement is passed on to
 * TWindowPlacement.
 */
#include "viewer/window/ViewerDialogs.h"

#include <QDialog>
#include <QPoint>

#include "platform/ModalResponder.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/window/WindowPlacement.h"

namespace lmv {

TViewerDialogs::TViewerDialogs(QWidget& window, TViewerServices& services, TWindowPlacement& placement,
                               TDisplayEngine& engine)
    : window_(window), services_(services), placement_(placement), engine_(engine) {}

void TViewerDialogs::MakeMessageDialog() { MessageDialog_ = new TfrmMessageDialog(&window_); }

int TViewerDialogs::Message(const QString& text, TMessageKind kind, TMessageButtons buttons) {
    return ShowMessageDialog(text.toStdString(), kind, buttons);
}

// Commands are greyed out while the dialog shows, and a picture drawn
// straight onto the window is drawn again after it.
int TViewerDialogs::ShowDialogModal(QDialog& dialog, const char* kind) {
    // The two EnableCommands calls belong together: an early return between them would leave the
    // commands disabled.
    services_.Commands().EnableCommands(false, false);
    const int result = ExecModal(dialog, {kind, "", "", {}, &dialog});
    services_.Commands().EnableCommands(true, false);
    // Read after the dialog has closed, so the redraw follows settings changed while it was open.
    const ViewerSettings& settings = services_.Settings();
    if (settings.DirectDisplay) engine_.DisplayAtPosition(settings.PositionInImage, false);
    return result;
}

void TViewerDialogs::PlaceDialogOverImage(QWidget& form, QWidget* okButton, QPoint& point, bool apply) {
    placement_.PlaceDialogOverImage(form, okButton, point, apply);
}

// For callers that only want the dialog moved; the computed point is dropped.
void TViewerDialogs::PlaceDialogOverImage(QWidget& form, QWidget* okButton) {
    QPoint placed;
    PlaceDialogOverImage(form, okButton, placed, true);
}

}  // namespace lmv
