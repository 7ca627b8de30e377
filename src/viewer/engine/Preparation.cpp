// Every rebuild of the display buffer: load the picture, add the mirror,
// choose the scroll axis, test for 360 degrees, fit the window, scale with
// the stretch filter and tile the copies end to end.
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
#include "shared/DesktopFunctions.h"
#include "shared/Gradient.h"
#include "shared/AfterFirstFrame.h"
#include "shared/PanoramaBuffer.h"
#include "shared/SeamLines.h"
#include "shared/MessageDialog_fm.h"
#include "shared/VexoUtils.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/DisplayBufferGeometry.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/engine/PositionNumbers.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/InfoWindows_fm.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {
namespace {

QString FileNameOnly(const std::string& fileName) {
    return QString::fromStdString(std::filesystem::path(fileName).filename().string());
}

QSize VirtualScreenSize(const TfrmVirtualScreen& screen) {
    return QSize(screen.GetVirtualWidth(), screen.GetVirtualHeight());
}

}  // namespace

void TfrmLumivista::LoadAndDisplayImage(const TPictureRequest& request) {
    const std::string& fileName = request.path;
    const bool addMirror = request.mirror;
    const bool firstShow = request.firstShow;
    int position = request.position;
    // A rebuild of the current picture whose file has gone says so.
    if (!firstShow && !fileName.empty() && fileName == ImageFileName && !Initialising &&
        FileOpening_.ReportGonePicture())
        return;
    Preparation_.State().Begin();
    // The window takes no input while the buffer is rebuilt; the windows it
    // owns, the load message among them, stay usable.
    Preparation_.LockInput(true);
    FullScreenWindow()->ClearDimensionLabels();
    const QSize sizeAtEntry(Layout_.WindowWidth(), Layout_.WindowHeight());
    frmVirtualScreen->SetDisplayContext(FullScreen ? TDisplayContext::FullScreenViewer
                                                   : TDisplayContext::WindowedViewer);
    // The picture-information window belongs to the picture being left.
    Web_.PictureLeft();
    // From here a close waits for the end of the preparation.
    Preparation_.SetBusy(true);
    activateWindow();
    Preparation_.State().Start();
    Preparation_.SetCloseRequested(false);
    Capture_.PreparationStarted();
    FullScreenWindow()->PanelHidden = false;
    // Position bar: no picture yet.
    pnlPosInImage->shpMiroir->hide();
    ShowReversalStops(false);
    pnlPosInImage->shpScope1->hide();
    pnlPosInImage->shpScope2->hide();
    pnlPosInImage->shpImage->SetBrushColor(PositionBarColourNoMirror);
    pnlPosInImage->shpScope1->SetWidth(TPositionBar::kNoPictureMarkerWidth);
    // A timer of 0 (debug only) would tick as fast as the window draws.
    if (ScrollTimer == 0 && !IsViewerDebug()) {
        SetScrollTimer(1);
    }
    // Nothing is drawn until the new buffer is ready.
    Scrolling_.CancelReverseDelay();
    SetZoomLabel(-1);
    Preparation_.State().WithdrawBuffer();
    setWindowTitle(BaseCaption);
    pnlPosition->clear();
    ResetFrameRate();
    // Commands stay greyed until the end (a capture keeps its own, and a
    // command that rebuilds holds them itself and enables them at its end).
    if (Preparation_.RebuildAllowed() && !Dimensions()->InCaptureMode() && !Capture_.Running() && !Preparation_.CommandRebuildActive())
        EnableCommands(false);
    // The scrolling pauses.
    if (Scrolling_.IsAutoScrollActive()) {
        EngineSuspended = true;
        if (AutoDirectDisplay) SetDirectDisplay(false);
    }
    // No tick, frame count or title sample while the buffer changes.
    if (!DirectDisplay) ImageAffichee->hide();
    SuspendIfRunning(thrSecondTimer.get());
    SuspendIfRunning(thrImageDisplay.get());
    SuspendIfRunning(thrSampleBackgroundDisplay.get());
    lblImagesPerSecond->setEnabled(false);
    lblImagesPerSecond->setText(QStringLiteral("0 ") + Texts().txtFrameRateUnit);
    prbAccuracy->setValue(0);
    // The file is looked at once for the whole preparation: whether it is there, and its size.
    // A missing file cannot be shown in full screen.
    const std::optional<std::uintmax_t> fileSize =
        fileName.empty() ? std::nullopt : RegularFileSize(fileName);
    if (fileSize) {
        Preparation_.State().MeasureFile(*fileSize);
    } else {
        FullScreen = false;
    }
    // The full-screen window, or the waiting window over the control.
    if (FullScreen) {
        FullScreenMode_.HideCursor();
        FullScreenMode_.ShowFullScreenWindow();
        FullScreenWindow()->ShowLoadingLabel(true);
    } else {
        ImageAffichee->move(ImageAffichee->x(), HideToolbar ? 0 : Layout_.ToolBarHeight());
        Layout_.CentreWaitingWindow();
    }

    bool havePicture = false;
    if (!fileName.empty()) {
        // The old buffer goes first; the waiting window shows unless the splash covers the start.
        ImageAffichee->hide();
        grdBackground->hide();
        lblNoPicture->hide();
        ImageAffichee->Bitmap().SetSize(0, 0);
        const bool splashShowing = firstShow && SplashDisplay && !StartedForRestart();
        // The window without its old picture and the waiting window over it:
        // painted before the decoding when the picture may take longer than a
        // frame, else once the preparation has lasted one (a shorter one would
        // be over before they reached the screen).
        Preparation_.State().PaintWhenSlow([this, splashShowing] {
            if (FullScreen) {
                PaintNow(*FullScreenWindow());
            } else {
                if (isVisible()) PaintNow(*this);
                if (!splashShowing) frmWaiting->ShowNow();
            }
        });
        // A picture that cannot be decoded or allocated is reported here.
        const int axisAtEntry = DisplayGeometry().ScrollAxis;
        try {
            havePicture = PrepareBuffer(fileName, fileSize.has_value(), addMirror, request.stretchFilter, position);
        } catch (const std::exception&) {
            // The window shows no picture as a discard would: no zoom, the glyphs of the axis it had.
            Preparation_.State().RestoreAxis(axisAtEntry);
            LoadDirectionGlyphs();
            SetZoomLabel(-1);
            HandleLoadFailure(fileName);
        }
    }

    // Let the window catch up before the waiting window goes.
    Preparation_.State().PictureMade();
    PaintPending();
    if (!FullScreen) frmWaiting->hide();
    if (havePicture)
        FinishWithPicture(fileName, position);
    else
        FinishWithoutPicture();
    FinishPreparation(havePicture, sizeAtEntry);
    if (havePicture) CompleteAfterFirstFrame();
    FileOpening_.ScheduleQueuedHandOver();
}

