/*
 * Sizes and places the main window and its parts: the tool bar on top, the picture below it, the
 * control panel at the bottom. The dimension dialog's values decide whether a side comes from the
 * screen, from the picture or from a stored number, and the work area caps the window. Resizes go
 * through ResizeWindow, which respects a fixed border. Arrange and MakeDimensionsDialog must run
 * before the fitting methods, which use the parts and the dialog unchecked. LayoutChanging is true
 * while a fit is under way. The menu commands build on these steps and then redraw or rebuild the
 * picture.
 */
#include "viewer/window/WindowLayout.h"

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/Image32View.h"
#include "platform/ModalResponder.h"
#include "platform/PaintsOnly.h"
#include "shared/DesktopFunctions.h"
#include "shared/RGBHSV.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/fullscreen/FullScreenDisplayModes.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/menus/MainMenuTable.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/picture/Waiting_fm.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/window/ControlPanelLayout.h"
#include "viewer/window/Dimensions_fm.h"

namespace lmv {
namespace {

// The controls of the scroll panel that the two layouts place (the position bar keeps its size).
constexpr std::pair<const char*, QRect TScrollPanelLayout::*> kScrollPanelControls[] = {
    {"chbAutoScroll", &TScrollPanelLayout::chbAutoScroll},
    {"lblImagesPerSecond", &TScrollPanelLayout::lblImagesPerSecond},
    {"prbAccuracy", &TScrollPanelLayout::prbAccuracy},
    {"lblZoom", &TScrollPanelLayout::lblZoom},
    {"imgDD", &TScrollPanelLayout::imgDD},
    {"sbtASLeft", &TScrollPanelLayout::sbtASLeft},
    {"sbtResetPosition", &TScrollPanelLayout::sbtResetPosition},
    {"sbtASRight", &TScrollPanelLayout::sbtASRight},
    {"pnlPosition", &TScrollPanelLayout::pnlPosition},
    {"pnlIncrementHorloge", &TScrollPanelLayout::pnlIncrementHorloge},
    {"imgSSDisabled", &TScrollPanelLayout::imgSSDisabled},
    {"lblDisableScreenSaverDebug", &TScrollPanelLayout::lblDisableScreenSaverDebug},
};

}  // namespace

TWindowLayout::TWindowLayout(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation,
                             TFullScreenDisplayModes& displayModes)
    : services_(services), menus_(menus), preparation_(preparation), displayModes_(displayModes) {}

// Keeps a copy of the pointers to the controls, which the other methods dereference without a
// test, so this comes before any layout call.
void TWindowLayout::Arrange(const TLayoutParts& parts) {
    parts_ = parts;
}

// The main window is the dialog's parent and so deletes it.
void TWindowLayout::MakeDimensionsDialog(const std::string& programName) {
    frmDimensions = new TfrmDimensions(&services_.Windows().MainWindow(), programName);
}

// ---- the client area

int TWindowLayout::MenuBarHeight() const {
    // isHidden reports an explicit hide, so a bar in a window not yet shown still counts. The size
    // hint gives its height even before a layout has placed it.
    return parts_.menuBar->isHidden() ? 0 : parts_.menuBar->sizeHint().height();
}
int TWindowLayout::ClientWidth() const { return services_.Windows().MainWindow().width(); }
// The menu bar lies inside the Qt window, so it is taken off here and added back in
// SetClientHeight: a window 700 high with a bar of 22 has a client height of 678.
int TWindowLayout::ClientHeight() const { return services_.Windows().MainWindow().height() - MenuBarHeight(); }
int TWindowLayout::WindowWidth() const { return services_.Windows().MainWindow().frameGeometry().width(); }
int TWindowLayout::WindowHeight() const { return services_.Windows().MainWindow().frameGeometry().height(); }

void TWindowLayout::SetClientWidth(int width) { ResizeWindow({width, services_.Windows().MainWindow().height()}); }
void TWindowLayout::SetClientHeight(int height) {
    ResizeWindow({services_.Windows().MainWindow().width(), height + MenuBarHeight()});
}
// Takes an outer width and removes the frame, measured as outer less inner. With a frame of 16 in
// all, 1000 asks for an inner width of 984.
void TWindowLayout::SetWindowWidth(int width) {
    const QWidget& window = services_.Windows().MainWindow();
    ResizeWindow({width - (WindowWidth() - window.width()), window.height()});
}
void TWindowLayout::SetWindowHeight(int height) {
    const QWidget& window = services_.Windows().MainWindow();
    ResizeWindow({window.width(), height - (WindowHeight() - window.height())});
}

// A window without a sizeable border carries its size as its only size, so
// the window manager offers no resize.
void TWindowLayout::ResizeWindow(QSize size) {
    QWidget& window = services_.Windows().MainWindow();
    // A plain resize would be held to the old fixed size, so a fixed window gets a new fixed size
    // instead.
    if (WindowSizeable_)
        window.resize(size);
    else
        window.setFixedSize(size);
}

int TWindowLayout::ToolBarHeight() const { return parts_.ToolBar->height(); }

// Goes by the settings and not by what is on screen, so a caller that changes a setting first gets
// the new height at once. With a tool bar of 40 and a panel of 90 it gives 130, or 90 once the
// tool bar is hidden.
int TWindowLayout::VisiblePanelsHeight() const {
    const ViewerSettings& settings = services_.Settings();
    return (settings.HideToolbar ? 0 : ToolBarHeight()) + (settings.HideControlPanel ? 0 : parts_.pnlControl->height());
}

// Places everything except the picture, whose geometry belongs to the fitting methods. The panel
// keeps its height and is anchored to the bottom edge.
void TWindowLayout::LayoutClientArea() {
    const int width = parts_.ClientArea->width();
    parts_.ToolBar->setGeometry(0, 0, width, ToolBarHeight());
    parts_.ToolBar->setVisible(!services_.Settings().HideToolbar);
    QWidget& panel = *parts_.pnlControl;
    panel.setGeometry(0, parts_.ClientArea->height() - panel.height(), width, panel.height());
    CentreNoPictureLabel();
    PlaceControlPanel();
}

void TWindowLayout::CentreNoPictureLabel() {
    const QWidget& picture = *parts_.ImageAffichee;
    QLabel& label = *parts_.lblNoPicture;
    // Hidden, it needs no size: it takes one, and loads its font, when shown.
    if (label.isHidden()) return;
    label.adjustSize();
    label.move(picture.x() + (picture.width() - label.width()) / 2,
               picture.y() + (picture.height() - label.height()) / 2);
}

void TWindowLayout::CentreWaitingWindow() {
    // Not made yet: it is centred when it is made.
    QWidget* waiting = preparation_.WaitingWindowIfMade();
    if (!waiting) return;
    const QWidget& picture = *parts_.ImageAffichee;
    // The waiting window is moved in screen coordinates, so the picture's origin is mapped to
    // them. Adding 1 before halving rounds a positive odd gap up: 601 gives 301.
    const QPoint origin = picture.mapToGlobal(QPoint(0, 0));
    waiting->move((picture.width() - waiting->width() + 1) / 2 + origin.x(),
                  (picture.height() - waiting->height() + 1) / 2 + origin.y());
}

// Moves the window without resizing it, and skips the move when the position is already right.
void TWindowLayout::KeepWindowOnWorkArea() {
    QWidget& window = services_.Windows().MainWindow();
    const QRect frame = window.frameGeometry();
    const QPoint kept = KeptOnWorkArea(frame.topLeft(), frame.size(), GetWorkArea());
    if (kept != frame.topLeft()) window.move(kept);
}

void TWindowLayout::CentreWindow() {
    services_.Windows().MainWindow().move((WorkAreaWidth() - WindowWidth() + 1) / 2 + WorkAreaLeft(),
                                          (WorkAreaHeight() - WindowHeight() + 1) / 2 + WorkAreaTop());
}

// ---- the window fitted to the dimensions and to the picture, and the display's aspect ratio

void TWindowLayout::FitWindowHeightToImage(int height) {
    // Applies only when the height comes from the picture; AutoHeight overrides OriginalHeight, as
    // in the dialog.
    if (!frmDimensions->OriginalHeight || frmDimensions->AutoHeight) return;
    LayoutChanging = true;
    height = std::max(height, 25);
    SetClientHeight(height + VisiblePanelsHeight());
    // A window taller than the work area is cut to it, and the picture gets what remains. With a
    // work area of 1040, 60 for frame and menu bar and 130 for the panels, the picture is 850
    // high.
    if (WindowHeight() > WorkAreaHeight()) {
        SetWindowHeight(WorkAreaHeight());
        height = ClientHeight() - VisiblePanelsHeight();
    }
    parts_.ImageAffichee->resize(parts_.ImageAffichee->width(), height);
    KeepWindowOnWorkArea();
    CentreWaitingWindow();
    PaintPending();
    LayoutChanging = false;
}

// Counterpart of FitWindowHeightToImage. No panels are deducted, because they lie above and below
// the picture.
void TWindowLayout::FitWindowWidthToImage(int width) {
    if (frmDimensions->OriginalWidth && !frmDimensions->AutoWidth) {
        LayoutChanging = true;
        width = std::max(width, 25);
        SetClientWidth(width);
        if (WindowWidth() > WorkAreaWidth()) {
            SetWindowWidth(WorkAreaWidth());
            width = ClientWidth();
        }
        Image32View& picture = *parts_.ImageAffichee;
        // Centred for the case that the window stands wider than the picture; with equal widths x
        // is 0.
        picture.setGeometry((ClientWidth() - width + 1) / 2, picture.y(), width, picture.height());
        KeepWindowOnWorkArea();
        CentreWaitingWindow();
        PaintPending();
        LayoutChanging = false;
    }
    // Runs whether or not the width was fitted, so the scroll panel is placed in both cases.
    PlaceControlPanel();
}

// Fits the width, then the height, then the picture control, and places the panels last because
// they depend on the final client size. Unless the width is automatic, the picture's bitmap is
// emptied on the way, so a caller that wants a picture on screen has to rebuild it afterwards.
void TWindowLayout::FitWindowToDimensions() {
    LayoutChanging = true;
    TfrmDimensions& d = *frmDimensions;
    Image32View& picture = *parts_.ImageAffichee;
    picture.move(0, services_.Settings().HideToolbar ? 0 : ToolBarHeight());
    // Width: the work area, or the stored width (at least the minimum client width), never wider than the work area.
    if (d.AutoWidth) {
        SetWindowWidth(WorkAreaWidth());
    } else {
        // With OriginalWidth the present width stays, since FitWindowWidthToImage sets it once the
        // picture's width is known; only the work area limit applies.
        if (!d.OriginalWidth) SetClientWidth(std::max(d.ImageWidth, kMinimumClientWidth));
        if (WindowWidth() > WorkAreaWidth()) SetWindowWidth(WorkAreaWidth());
    }
    // Height, unless taken from the picture: the stored height, or the work area's.
    if (!d.OriginalHeight || d.AutoHeight) {
        // The stored height is tried first and the outer height measured, which brings frame, menu
        // bar and panels into the comparison. If it is too tall, or AutoHeight is on, the work
        // area decides and the picture takes the rest, at least 1 pixel.
        SetClientHeight(d.ImageHeight + VisiblePanelsHeight());
        if (WindowHeight() > WorkAreaHeight() || d.AutoHeight) {
            SetWindowHeight(WorkAreaHeight());
            picture.resize(picture.width(), std::max(1, ClientHeight() - VisiblePanelsHeight()));
        } else {
            picture.resize(picture.width(), d.ImageHeight);
        }
    }
    // The control fills the client width, or stands centred at its own width.
    picture.resize(ClientWidth(), picture.height());
    if (!d.AutoWidth) {
        // The control is shown while its bitmap is emptied, then hidden again if it was hidden
        // before. It ends centred at the stored width: 600 in a client width of 800 gives x = 100.
        const bool wasHidden = picture.isHidden();
        picture.show();
        picture.Bitmap().SetSize(0, 0);
        picture.BitmapChanged();
        if (wasHidden) picture.hide();
        picture.setGeometry((ClientWidth() - d.ImageWidth + 1) / 2, picture.y(), d.ImageWidth, picture.height());
    }
    LayoutClientArea();
    PlaceControlPanelEvenIfHidden();
    KeepWindowOnWorkArea();
    LayoutChanging = false;
}

// Sets the picture's length along one axis to the scaled length, capped by the work area, and
// leaves the other axis alone.
void TWindowLayout::GrowToScaledPicture(int scaledLength, bool vertical) {
    LayoutChanging = true;
    Image32View& picture = *parts_.ImageAffichee;
    if (vertical) {
        const int length = std::min(scaledLength, WorkAreaHeight() + ClientHeight() - WindowHeight());
        picture.resize(picture.width(), length);
        SetClientHeight(length + VisiblePanelsHeight());
    } else {
        // Work area less frame: with 1920 and a frame of 16 the picture may be 1904 wide. A
        // narrower picture keeps its own width while the window stops at the minimum client width.
        const int length = std::min(scaledLength, WorkAreaWidth() + ClientWidth() - WindowWidth());
        picture.resize(length, picture.height());
        SetClientWidth(std::max(length, kMinimumClientWidth));
    }
    KeepWindowOnWorkArea();
    CentreWaitingWindow();
    PlaceControlPanelEvenIfHidden();
    LayoutChanging = false;
}

// For a window with no picture the Original flags have nothing to measure and are not consulted;
// the stored sizes serve instead. The limits are on the outer size, so the difference between
// outer and client size is added: 300 for the picture, 130 for panels and 60 for frame and menu
// bar make 490. The picture control then fills the space between the panels.
void TWindowLayout::FitEmptyWindowToDimensions() {
    const TfrmDimensions& d = *frmDimensions;
    LayoutChanging = true;
    SetWindowWidth(d.AutoWidth ? WorkAreaWidth()
                               : std::min(WorkAreaWidth(),
                                          std::max(d.ImageWidth, kMinimumClientWidth) + WindowWidth() - ClientWidth()));
    SetWindowHeight(d.AutoHeight ? WorkAreaHeight()
                                 : std::min(WorkAreaHeight(),
                                            d.ImageHeight + VisiblePanelsHeight() + WindowHeight() - ClientHeight()));
    LayoutChanging = false;
    parts_.ImageAffichee->setGeometry(0, services_.Settings().HideToolbar ? 0 : ToolBarHeight(), ClientWidth(),
                                      std::max(1, ClientHeight() - VisiblePanelsHeight()));
    CentreNoPictureLabel();
}

// The control panel is placed even while hidden, so that it stands right when
// shown; a hidden panel stays hidden.
void TWindowLayout::PlaceControlPanelEvenIfHidden() {
    QWidget& panel = *parts_.pnlControl;
    const bool panelHidden = panel.isHidden();
    panel.show();
    PlaceControlPanel();
    if (panelHidden) panel.hide();
}

// Returns height divided by width, so 768 by 1024 gives 0.75, and hands both lengths back through
// the references. Note that height comes first in the parameter list.
double TWindowLayout::DisplayAspectRatio(int& height, int& width) const {
    const ViewerSettings& settings = services_.Settings();
    if (settings.FullScreen) {
        // The mode is known by its height alone. 0 means the virtual screen's own size; other
        // heights are taken as 4:3, except 1024, which stands for 1280 x 1024 where the formula
        // would give 1365.
        const int mode = settings.GlobalFullScreenDisplay ? displayModes_.AcceptedHeight() : settings.FullScreenDisplayHeight;
        if (mode == 0) {
            const TfrmVirtualScreen& screen = services_.Windows().VirtualScreen();
            height = screen.GetVirtualHeight();
            width = screen.GetVirtualWidth();
        } else if (mode == 1024) {
            height = 1024;
            width = 1280;
        } else {
            height = mode;
            width = mode * 4 / 3;
        }
    } else {
        const TDisplayGeometry& g = preparation_.State().Geometry();
        const TfrmDimensions& d = *frmDimensions;
        // A side taken from the picture is its source length, capped by what the window could
        // offer on the work area; otherwise the control's present size counts.
        height = d.OriginalHeight ? std::min(g.SourceHeight, WorkAreaHeight() + ClientHeight() - WindowHeight() -
                                                                  VisiblePanelsHeight())
                                  : parts_.ImageAffichee->height();
        width = d.OriginalWidth ? std::min(g.SourceWidth, WorkAreaWidth() + ClientWidth() - WindowWidth())
                                : parts_.ImageAffichee->width();
    }
    // A width of zero gives 0.0 instead of a division by zero, so callers must be ready for that
    // result.
    return width > 0 ? double(height) / width : 0.0;
}

// ---- the background around the picture

void TWindowLayout::SetBackgroundColor(std::int32_t colour) {
    // The setting is stored first because BackgroundQColor reads it back for the surfaces painted
    // below.
    services_.Settings().BackgroundColor = colour;
    parts_.ImageAffichee->SetBackgroundColor(Color32FromStored(std::uint32_t(colour)));
    const QColor background = BackgroundQColor();
    for (QWidget* surface : {parts_.ClientArea, static_cast<QWidget*>(services_.Windows().FullScreenWindow()),
                             static_cast<QWidget*>(parts_.shpBorder1), static_cast<QWidget*>(parts_.shpBorder2)})
        PaintWithBackground(*surface, background);
    // A waiting window made later takes the colour when it is made.
    if (TfrmWaiting* waiting = preparation_.WaitingWindowIfMade()) PaintWithBackground(*waiting, background);
}

QColor TWindowLayout::BackgroundQColor() const {
    return QColorFromStored(services_.Settings().BackgroundColor);
}

// ---- the controls full screen borrows

QWidget& TWindowLayout::ImageControl() { return *parts_.ImageAffichee; }

// setParent hides a widget, so it must be shown again. The y is set here because PlaceControlPanel
// changes only x.
void TWindowLayout::ReturnScrollPanel() {
    QWidget& scroll = *parts_.pnlScroll;
    scroll.setParent(parts_.pnlControl);
    scroll.move(scroll.x(), 1);
    scroll.show();
    PlaceControlPanel();
}

void TWindowLayout::ReturnImageControl() {
    Image32View& picture = *parts_.ImageAffichee;
    picture.setParent(parts_.ClientArea);
    // A new child stacks on top: back under "No picture selected", where it stood.
    picture.stackUnder(parts_.lblNoPicture);
    // Also undoes the hiding done by setParent, except in direct display, where the picture is
    // drawn on the window and the control stays hidden.
    picture.setVisible(!services_.Settings().DirectDisplay);
}

// Uses the rectangle's y, width and height; its x is replaced by the centred one.
void TWindowLayout::PlaceImageControl(const QRect& geometry) {
    Image32View& picture = *parts_.ImageAffichee;
    picture.setGeometry(geometry);
    picture.move((ClientWidth() - picture.width() + 1) / 2, picture.y());
}

// ---- the tool bar and the control panel

void TWindowLayout::SetControlPanelHidden(bool hidden) {
    // The setting changes before the resize because VisiblePanelsHeight reads it. While settings
    // are loading the window is not resized here.
    services_.Settings().HideControlPanel = hidden;
    menus_.Action("mnuHideControlPanel")->setVisible(!hidden);
    menus_.Action("mnuShowControlPanel")->setVisible(hidden);
    parts_.pnlControl->setVisible(!hidden);
    if (!hidden) services_.Scrolling().HideOnScreenIncrement();
    if (!services_.Program().IsSettingsLoading()) ResizeForPanel(parts_.pnlControl->height(), hidden, false);
}

void TWindowLayout::SetToolbarHidden(bool hidden) {
    services_.Settings().HideToolbar = hidden;
    menus_.Action("mnuHideToolbar")->setVisible(!hidden);
    menus_.Action("mnuShowToolbar")->setVisible(hidden);
    parts_.ToolBar->setVisible(!hidden);
    services_.Scrolling().HideOnScreenIncrement();
    // The last argument says that the tool bar lies above the picture, which therefore has to move
    // with the change.
    if (!services_.Program().IsSettingsLoading()) ResizeForPanel(ToolBarHeight(), hidden, true);
}

// The window shrinks or grows by the panel and the picture keeps its size;
// only a window as tall as the work area is refitted (and rebuilt).
void TWindowLayout::ResizeForPanel(int panelHeight, bool hidden, bool above) {
    LayoutChanging = true;
    // When hiding, a refit is needed if the window already fills the work area. When showing, it
    // is needed if the panel no longer fits: with a work area of 1040 and a panel of 90, a window
    // of 950 just grows and one of 951 is refitted.
    const bool refit = hidden ? WindowHeight() >= WorkAreaHeight() : WorkAreaHeight() - panelHeight < WindowHeight();
    Image32View& picture = *parts_.ImageAffichee;
    if (refit) {
        // Growing, a picture shown at its own height keeps that height.
        TfrmDimensions& d = *frmDimensions;
        // The present height poses as a stored one during the refit. The fields are written
        // directly, not through the setters, so neither the dialog's controls nor the registry see
        // the loan; both fields must be put back before anything else reads them.
        const bool ownHeight = !hidden && d.OriginalHeight && !d.AutoHeight;
        const int savedHeight = d.ImageHeight;
        if (ownHeight) {
            d.ImageHeight = picture.height();
            d.OriginalHeight = false;
        }
        // This clears LayoutChanging on its way out, so the rebuild that follows runs with the
        // flag false.
        FitWindowToDimensions();
        if (ownHeight) {
            d.ImageHeight = savedHeight;
            d.OriginalHeight = true;
        }
        if (preparation_.RebuildAllowed())
            preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    } else {
        SetClientHeight(ClientHeight() + (hidden ? -panelHeight : panelHeight));
        // Only the tool bar shifts the picture; the control panel is below it and changes just the
        // window's lower edge.
        if (above) picture.move(picture.x(), picture.y() + (hidden ? -panelHeight : panelHeight));
        LayoutClientArea();
    }
    LayoutChanging = false;
}

void TWindowLayout::ToggleControlPanelAndToolbar() {
    if (services_.Menus().CheckContextHelp("lblHelp635")) return;
    const ViewerSettings& settings = services_.Settings();
    TPicturePreparation& preparation = preparation_;
    const bool fullHeightBefore = WindowHeight() == WorkAreaHeight();
    const bool rebuildAllowed = preparation_.RebuildAllowed();
    // Holds back the rebuild in each of the two panel changes, so that a single one at the end
    // serves both. The earlier state is restored before that.
    preparation_.SetRebuildAllowed(false);
    // The control panel alone decides the direction, and the tool bar follows. With the panel
    // hidden and the tool bar visible, show is true, the tool bar already agrees and is skipped,
    // and just the panel appears. The value is copied because settings is a live reference that
    // changes below.
    const bool show = settings.HideControlPanel;
    if (settings.HideToolbar == show) SetToolbarHidden(!show);
    SetControlPanelHidden(!show);
    preparation_.SetRebuildAllowed(rebuildAllowed);
    // A window that filled the work area before or after the change has given the picture a
    // different height, so it is built anew.
    if (fullHeightBefore || WindowHeight() == WorkAreaHeight())
        preparation.RebuildCurrentPicture(settings.PositionInImage);
}

void TWindowLayout::RedrawIfDirect() {
    const ViewerSettings& settings = services_.Settings();
    if (settings.DirectDisplay) services_.Display().DisplayAtPosition(settings.PositionInImage, false);
}

// Common path of the four show and hide commands. When CheckContextHelp returns true the click
// ends there and nothing changes. Growing by a panel can push the window past the work area, hence
// the move before the redraw.
void TWindowLayout::PanelCommand(const char* helpLabel, void (TWindowLayout::*setHidden)(bool), bool hidden) {
    if (services_.Menus().CheckContextHelp(helpLabel)) return;
    (this->*setHidden)(hidden);
    KeepWindowOnWorkArea();
    RedrawIfDirect();
}

void TWindowLayout::mnuHideControlPanelClick() {
    PanelCommand("lblHelp620", &TWindowLayout::SetControlPanelHidden, true);
}
void TWindowLayout::mnuShowControlPanelClick() {
    PanelCommand("lblHelp620", &TWindowLayout::SetControlPanelHidden, false);
}
void TWindowLayout::mnuHideToolbarClick() { PanelCommand("lblHelp630", &TWindowLayout::SetToolbarHidden, true); }
void TWindowLayout::mnuShowToolbarClick() { PanelCommand("lblHelp630", &TWindowLayout::SetToolbarHidden, false); }

void TWindowLayout::SetControlPanelLocation(int location) {
    if (services_.Menus().CheckContextHelp("lblHelp684")) return;
    services_.Settings().ControlPanelLocation = location;
    PlaceControlPanel();
    // The clamp keeps the index within the three menu entries.
    menus_.SetMenuChecked(kControlPanelLocationItems[std::clamp(location, 0, 2)], true);
}

void TWindowLayout::LayoutToolbar() {
    // The layout gives the last separator the free width, so the context-help button sits at the right end.
    TToolBarPanel& toolBar = *parts_.ToolBar;
    toolBar.Button("tlbContextHelp")->setVisible(services_.Settings().ContextHelp);
    // The button and its separator follow the visibility of the menu entry, so the two cannot
    // disagree after this call.
    const bool show = menus_.Action("mnuShow")->isVisible();
    toolBar.Button("tlbShow")->setVisible(show);
    if (QWidget* separator = toolBar.findChild<QWidget*>("tlbFill_3")) separator->setVisible(show);
}

// Location 1 centres the scroll panel, 2 puts it 6 pixels from the right, and other values 6 from
// the left. In a panel 800 wide with a scroll panel of 500, x is 150, 294 or 6.
void TWindowLayout::PlaceControlPanel() {
    QWidget& scroll = *parts_.pnlScroll;
    const int free = parts_.pnlControl->width() - scroll.width();
    int left = 6;
    if (services_.Settings().ControlPanelLocation == 1)
        left = (free + 1) / 2;
    else if (services_.Settings().ControlPanelLocation == 2)
        left = free - 6;
    scroll.move(left, scroll.y());
}

// Looks the controls up by object name and reads each rectangle through the member pointer in the
// table. A table control that is absent is skipped, but pnlPosInImage must exist.
void TWindowLayout::LayOutScrollPanel(bool narrow) {
    ScrollPanelNarrow = narrow;
    QWidget& scroll = *parts_.pnlScroll;
    const TScrollPanelLayout layout = ScrollPanelLayout(narrow, services_.Settings().PositionInImageDisplay != pdNone);
    scroll.resize(layout.panel);
    scroll.findChild<QWidget*>("pnlPosInImage")->move(layout.pnlPosInImage);
    // The screen-saver link's marks come after the rest of the panel.
    for (const auto& [name, place] : kScrollPanelControls)
        if (QWidget* control = scroll.findChild<QWidget*>(QString::fromLatin1(name)))
            control->setGeometry(layout.*place);
}

// ---- the border options

// The border is chosen once, before the window first shows; the options
// change it through a restart.
void TWindowLayout::ApplyBorderStyle() {
    const ViewerSettings& settings = services_.Settings();
    QWidget& window = services_.Windows().MainWindow();
    WindowFrameless_ = settings.NoBorders;
    WindowSizeable_ = settings.DragToResize && !settings.NoBorders;
    // Changing a window flag hides a window already shown, another reason to do this before the
    // first show.
    window.setWindowFlag(Qt::FramelessWindowHint, WindowFrameless_);
    // Pins the present size at once; later changes replace it through ResizeWindow.
    if (!WindowSizeable_) window.setFixedSize(window.size());
}

// Without borders the drag option is shown unchecked and disabled, but its setting is kept and
// reappears when borders return.
void TWindowLayout::ShowBorderOptions() {
    const ViewerSettings& settings = services_.Settings();
    menus_.SetMenuChecked("mnuNoBorders", settings.NoBorders);
    menus_.Action("mnuAllowDragToResize")->setEnabled(services_.Commands().CommandsEnabled() && !settings.NoBorders);
    menus_.SetMenuChecked("mnuAllowDragToResize", settings.DragToResize && !settings.NoBorders);
}

// The border is fixed when the window is made: a changed option takes a
// restart (a failed one is reported there and the option waits for the next start).
void TWindowLayout::mnuNoBordersClick() {
    if (services_.Menus().CheckContextHelp("lblHelp694")) return;
    ViewerSettings& settings = services_.Settings();
    settings.NoBorders = !settings.NoBorders;
    ShowBorderOptions();
    // Compared with the window as it was made, not with the previous setting: switching the option
    // back after a restart that did not happen matches the window again and asks for none.
    if (settings.NoBorders != WindowFrameless_) services_.OptionCommands().RestartApplication();
}

void TWindowLayout::mnuAllowDragToResizeClick() {
    if (services_.Menus().CheckContextHelp("lblHelp693")) return;
    ViewerSettings& settings = services_.Settings();
    settings.DragToResize = !settings.DragToResize;
    ShowBorderOptions();
    if (settings.DragToResize != WindowSizeable_) services_.OptionCommands().RestartApplication();
}

// ---- the dimensions dialog, opened by its command or by the capture dialog in
// that dialog's look, and the dimension values the other concerns read and put
// back, the slide size among them

void TWindowLayout::mnuSetImageDimensionsClick() {
    if (services_.Menus().CheckContextHelp("lblHelp640")) return;
    const ViewerSettings& settings = services_.Settings();
    TfrmDimensions& dialog = *frmDimensions;
    dialog.ApplyLanguage(settings.Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(services_.Menus().MenuCaption("mnuSetimagedimensions")));
    dialog.SetDimensionsMode(DimensionsDialogMode);
    // Fields may have been set by StoreDimensions, which leaves the controls behind, so they are
    // brought into step before the dialog shows.
    dialog.ShowValues();
    services_.Dialogs().PlaceDialogOverImage(dialog, dialog.sbtOk);
    // Taken after ShowValues and before the dialog runs, so that OK and Cancel measure changes
    // from the moment of opening.
    dialog.SaveCopies();
    dialog.SlideModeConfirm = settings.IncrementFromWidth;
    // The capture commands hold the commands themselves.
    const bool ownLock = DimensionsDialogMode == 0;
    TCommandServices& commands = services_.Commands();
    if (ownLock) commands.EnableCommands(false, false);
    QToolButton* button = parts_.ToolBar->Button("tlbDimIm");
    button->setDown(true);
    // 1 is QDialog::Accepted. OK without a change ends as a rejection, so the window is not
    // refitted for nothing.
    if (ExecModal(dialog, {"dimensions", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1) {
        FitWindowToDimensions();
        preparation_.RebuildForCommand(settings.PositionInImage);
    } else {
        // A cancelled dialog still has the edits in its fields, and other code reads those fields,
        // so the stored values are loaded over them.
        dialog.LoadDimensions();
    }
    if (ownLock) commands.EnableCommands(true, false);
    button->setDown(false);
    RedrawIfDirect();
}

// The mode is passed through a member because the menu command takes no argument. It returns to 0
// after the modal call, so the next use of the menu gets the plain look.
void TWindowLayout::RunDimensionsDialog(int captureMode) {
    DimensionsDialogMode = captureMode;
    mnuSetImageDimensionsClick();
    DimensionsDialogMode = 0;
}

TDimensionValues TWindowLayout::DimensionValues() const { return frmDimensions->Current(); }

// Goes through the setters, so the controls and the "Fit to desktop" button follow; the picture is
// rebuilt because the fit may have emptied its bitmap.
void TWindowLayout::RestoreDimensions(const TDimensionValues& values) {
    frmDimensions->SetValues(values);
    frmDimensions->SaveDimensions();
    FitWindowToDimensions();
    preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
}

// The fields alone: the dialog's controls show them when it opens.
void TWindowLayout::StoreDimensions(const TDimensionValues& values) {
    TfrmDimensions& dimensions = *frmDimensions;
    dimensions.ImageWidth = values.width;
    dimensions.ImageHeight = values.height;
    dimensions.AutoWidth = values.autoWidth;
    dimensions.AutoHeight = values.autoHeight;
    dimensions.OriginalWidth = values.originalWidth;
    dimensions.OriginalHeight = values.originalHeight;
    // Writes the registry only if something differs from the stored values. The window is not
    // refitted; that is left to the caller.
    dimensions.SaveDimensions();
}

void TWindowLayout::RefitForSlides(bool newSlideSize) {
    ViewerSettings& settings = services_.Settings();
    // The display starts from the picture's beginning, matching the position 0 passed to the
    // rebuilds below.
    settings.PositionInImage = 0;
    FitWindowToDimensions();
    // With the slide size unchanged the window stays where it is, and a rebuild needs both
    // permission and a file name.
    if (!newSlideSize) {
        if (preparation_.RebuildAllowed() && !settings.ImageFileName.empty()) preparation_.RebuildCurrentPicture(0);
        return;
    }
    const QRect area = GetWorkArea();
    // Centred, but never left of or above the work area: for an area 1920 wide starting at 0 and a
    // window of 2000, centring gives -39 and the maximum gives 0.
    services_.Windows().MainWindow().move(std::max((area.width() - WindowWidth() + 1) / 2 + area.left(), area.left()),
                                          std::max((area.height() - WindowHeight() + 1) / 2 + area.top(), area.top()));
    // The flag is raised for this one rebuild and must be lowered again right after it.
    preparation_.SetCommandRebuildActive(true);
    preparation_.RebuildCurrentPicture(0);
    preparation_.SetCommandRebuildActive(false);
}

}  // namespace lmv
