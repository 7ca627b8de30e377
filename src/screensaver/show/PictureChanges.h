// The working list in a run or a show: which picture comes next, when the
// change comes, and the change itself; with the state that goes from one
// picture to the next (the live auto scroll, a change due at once, pictures
// that failed in a row, the panorama number).
#pragma once

#include <functional>
#include <random>
#include <string>

#include <QString>

#include "screensaver/settings/ImageList.h"

class QObject;
class QTimer;

namespace lmv {

class TDisplayModeSwitch;
class TSaverRun;
class TSaverServices;

// What a picture change asks of the engine, in the order of the change.
struct TPictureChangeSteps {
    // The scroll tick takes the new picture's period.
    std::function<void(int interval)> setTickInterval;
    // The chosen picture is prepared (not the first call).
    std::function<void()> prepareChosenPicture;
};

// What the engine does with a picture it could not prepare.
enum class TFailedPicture {
    ChangeAtOnce,  // the next picture comes at once
    EndShow,       // a show with nothing it can show ends
    NoPicture,     // the run shows the no-picture display
};

class TPictureChanges {
public:
    TPictureChanges(TSaverServices& services, TSaverRun& run, TDisplayModeSwitch& displayModes);
    ~TPictureChanges();
    TPictureChanges(const TPictureChanges&) = delete;
    TPictureChanges& operator=(const TPictureChanges&) = delete;

    // A run or a show: the change timer, owned by that window, and the steps of a change.
    void Connect(QObject& owner, TPictureChangeSteps steps);

    // The pictures of a run, a show or the configuration, with their values.
    TImageList& WorkingList() { return WorkingList_; }
    const TImageList& WorkingList() const { return WorkingList_; }

    bool AutomaticChangeActive() const;
    // The scroll tick's period: the global timer, except in slide mode.
    int ScrollTickInterval() const;
    void SelectNextImage(bool advance, bool backward, bool noListSave);
    // An entry's values become the current picture's.
    void LoadEntryParameters(const TImageListEntry& entry);
    void StartImageChangeTimer();
    // The change itself: the change timer's, the engine's and the keys'.
    void tmrImageChangeTimer();
    // A key or the show's menu: the next picture now, or the previous one.
    void ChangePicture(bool backward);
    // The run ends: no change comes any more.
    void StopImageChange();
    const QTimer* ChangeTimer() const { return tmrImageChange; }

    // AutoScroll, unless AutoScrollOff stopped the current picture.
    bool AutoScrollActive() const { return AutoScrollActive_; }
    // The engine starts a picture with the stored choice, and may stop it for
    // a picture of the window's own shape.
    void TakeAutoScrollSetting();
    void StopAutoScrollForPicture() { AutoScrollActive_ = false; }

    // The engine's preparation: it starts, it succeeded, or it failed
    // (missing: the file had gone).
    void PreparationStarts();
    void PictureShown() { FailuresInARow_ = 0; }
    TFailedPicture PictureFailed(bool missing);
    // The failed picture's change at once is still to be started.
    bool ChangeAtOncePending() const { return ChangeAtOnce; }
    // Stored as ImageFileName, so that the configuration shows it; empty
    // when the current picture did not fail.
    const std::string& FailedImageFileName() const { return FailedImageFileName_; }

    // "Panorama  n / count" for the info panel.
    const QString& PanoramaNumberText() const { return PanoramaNumberText_; }

private:
    void WriteFinishedPicturePosition(const TImageListEntry& entry);

    TSaverServices& services_;
    TSaverRun& Run_;
    TDisplayModeSwitch& DisplayModes_;
    TPictureChangeSteps steps_;
    QTimer* tmrImageChange = nullptr;  // a run's or a show's only

    TImageList WorkingList_;
    bool AutoScrollActive_ = true;
    bool ChangeAtOnce = false;
    bool BackwardChange = false;
    std::string FailedImageFileName_;
    int FailuresInARow_ = 0;
    QString PanoramaNumberText_;
    std::mt19937 Random{std::random_device{}()};
};

}  // namespace lmv