bool TfrmLumivista::PrepareBuffer(const std::string& fileName, bool fileThere, bool addMirror, int stretchFilter,
                                  int& position) {
    // A missing file leaves the viewer without picture.
    if (!fileThere) {
        ImageFileName.clear();
        SetPictureCommandsEnabled(false);
        return false;
    }
    RememberPictureFolder(fileName);
    // The file is read and checked here; its pixels are decoded straight into the buffer when it is scaled.
    const PictureFile picture(fileName);
    Preparation_.State().Progress();
    Preparation_.State().TakeSource(QSize(picture.Size().width, picture.Size().height));
    // A picture that fits the display whole need not scroll; the user's choice is kept for the next one.
    int displayHeight = 0, displayWidth = 0;
    const double displayRatio = DisplayAspectRatio(displayHeight, displayWidth);
    Preparation_.State().CompareWithDisplay(displayWidth, displayHeight);
    const TDisplayGeometry& g = DisplayGeometry();
    if (AutoScrollOff) {
        Scrolling_.SetAutoScrollActive(g.WholeImageFits ? false : AutoScroll);
        if (g.WholeImageFits) position = 0;
        const bool storedAutoScroll = AutoScroll;
        SetAutoScrollChecked(Scrolling_.IsAutoScrollActive());
        AutoScroll = storedAutoScroll;
    }
    // The axis: the orientation's, or the picture's shape against the display (a mirrored slide show keeps its axis).
    Preparation_.State().ChooseAxis(Orientation, displayRatio, addMirror && IncrementFromWidth, addMirror);
    // The source has the mirror appended when asked; the window's fixed side follows it.
    if (!FullScreen) {
        if (g.ScrollAxis == 2)
            Layout_.FitWindowWidthToImage(g.SourceWidth);
        else
            Layout_.FitWindowHeightToImage(g.SourceHeight);
    }
    PlaceSlide();
    // In full screen the control takes the slide or the whole virtual screen.
    LoadDirectionGlyphs();
    if (FullScreen) {
        if (IncrementFromWidth)
            ImageAffichee->resize(g.SlideWidth, g.SlideHeight);
        else
            ImageAffichee->resize(frmVirtualScreen->GetVirtualWidth(), frmVirtualScreen->GetVirtualHeight());
    }
    ScaleAndTile(picture, fileName, addMirror, stretchFilter);
    PlaceSlideEdges();
    return true;
}

