// The main window's layout: its size taken from the image dimensions, the
// tool bar and the control panel hidden or shown, the window kept on the work
// area, the scroll controls' place in the control panel, the border options,
// the background colour and the display's aspect ratio. It owns the dimensions
// dialog and arranges the parts of the window that the window made; it
// reaches the rest of the viewer through its services.
#pragma once

#include <cstdint>
#include <string>

#include <QColor>
#include <QSize>

#include "viewer/settings/ViewerServices.h"

class QFrame;
class QLabel;
class QRect;

namespace lmv {

class TFullScreenDisplayModes;
class TPicturePreparation;
class TViewerMenus;

class Image32View;
class TToolBarPanel;
class TfrmDimensions;

// The parts of the main window that the layout arranges; the window made them and keeps them.
struct TLayoutParts {
    QWidget* menuBar = nullptr;
    QWidget* ClientArea = nullptr;
    TToolBarPanel* ToolBar = nullptr;
    Image32View* ImageAffichee = nullptr;
    QLabel* lblNoPicture = nullptr;
    QWidget* pnlControl = nullptr;
    QWidget* pnlScroll = nullptr;
    QFrame* shpBorder1 = nullptr;
    QFrame* shpBorder2 = nullptr;
};

class TWindowLayout final : public TLayoutServices, public TDimensionServices {
public:
    TWindowLayout(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation,
                  TFullScreenDisplayModes& displayModes);
    TWindowLayout(const TWindowLayout&) = delete;
    TWindowLayout& operator=(const TWindowLayout&) = delete;

    static constexpr int kMinimumClientWidth = 400;

    // The parts it arranges.
    void Arrange(const TLayoutParts& parts);
    // Made with the other dialogs at start; none in the import mode.
    void MakeDimensionsDialog(const std::string& programName);
    TfrmDimensions* DimensionsDialog() const { return frmDimensions; }

    // ---- the client area: the window less its menu bar; the frame is the window manager's
    int MenuBarHeight() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    int WindowWidth() const;
    int WindowHeight() const;
    void SetWindowWidth(int width);
    void SetWindowHeight(int height);
    // The window's own size, without the frame the window manager adds.
    void ResizeWindow(QSize size);
    int ToolBarHeight() const;
    // The tool bar's and the control panel's heights, where shown.
    int VisiblePanelsHeight() const;
    void LayoutClientArea();
    void CentreNoPictureLabel();
    void CentreWaitingWindow();
    void KeepWindowOnWorkArea();
    void CentreWindow() override;

    // ---- the window fitted to the dimensions and to the picture
    void FitWindowToDimensions() override;
    void FitWindowHeightToImage(int height);
    void FitWindowWidthToImage(int width);
    // A length taken from the picture: the picture control grows to the
    // scaled picture as far as the work area allows.
    void GrowToScaledPicture(int scaledLength, bool vertical);
    // Without a picture the window takes the size of the dimensions.
    void FitEmptyWindowToDimensions();
    void PlaceControlPanelEvenIfHidden();
    // The screen's height to width, and the two lengths: full screen's display
    // mode, or the room the window leaves the picture; 0 without a width.
    double DisplayAspectRatio(int& height, int& width) const;

    // ---- the background around the picture: the client area, full screen, the slide edges, the waiting window
    void SetBackgroundColor(std::int32_t colour);
    QColor BackgroundQColor() const;

    // ---- the tool bar and the control panel
    void SetControlPanelHidden(bool hidden);
    void SetToolbarHidden(bool hidden);
    void ToggleControlPanelAndToolbar();
    void LayoutToolbar();
    void PlaceControlPanel();
    // The scroll controls in the wide layout, or in the narrow one of a small full screen.
    void LayOutScrollPanel(bool narrow) override;
    bool NarrowScrollPanel() const { return ScrollPanelNarrow; }
    // The picture control and the scroll controls lent to full screen, and their way back.
    QWidget& ImageControl() override;
    void ReturnScrollPanel() override;
    void ReturnImageControl() override;
    void PlaceImageControl(const QRect& geometry) override;

    // ---- the layout commands
    void mnuHideControlPanelClick();
    void mnuShowControlPanelClick();
    void mnuHideToolbarClick();
    void mnuShowToolbarClick();
    void SetControlPanelLocation(int location);
    // A picture drawn straight onto the window is drawn again, after a command's window.
    void RedrawIfDirect();
    // The border is chosen once, before the window first shows.
    void ApplyBorderStyle();
    void ShowBorderOptions();
    void mnuNoBordersClick();
    void mnuAllowDragToResizeClick();

    // ---- the dimensions dialog
    void mnuSetImageDimensionsClick();
    void RunDimensionsDialog(int captureMode) override;
    TDimensionValues DimensionValues() const override;
    void RestoreDimensions(const TDimensionValues& values) override;
    void StoreDimensions(const TDimensionValues& values) override;
    void RefitForSlides(bool newSlideSize) override;
    // 0 picture display; 1 and 2 while a capture command has the dialog open.
    int DimensionsMode() const { return DimensionsDialogMode; }

    // ---- what the border drag asks
    // The tool bar or the control panel is being hidden or shown, or the
    // window fitted: the size changes this causes are no border drag.
    bool Changing() const { return LayoutChanging; }
    // The border the window was created with lets it be dragged.
    bool Sizeable() const { return WindowSizeable_; }

private:
    void ResizeForPanel(int panelHeight, bool hidden, bool above);
    void PanelCommand(const char* helpLabel, void (TWindowLayout::*setHidden)(bool), bool hidden);

    TViewerServices& services_;
    TViewerMenus& menus_;
    TPicturePreparation& preparation_;
    TFullScreenDisplayModes& displayModes_;
    TLayoutParts parts_;
    TfrmDimensions* frmDimensions = nullptr;
    bool LayoutChanging = false;
    bool ScrollPanelNarrow = false;
    // The border the window was created with; it stays for the window's life.
    bool WindowFrameless_ = false;
    bool WindowSizeable_ = true;
    int DimensionsDialogMode = 0;
};

}  // namespace lmv
