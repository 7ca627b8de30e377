// Putting the visible window of the display buffer on the screen, by the
// picture control's offset or by direct display onto the window, with the
// position read-outs, the auto-scroll switch and the frame-rate meter.
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>

#include "platform/Image32View.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "shared/FirstFrameTiming.h"
#include "viewer/engine/FrameRateMeter.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/PositionNumbers.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {

bool TfrmLumivista::SlideEdgesHidden() const {
    return IncrementFromWidth && !DisplayGeometry().NoResample &&
           (HideSlidesEdges == 3 || (HideSlidesEdges == 1 && !FullScreen) || (HideSlidesEdges == 2 && FullScreen));
}

void TfrmLumivista::DisplayAtPosition(int position, bool markerOnly) {
    if (!DisplayReady()) return;
    // A locked picture is always shown at that position.
    if (LockedPosition != -1) {
        PositionInImage = LockedPosition;
        position = LockedPosition;
    }
    // The frame of the complete image.
    const TDisplayGeometry& g = DisplayGeometry();
    if ((markerOnly || Preparation_.CompleteImageVisible()) && ShowPositionInCompleteImage) {
        repaint();
        TfrmCompleteImage& overview = Preparation_.CompleteImage();
        const int completeLength = g.ScrollAxis == 2 ? overview.ShownHeight : overview.ShownWidth;
        overview.SetVisiblePartPosition(
            CompleteImageFramePosition(position, g.ScaledLength(), completeLength, AddMirror, VisibleLength()));
    }
    if (markerOnly) return;
    if (DirectDisplay) {
        DrawDirect(position);
    } else {
        if (g.ScrollAxis == 2)
            ImageAffichee->SetOffset(0, -position);
        else
            ImageAffichee->SetOffset(-position, 0);
        const bool borders = SlideEdgesHidden();
        shpBorder1->setVisible(borders);
        shpBorder2->setVisible(borders);
    }
    if (PositionInImageDisplay != pdNone) {
        int number = 0, total = -1;
        GetPositionNumbers(PositionInImage, number, total);
        pnlPosition->setText(PositionPanelText({number, total}, PositionSeparator, PositionInImageDisplay,
                                               IncrementFromWidth, SynchronizeOnFrame, !ImageFileName.empty()));
    }
    UpdateScopeMarker(position);
    Engine_.CountDisplayedFrame();
    const Bitmap32& buffer = DisplayBuffer();
    ExitAfterFirstFrameWhenTimed(FullScreenWindow()->isVisible() ? static_cast<QWidget*>(FullScreenWindow()) : this,
                                 QSize(g.SourceWidth, g.SourceHeight), QSize(buffer.Width(), buffer.Height()),
                                 Preparation_.EffectiveStretchFilter());
}

namespace {

// A control shown over that part of the surface, which a block transfer would paint over.
bool ChildOver(const QWidget& surface, const QRect& area) {
    for (const QObject* child : surface.children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget != nullptr && !widget->isWindow() && widget->isVisible() && widget->geometry().intersects(area))
            return true;
    }
    return false;
}

}  // namespace

void TfrmLumivista::DrawDirect(int position) {
    DirectPosition = position;
    shpBorder1->hide();
    shpBorder2->hide();
    QWidget* surface = FullScreenWindow()->isVisible() ? static_cast<QWidget*>(FullScreenWindow()) : ClientArea;
    const TDisplayGeometry& g = DisplayGeometry();
    const QPoint at = FullScreenWindow()->isVisible()
                          ? QPoint(g.SlideOffsetX, g.SlideOffsetY)
                          : QPoint(ImageAffichee->x(), HideToolbar ? 0 : Layout_.ToolBarHeight());
    const QRect area(at, ImageAffichee->size());
    // A tick's frame goes straight onto the screen where nothing of the
    // toolkit's stands over it; otherwise, as every other draw, the surface
    // paints the buffer's window at once (a synchronous block transfer).
    if (TickDrawing_ && !SlideEdgesHidden() && !Layout_.BorderDragRunning() && !ChildOver(*surface, area) &&
        Blit_.Put(*surface, area, ImageAffichee->Bitmap(),
                  g.ScrollAxis == 2 ? QPoint(0, position) : QPoint(position, 0)))
        return;
    surface->repaint(area);
}