void TfrmLumivista::PlaceSlide() {
    if (FullScreen && IncrementFromWidth)
        Preparation_.State().PlaceSlideOnScreen(ImageAffichee->size(), VirtualScreenSize(*frmVirtualScreen),
                                        QSize(Dimensions()->ImageWidth, Dimensions()->ImageHeight),
                                        ExactAspectRatio == 2 || ExactAspectRatio == 3);
    else
        Preparation_.State().PlaceSlide(ImageAffichee->size());
}

void TfrmLumivista::ScaleAndTile(const PictureFile& picture, const std::string& fileName, bool addMirror,
                                 int stretchFilter) {
    const TDisplayGeometry& g = DisplayGeometry();
    const bool vertical = g.ScrollAxis == 2;
    const StretchFilterKind filter = StretchFilterKind(std::clamp(stretchFilter, 0, kStretchFilterCount - 1));
    const int pictureLength = vertical ? g.SourceHeight : g.SourceWidth;
    const int sourceLength = addMirror ? MirroredLength(pictureLength) : pictureLength;
    const int sourceThickness = vertical ? g.SourceWidth : g.SourceHeight;
    const int sampleLength = vertical ? TfrmTitleOptions::kSampleHeight : TfrmTitleOptions::kSampleWidth;
    // With its length taken from the picture, the control grows to the scaled picture as far as the work area allows.
    const int controlThickness = vertical ? ImageAffichee->width() : ImageAffichee->height();
    const int scaledLength =
        ComputeBufferGeometry(sourceLength, sourceThickness, controlThickness, 0, 0, INT_MAX).scaledLength;
    const bool lengthFromPicture = vertical ? (Dimensions()->OriginalHeight && !Dimensions()->AutoHeight)
                                            : (Dimensions()->OriginalWidth && !Dimensions()->AutoWidth);
    if (lengthFromPicture && !FullScreen) Layout_.GrowToScaledPicture(scaledLength, vertical);
    // A buffer longer than the limit lowers the display instead, and the window follows.
    const int controlLength = vertical ? ImageAffichee->height() : ImageAffichee->width();
    const BufferGeometry geometry =
        ComputeBufferGeometry(sourceLength, sourceThickness, controlThickness, controlLength, sampleLength,
                              Preparation_.MaxBufferLength()[vertical ? 2 : 1]);
    if (geometry.capped && !FullScreen) {
        if (vertical)
            Layout_.FitWindowWidthToImage(geometry.thickness);
        else
            Layout_.FitWindowHeightToImage(geometry.thickness);
    }
    Bitmap32& buffer = ImageAffichee->Bitmap();
    if (vertical)
        buffer.SetSize(geometry.thickness, geometry.bufferLength);
    else
        buffer.SetSize(geometry.bufferLength, geometry.thickness);
    Preparation_.State().Progress();
    Preparation_.State().TakeBuffer(geometry.scaledLength, geometry.thickness, sourceThickness);
    SetZoomLabel(ZoomPercent(geometry.thickness, sourceThickness));
    Preparation_.State().MeasureView(FullScreen, IncrementFromWidth, VirtualScreenSize(*frmVirtualScreen), ImageAffichee->size());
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
    const int overviewHeight = FullScreen ? FullScreenWindow()->height() : WorkAreaHeight();
    const int overviewWidth = FullScreen ? FullScreenWindow()->width() : WorkAreaWidth();
    request.overviewFilter = StretchFilterKind(std::clamp(EffectiveStretchFilter(), 0, kStretchFilterCount - 1));
    const QSize overview = frmCompleteImage->PictureSizeToBuild(fileName, EffectiveStretchFilter(), pictureSize,
                                                                overviewHeight, overviewWidth);
    // Before the first frame only what it shows: the overview of a shown
    // complete-image window, and the 360-degree test from rows decoded at full
    // size. A hidden window's overview and the test's lines of a reduced
    // picture come after the frame (PictureCompletion).
    const bool overviewNow = frmCompleteImage->isVisible();
    request.overview = overviewNow ? overview : QSize();
    request.seamDecoders = false;
    const TPictureWork work{std::int64_t(g.SourceWidth) * g.SourceHeight, picture.Progressive(),
                            std::uint64_t(std::max<std::int64_t>(g.PictureFileSize, 0))};
    PanoramaResult result;
    if (Preparation_.State().PaintsBeforeDecoding(work)) {
        // Decoded on a thread of its own while the window and the waiting window are painted here.
        auto decoding = std::async(std::launch::async, [&picture, &request] { return LoadPanoramaBuffer(picture, request); });
        Preparation_.State().PaintNow();
        result = decoding.get();
    } else {
        request.progress = [this] { Preparation_.State().Progress(); };
        result = LoadPanoramaBuffer(picture, request);
    }
    Preparation_.State().TakeIs360(result.is360);
    if (overviewNow || overview.isEmpty())
        frmCompleteImage->ShowCompleteImage(fileName, EffectiveStretchFilter(),
                                            result.overview.Empty() ? nullptr : &result.overview, overviewHeight,
                                            overviewWidth, pictureSize);
    Preparation_.State().PlanCompletion({.file = fileName,
                                 .vertical = vertical,
                                 .seamLines = !result.seamTested,
                                 .overview = overviewNow ? QSize() : overview,
                                 .overviewFilter = request.overviewFilter},
                                QSize(overviewWidth, overviewHeight));
    ImageAffichee->BitmapChanged();
}

