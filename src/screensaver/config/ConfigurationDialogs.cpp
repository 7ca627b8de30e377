// The dialogs the configuration panel opens: the about box and the gradient setup.
#include "screensaver/config/ConfigurationDialogs.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "screensaver/config/AboutScr_fm.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ConfigurationStates.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/GradientSetup_fm.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "screensaver/texts/ScreenSaverTexts.h"

namespace lmv {
namespace {

const QColor kMaroon(128, 0, 0);

TGradientSetupValues GradientValuesOf(const TScreenSaverSettings& s) {
    // The values are matched by position, so their order must follow the members of
    // TGradientSetupValues.
    return {s.GradientSaturation, s.GradientBrightness, s.GradientOrientation, s.DoubleGradient, s.MessageIfNoImage,
            s.DoubleBuffering};
}

void TakeGradientValues(TScreenSaverSettings& s, const TGradientSetupValues& v) {
    s.GradientSaturation = v.saturation;
    s.GradientBrightness = v.brightness;
    s.GradientOrientation = v.orientation;
    s.DoubleGradient = v.doubleGradient;
    s.MessageIfNoImage = v.messageIfNoImage;
    s.DoubleBuffering = v.doubleBuffering;
}

}  // namespace

TConfigurationDialogs::TConfigurationDialogs(TSaverServices& services, TConfigurationPanel& panel,
                                             TConfigurationStates& states)
    : services_(services), panel_(panel), states_(states) {}

void TConfigurationDialogs::MakeDialogs() {
    QWidget& window = panel_.Window();
    // Both dialogs are made once and used again at each click, so this must run before either
    // click handler. The window owns them.
    frmAboutScr = new TfrmAboutScr(&window);
    frmGradientSetup = new TfrmGradientSetup(&window);
}

void TConfigurationDialogs::sbtAboutClick() {
    TScreenSaverSettings& s = services_.Settings();
    frmAboutScr->move(panel_.Window().geometry().topLeft() + panel_.pnlParameters->pos());
    // Puts the pointer on the OK button. The box has no window frame, so its position is also the
    // origin of its contents, and the button's point can simply be added.
    QCursor::setPos(frmAboutScr->pos() + frmAboutScr->sbtOK->mapTo(frmAboutScr, QPoint(29, 18)));
    // Both values must be set before the box opens, because its show event reads them to choose
    // the texts and start the scrolling.
    frmAboutScr->ScrollInAboutPanel = s.ScrollInAboutPanel;
    frmAboutScr->Language = services_.AppliedLanguage();
    panel_.pnlParameters->setFocus();
    // Timers go on firing while a modal dialog is open, so the groups would keep folding and
    // unfolding behind it.
    states_.StopGroupTimers();
    ExecModal(*frmAboutScr, ModalRequest{"about", "", "", {"OK"}, frmAboutScr});
    // Taken over however the box was closed, as a click on the strip takes effect at once.
    s.ScrollInAboutPanel = frmAboutScr->ScrollInAboutPanel;
    states_.UpdateApplyButton();
    states_.RestartGroupTimers();
}

void TConfigurationDialogs::sbtGradientSetupClick() {
    TfrmGradientSetup& dialog = *frmGradientSetup;
    const QPoint centre = panel_.Window().mapToGlobal(panel_.pnlParameters->geometry().center());
    dialog.move(centre - QPoint(dialog.width() / 2, dialog.height() / 2));
    QCursor::setPos(dialog.pos() + dialog.OkButtonPosition() + QPoint(-50, 5));
    // The dialog works on a copy of the values, so the settings stay as they are until it is
    // accepted.
    dialog.Open(GradientValuesOf(services_.Settings()));
    dialog.OnShowHelp = [this](const char* label) { services_.Help().ShowHelpAtLabel(label); };
    dialog.OnAskExit = [this] {
        // Only OK counts as yes; every other result keeps the answer at no.
        return ShowMessageDialogScr(panel_.Texts().txtExitQuestion.toStdString(), kMessageWarning,
                                    kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                    kMessageResultCancel) == kMessageResultOk;
    };

    panel_.EnableConfigurationControls(false);
    // The label has a colour of its own, so the disabled look is set by hand here and the maroon
    // is put back afterwards.
    ColourText(panel_.lblNoPictureSelected, panel_.Window().palette().color(QPalette::Disabled, QPalette::WindowText), true);
    services_.Help().CloseHelpWindow();
    panel_.pnlParameters->setFocus();
    states_.StopGroupTimers();

    const bool accepted = ExecModal(dialog, ModalRequest{"gradient-setup", "", "", {}, &dialog}) == QDialog::Accepted;
    if (accepted) TakeGradientValues(services_.Settings(), dialog.Values());
    else dialog.Open(GradientValuesOf(services_.Settings()));

    states_.RestartGroupTimers();
    ColourText(panel_.lblNoPictureSelected, kMaroon, true);
    panel_.EnableConfigurationControls(true);
    // Must follow the general enabling, which would otherwise decide this box too. The image list
    // needs at least two pictures: with one the box is disabled, with two it is enabled.
    panel_.chbUseImageList->setEnabled(panel_.WorkingList().size() > 1);
    states_.UpdateControlStates();
    states_.UpdateApplyButton();
}

}  // namespace lmv
