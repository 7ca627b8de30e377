// The main window's side of the slide show: the dialog that switches slide
// mode on with its timer, direction and view size, and back to the default
// scroll settings; slide mode itself; the exact-ratio, slide-edge and
// auto-scroll-off options.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/SlideShow_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {
namespace {

// StartSlideShow indexes this with Orientation, so the order has to match the values of
// TOrientationMode.
constexpr const char* kOrientationItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal",
                                             "mnuOrientationVertical"};

}  // namespace

// Passing refitForAutoSize as false still clears and saves the automatic sizes but leaves the
// refit and rebuild to the caller, as StartSlideShow does.
void TfrmLumivista::SetIncrementFromWidth(bool value, bool refitForAutoSize) {
    IncrementFromWidth = value;
    SetMenuChecked("mnuIncrementfromImageWidth", value);
    SetMenuChecked("mnuSlideShow", value);
    const bool picture = !ImageFileName.empty();
    // In slide mode a tick moves one slide: the increment buttons do not apply.
    sbtMoins->setEnabled(!value && picture);
    sbtPlus->setEnabled(!value && picture);
    Action("mnuFitToScreen")->setEnabled(CommandEnabling_.CommandsEnabled() && !value && picture);
    ToolBar->Button("tlbFitToScreen")->setEnabled(CommandEnabling_.CommandsEnabled() && !value && picture);
    // Leaving slide mode only restores the label to the fixed increment; the window size is not
    // touched.
    if (!value) {
        lblScrollIncrement->setText(QString::number(ScrollIncrement));
        return;
    }
    // The label now shows the visible length, which is the distance one slide covers.
    lblScrollIncrement->setText(QString::number(VisibleLength()));
    // Slides are cut from the view's own size, never from the screen's.
    if (frmDimensions->AutoWidth || frmDimensions->AutoHeight) {
        // Both flags are cleared even if just one was set, so the view has a fixed size in both
        // directions.
        frmDimensions->AutoWidth = frmDimensions->AutoHeight = false;
        frmDimensions->SaveDimensions();
        // The new dimensions are already saved here; while settings load, only the refit and the
        // rebuild are skipped.
        if (!refitForAutoSize || SettingsLoading) return;
        PositionInImage = 0;
        FitWindowToDimensions();
        if (RebuildAllowed && picture) RebuildCurrentPicture(0);
    }
}

void TfrmLumivista::mnuIncrementfromImageWidthClick() {
    if (CheckContextHelp("lblHelp670")) return;
    SetIncrementFromWidth(!IncrementFromWidth);
}

