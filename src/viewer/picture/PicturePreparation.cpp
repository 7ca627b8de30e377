#include "viewer/picture/PicturePreparation.h"

#include <climits>
#include <filesystem>
#include <future>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "platform/Image32View.h"
#include "platform/PaintsOnly.h"
#include "platform/PictureLoader.h"
#include "platform/RegularFiles.h"
#include "platform/WindowInputLock.h"
#include "shared/AfterFirstFrame.h"
#include "shared/DesktopFunctions.h"
#include "shared/Gradient.h"
#include "shared/MessageDialog_fm.h"
#include "shared/PanoramaBuffer.h"
#include "shared/RGBHSV.h"
#include "shared/SeamLines.h"
#include "shared/VexoUtils.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/capture/Capture.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/display/PositionBar.h"
#include "viewer/display/PositionNumbers.h"
#include "viewer/display/Scrolling.h"
#include "viewer/display/ViewerThreads.h"
#include "viewer/fullscreen/FullScreenMode.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/options/TitleOptions_fm.h"
#include "viewer/overview/CompleteImageOverview.h"
#include "viewer/picture/DisplayBufferGeometry.h"
#include "viewer/picture/FileOpening.h"
#include "viewer/picture/PictureCompletion.h"
#include "viewer/picture/PictureHistory.h"
#include "viewer/picture/Waiting_fm.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/window/Dimensions_fm.h"
#include "viewer/window/WindowLayout.h"

namespace lmv {

namespace {

QString FileNameOnly(const std::string& fileName) {
    return QString::fromStdString(std::filesystem::path(fileName).filename().string());
}

QSize VirtualScreenSize(const TfrmVirtualScreen& screen) {
    return QSize(screen.GetVirtualWidth(), screen.GetVirtualHeight());
}

}  // namespace

TPicturePreparation::TPicturePreparation(QWidget& window, TViewerServices& services, TViewerMenus& menus,
                                         TScrolling& scrolling, TWindowLayout& layout, TFullScreenMode& fullScreenMode,
                                         TFileOpening& fileOpening, TPictureHistory& history, TCapture& capture,
                                         TDisplayEngine& engine, TCompleteImageOverview& overview, int maxBufferLength)
    : window_(window),
      services_(services),
      settings_(services.Settings()),
      menus_(menus),
      scrolling_(scrolling),
      layout_(layout),
      fullScreenMode_(fullScreenMode),
      fileOpening_(fileOpening),
      history_(history),
      capture_(capture),
      engine_(engine),
      overview_(overview),
      MaxBufferLength_{0, maxBufferLength, maxBufferLength},
      InputLock_(std::make_unique<WindowInputLock>(window)) {}

TPicturePreparation::~TPicturePreparation() = default;

void TPicturePreparation::Connect(const TPreparationControls& controls, TPreparationWindow window) {
    controls_ = controls;
    windowHooks_ = std::move(window);
}

void TPicturePreparation::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    MakeOnUse(
        windows, frmWaiting, [&windows] { return new TfrmWaiting(&windows.MainWindow()); },
        [this](TfrmWaiting& made) {
            made.SetWaitText(WaitText());
            PaintWithBackground(made, layout_.BackgroundQColor());
            layout_.CentreWaitingWindow();
        });
}

TfrmWaiting& TPicturePreparation::WaitingWindow() { return *frmWaiting; }

TfrmWaiting* TPicturePreparation::WaitingWindowIfMade() const { return frmWaiting.IfMade(); }

QString TPicturePreparation::WaitText() const { return settings_.ShowWaitMessage ? Texts().txtWaitMessage : QString(); }

void TPicturePreparation::SetPositionBarColours(QColor noMirror, QColor withMirror) {
    PositionBarColourNoMirror = noMirror;
    PositionBarColourWithMirror = withMirror;
}

void TPicturePreparation::LockInput(bool locked) { InputLock_->SetLocked(locked); }

TfrmFullScreen* TPicturePreparation::FullScreenWindow() const { return services_.Windows().FullScreenWindow(); }

TfrmDimensions* TPicturePreparation::Dimensions() const { return layout_.DimensionsDialog(); }

const TViewerTexts& TPicturePreparation::Texts() const { return services_.Texts(); }

int TPicturePreparation::VisibleLength() const { return engine_.VisibleLength(); }

bool TPicturePreparation::IsPreparing() const { return LoadInProgress() || scrolling_.StepRunning(); }

