// The complete-image overview: the whole picture in a window of its own with
// frames over the part the view shows, opened and closed from the main window,
// kept in step with the view, its position-frame menus, and a click in it that
// moves the view there. The window is made at its first use.
#pragma once

#include <functional>

#include <QPoint>

#include "platform/MadeOnUse.h"
#include "viewer/overview/CompleteImage_fm.h"

class QWidget;

namespace lmv {

class TDisplayEngine;
class TFileOpening;
class TPicturePreparation;
class TScrolling;
class TToolBarPanel;
class TViewerMenus;
class TViewerServices;

// What stays the main window's: the overview's scroll keys act on its
// picture; where the pointer rests goes to the full screen's hidden cursor.
struct TOverviewWindowHooks {
    std::function<void(TfrmCompleteImage::Handlers&)> keys;
    std::function<void(QPoint)> cursorRests;
};

class TCompleteImageOverview {
public:
    TCompleteImageOverview(QWidget& window, TViewerServices& services, TViewerMenus& menus,
                           TPicturePreparation& preparation, TDisplayEngine& engine, TScrolling& scrolling,
                           TFileOpening& fileOpening);
    TCompleteImageOverview(const TCompleteImageOverview&) = delete;
    TCompleteImageOverview& operator=(const TCompleteImageOverview&) = delete;

    // Once the window has made its tool bar; the overview is made at its first use.
    void Connect(TToolBarPanel& toolBar, TOverviewWindowHooks hooks);

    TfrmCompleteImage& Window();
    TfrmCompleteImage* WindowIfMade() const;
    bool Visible() const;

    void mnuCompleteImageClick();
    void mnuShowPositionNoClick();
    void mnuShowPositionYesClick();
    void mnuShowPositionDoubleBufferClick();
    // The frames over the part shown; withSize also sizes them to the view.
    void UpdateCompleteImageMarker(bool withSize);

private:
    void ConnectCompleteImage(TfrmCompleteImage& overview);
    TCompleteImageArea CompleteImageArea() const;
    void CompleteImageClosed();
    void SetShowPositionInCompleteImage(bool show);
    void TogglePositionInCompleteImage();
    void ResizeCompleteImageMarker();
    void RefreshDisplay();
    void MoveViewToCompleteImagePoint(QPoint at);

    QWidget& window_;
    TViewerServices& services_;
    TViewerMenus& menus_;
    TPicturePreparation& preparation_;
    TDisplayEngine& engine_;
    TScrolling& scrolling_;
    TFileOpening& fileOpening_;
    TToolBarPanel* toolBar_ = nullptr;
    TOverviewWindowHooks hooks_;
    TMadeOnUse<TfrmCompleteImage> frmCompleteImage{"frmCompleteImage"};
};

}  // namespace lmv
