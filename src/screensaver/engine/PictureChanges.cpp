// The working list in a run or a show: which picture comes next, when the
// change comes, and the change itself.
#include <QTimer>

#include "platform/Registry.h"
#include "screensaver/engine/PictureSelection.h"
#include "screensaver/shell/Panorama_fm.h"
#include "screensaver/shell/PictureParameters.h"

namespace lmv {

bool TfrmScreenSaver::AutomaticChangeActive() const { return UseImageList && WorkingList_.size() > 1; }

int TfrmScreenSaver::ScrollTickInterval() const {
    return GlobalTimer && !IncrementFromWidth ? GlobalTimerValue : ScrollTimer;
}

void TfrmScreenSaver::LoadEntryParameters(const TImageListEntry& entry) {
    ApplyEntryValues(entry, *this);
    ImageFileName = entry.Filename;
    PositionInImage = entry.PositionInImage;
    AutoScrollActive = AutoScroll;
}

void TfrmScreenSaver::SelectNextImage(bool advance, bool backward, bool noListSave) {
    const bool show = Run_.PanoramaShowMode();
    if (UseImageList && !WorkingList_.empty()) {
        StoreCurrentImageParameters(ImageFileName);
        int current = -1;
        for (std::size_t i = 0; i < WorkingList_.size(); ++i)
            if (WorkingList_[i].Current) {
                current = int(i);
                WorkingList_[i].Current = false;
                break;
            }
        if (advance && !show && current >= 0) WriteFinishedPicturePosition(WorkingList_[std::size_t(current)]);
        const TCommandLineFlags& flags = Run_.Flags();
        const TSelectionRules rules{.advance = advance,
                                    .backward = backward,
                                    .random = RandomImageSelection == rsRandom || (show && flags.ShowRandom),
                                    .sequentialRandom = RandomImageSelection == rsSequentialRandom ||
                                                        (show && flags.ShowSequentialRandom),
                                    .show = show,
                                    .loop = flags.ShowLoop};
        const TSelection selection = SelectNextIndex(WorkingList_, current, rules, Random);
        TImageListEntry& entry = WorkingList_[std::size_t(selection.index)];
        LoadEntryParameters(entry);
        entry.Current = true;
        if (selection.reshuffled && !show && !noListSave) WriteScreenSaverSettings(TSaverSettingsWrite::ListOnly);
        PanoramaNumberText = QStringLiteral("Panorama  %1 / %2").arg(selection.index + 1).arg(WorkingList_.size());
        // Last: the exit hides the window, which stores the list as it now stands.
        if (selection.exitRequested && !Run_.Hidden()) RequestExit();
        return;
    }
    PanoramaNumberText = QStringLiteral("Panorama  1 / %1").arg(WorkingList_.size());
}

// The finished picture's place goes to its own sub-key, so that the next run
// finds it there; a picture not read from the key has none.
void TfrmScreenSaver::WriteFinishedPicturePosition(const TImageListEntry& entry) {
    if (SkipSettingsSave || StoreUnreadable_ || entry.StoredNumber <= 0) return;
    Registry registry;
    const std::string key = ScreenSaverKey(Run_.ProgramName()) + "\\" + ImageSubKeyName(entry.StoredNumber);
    if (!registry.KeyExists(key)) return;
    registry.WriteInteger(key, "PositionInImage", PositionInImage);
    registry.WriteInteger(key, "ScrollDirection", ScrollDirection);
}

void TfrmScreenSaver::StartImageChangeTimer() {
    const bool byTime = !ImageChangeByTimes && ImageChangeInterval > 0;
    const bool byPasses = ImageChangeByTimes && ImageChangeTimes > 0;
    if (!AutomaticChangeActive() || !(byTime || byPasses) || ImageFileName.empty()) {
        tmrImageChange->stop();
        return;
    }
    int interval = ImageChangeInterval * (IntervalInSeconds ? 1000 : 60000);
    if (ChangeAtOnce) {
        ChangeAtOnce = false;
        interval = 1;
    }
    tmrImageChange->start(interval);
}

void TfrmScreenSaver::tmrImageChangeTimer() {
    tmrImageChange->stop();
    if (Run_.ExitAllowed()) return;  // the run is ending: no picture is prepared any more
    SelectNextImage(true, BackwardChange, false);
    if (Run_.ExitAllowed()) return;  // a show that does not loop has passed its end
    tmrAnimation->setInterval(ScrollTickInterval());
    if (Run_.PanoramaShowMode() && !GlobalFullScreenDisplay && ScreenHeight != DisplayModes_.Height()) {
        DisplayModes_.SetHeight(ScreenHeight);
        DisplayModes_.SwitchDisplayMode(true, true);
    }
    LoadAndPrepareImage(false);
}

}  // namespace lmv