void TPicturePreparation::LoadAndDisplayImage(const TPictureRequest& request) {
    const std::string& fileName = request.path;
    const bool addMirror = request.mirror;
    const bool firstShow = request.firstShow;
    int position = request.position;
    // A rebuild of the current picture whose file has gone says so.
    if (!firstShow && !fileName.empty() && fileName == settings_.ImageFileName && !services_.Windows().ReadingSettingsAtStart() &&
        fileOpening_.ReportGonePicture())
        return;
    State().Begin();
    // The window takes no input while the buffer is rebuilt; the windows it
    // owns, the load message among them, stay usable.
    LockInput(true);
    FullScreenWindow()->ClearDimensionLabels();
    const QSize sizeAtEntry(layout_.WindowWidth(), layout_.WindowHeight());
    services_.Windows().VirtualScreen().SetDisplayContext(settings_.FullScreen ? TDisplayContext::FullScreenViewer
                                                   : TDisplayContext::WindowedViewer);
    // The picture-information window belongs to the picture being left.
    windowHooks_.pictureLeaving();
    // From here a close waits for the end of the preparation.
    SetBusy(true);
    window_.activateWindow();
    State().Start();
    SetCloseRequested(false);
    capture_.PreparationStarted();
    FullScreenWindow()->PanelHidden = false;
    // Position bar: no picture yet.
    controls_.pnlPosInImage->shpMiroir->hide();
    services_.ScrollIndicators().ShowReversalStops(false);
    controls_.pnlPosInImage->shpScope1->hide();
    controls_.pnlPosInImage->shpScope2->hide();
    controls_.pnlPosInImage->shpImage->SetBrushColor(PositionBarColourNoMirror);
    controls_.pnlPosInImage->shpScope1->SetWidth(TPositionBar::kNoPictureMarkerWidth);
    // A timer of 0 (debug only) would tick as fast as the window draws.
    if (settings_.ScrollTimer == 0 && !services_.Program().IsViewerDebug()) {
        services_.ScrollSettings().SetScrollTimer(1);
    }
    // Nothing is drawn until the new buffer is ready.
    scrolling_.CancelReverseDelay();
    SetZoomLabel(-1);
    State().WithdrawBuffer();
    window_.setWindowTitle(windowHooks_.baseCaption());
    controls_.pnlPosition->clear();
    engine_.ResetFrameRate();
    // Commands stay greyed until the end (a capture keeps its own, and a
    // command that rebuilds holds them itself and enables them at its end).
    if (RebuildAllowed() && !Dimensions()->InCaptureMode() && !capture_.Running() && !CommandRebuildActive())
        services_.Commands().EnableCommands(false, false);
    // The scrolling pauses.
    if (scrolling_.IsAutoScrollActive()) {
        engine_.SetSuspended(true);
        if (settings_.AutoDirectDisplay) engine_.SetDirectDisplay(false);
    }
    // No tick, frame count or title sample while the buffer changes.
    if (!settings_.DirectDisplay) controls_.ImageAffichee->hide();
    engine_.SuspendThreads();
    engine_.ClearFrameRateReadOut();
    // The file is looked at once for the whole preparation: whether it is there, and its size.
    // A missing file cannot be shown in full screen.
    const std::optional<std::uintmax_t> fileSize =
        fileName.empty() ? std::nullopt : RegularFileSize(fileName);
    if (fileSize) {
        State().MeasureFile(*fileSize);
    } else {
        settings_.FullScreen = false;
    }
    // The full-screen window, or the waiting window over the control.
    if (settings_.FullScreen) {
        fullScreenMode_.HideCursor();
        fullScreenMode_.ShowFullScreenWindow();
        FullScreenWindow()->ShowLoadingLabel(true);
    } else {
        controls_.ImageAffichee->move(controls_.ImageAffichee->x(), settings_.HideToolbar ? 0 : layout_.ToolBarHeight());
        layout_.CentreWaitingWindow();
    }

    bool havePicture = false;
    if (!fileName.empty()) {
        // The old buffer goes first; the waiting window shows unless the splash covers the start.
        controls_.ImageAffichee->hide();
        controls_.grdBackground->hide();
        controls_.lblNoPicture->hide();
        controls_.ImageAffichee->Bitmap().SetSize(0, 0);
        const bool splashShowing = firstShow && windowHooks_.splashCovers();
        // The window without its old picture and the waiting window over it:
        // painted before the decoding when the picture may take longer than a
        // frame, else once the preparation has lasted one (a shorter one would
        // be over before they reached the screen).
        State().PaintWhenSlow([this, splashShowing] {
            if (settings_.FullScreen) {
                PaintNow(*FullScreenWindow());
            } else {
                if (window_.isVisible()) PaintNow(window_);
                if (!splashShowing) frmWaiting->ShowNow();
            }
        });
        // A picture that cannot be decoded or allocated is reported here.
        const int axisAtEntry = DisplayGeometry().ScrollAxis;
        try {
            havePicture = PrepareBuffer(fileName, fileSize.has_value(), addMirror, request.stretchFilter, position);
        } catch (const std::exception&) {
            // The window shows no picture as a discard would: no zoom, the glyphs of the axis it had.
            State().RestoreAxis(axisAtEntry);
            engine_.LoadDirectionGlyphs();
            SetZoomLabel(-1);
            HandleLoadFailure(fileName);
        }
    }

    // Let the window catch up before the waiting window goes.
    State().PictureMade();
    PaintPending();
    if (!settings_.FullScreen && frmWaiting.IfMade()) frmWaiting->hide();
    if (havePicture)
        FinishWithPicture(fileName, position);
    else
        FinishWithoutPicture();
    FinishPreparation(havePicture, sizeAtEntry);
    if (havePicture) CompleteAfterFirstFrame();
    fileOpening_.ScheduleQueuedHandOver();
}

