/*
 * Holds the numbers one picture preparation works out and later steps read: source size, scroll
 * axis, slide rectangle, scaled length, zoom and visible area, nearly all in one shared geometry
 * record. The setters rely on order: the source size comes before the axis and ratio tests, the
 * slide before the view is measured, and the zoom before the slide edges. A preparation number
 * ties the completion work that follows to the preparation that planned it.
 */
#include "viewer/picture/PreparationState.h"

#include <algorithm>

#include "shared/VexoUtils.h"
#include "viewer/picture/DisplayBufferGeometry.h"

namespace lmv {
namespace {

int VisibleLength(bool fullScreen, bool slides, int slide, int screen, int control) {
    return fullScreen ? (slides ? slide : screen) : control;
}

}  // namespace

// Any value other than 2 gives axis 1, so the axis is valid before a picture has been measured.
void TPreparationState::SettingsRead(int orientation) { Geometry_.ScrollAxis = orientation == 2 ? 2 : 1; }

void TPreparationState::Begin() {
    // The old completion is cancelled and its plan emptied before the number moves on, so a late
    // StartCompletion for the previous picture finds neither its number nor its plan.
    Completion.Cancel();
    CompletionPlan = TCompletionPlan{};
    ++PreparationNumber;
    LoadInProgress_ = true;
}

void TPreparationState::Start() {
    Geometry_.SlideEdgeWidth = 0;
    Geometry_.SourceWidth = Geometry_.SourceHeight = 0;
}

void TPreparationState::MeasureFile(std::uintmax_t fileSize) { Geometry_.PictureFileSize = std::int64_t(fileSize); }

void TPreparationState::TakeSource(QSize picture) {
    Geometry_.SourceWidth = picture.width();
    Geometry_.SourceHeight = picture.height();
}

void TPreparationState::CompareWithDisplay(int displayWidth, int displayHeight) {
    Geometry_.WholeImageFits =
        AspectRatioMatches(Geometry_.SourceWidth, Geometry_.SourceHeight, displayWidth, displayHeight);
}

void TPreparationState::ChooseAxis(int orientation, double displayRatio, bool keepAxis, bool addMirror) {
    TDisplayGeometry& g = Geometry_;
    if (orientation == 1 || orientation == 2) {
        g.ScrollAxis = orientation;
    } else if (!keepAxis) {
        // Height over width decides: a 1000 by 3000 source gives 3.0, so with a display ratio of
        // 0.75 it scrolls along axis 2. With keepAxis the previous picture's axis stays.
        g.ScrollAxis = double(g.SourceHeight) / g.SourceWidth > displayRatio ? 2 : 1;
    }
    // Only a mirror along axis 2 lengthens the source buffer's height, to two rows short of
    // double: 600 rows become 1198.
    g.SourceBufferHeight = addMirror && g.ScrollAxis == 2 ? 2 * g.SourceHeight - 2 : g.SourceHeight;
}

void TPreparationState::RestoreAxis(int axis) { Geometry_.ScrollAxis = axis; }

void TPreparationState::PlaceSlide(QSize control) {
    Geometry_.SlideOffsetX = Geometry_.SlideOffsetY = 0;
    Geometry_.SlideWidth = control.width();
    Geometry_.SlideHeight = control.height();
}

void TPreparationState::PlaceSlideOnScreen(QSize control, QSize screen, QSize dimensions, bool exactRatio) {
    TDisplayGeometry& g = Geometry_;
    SlideSize slide = FitSlideToScreen(screen.width(), screen.height(), dimensions.width(), dimensions.height());
    // Shrinking has to precede the offsets below, which centre the final size.
    if (exactRatio && SlidesDivideExactly(g.SourceWidth, g.SourceHeight, control.width(), control.height()))
        slide = ShrinkSlideToExactRatio(slide, control.width(), control.height());
    g.SlideWidth = slide.width;
    g.SlideHeight = slide.height;
    // An odd remainder rounds up: 555 spare pixels put 278 on the left and 277 on the right.
    g.SlideOffsetX = (screen.width() - slide.width + 1) / 2;
    g.SlideOffsetY = (screen.height() - slide.height + 1) / 2;
}

void TPreparationState::TakeBuffer(int scaledLength, int thickness, int sourceThickness) {
    (Geometry_.ScrollAxis == 2 ? Geometry_.ScaledHeight : Geometry_.ScaledWidth) = scaledLength;
    Geometry_.NoResample = thickness == sourceThickness;
}

void TPreparationState::SetZoom(int percent) { Geometry_.ZoomPercentValue = percent; }

void TPreparationState::MeasureView(bool fullScreen, bool slides, QSize screen, QSize control) {
    MeasureViewWidth(fullScreen, slides, screen.width(), control.width());
    Geometry_.VisibleHeight =
        VisibleLength(fullScreen, slides, Geometry_.SlideHeight, screen.height(), control.height());
}

void TPreparationState::MeasureViewWidth(bool fullScreen, bool slides, int screenWidth, int controlWidth) {
    Geometry_.VisibleWidth = VisibleLength(fullScreen, slides, Geometry_.SlideWidth, screenWidth, controlWidth);
}

void TPreparationState::SizeSlideEdges() {
    const int zoom = Geometry_.ZoomPercentValue;
    // Rounds the zoom up to whole hundreds, between 1 and 4: 100 percent or less gives 1, 250
    // gives 3, and anything above 300 gives 4.
    Geometry_.SlideEdgeWidth = std::min(zoom > 100 ? (zoom + 99) / 100 : 1, 4);
}

// Scales by the side across the scroll axis, height for axis 1 and width for axis 2. Call it
// before Shown, which overwrites the old control size; if that old side is zero, the position
// comes back unchanged.
int TPreparationState::RescaledToControl(int position, QSize control) const {
    if (Geometry_.ScrollAxis == 1 && LastControl.height() != 0)
        return RescalePosition(position, control.height(), LastControl.height());
    if (Geometry_.ScrollAxis == 2 && LastControl.width() != 0)
        return RescalePosition(position, control.width(), LastControl.width());
    return position;
}

void TPreparationState::Shown(const std::string& fileName, QSize control) {
    LastPreparedFile = fileName;
    LastControl = control;
    DisplayReady_ = true;
}

void TPreparationState::PlanCompletion(TCompletionPlan plan, QSize overviewArea) {
    CompletionPlan = std::move(plan);
    OverviewArea = overviewArea;
}

void TPreparationState::StartCompletion(int number, QObject* receiver,
                                        std::function<void(TCompletionResult&)> done) {
    // A call carrying number 7 while preparation 8 runs is dropped, and done is then not called.
    if (number != PreparationNumber || CompletionPlan.Empty()) return;
    Completion.Start(CompletionPlan, receiver, std::move(done));
}

}  // namespace lmv