void TfrmLumivista::mnuSlideShowClick() {
    if (CheckContextHelp("lblHelp690")) return;
    // Commands stay disabled from here to the last line, across the dialog and any rebuild it
    // causes. An early return added in between would leave them disabled.
    EnableCommands(false);
    TfrmSlideShow& dialog = *frmSlideShow;
    dialog.ApplyTexts(Texts());
    dialog.setWindowTitle(DialogCaptionFromMenu(Action("mnuSlideShow")->text()));
    // The dialog works on copies of the current state, which have to be filled in before
    // InitSlideShowDialog. Nothing is written back unless the dialog is accepted.
    dialog.SlideWidth = frmDimensions->ImageWidth;
    dialog.SlideHeight = frmDimensions->ImageHeight;
    dialog.SlideShowEnabled = IncrementFromWidth;
    dialog.PictureWidth = DisplayGeometry().SourceWidth;
    dialog.PictureHeight = DisplayGeometry().SourceHeight;
    dialog.OrientationChoice = Orientation;
    dialog.KeysInverted = ScrollDirectionKeysInverted;
    // The values follow the item order in mnuExactAspectRatioClick: 1 is the window and 3 is
    // always, so 2, full screen only, does not count here.
    dialog.ExactRatio = ExactAspectRatio == 1 || ExactAspectRatio == 3;
    dialog.SetSlideShowTimer(DefaultSlideShowTimer);
    dialog.MainWindowSize = QSize(WindowWidth(), WindowHeight());
    dialog.WorkAreaSize = GetWorkArea().size();
    dialog.InitSlideShowDialog();
    QPoint placed;
    PlaceDialogOverImage(dialog, dialog.sbtOk, placed, true);
    // A result other than 1 skips the whole block and keeps the settings as they were.
    if (ExecModal(dialog, {"slide-show", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1) {
        if (dialog.SlideShowEnabled)
            StartSlideShow(dialog);
        else
            StopSlideShow();
        // StartSlideShow and StopSlideShow merely assign ScrollTimer; this call passes the new
        // value on for both of them.
        SetScrollTimer(ScrollTimer);
        if (AutoScrollActive) SetDirectionButtonsGrouped(true);
        SetMenuChecked("mnuSynchronizeOnFrame", SynchronizeOnFrame);
        SetMenuChecked("mnuSlideShow", IncrementFromWidth);
    }
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
    EnableCommands(true);
}

void TfrmLumivista::StartSlideShow(const TfrmSlideShow& dialog) {
    ScrollTimer = dialog.SlideShowTimer();
    ScrollDirection = 1;
    // Kept before Orientation is overwritten, because the test further down compares the two.
    const int oldOrientation = Orientation;
    Orientation = TOrientationMode(dialog.OrientationChoice);
    SetMenuChecked(kOrientationItems[Orientation], true);
    TfrmDimensions& dimensions = *frmDimensions;
    // Must be read before SetIncrementFromWidth, which clears AutoWidth and AutoHeight. Read
    // later, a view sized from the screen would look like a fixed one and might miss its rebuild.
    const bool sizeFromScreenOrPicture =
        dimensions.OriginalWidth || dimensions.OriginalHeight || dimensions.AutoWidth || dimensions.AutoHeight;
    // The view is rebuilt once below, for the slide size.
    SetIncrementFromWidth(true, false);
    SynchronizeOnFrame = true;
    mnuAutoReverseOffClick();
    // Removing the mirror changes the picture, so its earlier state is remembered to force a
    // rebuild.
    const bool mirrorWasOn = AddMirror;
    SetMirrorAdded(false);
    SetPositionDisplayMode(pdFrameNumber);
    // If size, orientation and mirror are unchanged and the view already had a fixed size, the
    // prepared picture still fits, and the current position is kept as well.
    if (!(dialog.SlideSizeChanged() || mirrorWasOn || Orientation != oldOrientation || sizeFromScreenOrPicture))
        return;
    dimensions.ImageWidth = dialog.SlideWidth;
    dimensions.ImageHeight = dialog.SlideHeight;
    // With all four flags off, the slide width and height stored above are what
    // FitWindowToDimensions uses.
    dimensions.AutoWidth = dimensions.AutoHeight = dimensions.OriginalWidth = dimensions.OriginalHeight = false;
    dimensions.SaveDimensions();
    // The old offset belongs to the previous layout, so the show starts at the beginning.
    PositionInImage = 0;
    FitWindowToDimensions();
    CentreOnWorkArea();
    // The flag is up just for the length of this rebuild.
    CommandRebuildActive = true;
    RebuildCurrentPicture(0);
    CommandRebuildActive = false;
}

void TfrmLumivista::StopSlideShow() {
    ScrollTimer = DefaultScrollTimer;
    ScrollDirection = DefaultScrollDirection;
    // This takes the branch that returns early, so the window keeps the slide size after the show
    // ends.
    SetIncrementFromWidth(false);
    SynchronizeOnFrame = false;
    // The defaults go through the menu commands, so check marks and dependent controls change with
    // the values. Unlisted values fall back to off here and to automatic orientation below.
    switch (DefaultAutoReverse) {
        case arOn: mnuAutoReverseOnClick(); break;
        case arAuto: mnuAutoReverseAutoClick(); break;
        default: mnuAutoReverseOffClick(); break;
    }
    switch (DefaultOrientation) {
        case omHorizontal: mnuOrientationHorizontalClick(); break;
        case omVertical: mnuOrientationVerticalClick(); break;
        default: mnuOrientationAutoClick(); break;
    }
    SetPositionDisplayMode(pdNone);
}

void TfrmLumivista::CentreOnWorkArea() {
    const QRect area = GetWorkArea();
    // Adding 1 rounds an odd gap up: an 801 wide window on a 1920 wide area at left 0 gets (1920 -
    // 801 + 1) / 2 = 560. A window larger than the area would get a negative offset, so max keeps
    // its left and top edges on the area.
    move(std::max((area.width() - WindowWidth() + 1) / 2 + area.left(), area.left()),
         std::max((area.height() - WindowHeight() + 1) / 2 + area.top(), area.top()));
}

// The value is an index into kItems and must lie between 0 and 3; it is not checked.
void TfrmLumivista::mnuExactAspectRatioClick(int value) {
    if (CheckContextHelp("lblHelp691")) return;
    ExactAspectRatio = value;
    static const char* const kItems[] = {"mnuExactAspectRatioOff", "mnuExactAspectRatioWindow",
                                         "mnuExactAspectRatioFullScreen", "mnuExactAspectRatioAlways"};
    SetMenuChecked("mnuExactAspectRatioForSlideShow", value != 0);
    SetMenuChecked(kItems[value], true);
}

// As with the exact ratio, value must be 0 to 3, and the parent item is checked for everything but
// 0.
void TfrmLumivista::mnuHideSlidesEdgesClick(int value) {
    if (CheckContextHelp("lblHelp692")) return;
    HideSlidesEdges = value;
    static const char* const kItems[] = {"mnuHideSlidesEdgesOff", "mnuHideSlidesEdgesWindow",
                                         "mnuHideSlidesEdgesFullScreen", "mnuHideSlidesEdgesAlways"};
    SetMenuChecked("mnuHideSlidesEdges", value != 0);
    SetMenuChecked(kItems[value], true);
}

void TfrmLumivista::mnuAutoScrollOffClick() {
    if (CheckContextHelp("lblHelp686")) return;
    AutoScrollOff = !AutoScrollOff;
    SetMenuChecked("mnuAutoScrollOff", AutoScrollOff);
    // For a picture longer than the view the option is only stored; scrolling goes on unchanged.
    if (DisplayGeometry().WholeImageFits) {
        if (AutoScrollOff) {
            AutoScrollActive = false;
            SkipNextTick = true;
            PositionInImage = 0;
        } else {
            // Scrolling resumes only if the user had chosen it, since AutoScroll still holds that
            // choice.
            AutoScrollActive = AutoScroll;
            SkipNextTick = false;
        }
        // The box shows the state in force; the user's choice stays as it was.
        const bool usersChoice = AutoScroll;
        SetAutoScrollChecked(AutoScrollActive);
        // Put back in case setting the box has changed AutoScroll along with it.
        AutoScroll = usersChoice;
        DisplayAtPosition(PositionInImage, false);
    }
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

}  // namespace lmv