bool TPicturePreparation::PrepareBuffer(const std::string& fileName, bool fileThere, bool addMirror, int stretchFilter,
                                  int& position) {
    // A missing file leaves the viewer without picture.
    if (!fileThere) {
        settings_.ImageFileName.clear();
        SetPictureCommandsEnabled(false);
        return false;
    }
    RememberPictureFolder(fileName);
    // The file is read and checked here; its pixels are decoded straight into the buffer when it is scaled.
    const PictureFile picture(fileName);
    State().Progress();
    State().TakeSource(QSize(picture.Size().width, picture.Size().height));
    // A picture that fits the display whole need not scroll; the user's choice is kept for the next one.
    int displayHeight = 0, displayWidth = 0;
    const double displayRatio = layout_.DisplayAspectRatio(displayHeight, displayWidth);
    State().CompareWithDisplay(displayWidth, displayHeight);
    const TDisplayGeometry& g = DisplayGeometry();
    if (settings_.AutoScrollOff) {
        scrolling_.SetAutoScrollActive(g.WholeImageFits ? false : settings_.AutoScroll);
        if (g.WholeImageFits) position = 0;
        const bool storedAutoScroll = settings_.AutoScroll;
        services_.ScrollSettings().SetAutoScrollChecked(scrolling_.IsAutoScrollActive());
        settings_.AutoScroll = storedAutoScroll;
    }
    // The axis: the orientation's, or the picture's shape against the display (a mirrored slide show keeps its axis).
    State().ChooseAxis(settings_.Orientation, displayRatio, addMirror && settings_.IncrementFromWidth, addMirror);
    // The source has the mirror appended when asked; the window's fixed side follows it.
    if (!settings_.FullScreen) {
        if (g.ScrollAxis == 2)
            layout_.FitWindowWidthToImage(g.SourceWidth);
        else
            layout_.FitWindowHeightToImage(g.SourceHeight);
    }
    PlaceSlide();
    // In full screen the control takes the slide or the whole virtual screen.
    engine_.LoadDirectionGlyphs();
    if (settings_.FullScreen) {
        if (settings_.IncrementFromWidth)
            controls_.ImageAffichee->resize(g.SlideWidth, g.SlideHeight);
        else
            controls_.ImageAffichee->resize(services_.Windows().VirtualScreen().GetVirtualWidth(), services_.Windows().VirtualScreen().GetVirtualHeight());
    }
    ScaleAndTile(picture, fileName, addMirror, stretchFilter);
    PlaceSlideEdges();
    return true;
}

void TPicturePreparation::PlaceSlide() {
    if (settings_.FullScreen && settings_.IncrementFromWidth)
        State().PlaceSlideOnScreen(controls_.ImageAffichee->size(), VirtualScreenSize(services_.Windows().VirtualScreen()),
                                        QSize(Dimensions()->ImageWidth, Dimensions()->ImageHeight),
                                        settings_.ExactAspectRatio == 2 || settings_.ExactAspectRatio == 3);
    else
        State().PlaceSlide(controls_.ImageAffichee->size());
}

