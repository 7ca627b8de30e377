// The preparation's own state: the display geometry it works out for each
// picture, which it alone writes, whether it runs, whether its buffer may be
// drawn and what it leaves until its first frame. The window runs the
// preparation's steps on its controls and tells it here what each step found.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QSize>

#include "viewer/picture/PictureCompletion.h"
#include "viewer/picture/SlowPreparationPaint.h"
#include "viewer/settings/DisplayGeometry.h"

namespace lmv {

class TPreparationState {
public:
    const TDisplayGeometry& Geometry() const { return Geometry_; }
    // From the first step of a preparation to its last one.
    bool LoadInProgress() const { return LoadInProgress_; }
    // The buffer holds the picture prepared last and may be drawn.
    bool DisplayReady() const { return DisplayReady_; }

    // The settings were read: the stored orientation's axis stands until a picture is prepared.
    void SettingsRead(int orientation);
    // What the last preparation left for after its first frame is of no use any more.
    void Begin();
    // Nothing is measured yet.
    void Start();
    // Nothing is drawn until the new buffer is ready.
    void WithdrawBuffer() { DisplayReady_ = false; }
    void MeasureFile(std::uintmax_t fileSize);
    void TakeSource(QSize picture);
    void CompareWithDisplay(int displayWidth, int displayHeight);
    // The orientation's axis (1, 2), or the picture's shape against the display
    // unless the axis is kept; the source's height follows it with the mirror.
    void ChooseAxis(int orientation, double displayRatio, bool keepAxis, bool addMirror);
    // A picture that could not be loaded leaves the axis the window had.
    void RestoreAxis(int axis);
    // The slide is the control, or in a full-screen slide show the dimension
    // settings fitted into the screen, shrunk to the control's exact aspect when asked.
    void PlaceSlide(QSize control);
    void PlaceSlideOnScreen(QSize control, QSize screen, QSize dimensions, bool exactRatio);
    void TakeBuffer(int scaledLength, int thickness, int sourceThickness);
    void SetZoom(int percent);
    // The visible lengths: the slide or the screen in full screen, else the control.
    void MeasureView(bool fullScreen, bool slides, QSize screen, QSize control);
    void MeasureViewWidth(bool fullScreen, bool slides, int screenWidth, int controlWidth);
    void TakeIs360(bool is360) { Geometry_.PictureIs360 = is360; }
    // Hidden slide edges grow with the zoom, up to 4 pixels.
    void SizeSlideEdges();
    // A rebuild of the picture shown last keeps its relative position at the
    // control's new thickness across the scroll axis.
    bool SamePictureAsLast(const std::string& fileName) const { return fileName == LastPreparedFile; }
    int RescaledToControl(int position, QSize control) const;
    // The buffer is ready for the picture in this control, remembered for its next rebuild.
    void Shown(const std::string& fileName, QSize control);
    void End() { LoadInProgress_ = false; }
    // What shows while the picture is made (the waiting window) is painted
    // only once the making has lasted a frame (Progress), and no more once it is done.
    void PaintWhenSlow(std::function<void()> paint) { SlowPaint.Arm(std::move(paint)); }
    void Progress() { SlowPaint.Check(); }
    // Before the decoding: true when the picture may outlast a frame and what
    // shows meanwhile is still to be painted.
    bool PaintsBeforeDecoding(const TPictureWork& work) const { return SlowPaint.Armed() && MayOutlastAFrame(work); }
    void PaintNow() { SlowPaint.PaintNow(); }
    void PictureMade() { SlowPaint.Disarm(); }

    // What this preparation leaves until its first frame, and the overview's
    // area (its width and height) for when it arrives.
    void PlanCompletion(TCompletionPlan plan, QSize overviewArea);
    bool CompletionPlanned() const { return !CompletionPlan.Empty(); }
    // Each preparation's number: a frame of an earlier one starts nothing.
    int Number() const { return PreparationNumber; }
    // Starts the plan of preparation `number` if it is still the last one and
    // its plan stands; `done` runs later on receiver's thread.
    void StartCompletion(int number, QObject* receiver, std::function<void(TCompletionResult&)> done);
    const std::filesystem::path& CompletionFile() const { return CompletionPlan.file; }
    QSize CompletionOverviewArea() const { return OverviewArea; }
    void CompletionApplied() { CompletionPlan = TCompletionPlan{}; }

private:
    TDisplayGeometry Geometry_;
    bool LoadInProgress_ = false;
    bool DisplayReady_ = false;
    std::string LastPreparedFile;
    QSize LastControl{0, 0};
    int PreparationNumber = 0;
    TCompletionPlan CompletionPlan;
    QSize OverviewArea;
    TPictureCompletion Completion;
    TSlowPreparationPaint SlowPaint;
};

}  // namespace lmv
