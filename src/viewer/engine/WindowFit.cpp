// Sizing the main window and the picture control from the dimension
// settings and from the picture, and the display's aspect ratio.
#include <QApplication>

#include "platform/Image32View.h"
#include "platform/PaintsOnly.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/FullScreenDisplayModes.h"
#include "viewer/engine/PicturePreparation.h"
#include "viewer/engine/WindowLayout.h"
#include "viewer/shell/ViewerSettings.h"

namespace lmv {

// Applies only when the height comes from the picture and not from the work area. LayoutChanging
// stays up until the last step, so code that checks it can tell these resizes from the user's.
void TWindowLayout::FitWindowHeightToImage(int height) {
    if (!frmDimensions->OriginalHeight || frmDimensions->AutoHeight) return;
    LayoutChanging = true;
    // A very flat picture still gets a control 25 pixels high.
    height = std::max(height, 25);
    SetClientHeight(height + VisiblePanelsHeight());
    if (WindowHeight() > WorkAreaHeight()) {
        SetWindowHeight(WorkAreaHeight());
        // The limit is on the outer window, so the picture's share is worked out again from the
        // client area. With panels of 60, a frame of 40 and a work area of 800, a picture of 900
        // makes a window of 1000; cut to 800, it leaves 760 - 60 = 700.
        height = ClientHeight() - VisiblePanelsHeight();
    }
    parts_.ImageAffichee->resize(parts_.ImageAffichee->width(), height);
    KeepWindowOnWorkArea();
    CentreWaitingWindow();
    PaintPending();
    LayoutChanging = false;
}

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
        // The control is centred when the client area is wider than the picture: a client width of
        // 400 and a picture of 301 give x = 50.
        picture.setGeometry((ClientWidth() - width + 1) / 2, picture.y(), width, picture.height());
        KeepWindowOnWorkArea();
        CentreWaitingWindow();
        PaintPending();
        LayoutChanging = false;
    }
    // Outside the condition, so the panel is placed even when the width does not come from the
    // picture.
    PlaceControlPanel();
}

// A dimension taken from the picture is not known yet, so it is mostly left as it stands;
// FitWindowHeightToImage and FitWindowWidthToImage set it from the picture's size.
void TWindowLayout::FitWindowToDimensions() {
    LayoutChanging = true;
    TfrmDimensions& d = *frmDimensions;
    Image32View& picture = *parts_.ImageAffichee;
    picture.move(0, services_.Settings().HideToolbar ? 0 : ToolBarHeight());
    // Width: the work area, or the stored width (at least the minimum client width), never wider than the work area.
    if (d.AutoWidth) {
        SetWindowWidth(WorkAreaWidth());
    } else {
        if (!d.OriginalWidth) SetClientWidth(std::max(d.ImageWidth, kMinimumClientWidth));
        if (WindowWidth() > WorkAreaWidth()) SetWindowWidth(WorkAreaWidth());
    }
    // Height, unless taken from the picture: the stored height, or the work area's.
    if (!d.OriginalHeight || d.AutoHeight) {
        // The client height is set first because only then does WindowHeight tell whether frame,
        // panels and picture fit the work area.
        SetClientHeight(d.ImageHeight + VisiblePanelsHeight());
        if (WindowHeight() > WorkAreaHeight() || d.AutoHeight) {
            SetWindowHeight(WorkAreaHeight());
            // The panels may use up the whole client height; the control still keeps one pixel.
            picture.resize(picture.width(), std::max(1, ClientHeight() - VisiblePanelsHeight()));
        } else {
            picture.resize(picture.width(), d.ImageHeight);
        }
    }
    // The control fills the client width, or stands centred at its own width.
    picture.resize(ClientWidth(), picture.height());
    if (!d.AutoWidth) {
        const bool wasHidden = picture.isHidden();
        picture.show();
        // The old bitmap is emptied before the control changes width. The control is shown for
        // this, and hidden again if it was hidden before.
        picture.Bitmap().SetSize(0, 0);
        picture.BitmapChanged();
        if (wasHidden) picture.hide();
        // With a client width of 500 and a stored width of 301, the control starts at (500 - 301 +
        // 1) / 2 = 100.
        picture.setGeometry((ClientWidth() - d.ImageWidth + 1) / 2, picture.y(), d.ImageWidth, picture.height());
    }
    LayoutClientArea();
    PlaceControlPanelEvenIfHidden();
    KeepWindowOnWorkArea();
    LayoutChanging = false;
}