void TfrmLumivista::PlaceSlideEdges() {
    const TDisplayGeometry& g = DisplayGeometry();
    if (IncrementFromWidth && !g.NoResample) {
        Preparation_.State().SizeSlideEdges();
        const int edge = g.SlideEdgeWidth;
        const QColor background = BackgroundQColor();
        // The client area has the background already; the main window's own
        // palette would also paint its menu bar.
        QPalette palette = FullScreenWindow()->palette();
        palette.setColor(QPalette::Window, background);
        FullScreenWindow()->setPalette(palette);
        const QRect control = ImageAffichee->geometry();
        if (g.ScrollAxis == 2) {
            shpBorder1->setGeometry(control.left(), control.top(), control.width(), edge);
            shpBorder2->setGeometry(control.left(), control.bottom() + 1 - edge, control.width(), edge);
        } else {
            shpBorder1->setGeometry(control.left(), control.top(), edge, control.height());
            shpBorder2->setGeometry(control.right() + 1 - edge, control.top(), edge, control.height());
        }
        for (QFrame* border : {shpBorder1, shpBorder2})
            border->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(background.name()));
    }
}

void TfrmLumivista::HandleLoadFailure(const std::string& fileName) {
    FullScreenWindow()->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    ImageAffichee->Bitmap().SetSize(0, 0);
    frmWaiting->hide();
    if (FullScreen) {
        FullScreenWindow()->ShowLoadingLabel(false);
        FullScreenMode_.ShowCursorAgain();
        Message(Texts().txtPictureTooLarge, kMessageError, kMessageButtonOk);
        // The loop ends at its next turn without asking the windows. A quit
        // queued before the loop runs is used up by this preparation's own
        // event processing, so the entry also looks at the flag.
        EndProgramRequested = true;
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    } else {
        const int result = Message(Texts().txtPictureTooLarge, kMessageError,
                                             kMessageButtonOk | kMessageButtonHelp);
        if (result == kMessageResultHelp) {
            // The Help answer goes through context help, as a command's help does.
            SetViewerContextHelpMode(true);
            CheckContextHelp("lblHelp920A");
            FileOpening_.HelpOpenedByLoadFailure();
        }
    }
    PositionInImage = 0;
    ImageFileName.clear();
    SetPictureCommandsEnabled(false);
    FileOpening_.AddToHistory(fileName);
}