void TPicturePreparation::ScaleAndTile(const PictureFile& picture, const std::string& fileName, bool addMirror,
                                 int stretchFilter) {
    const TDisplayGeometry& g = DisplayGeometry();
    const bool vertical = g.ScrollAxis == 2;
    const StretchFilterKind filter = StretchFilterKind(std::clamp(stretchFilter, 0, kStretchFilterCount - 1));
    const int pictureLength = vertical ? g.SourceHeight : g.SourceWidth;
    const int sourceLength = addMirror ? MirroredLength(pictureLength) : pictureLength;
    const int sourceThickness = vertical ? g.SourceWidth : g.SourceHeight;
    const int sampleLength = vertical ? TfrmTitleOptions::kSampleHeight : TfrmTitleOptions::kSampleWidth;
    // With its length taken from the picture, the control grows to the scaled picture as far as the work area allows.
    const int controlThickness = vertical ? controls_.ImageAffichee->width() : controls_.ImageAffichee->height();
    const int scaledLength =
        ComputeBufferGeometry(sourceLength, sourceThickness, controlThickness, 0, 0, INT_MAX).scaledLength;
    const bool lengthFromPicture = vertical ? (Dimensions()->OriginalHeight && !Dimensions()->AutoHeight)
                                            : (Dimensions()->OriginalWidth && !Dimensions()->AutoWidth);
    if (lengthFromPicture && !settings_.FullScreen) layout_.GrowToScaledPicture(scaledLength, vertical);
    // A buffer longer than the limit lowers the display instead, and the window follows.
    const int controlLength = vertical ? controls_.ImageAffichee->height() : controls_.ImageAffichee->width();
    const BufferGeometry geometry =
        ComputeBufferGeometry(sourceLength, sourceThickness, controlThickness, controlLength, sampleLength,
                              MaxBufferLength()[vertical ? 2 : 1]);
    if (geometry.capped && !settings_.FullScreen) {
        if (vertical)
            layout_.FitWindowWidthToImage(geometry.thickness);
        else
            layout_.FitWindowHeightToImage(geometry.thickness);
    }
    Bitmap32& buffer = controls_.ImageAffichee->Bitmap();
    if (vertical)
        buffer.SetSize(geometry.thickness, geometry.bufferLength);
    else
        buffer.SetSize(geometry.bufferLength, geometry.thickness);
    State().Progress();
    State().TakeBuffer(geometry.scaledLength, geometry.thickness, sourceThickness);
    SetZoomLabel(ZoomPercent(geometry.thickness, sourceThickness));
    State().MeasureView(settings_.FullScreen, settings_.IncrementFromWidth, VirtualScreenSize(services_.Windows().VirtualScreen()), controls_.ImageAffichee->size());
    // The picture decoded and resampled into the first copy, the others the
    // same pixels; the 360-degree test and the overview from the same decoding.
    PanoramaRequest request;
    request.vertical = vertical;
    request.mirror = addMirror;
    request.filter = filter;
    request.scaled = vertical ? QSize(geometry.thickness, geometry.scaledLength)
                              : QSize(geometry.scaledLength, geometry.thickness);
    request.buffer = &buffer;
    const QSize pictureSize(g.SourceWidth, g.SourceHeight);
    const int overviewHeight = settings_.FullScreen ? FullScreenWindow()->height() : WorkAreaHeight();
    const int overviewWidth = settings_.FullScreen ? FullScreenWindow()->width() : WorkAreaWidth();
    request.overviewFilter = StretchFilterKind(std::clamp(EffectiveStretchFilter(), 0, kStretchFilterCount - 1));
    const QSize overview = overview_.Window().PictureSizeToBuild(fileName, EffectiveStretchFilter(), pictureSize,
                                                                overviewHeight, overviewWidth);
    // Before the first frame only what it shows: the overview of a shown
    // complete-image window, and the 360-degree test from rows decoded at full
    // size. A hidden window's overview and the test's lines of a reduced
    // picture come after the frame (PictureCompletion).
    const bool overviewNow = overview_.Visible();
    request.overview = overviewNow ? overview : QSize();
    request.seamDecoders = false;
    const TPictureWork work{std::int64_t(g.SourceWidth) * g.SourceHeight, picture.Progressive(),
                            std::uint64_t(std::max<std::int64_t>(g.PictureFileSize, 0))};
    PanoramaResult result;
    if (State().PaintsBeforeDecoding(work)) {
        // Decoded on a thread of its own while the window and the waiting window are painted here.
        auto decoding = std::async(std::launch::async, [&picture, &request] { return LoadPanoramaBuffer(picture, request); });
        State().PaintNow();
        result = decoding.get();
    } else {
        request.progress = [this] { State().Progress(); };
        result = LoadPanoramaBuffer(picture, request);
    }
    State().TakeIs360(result.is360);
    if (overviewNow || overview.isEmpty())
        overview_.Window().ShowCompleteImage(fileName, EffectiveStretchFilter(),
                                            result.overview.Empty() ? nullptr : &result.overview, overviewHeight,
                                            overviewWidth, pictureSize);
    State().PlanCompletion({.file = fileName,
                                 .vertical = vertical,
                                 .seamLines = !result.seamTested,
                                 .overview = overviewNow ? QSize() : overview,
                                 .overviewFilter = request.overviewFilter},
                                QSize(overviewWidth, overviewHeight));
    controls_.ImageAffichee->BitmapChanged();
}

void TPicturePreparation::PlaceSlideEdges() {
    const TDisplayGeometry& g = DisplayGeometry();
    if (settings_.IncrementFromWidth && !g.NoResample) {
        State().SizeSlideEdges();
        const int edge = g.SlideEdgeWidth;
        const QColor background = layout_.BackgroundQColor();
        // The client area has the background already; the main window's own
        // palette would also paint its menu bar.
        QPalette palette = FullScreenWindow()->palette();
        palette.setColor(QPalette::Window, background);
        FullScreenWindow()->setPalette(palette);
        const QRect control = controls_.ImageAffichee->geometry();
        if (g.ScrollAxis == 2) {
            controls_.shpBorder1->setGeometry(control.left(), control.top(), control.width(), edge);
            controls_.shpBorder2->setGeometry(control.left(), control.bottom() + 1 - edge, control.width(), edge);
        } else {
            controls_.shpBorder1->setGeometry(control.left(), control.top(), edge, control.height());
            controls_.shpBorder2->setGeometry(control.right() + 1 - edge, control.top(), edge, control.height());
        }
        for (QFrame* border : {controls_.shpBorder1, controls_.shpBorder2})
            border->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(background.name()));
    }
}