void TWindowLayout::GrowToScaledPicture(int scaledLength, bool vertical) {
    LayoutChanging = true;
    Image32View& picture = *parts_.ImageAffichee;
    if (vertical) {
        const int length = std::min(scaledLength, WorkAreaHeight() + ClientHeight() - WindowHeight());
        picture.resize(picture.width(), length);
        SetClientHeight(length + VisiblePanelsHeight());
    } else {
        // Client width minus window width is the frame, taken as a negative number. A work area of
        // 1920, a client width of 800 and a window of 816 allow a picture of 1904.
        const int length = std::min(scaledLength, WorkAreaWidth() + ClientWidth() - WindowWidth());
        picture.resize(length, picture.height());
        // A short picture keeps its own length while the window stops at the minimum client width.
        SetClientWidth(std::max(length, kMinimumClientWidth));
    }
    KeepWindowOnWorkArea();
    CentreWaitingWindow();
    PlaceControlPanelEvenIfHidden();
    LayoutChanging = false;
}

// With no picture to measure, the stored sizes count even where OriginalWidth or OriginalHeight is
// set.
void TWindowLayout::FitEmptyWindowToDimensions() {
    const TfrmDimensions& d = *frmDimensions;
    LayoutChanging = true;
    // The stored width is a client width, so the frame, window minus client, is added before the
    // outer width is limited to the work area.
    SetWindowWidth(d.AutoWidth ? WorkAreaWidth()
                               : std::min(WorkAreaWidth(),
                                          std::max(d.ImageWidth, kMinimumClientWidth) + WindowWidth() - ClientWidth()));
    SetWindowHeight(d.AutoHeight ? WorkAreaHeight()
                                 : std::min(WorkAreaHeight(),
                                            d.ImageHeight + VisiblePanelsHeight() + WindowHeight() - ClientHeight()));
    LayoutChanging = false;
    // The empty control fills the client width, unlike in FitWindowToDimensions, where it may
    // stand at its stored width.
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

// The result is height divided by width, the inverse of the usual ratio; a 1280 by 1024 screen
// gives 0.8. Both sizes are also handed back through the parameters, height first.
double TWindowLayout::DisplayAspectRatio(int& height, int& width) const {
    const ViewerSettings& settings = services_.Settings();
    if (settings.FullScreen) {
        const int mode = settings.GlobalFullScreenDisplay ? displayModes_.AcceptedHeight() : settings.FullScreenDisplayHeight;
        // Zero stands for no display mode of its own, so the virtual screen's size is used.
        if (mode == 0) {
            const TfrmVirtualScreen& screen = services_.Windows().VirtualScreen();
            height = screen.GetVirtualHeight();
            width = screen.GetVirtualWidth();
        } else if (mode == 1024) {
            height = 1024;
            width = 1280;
        } else {
            height = mode;
            // Every other mode is taken as 4:3, so 768 gives 1024 and 600 gives 800. The mode of
            // 1024 lines is handled above because it is 5:4.
            width = mode * 4 / 3;
        }
    } else {
        const TDisplayGeometry& g = preparation_.State().Geometry();
        const TfrmDimensions& d = *frmDimensions;
        // A height taken from the picture is the source height, limited to what the work area
        // leaves after frame and panels. Otherwise the control's present height counts.
        height = d.OriginalHeight ? std::min(g.SourceHeight, WorkAreaHeight() + ClientHeight() - WindowHeight() -
                                                                  VisiblePanelsHeight())
                                  : parts_.ImageAffichee->height();
        width = d.OriginalWidth ? std::min(g.SourceWidth, WorkAreaWidth() + ClientWidth() - WindowWidth())
                                : parts_.ImageAffichee->width();
    }
    // A width of zero gives 0.0 instead of a division by zero.
    return width > 0 ? double(height) / width : 0.0;
}

}  // namespace lmv
