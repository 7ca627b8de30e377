/*
 * Carries out the slide-mode commands by writing the shared viewer settings and then bringing menu
 * ticks, buttons and the view into line with them. The menu handlers first offer the click to the
 * context help and stop if it takes it. The dialog's handler loads the current state into the
 * dialog, runs it, and on OK goes through StartSlideShow or StopSlideShow; both switch the mode by
 * SetIncrementFromWidth, as the plain menu item does. MakeWindowsOnUse has to run before the
 * dialog is first opened, since it supplies the way to make it.
 */
#include "viewer/overview/SlideShow.h"

#include <cstdint>

#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/overview/SlideShow_fm.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

// StartSlideShow uses the orientation setting as the index here, so the order has to follow the
// values of TOrientationMode.
constexpr const char* kOrientationItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal",
                                             "mnuOrientationVertical"};

// An option of four items under a parent item: off, in a window, in full screen, always.
struct TSlideOption {
    const char* helpLabel;
    const char* parent;
    const char* items[4];
};

constexpr TSlideOption kExactAspectRatio{"lblHelp691",
                                        "mnuExactAspectRatioForSlideShow",
                                        {"mnuExactAspectRatioOff", "mnuExactAspectRatioWindow",
                                         "mnuExactAspectRatioFullScreen", "mnuExactAspectRatioAlways"}};
constexpr TSlideOption kHideSlidesEdges{"lblHelp692",
                                        "mnuHideSlidesEdges",
                                        {"mnuHideSlidesEdgesOff", "mnuHideSlidesEdgesWindow",
                                         "mnuHideSlidesEdgesFullScreen", "mnuHideSlidesEdgesAlways"}};

// Value 2, for example, is stored, ticks the parent and ticks items[2]; value 0 unticks the parent
// but ticks the off item. The value must lie in 0 to 3, as it indexes the items. The setting comes
// by reference, so one routine serves both options.
void SetSlideOption(TMenuServices& help, TViewerMenus& menus, const TSlideOption& option, std::int32_t& setting,
                    int value) {
    if (help.CheckContextHelp(option.helpLabel)) return;
    setting = value;
    menus.SetMenuChecked(option.parent, value != 0);
    menus.SetMenuChecked(option.items[value], true);
}

}  // namespace

TSlideShow::TSlideShow(TViewerServices& services, TViewerMenus& menus) : services_(services), menus_(menus) {}

void TSlideShow::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    // The lambda keeps a reference to the window services, so they must outlive it.
    MakeOnUse(windows, frmSlideShow, [&windows] { return new TfrmSlideShow(&windows.MainWindow()); }, nullptr);
}

void TSlideShow::ApplyTexts(const TViewerTexts& texts, const QWidget* only) {
    // The slide-show row is centred again for the new label widths.
    if (TfrmSlideShow* slides = frmSlideShow.IfMade(); slides && (!only || slides == only)) slides->ApplyTexts(texts);
}

TfrmSlideShow* TSlideShow::SlideShowWindow() const { return frmSlideShow.IfMade(); }

// The setting is written before anything else, so the services called below find the new mode.
// Switching off ends after the increment display; only switching on can touch the view's size.
void TSlideShow::SetIncrementFromWidth(bool value, bool refitForAutoSize) {
    ViewerSettings& settings = services_.Settings();
    TMenuServices& menus = services_.Menus();
    settings.IncrementFromWidth = value;
    menus_.SetMenuChecked("mnuIncrementfromImageWidth", value);
    menus_.SetMenuChecked("mnuSlideShow", value);
    const bool picture = !settings.ImageFileName.empty();
    // In slide mode a tick moves one slide: the increment buttons do not apply.
    TScrollSettingServices& scroll = services_.ScrollSettings();
    scroll.EnableIncrementButtons(!value && picture);
    // StartSlideShow and StopSlideShow get here between the two EnableCommands calls of
    // mnuSlideShowClick, so whether commands are enabled counts as well as the mode and the
    // picture.
    const bool fitToScreen = services_.Commands().CommandsEnabled() && !value && picture;
    menus_.Action(QStringLiteral("mnuFitToScreen"))->setEnabled(fitToScreen);
    menus.ToolButton(QStringLiteral("tlbFitToScreen"))->setEnabled(fitToScreen);
    if (!value) {
        scroll.ShowScrollIncrement();
        return;
    }
    services_.Scrolling().ShowSlideIncrement();
    // Slides are cut from the view's own size, never from the screen's.
    TDimensionValues dimensions = services_.ImageDimensions().DimensionValues();
    if (dimensions.autoWidth || dimensions.autoHeight) {
        dimensions.autoWidth = dimensions.autoHeight = false;
        TDimensionServices& view = services_.ImageDimensions();
        view.StoreDimensions(dimensions);
        // The stored sizes are already fixed at this point; only the refit is left out, either
        // because the caller does its own or because settings are still loading.
        if (!refitForAutoSize || services_.Program().IsSettingsLoading()) return;
        view.RefitForSlides(false);
    }
}