// Paints the direct display onto a surface (the client area or the full-screen
// window). The surface draws no background of its own under direct display
// (a frame's worth of filling at every tick), so every exposed pixel is painted here.
void TfrmLumivista::PaintDirectDisplay(QWidget* surface, const QPoint& at, const QRegion& exposed) {
    QPainter painter(surface);
    QRegion uncovered = exposed;
    const Bitmap32& buffer = ImageAffichee->Bitmap();
    // A border drag shows the background where the picture will be.
    if (DirectDisplay && DisplayReady() && !Layout_.BorderDragRunning() && !buffer.Empty()) {
        const TDisplayGeometry& g = DisplayGeometry();
        const QSize size = ImageAffichee->size();
        const QRect source = g.ScrollAxis == 2 ? QRect(0, DirectPosition, size.width(), size.height())
                                               : QRect(DirectPosition, 0, size.width(), size.height());
        painter.drawImage(at, buffer.View(), source);
        uncovered -= QRect(at, source.intersected(QRect(0, 0, buffer.Width(), buffer.Height())).size());
        if (SlideEdgesHidden()) {
            const QColor background = BackgroundQColor();
            const int edge = g.SlideEdgeWidth;
            if (g.ScrollAxis == 2) {
                painter.fillRect(QRect(at, QSize(size.width(), edge)), background);
                painter.fillRect(QRect(at.x(), at.y() + size.height() - edge, size.width(), edge), background);
            } else {
                painter.fillRect(QRect(at, QSize(edge, size.height())), background);
                painter.fillRect(QRect(at.x() + size.width() - edge, at.y(), edge, size.height()), background);
            }
        }
    }
    const QBrush background = surface->palette().brush(surface->backgroundRole());
    for (const QRect& area : uncovered) painter.fillRect(area, background);
}

void TfrmLumivista::GetPositionNumbers(int position, int& number, int& total) {
    PositionNumberInput in;
    in.mode = PositionInImageDisplay;
    in.position = position;
    in.scaledLength = DisplayGeometry().ScaledLength();
    in.visibleLength = DisplayGeometry().VisibleAlongAxis();
    in.controlLength = VisibleLength();
    in.slideMode = IncrementFromWidth;
    in.scrollIncrement = ScrollIncrement;
    const PositionNumbers numbers = lmv::GetPositionNumbers(in);
    number = numbers.number;
    total = numbers.total;
    const int digitClass = PositionDigitClassFor(total);
    if (digitClass != PositionDigitClass) {
        PositionDigitClass = digitClass;
        const PositionPanelStyle style = PositionPanelStyleFor(digitClass);
        QFont font = pnlPosition->font();
        font.setPointSize(style.pointSize);
        font.setBold(style.bold);
        pnlPosition->setFont(font);
        PositionSeparator = QString::fromLatin1(style.separator);
    }
}

void TfrmLumivista::UpdateScopeMarker(int position) {
    if (pnlPosInImage->isHidden()) return;
    const auto lefts = ScopeMarkerPlacement(position, DisplayGeometry().ScaledLength(), pnlPosInImage->width(),
                                            pnlPosInImage->shpScope1->width(), IncrementFromWidth);
    if (!lefts) return;
    pnlPosInImage->shpScope1->SetLeft(lefts->scope1Left);
    pnlPosInImage->shpScope2->SetLeft(lefts->scope2Left);
}

// ---- direct display

void TfrmLumivista::SetDirectDisplay(bool on) {
    if (DirectDisplay == on) return;
    DirectDisplay = on;
    // The direct display paints the whole client area itself.
    ClientArea->setAttribute(Qt::WA_OpaquePaintEvent, on);
    FullScreenWindow()->setAttribute(Qt::WA_OpaquePaintEvent, on);
    DisplayAtPosition(PositionInImage, false);
    ImageAffichee->setVisible(!on);
    imgDD->setVisible(on);
    DisplayAtPosition(PositionInImage, false);
}

