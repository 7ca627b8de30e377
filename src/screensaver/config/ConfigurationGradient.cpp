// The gradient setup opened from the configuration panel.
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/GradientSetup_fm.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/shell/MessageDialogScr_fm.h"
#include "screensaver/shell/SaverServices.h"
#include "screensaver/shell/ScreenSaverSettings.h"
#include "screensaver/texts/ScreenSaverTexts.h"

namespace lmv {
namespace {

// Runs the gradient dialog over the panel: opens it with a copy of the settings, blocks the panel
// while it is shown, and copies the dialog's values back only when it was accepted. The controls,
// the label colour and the group timers are switched off before the dialog and put back after it,
// in reverse order.
const QColor kMaroon(128, 0, 0);

TGradientSetupValues GradientValuesOf(const TScreenSaverSettings& s) {
    return {s.GradientSaturation, s.GradientBrightness, s.GradientOrientation, s.DoubleGradient, s.MessageIfNoImage,
            s.DoubleBuffering};
}

// Mirror of GradientValuesOf: a field added to one must be added to the other, or the dialog's
// value is lost.
void TakeGradientValues(TScreenSaverSettings& s, const TGradientSetupValues& v) {
    s.GradientSaturation = v.saturation;
    s.GradientBrightness = v.brightness;
    s.GradientOrientation = v.orientation;
    s.DoubleGradient = v.doubleGradient;
    s.MessageIfNoImage = v.messageIfNoImage;
    s.DoubleBuffering = v.doubleBuffering;
}

}  // namespace

void TConfigurationPanel::sbtGradientSetupClick() {
    TfrmGradientSetup& dialog = *frmGradientSetup;
    // The panel's geometry is in window coordinates, hence mapped through the window. With a
    // centre of (800, 600) a dialog of 300 by 200 goes to (650, 500).
    const QPoint centre = Window().mapToGlobal(pnlParameters->geometry().center());
    dialog.move(centre - QPoint(dialog.width() / 2, dialog.height() / 2));
    QCursor::setPos(dialog.pos() + dialog.OkButtonPosition() + QPoint(-50, 5));
    dialog.Open(GradientValuesOf(services_.Settings()));
    dialog.OnShowHelp = [this](const char* label) { services_.Help().ShowHelpAtLabel(label); };
    dialog.OnAskExit = [this] {
        return ShowMessageDialogScr(Texts().txtExitQuestion.toStdString(), kMessageWarning,
                                    kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                    kMessageResultCancel) == kMessageResultOk;
    };

    EnableConfigurationControls(false);
    // Shows the label in the disabled colour until kMaroon is set again below.
    ColourText(lblNoPictureSelected, Window().palette().color(QPalette::Disabled, QPalette::WindowText), true);
    services_.Help().CloseHelpWindow();
    pnlParameters->setFocus();
    States_.StopGroupTimers();

    const bool accepted = ExecModal(dialog, ModalRequest{"gradient-setup", "", "", {}, &dialog}) == QDialog::Accepted;
    // If not accepted, the dialog is refilled from the untouched settings, so rejected edits do
    // not linger in it.
    if (accepted) TakeGradientValues(services_.Settings(), dialog.Values());
    else dialog.Open(GradientValuesOf(services_.Settings()));

    States_.RestartGroupTimers();
    ColourText(lblNoPictureSelected, kMaroon, true);
    EnableConfigurationControls(true);
    chbUseImageList->setEnabled(WorkingList().size() > 1);
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
}

}  // namespace lmv
