// The picture information command, the map key and the map modes of the
// debug submenu. It owns the picture-information window, whose own logic is
// in ImageInfo_fm, with the map window inside it.
#pragma once

#include "platform/MadeOnUse.h"

class QWidget;

namespace lmv {

class TfrmImageInfo;
class TViewerMenus;
class TViewerServices;
class TWebServices;

class TPictureInformation {
public:
    TPictureInformation(TViewerServices& services, TViewerMenus& menus, TWebServices& web);
    TPictureInformation(const TPictureInformation&) = delete;
    TPictureInformation& operator=(const TPictureInformation&) = delete;

    // Its window, a child of the main window made on use.
    void MakeWindowsOnUse();
    // The texts of its window once made, or only if it is `only`.
    void ApplyTexts(const QWidget* only);

    void mnuImageInfoClick();
    void ShowImageMap();
    void SetMapMode(int mode);
    // Tells the map-mode items apart by the item that was clicked.
    void mnuMapEnabledClick();

    // The picture-information window belongs to the picture being left.
    void PictureLeft();
    // It or its map window shows (the full-screen panel stays while it does).
    bool AnyWindowVisible() const;
    // Closed before a second viewer's command runs; none before they are made.
    QWidget* ImageInfoWindow() const;
    QWidget* MapWindow() const;

private:
    void FillImageInfo();
    void RedrawPictureAfterDialog();
    void EnableCommands(bool enable);

    TViewerServices& services_;
    TViewerMenus& menus_;
    TWebServices& web_;
    TMadeOnUse<TfrmImageInfo> frmImageInfo{"frmImageInfo"};
};

}  // namespace lmv
