// The viewer's slide show: the dialog that switches slide mode on with its
// timer, direction and view size, and back to the default scroll settings;
// slide mode itself; the exact-ratio, slide-edge and auto-scroll-off options.
// It owns the slide-show dialog and reaches the rest of the viewer only
// through its services.
#pragma once

#include "platform/MadeOnUse.h"

class QWidget;

namespace lmv {

class TViewerMenus;

class TfrmSlideShow;
class TViewerServices;
struct TViewerTexts;

class TSlideShow {
public:
    TSlideShow(TViewerServices& services, TViewerMenus& menus);
    TSlideShow(const TSlideShow&) = delete;
    TSlideShow& operator=(const TSlideShow&) = delete;

    // The dialog, a child of the main window made on use.
    void MakeWindowsOnUse();

    void mnuSlideShowClick();
    void mnuIncrementfromImageWidthClick();
    // Slide mode on or off, with the increment controls that follow it; on,
    // slides are cut from the view's own size, refitted at once unless told not.
    void SetIncrementFromWidth(bool value, bool refitForAutoSize = true);
    void mnuExactAspectRatioClick(int value);
    void mnuHideSlidesEdgesClick(int value);
    void mnuAutoScrollOffClick();

    // The texts of its dialog once made, or only when it is `only`.
    void ApplyTexts(const TViewerTexts& texts, const QWidget* only);
    // Closed before a second viewer's command runs; none before it is made.
    TfrmSlideShow* SlideShowWindow() const;

private:
    void StartSlideShow(const TfrmSlideShow& dialog);
    void StopSlideShow();

    TViewerServices& services_;
    TViewerMenus& menus_;
    TMadeOnUse<TfrmSlideShow> frmSlideShow{"frmSlideShow"};
};

}  // namespace lmv
