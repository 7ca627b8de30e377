// The picture's preparation: every rebuild of the display buffer (load the
// picture, add the mirror, choose the scroll axis, test for 360 degrees, fit
// the window, scale with the stretch filter and tile the copies end to end),
// its state, whether it runs, what waits for its end (a close, a command's own
// re-enabling), whether layout changes may rebuild the picture, the buffer's
// longest side by axis, and the lock that keeps input away from the window
// while it runs.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include "platform/MadeOnUse.h"
#include "viewer/picture/PreparationState.h"
#include "viewer/settings/PictureRequest.h"

class QFrame;
class QLabel;
class QWidget;

namespace lmv {

class Bitmap32;
class Image32View;
class PictureFile;
class TCapture;
class TCompleteImageOverview;
class TDisplayEngine;
class TFileOpening;
class TPictureHistory;
class TFullScreenMode;
class TGradient;
class TPositionBar;
class TScrolling;
class TToolBarPanel;
class TViewerMenus;
class TViewerServices;
struct TViewerTexts;
class TWindowLayout;
class TfrmDimensions;
class TfrmFullScreen;
class TfrmWaiting;
class WindowInputLock;
struct TCompletionResult;
struct ViewerSettings;

// The controls it draws into; the window made them and keeps them.
struct TPreparationControls {
    TToolBarPanel* ToolBar = nullptr;
    Image32View* ImageAffichee = nullptr;
    QLabel* lblNoPicture = nullptr;
    TGradient* grdBackground = nullptr;
    QFrame* shpBorder1 = nullptr;
    QFrame* shpBorder2 = nullptr;
    TPositionBar* pnlPosInImage = nullptr;
    QLabel* pnlPosition = nullptr;
    QLabel* lblZoom = nullptr;
    QLabel* lblScrollIncrement = nullptr;
    QLabel* imgDD = nullptr;
};

// What it tells the window, in the order of the preparation, and what it asks it.
struct TPreparationWindow {
    // Before the preparation holds the window: what belongs to the picture being left goes.
    std::function<void()> pictureLeaving;
    // The preparation ended and no close waits: the picture's sound follows it.
    std::function<void()> settled;
    // The settings reach the store after a load (the start's first picture once it shows).
    std::function<void(bool havePicture)> storeSettings;
    // A picture that cannot be shown in full screen ends the viewer.
    std::function<void()> endProgram;
    std::function<void()> contextHelpOn;
    std::function<void(const QString&)> writeApplicationTitle;
    // The splash covers the start's first picture.
    std::function<bool()> splashCovers;
    std::function<QString()> baseCaption;
    std::function<int()> lockedPosition;
};

class TPicturePreparation {
public:
    TPicturePreparation(QWidget& window, TViewerServices& services, TViewerMenus& menus, TScrolling& scrolling,
                        TWindowLayout& layout, TFullScreenMode& fullScreenMode, TFileOpening& fileOpening,
                        TPictureHistory& history, TCapture& capture, TDisplayEngine& engine,
                        TCompleteImageOverview& overview, int maxBufferLength);
    ~TPicturePreparation();
    TPicturePreparation(const TPicturePreparation&) = delete;
    TPicturePreparation& operator=(const TPicturePreparation&) = delete;

    // Once the window has made its controls and dialogs.
    void Connect(const TPreparationControls& controls, TPreparationWindow window);
    // Its own window, made at its first use.
    void MakeWindowsOnUse();
    // Stands centred over the picture while a picture that takes long is prepared.
    TfrmWaiting& WaitingWindow();
    TfrmWaiting* WaitingWindowIfMade() const;
    // The waiting window's text ("Loading image, please wait..."), none when it is switched off.
    QString WaitText() const;
    // The whole picture reduced to the screen, built with each picture.
    void SetPositionBarColours(QColor noMirror, QColor withMirror);

    TPreparationState& State() { return State_; }
    const TPreparationState& State() const { return State_; }