void TfrmLumivista::RememberPictureFolder(const std::string& fileName) {
    // The ten folders used before, most recent first.
    const std::string previous = LastImageFilePath;
    LastImageFilePath = std::filesystem::path(fileName).parent_path().string();
    if (LastImageFilePath == previous) return;
    auto& folders = OldPath;  // entries 1 .. 10 at indices 0 .. 9
    int found = int(folders.size());
    for (int i = 0; i < int(folders.size()); ++i)
        if (folders[i] == LastImageFilePath) {
            found = i;
            break;
        }
    const int last = std::min(found, int(folders.size()) - 1);
    for (int i = last; i > 0; --i) folders[i] = folders[i - 1];
    folders[0] = previous;
}

void TfrmLumivista::SetPictureCommandsEnabled(bool enabled) {
    for (const char* name : {"mnuApplydefaultparameters", "MnuDiscardimage", "mnuCompleteImage", "mnuMovie",
                             "mnuSaveparameters"})
        Action(name)->setEnabled(enabled);
    ToolBar->Button("tlbCompleteImage")->setEnabled(enabled);
}

void TfrmLumivista::FinishWithPicture(const std::string& fileName, int position) {
    // Over the slide or the screen in full screen; across or centred in the client area in a window.
    const TDisplayGeometry& g = DisplayGeometry();
    if (FullScreen) {
        if (IncrementFromWidth)
            ImageAffichee->setGeometry(g.SlideOffsetX, g.SlideOffsetY, g.SlideWidth, ImageAffichee->height());
        else
            ImageAffichee->setGeometry(0, 0, frmVirtualScreen->GetVirtualWidth(), ImageAffichee->height());
        FullScreenWindow()->ShowLoadingLabel(false);
    } else if (Dimensions()->AutoWidth || !Dimensions()->OriginalWidth) {
        const int width = (Dimensions()->ImageWidth > 399 || Dimensions()->AutoWidth) ? Layout_.ClientWidth()
                                                                                         : Dimensions()->ImageWidth;
        ImageAffichee->resize(width, ImageAffichee->height());
    } else {
        ImageAffichee->move((Layout_.ClientWidth() - ImageAffichee->width() + 1) / 2, ImageAffichee->y());
    }
    // A rebuild of the same picture keeps the relative position at the new
    // scale; another picture entering full screen starts at 0.
    PositionInImage = position;
    if (Preparation_.State().SamePictureAsLast(fileName)) {
        PositionInImage = Preparation_.State().RescaledToControl(PositionInImage, ImageAffichee->size());
    } else if (FullScreen && FullScreenLoading && !FullScreenMode_.WasFullScreen()) {
        PositionInImage = 0;
    }
    // Clamped with the auto-reverse state as it stands, before it is worked out for this picture below.
    Scrolling_.ClampPositionForAutoReverse();
    if (PositionInImage >= g.ScaledLength()) PositionInImage = 0;
    Preparation_.State().Shown(fileName, ImageAffichee->size());
    DisplayAtPosition(PositionInImage, false);
    Preparation_.State().MeasureViewWidth(FullScreen, IncrementFromWidth, frmVirtualScreen->GetVirtualWidth(),
                                  ImageAffichee->width());
    Scrolling_.ApplyAutoReverseOfPicture();
    if (!DirectDisplay) ImageAffichee->show();
    // Centred again: the client may have changed width meanwhile.
    if (!FullScreen) ImageAffichee->move((Layout_.ClientWidth() - ImageAffichee->width() + 1) / 2, ImageAffichee->y());
}

