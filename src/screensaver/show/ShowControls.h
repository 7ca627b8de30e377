// What the user does during a run or a panorama show: the keys, clicks and
// mouse moves that end it or act on it, the info panel with its increment,
// number, author or description and its timer, the show's pop-up menu,
// copying or moving the current picture and opening its map.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <utility>

#include <QPoint>
#include <QString>

#include "screensaver/show/ShowInput.h"
#include "screensaver/texts/ShowTexts.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QMouseEvent;
class QTimer;
class QWidget;

namespace lmv {

class TPictureChanges;
class TRunBubbles;
class TSaverRun;
class TSaverScrollEngine;
class TSaverServices;
struct TPictureInfo;
enum class MapOrigin;

class TShowControls {
public:
    TShowControls(QWidget& window, TSaverServices& services, TSaverRun& run, TPictureChanges& changes,
                  TRunBubbles& bubbles, const TPictureInfo& pictureInfo);
    TShowControls(const TShowControls&) = delete;
    TShowControls& operator=(const TShowControls&) = delete;

    // The info panel, its timer and, in a show, the menu, over the engine's
    // frame; the moves over the engine's controls reach the window too.
    void CreateShowControls(TSaverScrollEngine& engine);

    void FormKeyDown(QKeyEvent* event);
    void FormMouseDown(QMouseEvent* event);
    void FormMouseMove(QPoint globalPosition);

    // A new picture: a number, author or description on the panel follows it.
    void RenewInfoPanel();
    // The information panel painted again at once, when it exists.
    void RepaintInfoPanel();
    void SetDescriptionText(QString text) { DescriptionText = std::move(text); }
    // The run ends: the panel's timer with it.
    void StopIncrementDisplay();

    // The info panel and the menu (a show's only); none before they are made.
    QFrame* InfoPanel() const { return pnlIncrementDisplay; }
    QLabel* InfoLabel() const { return lblIncrementDisplay; }
    QTimer* InfoTimer() const { return tmrIncrementDisplay; }
    QMenu* ShowMenu() const { return pumPanoramaShow; }

private:
    void HandleDisplayKey(int key);
    void PlaceIncrementPanel();
    void tmrIncrementDisplayTimer();
    void CopyOrMovePictureFile(bool move);
    void OpenPictureMap(MapOrigin origin);
    void SaveIncrementForCurrentShow();
    void CreateShowMenu();
    void ApplyShowTexts();
    TInputState InputState() const;
    void ChangePictureNow(bool backward);
    void HideCursorAndRedraw();
    QString InfoPanelText(int key, int increment) const;
    static QString WithLineBreaksForPanel(QString text);
    std::string ChooseCopyTarget(const std::filesystem::path& proposed);
    const TShowTexts& ShowTexts() const;

    QWidget& window_;
    TSaverServices& services_;
    TSaverRun& run_;
    TPictureChanges& changes_;
    TRunBubbles& bubbles_;
    const TPictureInfo& pictureInfo_;
    TSaverScrollEngine* engine_ = nullptr;  // a run's or a show's only
    TMouseMoveExit MouseMoveExit;
    QString DescriptionText;  // the info panel's description of the picture
    QFrame* pnlIncrementDisplay = nullptr;
    QLabel* lblIncrementDisplay = nullptr;
    QTimer* tmrIncrementDisplay = nullptr;
    QMenu* pumPanoramaShow = nullptr;
    enum class TInfoPanelShows { Increment, PanoramaNumber, Author, Description };
    TInfoPanelShows InfoPanelShows_ = TInfoPanelShows::Increment;
    std::array<QAction*, smiCount> ShowMenuItems_{};
};

}  // namespace lmv