    // A picture is being prepared or rebuilt: nothing may move it meanwhile.
    bool Busy() const { return Busy_; }
    void SetBusy(bool busy) { Busy_ = busy; }
    // A close asked for while busy, run when the preparation ends.
    bool CloseRequested() const { return CloseRequested_; }
    void SetCloseRequested(bool requested) { CloseRequested_ = requested; }
    // False while layout changes are folded into one rebuild.
    bool RebuildAllowed() const { return RebuildAllowed_; }
    void SetRebuildAllowed(bool allowed) { RebuildAllowed_ = allowed; }
    // A command's rebuild: the command enables the commands again after its dialog.
    bool CommandRebuildActive() const { return CommandRebuildActive_; }
    void SetCommandRebuildActive(bool active) { CommandRebuildActive_ = active; }
    // The display buffer's longest side, by axis 1, 2.
    const std::array<int, 3>& MaxBufferLength() const { return MaxBufferLength_; }
    void LockInput(bool locked);

    // Rebuilds the display buffer for the picture asked for.
    void LoadAndDisplayImage(const TPictureRequest& request);
    void RebuildCurrentPicture(int position);
    // The command that asked for it enables the commands again after its dialog.
    void RebuildForCommand(int position);
    // Through the full-screen command when pictures load in full screen, else in place.
    void RebuildForDisplayChange();
    // The automatic orientation judged again for the picture shown.
    void ReevaluateOrientation();
    int EffectiveStretchFilter() const;
    bool LoadInProgress() const { return State_.LoadInProgress(); }
    // A load, or a scroll step drawing.
    bool IsPreparing() const;
    void SetPictureCommandsEnabled(bool enabled);
    // A border drag: the background shows where the picture was until the rebuild.
    void HidePictureForResize();
    void ShowPictureAgain();
    void SetZoomLabel(int percent);

private:
    bool PrepareBuffer(const std::string& fileName, bool fileThere, bool addMirror, int stretchFilter, int& position);
    void PlaceSlide();
    void ScaleAndTile(const PictureFile& picture, const std::string& fileName, bool addMirror, int stretchFilter);
    void PlaceSlideEdges();
    void HandleLoadFailure(const std::string& fileName);
    void RememberPictureFolder(const std::string& fileName);
    void FinishWithPicture(const std::string& fileName, int position);
    void CompleteAfterFirstFrame();
    void ApplyCompletion(TCompletionResult& result);
    void FinishWithoutPicture();
    void FinishPreparation(bool havePicture, QSize sizeAtEntry);
    void UpdateCaptions(bool havePicture);
    void UpdatePositionBarForPicture(bool havePicture);

    const TDisplayGeometry& DisplayGeometry() const { return State_.Geometry(); }
    TfrmFullScreen* FullScreenWindow() const;
    TfrmDimensions* Dimensions() const;
    const TViewerTexts& Texts() const;
    int VisibleLength() const;

    QWidget& window_;
    TViewerServices& services_;
    ViewerSettings& settings_;
    TViewerMenus& menus_;
    TScrolling& scrolling_;
    TWindowLayout& layout_;
    TFullScreenMode& fullScreenMode_;
    TFileOpening& fileOpening_;
    TPictureHistory& history_;
    TCapture& capture_;
    TDisplayEngine& engine_;
    TCompleteImageOverview& overview_;
    TPreparationControls controls_;
    TPreparationWindow windowHooks_;
    QColor PositionBarColourNoMirror;
    QColor PositionBarColourWithMirror;
    TMadeOnUse<TfrmWaiting> frmWaiting{"frmWaiting"};

    TPreparationState State_;
    bool Busy_ = false;
    bool CloseRequested_ = false;
    bool RebuildAllowed_ = false;
    bool CommandRebuildActive_ = false;
    std::array<int, 3> MaxBufferLength_;
    std::unique_ptr<WindowInputLock> InputLock_;
};

}  // namespace lmv