// What the preparation left until its first frame, once that is on the screen.
void TfrmLumivista::CompleteAfterFirstFrame() {
    if (!Preparation_.State().CompletionPlanned()) return;
    QWidget& surface = FullScreenWindow()->isVisible() ? static_cast<QWidget&>(*FullScreenWindow()) : *this;
    AfterNextFrame(surface, [this, preparation = Preparation_.State().Number()] {
        Preparation_.State().StartCompletion(preparation, this,
                                     [this](TCompletionResult& result) { ApplyCompletion(result); });
    });
}

void TfrmLumivista::ApplyCompletion(TCompletionResult& result) {
    if (result.seamLines) {
        Preparation_.State().TakeIs360(result.seamLines->Is360());
        Scrolling_.PictureClosureFound();
    }
    if (!result.overview.Empty()) {
        const TDisplayGeometry& g = DisplayGeometry();
        const QSize area = Preparation_.State().CompletionOverviewArea();
        frmCompleteImage->ShowCompleteImage(Preparation_.State().CompletionFile().string(), EffectiveStretchFilter(),
                                            &result.overview, area.height(), area.width(),
                                            QSize(g.SourceWidth, g.SourceHeight));
        frmCompleteImage->SetMarkerOrientation(g.ScrollAxis);
        UpdateCompleteImageMarker(true);
    }
    Preparation_.State().CompletionApplied();
}

void TfrmLumivista::FinishWithoutPicture() {
    ImageAffichee->Bitmap().SetSize(0, 0);
    if (FullScreen) FullScreenWindow()->ShowLoadingLabel(false);
    // The empty window: background colour, "No picture selected", the default picture parameters.
    FullScreenMode_.ShowCursorAgain();
    ImageAffichee->Bitmap().SetSize(std::max(1, ImageAffichee->width()), std::max(1, ImageAffichee->height()));
    ImageAffichee->Bitmap().Clear(Color32FromStored(std::uint32_t(BackgroundColor)));
    ImageAffichee->BitmapChanged();
    grdBackground->show();
    ImageAffichee->show();
    // The window takes the size of the dimension settings, not the picture's.
    Layout_.FitEmptyWindowToDimensions();
    lblNoPicture->show();
    Layout_.CentreNoPictureLabel();
    Layout_.PlaceControlPanel();
    ReadImageParameters(false, false);
    Scrolling_.SetAutoScrollActive(false);
    SetAutoScrollChecked(false);
}