void TSlideShow::mnuIncrementfromImageWidthClick() {
    if (services_.Menus().CheckContextHelp("lblHelp670")) return;
    SetIncrementFromWidth(!services_.Settings().IncrementFromWidth);
}

void TSlideShow::mnuSlideShowClick() {
    TMenuServices& menus = services_.Menus();
    TCommandServices& commands = services_.Commands();
    TScrollSettingServices& scroll = services_.ScrollSettings();
    ViewerSettings& settings = services_.Settings();
    if (menus.CheckContextHelp("lblHelp690")) return;
    // Commands stay off until the last line, so a return added in between would leave them
    // disabled.
    commands.EnableCommands(false, false);
    TfrmSlideShow& dialog = *frmSlideShow;
    dialog.ApplyTexts(services_.Texts());
    dialog.setWindowTitle(DialogCaptionFromMenu(menus.MenuCaption("mnuSlideShow")));
    const TDimensionValues dimensions = services_.ImageDimensions().DimensionValues();
    dialog.SlideWidth = dimensions.width;
    dialog.SlideHeight = dimensions.height;
    dialog.SlideShowEnabled = settings.IncrementFromWidth;
    const TDisplayGeometry& geometry = services_.Display().DisplayGeometry();
    dialog.PictureWidth = geometry.SourceWidth;
    dialog.PictureHeight = geometry.SourceHeight;
    dialog.OrientationChoice = settings.Orientation;
    dialog.KeysInverted = settings.ScrollDirectionKeysInverted;
    // 1 and 3 are the window and always values of kExactAspectRatio; full screen only, 2, counts
    // as not exact here.
    dialog.ExactRatio = settings.ExactAspectRatio == 1 || settings.ExactAspectRatio == 3;
    dialog.SetSlideShowTimer(settings.DefaultSlideShowTimer);
    dialog.MainWindowSize = services_.Windows().MainWindow().frameGeometry().size();
    dialog.WorkAreaSize = GetWorkArea().size();
    // The dialog object is kept between uses, so the fields above are set again before each call.
    dialog.InitSlideShowDialog();
    services_.Dialogs().PlaceDialogOverImage(dialog, dialog.sbtOk);
    if (ExecModal(dialog, {"slide-show", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1) {
        if (dialog.SlideShowEnabled)
            StartSlideShow(dialog);
        else
            StopSlideShow();
        // Both branches write the timer and the frame synchronising straight into the settings, so
        // the control and the ticks are brought up to date here for either.
        scroll.SetScrollTimer(settings.ScrollTimer);
        if (services_.Scrolling().IsAutoScrollActive()) scroll.SetDirectionButtonsGrouped(true);
        menus_.SetMenuChecked("mnuSynchronizeOnFrame", settings.SynchronizeOnFrame);
        menus_.SetMenuChecked("mnuSlideShow", settings.IncrementFromWidth);
    }
    if (settings.DirectDisplay) services_.Display().DisplayAtPosition(settings.PositionInImage, false);
    commands.EnableCommands(true, false);
}

void TSlideShow::StartSlideShow(const TfrmSlideShow& dialog) {
    ViewerSettings& settings = services_.Settings();
    TScrollSettingServices& scroll = services_.ScrollSettings();
    TDimensionServices& view = services_.ImageDimensions();
    settings.ScrollTimer = dialog.SlideShowTimer();
    settings.ScrollDirection = 1;
    // Kept before the next line overwrites it, for the comparison that decides on the rebuild.
    const int oldOrientation = settings.Orientation;
    settings.Orientation = TOrientationMode(dialog.OrientationChoice);
    menus_.SetMenuChecked(kOrientationItems[settings.Orientation], true);
    // Read before SetIncrementFromWidth, which clears the automatic flags; read later, a view
    // sized automatically would look fixed and the rebuild could be skipped.
    TDimensionValues dimensions = services_.ImageDimensions().DimensionValues();
    const bool sizeFromScreenOrPicture =
        dimensions.originalWidth || dimensions.originalHeight || dimensions.autoWidth || dimensions.autoHeight;
    // The view is rebuilt once below, for the slide size.
    SetIncrementFromWidth(true, false);
    settings.SynchronizeOnFrame = true;
    scroll.SetAutoReverseCommand(arOff);
    const bool mirrorWasOn = settings.AddMirror;
    services_.OptionCommands().SetMirrorAdded(false);
    scroll.SetPositionDisplayMode(pdFrameNumber);
    // With the same slide size, no mirror removed, the same orientation and a size that was
    // already fixed, the view stands as it is.
    if (!(dialog.SlideSizeChanged() || mirrorWasOn || settings.Orientation != oldOrientation ||
          sizeFromScreenOrPicture))
        return;
    // All four flags off fixes the view at the slide's size instead of one from the screen or the
    // picture.
    dimensions = {dialog.SlideWidth, dialog.SlideHeight, false, false, false, false};
    view.StoreDimensions(dimensions);
    view.RefitForSlides(true);
}

void TSlideShow::StopSlideShow() {
    ViewerSettings& settings = services_.Settings();
    TScrollSettingServices& scroll = services_.ScrollSettings();
    settings.ScrollTimer = settings.DefaultScrollTimer;
    settings.ScrollDirection = settings.DefaultScrollDirection;
    SetIncrementFromWidth(false);
    settings.SynchronizeOnFrame = false;
    // Values outside the menus' range run the Off and Auto items.
    const TAutoReverseMode reverse = settings.DefaultAutoReverse;
    scroll.SetAutoReverseCommand(reverse == arOn || reverse == arAuto ? reverse : arOff);
    const TOrientationMode orientation = settings.DefaultOrientation;
    // Runs as a command, unlike in StartSlideShow, which writes the setting and refits the view
    // itself.
    services_.OptionCommands().ApplyOrientationCommand(
        orientation == omHorizontal || orientation == omVertical ? orientation : omAuto);
    scroll.SetPositionDisplayMode(pdNone);
}

void TSlideShow::mnuExactAspectRatioClick(int value) {
    SetSlideOption(services_.Menus(), menus_, kExactAspectRatio, services_.Settings().ExactAspectRatio, value);
}

void TSlideShow::mnuHideSlidesEdgesClick(int value) {
    SetSlideOption(services_.Menus(), menus_, kHideSlidesEdges, services_.Settings().HideSlidesEdges, value);
}

void TSlideShow::mnuAutoScrollOffClick() {
    TMenuServices& menus = services_.Menus();
    ViewerSettings& settings = services_.Settings();
    if (menus.CheckContextHelp("lblHelp686")) return;
    settings.AutoScrollOff = !settings.AutoScrollOff;
    menus_.SetMenuChecked("mnuAutoScrollOff", settings.AutoScrollOff);
    // Only a picture that fits whole is affected at once; otherwise the choice is just stored.
    if (services_.Display().DisplayGeometry().WholeImageFits) {
        TScrollSettingServices& scroll = services_.ScrollSettings();
        scroll.HoldAutoScroll(settings.AutoScrollOff);
        // Holding brings the picture back to its start, drawn by the DisplayAtPosition call below.
        if (settings.AutoScrollOff) settings.PositionInImage = 0;
        // The box shows the state in force; the user's choice stays as it was.
        const bool usersChoice = settings.AutoScroll;
        // If the user has auto scroll on but it is held and so inactive, the box is unticked while
        // the setting remains true.
        scroll.SetAutoScrollChecked(services_.Scrolling().IsAutoScrollActive());
        settings.AutoScroll = usersChoice;
        services_.Display().DisplayAtPosition(settings.PositionInImage, false);
    }
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

}  // namespace lmv
