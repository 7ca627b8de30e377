/*
 * Steps a run or a show through its working list. A change selects an entry, loads its values into
 * the shared settings, then has the engine's steps set the tick period and prepare the picture.
 * Each change stops the timer, and StartImageChangeTimer has to arm it again. Connect must come
 * before a change or a timer start, because it supplies both the timer and the steps.
 */
#include "screensaver/show/PictureChanges.h"

#include <QTimer>

#include "platform/Registry.h"
#include "screensaver/settings/PictureParameters.h"
#include "screensaver/settings/SaverRun.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/show/DisplayModeSwitch.h"
#include "screensaver/show/PictureSelection.h"
#include "shared/ImageSubKeys.h"

namespace lmv {

TPictureChanges::TPictureChanges(TSaverServices& services, TSaverRun& run, TDisplayModeSwitch& displayModes)
    : services_(services), Run_(run), DisplayModes_(displayModes) {}

TPictureChanges::~TPictureChanges() = default;

void TPictureChanges::Connect(QObject& owner, TPictureChangeSteps steps) {
    steps_ = std::move(steps);
    tmrImageChange = new QTimer(&owner);
    tmrImageChange->setObjectName("tmrImageChange");
    tmrImageChange->setInterval(0);
    // The lambda holds this object, which therefore has to live as long as the owner's timer can
    // fire.
    QObject::connect(tmrImageChange, &QTimer::timeout, &owner, [this] { tmrImageChangeTimer(); });
}

bool TPictureChanges::AutomaticChangeActive() const {
    return services_.Settings().UseImageList && WorkingList_.size() > 1;
}

int TPictureChanges::ScrollTickInterval() const {
    const TScreenSaverSettings& s = services_.Settings();
    return s.GlobalTimer && !s.IncrementFromWidth ? s.GlobalTimerValue : s.ScrollTimer;
}

void TPictureChanges::LoadEntryParameters(const TImageListEntry& entry) {
    TScreenSaverSettings& s = services_.Settings();
    ApplyEntryValues(entry, s);
    s.ImageFileName = entry.Filename;
    s.PositionInImage = entry.PositionInImage;
    services_.PictureValues().PlaceReadIntoSettings();
    // Read last, so that the live flag takes the setting as the steps above left it.
    AutoScrollActive_ = s.AutoScroll;
}

void TPictureChanges::SelectNextImage(bool advance, bool backward, bool noListSave) {
    const TScreenSaverSettings& s = services_.Settings();
    const bool show = Run_.PanoramaShowMode();
    if (s.UseImageList && !WorkingList_.empty()) {
        // Comes before LoadEntryParameters, while ImageFileName still names the outgoing picture.
        services_.PictureValues().StoreCurrentImageParameters(s.ImageFileName);
        int current = -1;
        // Takes the mark off the outgoing entry; when no entry is marked, current stays -1.
        for (std::size_t i = 0; i < WorkingList_.size(); ++i)
            if (WorkingList_[i].Current) {
                current = int(i);
                WorkingList_[i].Current = false;
                break;
            }
        // Has to precede the selection, which may shuffle the list and leave current pointing at
        // another picture.
        if (advance && !show && current >= 0) WriteFinishedPicturePosition(WorkingList_[std::size_t(current)]);
        const TCommandLineFlags& flags = Run_.Flags();
        const TSelectionRules rules{.advance = advance,
                                    .backward = backward,
                                    .random = s.RandomImageSelection == rsRandom || (show && flags.ShowRandom),
                                    .sequentialRandom = s.RandomImageSelection == rsSequentialRandom ||
                                                        (show && flags.ShowSequentialRandom),
                                    .show = show,
                                    .loop = flags.ShowLoop};
        const TSelection selection = SelectNextIndex(WorkingList_, current, rules, Random);
        // The index refers to the list after a possible shuffle, so the entry is fetched only now.
        TImageListEntry& entry = WorkingList_[std::size_t(selection.index)];
        LoadEntryParameters(entry);
        entry.Current = true;
        if (selection.reshuffled && !show && !noListSave)
            services_.Store().WriteScreenSaverSettings(TSaverSettingsWrite::ListOnly);
        PanoramaNumberText_ = QStringLiteral("Panorama  %1 / %2").arg(selection.index + 1).arg(WorkingList_.size());
        // Last: the exit hides the window, which stores the list as it now stands.
        if (selection.exitRequested && !Run_.Hidden()) services_.Windows().RequestExit();
        return;
    }
    PanoramaNumberText_ = QStringLiteral("Panorama  1 / %1").arg(WorkingList_.size());
}

// The finished picture's place goes to its own sub-key, so that the next run
// finds it there; a picture not read from the key has none.
void TPictureChanges::WriteFinishedPicturePosition(const TImageListEntry& entry) {
    if (services_.Store().WritesWithheld() || entry.StoredNumber <= 0) return;
    const TPictureValueServices& values = services_.PictureValues();
    Registry registry;
    const std::string key = ScreenSaverKey(Run_.ProgramName()) + "\\" + ImageSubKeyName(entry.StoredNumber);
    // Without this check the writes below could bring back a removed key that holds just these two
    // values.
    if (!registry.KeyExists(key)) return;
    registry.WriteInteger(key, "PositionInImage", values.PositionToStore());
    registry.WriteInteger(key, "ScrollDirection", values.DirectionToStore());
}

void TPictureChanges::StartImageChangeTimer() {
    const TScreenSaverSettings& s = services_.Settings();
    // ImageChangeByTimes decides which of the two limits counts; a limit of 0 turns the automatic
    // change off.
    const bool byTime = !s.ImageChangeByTimes && s.ImageChangeInterval > 0;
    const bool byPasses = s.ImageChangeByTimes && s.ImageChangeTimes > 0;
    if (!AutomaticChangeActive() || !(byTime || byPasses) || s.ImageFileName.empty()) {
        tmrImageChange->stop();
        return;
    }
    // An interval of 5 becomes 5000 ms in seconds or 300000 ms in minutes.
    int interval = s.ImageChangeInterval * (s.IntervalInSeconds ? 1000 : 60000);
    // The flag is used up here, so a failure shortens one wait only. Going through the timer lets
    // the event loop run before the next picture, and failures in a row do not nest their calls.
    if (ChangeAtOnce) {
        ChangeAtOnce = false;
        interval = 1;
    }
    tmrImageChange->start(interval);
}

void TPictureChanges::tmrImageChangeTimer() {
    tmrImageChange->stop();
    if (Run_.ExitAllowed()) return;  // the run is ending: no picture is prepared any more
    SelectNextImage(true, BackwardChange, false);
    if (Run_.ExitAllowed()) return;  // a show that does not loop has passed its end
    // Follows the selection, because the period is read from settings that the new entry may have
    // changed.
    steps_.setTickInterval(ScrollTickInterval());
    const TScreenSaverSettings& s = services_.Settings();
    // Without the global display setting, a show follows each picture's own screen height. The
    // mode is switched only when the height differs, and before the picture is prepared.
    if (Run_.PanoramaShowMode() && !s.GlobalFullScreenDisplay && s.ScreenHeight != DisplayModes_.Height()) {
        DisplayModes_.SetHeight(s.ScreenHeight);
        DisplayModes_.SwitchDisplayMode(true, true);
    }
    steps_.prepareChosenPicture();
}

void TPictureChanges::ChangePicture(bool backward) {
    // The flag carries the direction into the timer's handler, which takes no argument. It is
    // reset afterwards so that timed changes go forward again.
    BackwardChange = backward;
    tmrImageChangeTimer();
    BackwardChange = false;
}

void TPictureChanges::StopImageChange() {
    // The timer is null until Connect has run.
    if (tmrImageChange) tmrImageChange->stop();
}

void TPictureChanges::TakeAutoScrollSetting() { AutoScrollActive_ = services_.Settings().AutoScroll; }

void TPictureChanges::PreparationStarts() { FailedImageFileName_.clear(); }

// A picture gone since the list was read (moved away) is skipped like one
// that fails; once every picture failed in turn, a run keeps the no-picture
// display and a show ends.
TFailedPicture TPictureChanges::PictureFailed(bool missing) {
    TScreenSaverSettings& s = services_.Settings();
    ++FailuresInARow_;
    // With 3 pictures, the first and second failure ask for the next one and the third falls
    // through. PictureShown resets the count, so only an unbroken row of failures gets that far.
    if (AutomaticChangeActive() && FailuresInARow_ < int(WorkingList_.size())) {
        ChangeAtOnce = true;
        return TFailedPicture::ChangeAtOnce;
    }
    if (Run_.PanoramaShowMode()) return TFailedPicture::EndShow;
    // Kept before the name is cleared below; a picture whose file has gone is not remembered.
    if (!missing) FailedImageFileName_ = s.ImageFileName;
    s.ImageFileName.clear();
    return TFailedPicture::NoPicture;
}

}  // namespace lmv