void TPicturePreparation::HandleLoadFailure(const std::string& fileName) {
    FullScreenWindow()->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    controls_.ImageAffichee->Bitmap().SetSize(0, 0);
    if (frmWaiting.IfMade()) frmWaiting->hide();
    if (settings_.FullScreen) {
        FullScreenWindow()->ShowLoadingLabel(false);
        fullScreenMode_.ShowCursorAgain();
        services_.Dialogs().Message(Texts().txtPictureTooLarge, kMessageError, kMessageButtonOk);
        windowHooks_.endProgram();
    } else {
        const int result = services_.Dialogs().Message(Texts().txtPictureTooLarge, kMessageError,
                                             kMessageButtonOk | kMessageButtonHelp);
        if (result == kMessageResultHelp) {
            // The Help answer goes through context help, as a command's help does.
            windowHooks_.contextHelpOn();
            services_.Menus().CheckContextHelp("lblHelp920A");
            fileOpening_.HelpOpenedByLoadFailure();
        }
    }
    settings_.PositionInImage = 0;
    settings_.ImageFileName.clear();
    SetPictureCommandsEnabled(false);
    history_.AddToHistory(fileName);
}

void TPicturePreparation::RememberPictureFolder(const std::string& fileName) {
    // The ten folders used before, most recent first.
    const std::string previous = settings_.LastImageFilePath;
    settings_.LastImageFilePath = std::filesystem::path(fileName).parent_path().string();
    if (settings_.LastImageFilePath == previous) return;
    auto& folders = settings_.OldPath;  // entries 1 .. 10 at indices 0 .. 9
    int found = int(folders.size());
    for (int i = 0; i < int(folders.size()); ++i)
        if (folders[i] == settings_.LastImageFilePath) {
            found = i;
            break;
        }
    const int last = std::min(found, int(folders.size()) - 1);
    for (int i = last; i > 0; --i) folders[i] = folders[i - 1];
    folders[0] = previous;
}

void TPicturePreparation::SetPictureCommandsEnabled(bool enabled) {
    for (const char* name : {"mnuApplydefaultparameters", "MnuDiscardimage", "mnuCompleteImage", "mnuMovie",
                             "mnuSaveparameters"})
        menus_.Action(name)->setEnabled(enabled);
    controls_.ToolBar->Button("tlbCompleteImage")->setEnabled(enabled);
}

void TPicturePreparation::FinishWithPicture(const std::string& fileName, int position) {
    // Over the slide or the screen in full screen; across or centred in the client area in a window.
    const TDisplayGeometry& g = DisplayGeometry();
    if (settings_.FullScreen) {
        if (settings_.IncrementFromWidth)
            controls_.ImageAffichee->setGeometry(g.SlideOffsetX, g.SlideOffsetY, g.SlideWidth, controls_.ImageAffichee->height());
        else
            controls_.ImageAffichee->setGeometry(0, 0, services_.Windows().VirtualScreen().GetVirtualWidth(), controls_.ImageAffichee->height());
        FullScreenWindow()->ShowLoadingLabel(false);
    } else if (Dimensions()->AutoWidth || !Dimensions()->OriginalWidth) {
        const int width = (Dimensions()->ImageWidth > 399 || Dimensions()->AutoWidth) ? layout_.ClientWidth()
                                                                                         : Dimensions()->ImageWidth;
        controls_.ImageAffichee->resize(width, controls_.ImageAffichee->height());
    } else {
        controls_.ImageAffichee->move((layout_.ClientWidth() - controls_.ImageAffichee->width() + 1) / 2, controls_.ImageAffichee->y());
    }
    // A rebuild of the same picture keeps the relative position at the new
    // scale; another picture entering full screen starts at 0.
    settings_.PositionInImage = position;
    if (State().SamePictureAsLast(fileName)) {
        settings_.PositionInImage = State().RescaledToControl(settings_.PositionInImage, controls_.ImageAffichee->size());
    } else if (settings_.FullScreen && settings_.FullScreenLoading && !fullScreenMode_.WasFullScreen()) {
        settings_.PositionInImage = 0;
    }
    // Clamped with the auto-reverse state as it stands, before it is worked out for this picture below.
    scrolling_.ClampPositionForAutoReverse();
    if (settings_.PositionInImage >= g.ScaledLength()) settings_.PositionInImage = 0;
    State().Shown(fileName, controls_.ImageAffichee->size());
    engine_.DisplayAtPosition(settings_.PositionInImage, false);
    State().MeasureViewWidth(settings_.FullScreen, settings_.IncrementFromWidth, services_.Windows().VirtualScreen().GetVirtualWidth(),
                                  controls_.ImageAffichee->width());
    scrolling_.ApplyAutoReverseOfPicture();
    if (!settings_.DirectDisplay) controls_.ImageAffichee->show();
    // Centred again: the client may have changed width meanwhile.
    if (!settings_.FullScreen) controls_.ImageAffichee->move((layout_.ClientWidth() - controls_.ImageAffichee->width() + 1) / 2, controls_.ImageAffichee->y());
}

