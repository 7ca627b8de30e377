// The main window's place: the commands that put it at a corner or the centre
// of the work area, the fit to the desktop and its tool button, the
// virtual-screen dialog, and where dialogs stand over the picture. The
// window's size is the layout's, which it asks to refit.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "viewer/settings/ViewerServices.h"

class QWidget;

namespace lmv {

class TPicturePreparation;
class TToolBarPanel;
class TViewerMenus;
class TWindowLayout;

class TWindowPlacement final : public TPlacementServices {
public:
    TWindowPlacement(TViewerServices& services, TViewerMenus& menus, TWindowLayout& layout,
                     TPicturePreparation& preparation);
    TWindowPlacement(const TWindowPlacement&) = delete;
    TWindowPlacement& operator=(const TWindowPlacement&) = delete;

    // The tool bar that holds "Fit to desktop", and the picture dialogs stand over; the window made them.
    void Arrange(TToolBarPanel& toolBar, const QWidget& picture);
    // From now on the "Fit to desktop" button follows the dimensions dialog's screen sizes.
    void ConnectFitToDesktop();

    // ---- the window's place on the work area
    void mnuDesktopCenterClick();
    void mnuTopLeftClick();
    void mnuTopRightClick();
    void mnuBottomLeftClick();
    void mnuBottomRightClick();
    void mnuFitToScreenClick();
    void ShowFitToDesktopPressed(bool pressed) override;
    bool FitToDesktopPressed() const { return FitToDesktopDown; }

    // ---- the virtual screen
    void mnuVirtualScreenClick();

    // ---- dialogs over the picture
    // point receives the place worked out; apply moves the dialog there.
    void PlaceDialogOverImage(QWidget& form, QWidget* okButton, QPoint& point, bool apply);
    // Where a dialog of that outer size stands over the picture.
    QPoint DialogOverImageTopLeft(QSize outer) const;
    // The area the dialogs (and the own map window) stand in.
    QRect DialogArea() const override;

private:
    bool LeaveFitToDesktop();
    void PlaceAtCorner(bool right, bool bottom);
    void UpdateVirtualScreenMenus();

    TViewerServices& services_;
    TViewerMenus& menus_;
    TWindowLayout& layout_;
    TPicturePreparation& preparation_;
    TToolBarPanel* toolBar_ = nullptr;
    const QWidget* picture_ = nullptr;
    bool FitToDesktopDown = false;
};

}  // namespace lmv