void TfrmLumivista::SetDirectDisplayCommand(int mode) {
    if (CheckContextHelp("lblHelp663")) return;
    static const char* const kItems[] = {"mnuDirectDisplayAuto", "mnuDirectdisplayOff", "mnuDirectDisplayOn"};
    if (MenuChecked(kItems[mode])) return;
    const bool before = DirectDisplay;
    if (mode == 0) {
        SetDirectDisplay(!Engine_.Suspended() && Scrolling_.IsAutoScrollActive() && ScrollTimer < 200 && !ImageFileName.empty());
        AutoDirectDisplay = true;
    } else {
        SetDirectDisplay(mode == 2);
        AutoDirectDisplay = false;
    }
    SetMenuChecked(kItems[mode], true);
    SetMenuChecked("mnuDirectdisplay", mode != 1);
    if (Scrolling_.IsAutoScrollActive() && before != DirectDisplay) Engine_.ResetFrameRate();
}

void TfrmLumivista::mnuDirectDisplayAutoClick() { SetDirectDisplayCommand(0); }
void TfrmLumivista::mnuDirectDisplayOffClick() { SetDirectDisplayCommand(1); }
void TfrmLumivista::MnuDirectDisplayOnClick() { SetDirectDisplayCommand(2); }

void TfrmLumivista::UpdateAutoDirectDisplay() {
    if (AutoDirectDisplay && Scrolling_.IsAutoScrollActive() && ScrollTimer != PreviousScrollTimer) {
        if (PreviousScrollTimer >= 200 && ScrollTimer < 200 && !ImageFileName.empty()) SetDirectDisplay(true);
        if (PreviousScrollTimer < 200 && ScrollTimer >= 200) SetDirectDisplay(false);
    }
    PreviousScrollTimer = ScrollTimer;
}

// ---- the auto-scroll switch

void TfrmLumivista::SetAutoScrollChecked(bool checked) {
    if (chbAutoScroll->isChecked() == checked) return;
    chbAutoScroll->setChecked(checked);  // runs chbAutoScrollClick
}

void TfrmLumivista::chbAutoScrollClick() {
    // In context-help mode the click only shows the help and the box goes back.
    if (CheckContextHelp("lblHelp200")) {
        const QSignalBlocker blocker(chbAutoScroll);
        chbAutoScroll->setChecked(!chbAutoScroll->isChecked());
        return;
    }
    const bool scrolling = AutoScroll = chbAutoScroll->isChecked();
    Scrolling_.SetAutoScrollActive(scrolling);
    const bool picture = !ImageFileName.empty();
    // The scroll thread runs exactly while auto scroll is on with a picture.
    if (scrolling) {
        if (AutoDirectDisplay && ScrollTimer < 200 && picture) SetDirectDisplay(true);
        if (picture) {
            Scrolling_.SetNextTickSkipped(false);
            ResumeIfSuspended(Engine_.ScrollThread());
        }
    } else {
        if (AutoDirectDisplay) SetDirectDisplay(false);
        SuspendIfRunning(Engine_.ScrollThread());
    }
    // The timer controls serve only while scrolling.
    SetDirectionButtonsGrouped(scrolling);
    const bool timerControls = scrolling && !Preparation_.CompleteImageVisible();
    if (scrolling) {
        if (timerControls)
            for (QWidget* w : TimerControls()) w->setEnabled(true);
    } else {
        for (QWidget* w : TimerControls()) w->setEnabled(false);
        lblImagesPerSecond->setEnabled(false);
    }
    Engine_.ResetFrameRate();
    Scrolling_.CancelReverseDelay();
}

std::array<QWidget*, 4> TfrmLumivista::TimerControls() const {
    return {lblTimer, sbtTimerPlus, sbtTimerMoins, lblScrollTimer};
}

// While auto scroll is on, one of the two direction buttons is always down:
// the one whose handler scrolls in ScrollDirection.
void TfrmLumivista::SetDirectionButtonsGrouped(bool grouped) {
    if (grouped) {
        const bool right = (ScrollDirection == 1) != ScrollDirectionKeysInverted;
        sbtASRight->setChecked(right);
        sbtASLeft->setChecked(!right);
    } else {
        sbtASLeft->setChecked(false);
        sbtASRight->setChecked(false);
    }
}

// ---- frame rate






}  // namespace lmv