// What the preparation left until its first frame, once that is on the screen.
void TPicturePreparation::CompleteAfterFirstFrame() {
    if (!State().CompletionPlanned()) return;
    QWidget& surface = FullScreenWindow()->isVisible() ? static_cast<QWidget&>(*FullScreenWindow()) : window_;
    AfterNextFrame(surface, [this, preparation = State().Number()] {
        State().StartCompletion(preparation, &window_,
                                     [this](TCompletionResult& result) { ApplyCompletion(result); });
    });
}

void TPicturePreparation::ApplyCompletion(TCompletionResult& result) {
    if (result.seamLines) {
        State().TakeIs360(result.seamLines->Is360());
        scrolling_.PictureClosureFound();
    }
    if (!result.overview.Empty()) {
        const TDisplayGeometry& g = DisplayGeometry();
        const QSize area = State().CompletionOverviewArea();
        overview_.Window().ShowCompleteImage(State().CompletionFile().string(), EffectiveStretchFilter(),
                                            &result.overview, area.height(), area.width(),
                                            QSize(g.SourceWidth, g.SourceHeight));
        overview_.Window().SetMarkerOrientation(g.ScrollAxis);
        overview_.UpdateCompleteImageMarker(true);
    }
    State().CompletionApplied();
}

void TPicturePreparation::FinishWithoutPicture() {
    controls_.ImageAffichee->Bitmap().SetSize(0, 0);
    if (settings_.FullScreen) FullScreenWindow()->ShowLoadingLabel(false);
    // The empty window: background colour, "No picture selected", the default picture parameters.
    fullScreenMode_.ShowCursorAgain();
    controls_.ImageAffichee->Bitmap().SetSize(std::max(1, controls_.ImageAffichee->width()), std::max(1, controls_.ImageAffichee->height()));
    controls_.ImageAffichee->Bitmap().Clear(Color32FromStored(std::uint32_t(settings_.BackgroundColor)));
    controls_.ImageAffichee->BitmapChanged();
    controls_.grdBackground->show();
    controls_.ImageAffichee->show();
    // The window takes the size of the dimension settings, not the picture's.
    layout_.FitEmptyWindowToDimensions();
    controls_.lblNoPicture->show();
    layout_.CentreNoPictureLabel();
    layout_.PlaceControlPanel();
    services_.PictureParameters().ReadImageParameters(false, false);
    scrolling_.SetAutoScrollActive(false);
    services_.ScrollSettings().SetAutoScrollChecked(false);
}