void TfrmLumivista::FinishPreparation(bool havePicture, QSize sizeAtEntry) {
    // The scroll thread goes on with a picture; without one nothing ticks.
    if (havePicture) {
        if (Scrolling_.IsAutoScrollActive()) ResumeIfSuspended(thrImageDisplay.get());
    } else {
        SuspendIfRunning(thrImageDisplay.get());
        SuspendIfRunning(thrSampleBackgroundDisplay.get());
    }
    // The scrolling resumes; without a picture nothing stays suspended either.
    if (Scrolling_.IsAutoScrollActive() && AutoDirectDisplay && ScrollTimer < 200 && havePicture)
        SetDirectDisplay(true);
    EngineSuspended = false;
    // The first tick after a preparation only starts the pace.
    UpdateAutoDirectDisplay();
    Scrolling_.SetNextTickSkipped(true);
    ResetFrameRate();
    // Commands come back unless a capture or a command that rebuilds for the dimensions holds them.
    if (Preparation_.RebuildAllowed() && !Dimensions()->InCaptureMode() && !Preparation_.CommandRebuildActive()) EnableCommands(true, true);
    if (!Preparation_.RebuildAllowed() && IncrementFromWidth) lblScrollIncrement->setText(QString::number(VisibleLength()));
    // The caption, stored too, so that a second viewer finds this window.
    UpdateCaptions(havePicture);
    WriteApplicationTitle(windowTitle());
    UpdatePositionBarForPicture(havePicture);
    FullScreenWindow()->PanelHidden = true;
    if (ImageDraggingInFullScreen && FullScreenWindow()->isVisible())
        CursorRestPoint = FullScreenMode_.ClampCursorToVirtualScreen();
    if (!havePicture) PictureInfo = TPictureInfo{};
    // Tool buttons follow their menu items, except while a rebuilding command runs.
    Action("mnuImageInfo")->setEnabled(havePicture);
    if (Preparation_.CommandRebuildActive()) {
        ToolBar->Button("tlbImageInfo")->setEnabled(false);
        ToolBar->Button("tlbCompleteImage")->setEnabled(false);
    } else {
        ToolBar->Button("tlbImageInfo")->setEnabled(Action("mnuImageInfo")->isEnabled());
        ToolBar->Button("tlbCompleteImage")->setEnabled(Action("mnuCompleteImage")->isEnabled());
    }
    // Position bar: the reversal stops and the mirror part.
    ShowReversalStops(Scrolling_.AutoReverseInForce() && havePicture);
    pnlPosInImage->shpMiroir->setVisible(AddMirror);
    pnlPosInImage->shpImage->SetBrushColor(AddMirror ? PositionBarColourWithMirror : PositionBarColourNoMirror);
    // A close asked for during the preparation runs now.
    Preparation_.SetBusy(false);
    if (Preparation_.CloseRequested()) {
        close();
    } else if (!Sound_.KeepsWhilePictureUnloaded() && !ListShowPending && !Dimensions()->InCaptureMode()) {
        Sound_.UpdateSoundPlayer();
    }
    // In a window the client fits the control, and dimensions taken from the window are kept.
    if (!FullScreen) {
        if (havePicture) Layout_.SetClientHeight(ImageAffichee->height() + Layout_.VisiblePanelsHeight());
        if (ImageAffichee->width() != Dimensions()->ImageWidth && !Dimensions()->AutoWidth &&
            !Dimensions()->OriginalWidth)
            Dimensions()->ImageWidth = ImageAffichee->width();
        if (ImageAffichee->height() != Dimensions()->ImageHeight && !Dimensions()->AutoHeight &&
            !Dimensions()->OriginalHeight)
            Dimensions()->ImageHeight = ImageAffichee->height();
        Dimensions()->SaveDimensions();
        if (FullScreenMode_.TakeCentring()) Layout_.CentreWindow();
    }
    // "Remove sound file name" only when a sound is set for the mode in force.
    const bool soundSet = GlobalSound ? !GlobalSoundFilename.empty() : !SoundFilename.empty();
    Action("mnuRemovesoundfilename")->setVisible(soundSet);
    // The settings reach the store after each load. The start's first picture,
    // in a window that shows already, is put on the screen first and stored
    // right after (InitializeAfterCreate): a failure's message follows it.
    if (havePicture && !FirstFramePainted_ && (isVisible() || FullScreenWindow()->isVisible()))
        StartWriteWaitsForFrame_ = true;
    else
        WriteParametersToRegistry(TSettingsWrite::FullSet);
    Preparation_.State().End();
    // A window squeezed below the minimum client width gets its size from before back.
    Preparation_.LockInput(false);
    if (Layout_.ClientWidth() < TWindowLayout::kMinimumClientWidth) {
        setWindowState(Qt::WindowNoState);
        Layout_.SetWindowWidth(sizeAtEntry.width());
        Layout_.SetWindowHeight(sizeAtEntry.height());
    }
    // A locked picture's caption carries no pre-release marker; the stored
    // caption follows, so that the close knows it for its own.
    if (LockedPosition != -1) {
        QString caption = windowTitle();
        const int marker = caption.indexOf(QStringLiteral(" <beta 0>"));
        if (marker >= 0) {
            setWindowTitle(caption.remove(marker, 9));
            WriteApplicationTitle(windowTitle());
        }
    }
}

