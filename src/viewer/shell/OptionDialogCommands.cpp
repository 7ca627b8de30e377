// The openers of the small option dialogs: each places its dialog over the
// picture, greys the commands while it shows, hands it the values and takes
// them back on OK.
#include <QCursor>
#include <QLineEdit>
#include <QWindow>

#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "viewer/engine/ViewerThreads.h"
#include "platform/SpecialFolders.h"
#include "viewer/shell/Lumivista_fm.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/texts/DefaultValues_fm.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {
namespace {

// A widget's windowHandle() can be null until its native window exists, and calling winId() forces
// that window into being. Both calls therefore have to come before the handles are used; without
// them the last statement could run on a null pointer.
void SetTransientOwner(QWidget& window, QWidget* owner) {
    window.winId();
    owner->winId();
    // The transient parent is a relation between windows, not widget ownership: the QWidget
    // parent, and with it who deletes the window, stays as it was.
    window.windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace

// Blocks until the dialog closes and returns its result code for comparison with
// QDialog::Accepted. Callers place and fill the dialog beforehand, since nothing here touches its
// values, and read them back afterwards. The commands are enabled again whatever the result, so a
// caller needs no cleanup of its own on Cancel.
int TfrmLumivista::RunOptionDialog(QDialog& dialog, const char* kind) {
    EnableCommands(false);
    const int result = ExecModal(dialog, {kind, dialog.windowTitle().toStdString(), {}, {}, &dialog});
    EnableCommands(true);
    // With DirectDisplay set, the picture is drawn again at its present position once the dialog
    // has gone. This happens on Cancel too, and before the caller has taken over any new value.
    if (DirectDisplay) Engine_.DisplayAtPosition(PositionInImage, false);
    return result;
}

// A one-value dialog gets the pointer just under the middle of its value.
void TfrmLumivista::PlaceValueDialog(TValueDialog& dialog) {
    // Filled in by the placement call and then used as the origin for the pointer, so the dialog
    // has to be placed first.
    QPoint place;
    Dialogs_.PlaceDialogOverImage(dialog, nullptr, place, true);
    const QRect edit = dialog.Edit()->geometry();
    // The geometry of the edit is relative to its parent, so the dialog's place is added to get a
    // screen position. With the place at (400, 300) and an edit at left 20, top 30, 60 wide and 22
    // high, the pointer lands at (400 + 20 + 30, 300 + 30 + 22 + 5) = (450, 357), five pixels
    // below the edit.
    QCursor::setPos(place + QPoint(edit.left() + edit.width() / 2, edit.top() + edit.height() + 5));
}

// The global timer and the global increment: a switch and its value, taken
// back only on OK.
bool TfrmLumivista::RunGlobalValueDialog(TGlobalValueDialog& dialog, const char* kind, bool& enabled, int& value) {
    // Both enabled and value are references to the form's own settings, so an accepted dialog
    // changes them directly and a cancelled one leaves them alone. The result tells whether OK was
    // pressed, not whether anything differs: OK on unchanged values also returns true.
    PlaceValueDialog(dialog);
    // The dialog object exists before this call and is used again at the next one, so the starting
    // values and the shown values are both set at each opening. Otherwise edits left from a
    // cancelled round could reappear.
    dialog.GivenEnabled = enabled;
    dialog.GivenValue = value;
    dialog.SetEnabledValue(enabled);
    dialog.SetValue(value);
    if (RunOptionDialog(dialog, kind) != QDialog::Accepted) return false;
    enabled = dialog.Enabled;
    value = dialog.Value;
    return true;
}

void TfrmLumivista::mnuGlobalTimerClick() {
    // A true result ends the command here, before any dialog or setting is touched. The other
    // commands start with the same test, each with its own help label.
    if (CheckContextHelp("lblHelp574")) return;
    // The two settings already hold the accepted values when the call returns true, so the menu
    // tick and the registry write below see the new state.
    if (RunGlobalValueDialog(*frmGlobalTimerOptions, "global-timer", GlobalTimer, GlobalTimerValue)) {
        SetMenuChecked("mnuGlobalTimer", GlobalTimer);
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
}

void TfrmLumivista::mnuGlobalIncrementClick() {
    if (CheckContextHelp("lblHelp576")) return;
    if (RunGlobalValueDialog(*frmGlobalIncrementOptions, "global-increment", GlobalIncrement, GlobalIncrementValue)) {
        SetMenuChecked("mnuGlobalIncrement", GlobalIncrement);
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
}

void TfrmLumivista::mnuStillimagedisplaydurationClick() {
    if (CheckContextHelp("lblHelp583")) return;
    TfrmStillImageDisplayOptions& dialog = *frmStillImageDisplayOptions;
    PlaceValueDialog(dialog);
    dialog.SetStillImageDisplayDuration(StillImageDisplayDuration);
    // The value is compared only after OK, and an unchanged one causes no registry write.
    if (RunOptionDialog(dialog, "still-image-duration") == QDialog::Accepted &&
        dialog.Value != StillImageDisplayDuration) {
        StillImageDisplayDuration = dialog.Value;
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
}

void TfrmLumivista::mnuDebugScreenSaverDisableIntervalClick() {
    if (CheckContextHelp(nullptr)) return;
    TfrmDisableScreenSaverDebugOptions& dialog = *frmDisableScreenSaverDebugOptions;
    PlaceValueDialog(dialog);
    dialog.SetDebugDisableInterval(DebugDisableScreenSaverInterval);
    if (RunOptionDialog(dialog, "debug-interval") == QDialog::Accepted &&
        dialog.Value != DebugDisableScreenSaverInterval) {
        DebugDisableScreenSaverInterval = dialog.Value;
        // This interval is written on its own under the product key instead of through
        // WriteParametersToRegistry. If the write fails, the user gets a message, but the new
        // interval stays in force for the running program and is still applied below.
        if (!Registry().WriteInteger(ProductKey(ProgramName_), "DebugDisableScreenSaverInterval",
                                     DebugDisableScreenSaverInterval))
            Dialogs_.Message(Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
        // The running re-assertion takes the new period at once.
        ScreenSaverLink_.ReapplySuppression();
    }
}

void TfrmLumivista::mnuTitleClick() {
    if (CheckContextHelp("lblHelp584")) return;
    TfrmTitleOptions& dialog = *frmTitleOptions;
    QPoint place;
    // The OK button is handed to the placement, where the one-value dialogs pass nullptr and move
    // the pointer themselves. The returned place is not needed any further here.
    Dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    dialog.GivenTitleFontSize = TitleFontSize;
    dialog.GivenTitleColor = TitleColor;
    dialog.GivenTitleShadow = TitleShadow;
    dialog.SetTitleFontSize(TitleFontSize);
    dialog.SetTitleColor(TitleColor);
    dialog.SetTitleShadow(TitleShadow);
    // The sample shows the moving picture behind it.
    if (!ImageFileName.empty()) ResumeIfSuspended(Engine_.SampleThread());
    const int result = RunOptionDialog(dialog, "title-options");
    // Stands before the test of the result so that the sample thread stops after Cancel as well as
    // after OK.
    SuspendIfRunning(Engine_.SampleThread());
    if (result == QDialog::Accepted) {
        // Accepting the title options switches the logo off, and accepting the logo options
        // switches it on, even if no value was changed. Whichever of the two dialogs was last
        // confirmed decides.
        ScreenSaverLink_.SetShowLogo(false);
        TitleFontSize = dialog.TitleFontSize();
        TitleColor = dialog.TitleColor();
        TitleShadow = dialog.TitleShadow();
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
}

void TfrmLumivista::mnuLogoClick() {
    if (CheckContextHelp("lblHelp581")) return;
    TfrmLogoRatioOptions& dialog = *frmLogoRatioOptions;
    QPoint place;
    Dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    dialog.DefaultLogoFolder = ProductFolder().string();
    // The last path goes in with the other values and comes back only on OK, so a path picked in a
    // cancelled dialog is overwritten at the next opening.
    dialog.LastLogoPath = LastLogoPath;
    dialog.GivenLogoFilename = LogoFilename;
    dialog.GivenLogoAutoSize = LogoAutoSize;
    dialog.GivenLogoRatio = LogoRatio;
    dialog.GivenLogoXMargin = LogoXMargin;
    dialog.GivenLogoYMargin = LogoYMargin;
    dialog.SetLogoFilename(LogoFilename);
    dialog.SetLogoAutoSizeChecked(LogoAutoSize);
    dialog.SetLogoRatioValue(LogoRatio);
    dialog.SetLogoXMarginValue(LogoXMargin);
    dialog.SetLogoYMarginValue(LogoYMargin);
    if (RunOptionDialog(dialog, "logo-options") == QDialog::Accepted) {
        ScreenSaverLink_.SetShowLogo(true);
        LastLogoPath = dialog.LastLogoPath;
        LogoFilename = dialog.LogoFilename;
        LogoAutoSize = dialog.LogoAutoSize;
        LogoRatio = dialog.LogoRatio;
        LogoXMargin = dialog.LogoXMargin;
        LogoYMargin = dialog.LogoYMargin;
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
}

void TfrmLumivista::mnuExifCoordinatesClick() {
    if (CheckContextHelp("lblHelp687")) return;
    TfrmExifParameters& dialog = *frmExifParameters;
    // Settled before the dialog is placed, so that the placement works on the dialog in its final
    // form.
    dialog.ShowMapTypeChoice(InternetConnection);
    QPoint place;
    Dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    dialog.GivenUseExifCoordinates = UseExifCoordinates;
    dialog.GivenNoExifInfoIfCoordinatesZero = NoExifInfoIfCoordinatesZero;
    dialog.GivenExifMapType = ExifMapType;
    dialog.GivenExifZoomLevel = ExifZoomLevel;
    dialog.GivenExifMarker = ExifMarker;
    dialog.SetExifCoordinatesEnabled(UseExifCoordinates);
    dialog.SetNoInfoIfCoordinatesZero(NoExifInfoIfCoordinatesZero);
    dialog.SetExifMapType(ExifMapType);
    dialog.SetExifZoomLevel(ExifZoomLevel);
    dialog.SetExifMarker(ExifMarker);
    // OK alone is not enough here: without a change reported by the dialog, the settings, the menu
    // tick and the registry are all left as they are.
    if (RunOptionDialog(dialog, "exif-coordinates") == QDialog::Accepted && dialog.Changed) {
        UseExifCoordinates = dialog.UseExifCoordinates();
        NoExifInfoIfCoordinatesZero = dialog.NoExifInfoIfCoordinatesZero();
        ExifMapType = dialog.ExifMapType();
        ExifZoomLevel = dialog.ExifZoomLevel();
        ExifMarker = dialog.ExifMarker();
        SetMenuChecked("mnuExifCoordinates", UseExifCoordinates);
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
}

void TfrmLumivista::mnuGlobalMapParametersClick() {
    if (CheckContextHelp("lblHelp696")) return;
    TfrmGlobalMapParameters& dialog = *frmGlobalMapParameters;
    QPoint place;
    Dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    dialog.GivenGlobalMapTypeEnabled = GlobalMapTypeEnabled;
    dialog.GivenGlobalZoomLevelEnabled = GlobalZoomLevelEnabled;
    dialog.GivenGlobalShowMarkerEnabled = GlobalShowMarkerEnabled;
    dialog.GivenGlobalMapTypeValue = GlobalMapTypeValue;
    dialog.GivenGlobalZoomLevelValue = GlobalZoomLevelValue;
    dialog.GivenGlobalShowMarkerValue = GlobalShowMarkerValue;
    dialog.SetGlobalMapTypeEnabled(GlobalMapTypeEnabled);
    dialog.SetGlobalZoomLevelEnabled(GlobalZoomLevelEnabled);
    dialog.SetGlobalShowMarkerEnabled(GlobalShowMarkerEnabled);
    dialog.SetGlobalMapTypeValue(GlobalMapTypeValue);
    dialog.SetGlobalZoomLevelValue(GlobalZoomLevelValue);
    dialog.SetGlobalShowMarkerValue(GlobalShowMarkerValue);
    if (RunOptionDialog(dialog, "global-map-parameters") == QDialog::Accepted && dialog.Changed) {
        GlobalMapTypeEnabled = dialog.GlobalMapTypeEnabled();
        GlobalZoomLevelEnabled = dialog.GlobalZoomLevelEnabled();
        GlobalShowMarkerEnabled = dialog.GlobalShowMarkerEnabled();
        GlobalMapTypeValue = dialog.GlobalMapTypeValue();
        GlobalZoomLevelValue = dialog.GlobalZoomLevelValue();
        GlobalShowMarkerValue = dialog.GlobalShowMarkerValue();
        // One tick stands for three switches: it is set as soon as one of them is on and cleared
        // when all three are off. With only the zoom level enabled, false || true || false gives a
        // ticked item. The three values are kept even for switches that are off.
        SetMenuChecked("mnuGlobalMapParameters",
                       GlobalMapTypeEnabled || GlobalZoomLevelEnabled || GlobalShowMarkerEnabled);
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
}

// Collects the form's Default fields into one struct for the dialog; TakeDefaultValues is its
// mirror image. A new default has to be added to both: left out here, the dialog would not show
// the current setting, and left out there, the user's edit would be lost on OK.
TDefaultPictureValues TfrmLumivista::CurrentDefaultValues() const {
    TDefaultPictureValues v;
    v.AutoScroll = DefaultAutoScroll;
    v.ScrollDirection = DefaultScrollDirection;
    v.ScrollIncrement = DefaultScrollIncrement;
    v.ScrollTimer = DefaultScrollTimer;
    v.SlideShowTimer = DefaultSlideShowTimer;
    v.HideControlPanel = DefaultHideControlPanel;
    v.HideToolbar = DefaultHideToolbar;
    v.AddMirrorImage = DefaultAddMirrorImage;
    v.BackgroundColor = DefaultBackgroundColor;
    v.AutoReverse = DefaultAutoReverse;
    v.ReverseDelay = DefaultReverseDelay;
    v.ImageWidth = DefaultImageWidth;
    v.ImageHeight = DefaultImageHeight;
    v.AutoWidth = DefaultAutoWidth;
    v.AutoHeight = DefaultAutoHeight;
    v.OriginalWidth = DefaultOriginalWidth;
    v.OriginalHeight = DefaultOriginalHeight;
    v.FullScreenLoading = DefaultFullScreenLoading;
    v.SynchronizeOnFrame = DefaultSynchronizeOnFrame;
    v.IncrementFromWidth = DefaultIncrementFromWidth;
    v.Orientation = DefaultOrientation;
    v.PosInImageDisplay = DefaultPosInImageDisplay;
    v.StretchFilter = DefaultStretchFilter;
    return v;
}

void TfrmLumivista::TakeDefaultValues(const TDefaultPictureValues& v) {
    DefaultAutoScroll = v.AutoScroll;
    DefaultScrollDirection = v.ScrollDirection;
    DefaultScrollIncrement = v.ScrollIncrement;
    DefaultScrollTimer = v.ScrollTimer;
    DefaultSlideShowTimer = v.SlideShowTimer;
    DefaultHideControlPanel = v.HideControlPanel;
    DefaultHideToolbar = v.HideToolbar;
    DefaultAddMirrorImage = v.AddMirrorImage;
    DefaultBackgroundColor = v.BackgroundColor;
    // The reverse mode, the orientation and the position display are converted explicitly to the
    // form's own types on the way back, while copying them out needs no cast.
    DefaultAutoReverse = TAutoReverseMode(v.AutoReverse);
    DefaultReverseDelay = v.ReverseDelay;
    DefaultImageWidth = v.ImageWidth;
    DefaultImageHeight = v.ImageHeight;
    DefaultAutoWidth = v.AutoWidth;
    DefaultAutoHeight = v.AutoHeight;
    DefaultOriginalWidth = v.OriginalWidth;
    DefaultOriginalHeight = v.OriginalHeight;
    DefaultFullScreenLoading = v.FullScreenLoading;
    DefaultSynchronizeOnFrame = v.SynchronizeOnFrame;
    DefaultIncrementFromWidth = v.IncrementFromWidth;
    DefaultOrientation = TOrientationMode(v.Orientation);
    DefaultPosInImageDisplay = TPositionDisplay(v.PosInImageDisplay);
    DefaultStretchFilter = v.StretchFilter;
}

void TfrmLumivista::mnuDefaultValuesClick() {
    if (CheckContextHelp("lblHelp680")) return;
    TfrmDefaultValues& dialog = *frmDefaultValues;
    QPoint place;
    Dialogs_.PlaceDialogOverImage(dialog, dialog.findChild<QWidget*>("sbtOk"), place, true);
    // The size of the virtual screen is read afresh at each opening and travels with the values,
    // so the dialog works with the present dimensions.
    dialog.SetDefaultValues(CurrentDefaultValues(),
                            QSize(frmVirtualScreen->GetVirtualWidth(), frmVirtualScreen->GetVirtualHeight()));
    // The callback captures this form and stays stored in the dialog after the command ends, so
    // the form must still exist whenever the dialog calls it.
    dialog.ShowHelp = [this](const char* helpLabel) { Help_.ShowHelpLabel(helpLabel); };
    // Help left open from earlier is closed before its owner changes, and can be opened again from
    // within the dialog. The window is used again right below, so closing it must not destroy it.
    if (Help_.HelpWindowVisible()) Help_.HelpWindow()->close();
    // The help the dialog opens belongs to it while it shows, so that the
    // modal dialog leaves it usable and the desktop keeps it above.
    SetTransientOwner(*Help_.HelpWindow(), &dialog);
    const int result = RunOptionDialog(dialog, "default-values");
    // Hands the help window back to the main form before the result is looked at, so that Cancel
    // does not leave it tied to a dialog that is no longer showing.
    SetTransientOwner(*Help_.HelpWindow(), this);
    if (result == QDialog::Accepted) {
        TakeDefaultValues(dialog.DefaultValues());
        // The picture defaults are stored with FullSet, whereas the other commands here that call
        // this function pass ShowSubset.
        WriteParametersToRegistry(TSettingsWrite::FullSet);
    }
}

}  // namespace lmv