void TPicturePreparation::FinishPreparation(bool havePicture, QSize sizeAtEntry) {
    // The scroll thread goes on with a picture; without one nothing ticks.
    if (havePicture) {
        if (scrolling_.IsAutoScrollActive()) ResumeIfSuspended(engine_.ScrollThread());
    } else {
        SuspendIfRunning(engine_.ScrollThread());
        SuspendIfRunning(engine_.SampleThread());
    }
    // The scrolling resumes; without a picture nothing stays suspended either.
    if (scrolling_.IsAutoScrollActive() && settings_.AutoDirectDisplay && settings_.ScrollTimer < 200 && havePicture)
        engine_.SetDirectDisplay(true);
    engine_.SetSuspended(false);
    // The first tick after a preparation only starts the pace.
    engine_.UpdateAutoDirectDisplay();
    scrolling_.SetNextTickSkipped(true);
    engine_.ResetFrameRate();
    // Commands come back unless a capture or a command that rebuilds for the dimensions holds them.
    if (RebuildAllowed() && !Dimensions()->InCaptureMode() && !CommandRebuildActive()) services_.Commands().EnableCommands(true, true);
    if (!RebuildAllowed() && settings_.IncrementFromWidth) controls_.lblScrollIncrement->setText(QString::number(VisibleLength()));
    // The caption, stored too, so that a second viewer finds this window.
    UpdateCaptions(havePicture);
    windowHooks_.writeApplicationTitle(window_.windowTitle());
    UpdatePositionBarForPicture(havePicture);
    FullScreenWindow()->PanelHidden = true;
    if (settings_.ImageDraggingInFullScreen && FullScreenWindow()->isVisible())
        fullScreenMode_.CursorRestsAt(fullScreenMode_.ClampCursorToVirtualScreen());
    if (!havePicture) settings_.PictureInfo = TPictureInfo{};
    // Tool buttons follow their menu items, except while a rebuilding command runs.
    menus_.Action("mnuImageInfo")->setEnabled(havePicture);
    if (CommandRebuildActive()) {
        controls_.ToolBar->Button("tlbImageInfo")->setEnabled(false);
        controls_.ToolBar->Button("tlbCompleteImage")->setEnabled(false);
    } else {
        controls_.ToolBar->Button("tlbImageInfo")->setEnabled(menus_.Action("mnuImageInfo")->isEnabled());
        controls_.ToolBar->Button("tlbCompleteImage")->setEnabled(menus_.Action("mnuCompleteImage")->isEnabled());
    }
    // Position bar: the reversal stops and the mirror part.
    services_.ScrollIndicators().ShowReversalStops(scrolling_.AutoReverseInForce() && havePicture);
    controls_.pnlPosInImage->shpMiroir->setVisible(settings_.AddMirror);
    controls_.pnlPosInImage->shpImage->SetBrushColor(settings_.AddMirror ? PositionBarColourWithMirror : PositionBarColourNoMirror);
    // A close asked for during the preparation runs now.
    SetBusy(false);
    if (CloseRequested()) {
        window_.close();
    } else {
        windowHooks_.settled();
    }
    // In a window the client fits the control, and dimensions taken from the window are kept.
    if (!settings_.FullScreen) {
        if (havePicture) layout_.SetClientHeight(controls_.ImageAffichee->height() + layout_.VisiblePanelsHeight());
        if (controls_.ImageAffichee->width() != Dimensions()->ImageWidth && !Dimensions()->AutoWidth &&
            !Dimensions()->OriginalWidth)
            Dimensions()->ImageWidth = controls_.ImageAffichee->width();
        if (controls_.ImageAffichee->height() != Dimensions()->ImageHeight && !Dimensions()->AutoHeight &&
            !Dimensions()->OriginalHeight)
            Dimensions()->ImageHeight = controls_.ImageAffichee->height();
        Dimensions()->SaveDimensions();
        if (fullScreenMode_.TakeCentring()) layout_.CentreWindow();
    }
    // "Remove sound file name" only when a sound is set for the mode in force.
    const bool soundSet = settings_.GlobalSound ? !settings_.GlobalSoundFilename.empty() : !settings_.SoundFilename.empty();
    menus_.Action("mnuRemovesoundfilename")->setVisible(soundSet);
    // The settings reach the store after each load.
    windowHooks_.storeSettings(havePicture);
    State().End();
    // A window squeezed below the minimum client width gets its size from before back.
    LockInput(false);
    if (layout_.ClientWidth() < TWindowLayout::kMinimumClientWidth) {
        window_.setWindowState(Qt::WindowNoState);
        layout_.SetWindowWidth(sizeAtEntry.width());
        layout_.SetWindowHeight(sizeAtEntry.height());
    }
    // A locked picture's caption carries no pre-release marker; the stored
    // caption follows, so that the close knows it for its own.
    if (windowHooks_.lockedPosition() != -1) {
        QString caption = window_.windowTitle();
        const int marker = caption.indexOf(QStringLiteral(" <beta 0>"));
        if (marker >= 0) {
            window_.setWindowTitle(caption.remove(marker, 9));
            windowHooks_.writeApplicationTitle(window_.windowTitle());
        }
    }
}

void TPicturePreparation::UpdateCaptions(bool havePicture) {
    const QString width = QString::number(controls_.ImageAffichee->width());
    const QString height = QString::number(controls_.ImageAffichee->height());
    if (!havePicture) {
        window_.setWindowTitle(windowHooks_.baseCaption() + QStringLiteral("   ") + width + QStringLiteral(" x ") + height);
        return;
    }
    const QString name = FileNameOnly(settings_.ImageFileName);
    const TDisplayGeometry& g = DisplayGeometry();
    const std::string separator = SystemNumberSeparators().thousands;
    auto grouped = [&separator](int n) { return QString::fromStdString(FormatThousands(n, separator)); };
    if (g.ScrollAxis == 2) {
        FullScreenWindow()->SetFileLabel(name + QStringLiteral("   ") + grouped(controls_.ImageAffichee->width()) +
                                    QStringLiteral(" x ") + grouped(g.ScaledHeight));
        window_.setWindowTitle(windowHooks_.baseCaption() + QStringLiteral("  ") + name + QStringLiteral("   ") + width + QStringLiteral(" x ") +
                       height + QStringLiteral(" (") + QString::number(g.ScaledHeight) + QStringLiteral(")"));
        FullScreenWindow()->SetBufferSize(controls_.ImageAffichee->width(), g.ScaledHeight);
    } else {
        FullScreenWindow()->SetFileLabel(name + QStringLiteral("   ") + grouped(g.ScaledWidth) +
                                    QStringLiteral(" x ") + grouped(controls_.ImageAffichee->height()));
        window_.setWindowTitle(windowHooks_.baseCaption() + QStringLiteral("  ") + name + QStringLiteral("   ") + QStringLiteral("(") +
                       QString::number(g.ScaledWidth) + QStringLiteral(") ") + width + QStringLiteral(" x ") + height);
        FullScreenWindow()->SetBufferSize(g.ScaledWidth, controls_.ImageAffichee->height());
    }
}