void TfrmLumivista::UpdateCaptions(bool havePicture) {
    const QString width = QString::number(ImageAffichee->width());
    const QString height = QString::number(ImageAffichee->height());
    if (!havePicture) {
        setWindowTitle(BaseCaption + QStringLiteral("   ") + width + QStringLiteral(" x ") + height);
        return;
    }
    const QString name = FileNameOnly(ImageFileName);
    const TDisplayGeometry& g = DisplayGeometry();
    const std::string separator = SystemNumberSeparators().thousands;
    auto grouped = [&separator](int n) { return QString::fromStdString(FormatThousands(n, separator)); };
    if (g.ScrollAxis == 2) {
        FullScreenWindow()->SetFileLabel(name + QStringLiteral("   ") + grouped(ImageAffichee->width()) +
                                    QStringLiteral(" x ") + grouped(g.ScaledHeight));
        setWindowTitle(BaseCaption + QStringLiteral("  ") + name + QStringLiteral("   ") + width + QStringLiteral(" x ") +
                       height + QStringLiteral(" (") + QString::number(g.ScaledHeight) + QStringLiteral(")"));
        FullScreenWindow()->SetBufferSize(ImageAffichee->width(), g.ScaledHeight);
    } else {
        FullScreenWindow()->SetFileLabel(name + QStringLiteral("   ") + grouped(g.ScaledWidth) +
                                    QStringLiteral(" x ") + grouped(ImageAffichee->height()));
        setWindowTitle(BaseCaption + QStringLiteral("  ") + name + QStringLiteral("   ") + QStringLiteral("(") +
                       QString::number(g.ScaledWidth) + QStringLiteral(") ") + width + QStringLiteral(" x ") + height);
        FullScreenWindow()->SetBufferSize(g.ScaledWidth, ImageAffichee->height());
    }
}

void TfrmLumivista::UpdatePositionBarForPicture(bool havePicture) {
    if (havePicture) {
        SetPictureCommandsEnabled(true);
        const int scaled = DisplayGeometry().ScaledLength();
        const int visible = VisibleLength();
        const ScopeGeometry scope = ScopeGeometryFor(visible, scaled);
        if (scope.parked) {
            pnlPosInImage->shpScope1->SetLeft(kParkedScopeLeft);
        } else {
            pnlPosInImage->shpScope1->SetWidth(scope.width);
            pnlPosInImage->shpScope2->SetWidth(scope.width);
            pnlPosInImage->shpScope2->show();
        }
        pnlPosInImage->shpScope1->show();
        frmCompleteImage->SetMarkerOrientation(DisplayGeometry().ScrollAxis);
        UpdateCompleteImageMarker(true);
    }
    UpdateScopeMarker(PositionInImage);
}

}  // namespace lmv