void TPicturePreparation::UpdatePositionBarForPicture(bool havePicture) {
    if (havePicture) {
        SetPictureCommandsEnabled(true);
        const int scaled = DisplayGeometry().ScaledLength();
        const int visible = VisibleLength();
        const ScopeGeometry scope = ScopeGeometryFor(visible, scaled);
        if (scope.parked) {
            controls_.pnlPosInImage->shpScope1->SetLeft(kParkedScopeLeft);
        } else {
            controls_.pnlPosInImage->shpScope1->SetWidth(scope.width);
            controls_.pnlPosInImage->shpScope2->SetWidth(scope.width);
            controls_.pnlPosInImage->shpScope2->show();
        }
        controls_.pnlPosInImage->shpScope1->show();
        overview_.Window().SetMarkerOrientation(DisplayGeometry().ScrollAxis);
        overview_.UpdateCompleteImageMarker(true);
    }
    engine_.UpdateScopeMarker(settings_.PositionInImage);
}


void TPicturePreparation::RebuildCurrentPicture(int position) {
    LoadAndDisplayImage(TPictureRequest::CurrentPicture(settings_, position, EffectiveStretchFilter()));
}

// The command that asked for it enables the commands again after its dialog.
void TPicturePreparation::RebuildForCommand(int position) {
    SetCommandRebuildActive(true);
    RebuildCurrentPicture(position);
    SetCommandRebuildActive(false);
}

// A rebuild through the full-screen command when pictures load in full
// screen, else in place at the current position.
void TPicturePreparation::RebuildForDisplayChange() {
    if (settings_.FullScreenLoading)
        fullScreenMode_.mnuFullScreenClick();
    else
        RebuildCurrentPicture(settings_.PositionInImage);
}

void TPicturePreparation::ReevaluateOrientation() {
    if (!RebuildAllowed() || settings_.ImageFileName.empty()) return;
    const Bitmap32& buffer = controls_.ImageAffichee->Bitmap();
    const TDisplayGeometry& g = DisplayGeometry();
    int width = g.ScrollAxis == 2 ? buffer.Width() : g.ScaledWidth;
    int height = g.ScrollAxis == 2 ? g.ScaledHeight : buffer.Height();
    if (settings_.AddMirror) {
        if (g.ScrollAxis == 2)
            height = height / 2 + 1;
        else
            width = width / 2 + 1;
    }
    if (width <= 0) return;
    const double shape = double(height) / width;
    int displayHeight = 0, displayWidth = 0;
    const double display = layout_.DisplayAspectRatio(displayHeight, displayWidth);
    if ((g.ScrollAxis == 1 && shape > display) || (g.ScrollAxis == 2 && shape <= display)) RebuildCurrentPicture(0);
}

int TPicturePreparation::EffectiveStretchFilter() const {
    return settings_.GlobalStretchFilter ? settings_.GlobalStretchFilterValue : settings_.StretchFilter;
}

// A border drag: the background colour shows where the picture was, and the
// read-outs that follow the picture are cleared until the rebuild.
void TPicturePreparation::HidePictureForResize() {
    controls_.pnlPosition->clear();
    controls_.ImageAffichee->hide();
    controls_.grdBackground->hide();
    engine_.ResetFrameRate();
    engine_.SuspendThreads();
    window_.setWindowTitle(windowHooks_.baseCaption());
    controls_.pnlPosInImage->shpMiroir->hide();
    controls_.pnlPosInImage->shpImage->SetBrushColor(PositionBarColourNoMirror);
    for (QWidget* mark : {static_cast<QWidget*>(controls_.pnlPosInImage->shpLeftStop),
                          static_cast<QWidget*>(controls_.pnlPosInImage->shpRightStop),
                          static_cast<QWidget*>(controls_.pnlPosInImage->shpScope1),
                          static_cast<QWidget*>(controls_.pnlPosInImage->shpScope2)})
        mark->hide();
    SetZoomLabel(-1);
    controls_.imgDD->hide();
    SetBusy(true);
}

void TPicturePreparation::ShowPictureAgain() {
    SetBusy(false);
    controls_.ImageAffichee->show();
}

void TPicturePreparation::SetZoomLabel(int percent) {
    State().SetZoom(percent);
    controls_.lblZoom->setText(percent < 0 ? QString() : QStringLiteral("Zoom: ") + QString::number(percent) + QStringLiteral("%"));
}

}  // namespace lmv
