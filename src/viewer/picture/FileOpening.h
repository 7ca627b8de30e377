// The viewer's opening of files: a picture, list, sound or export file from
// the command line, a second viewer's hand-over or a drop; and the picture
// commands of the file menu and its open dialog. The picture it leaves goes
// to the history. It owns the hand-overs kept while a picture is prepared and
// knows which file dialog shows, and reaches the rest of the viewer only
// through its services.
#pragma once

#include <deque>
#include <string>

#include "platform/HandOverWire.h"
#include "viewer/picture/CheckedFile.h"
#include "viewer/settings/ViewerServices.h"

namespace lmv {

class TPictureHistory;
class TPicturePreparation;

class TFileOpening final : public TFileDialogServices {
public:
    TFileOpening(TViewerServices& services, TPicturePreparation& preparation, TPictureHistory& history);
    TFileOpening(const TFileOpening&) = delete;
    TFileOpening& operator=(const TFileOpening&) = delete;

    // The file the name stands for (the picture of a parameter file) and its
    // kind, empty when refused; mode 1 or 2 tells a missing picture with OK or Cancel.
    TCheckedFile CheckFileName(const std::string& name, int mode);
    // What CheckFileName tells in that mode, for a file checked before.
    void ReportMissingPicture(const TCheckedFile& file, int mode);
    void OpenFile(const std::string& name);
    // A picture checked by CheckFileName becomes the current one, with its
    // stored values; at start it opens windowed even if the viewer was left
    // in full screen (unless pictures open in full screen).
    void OpenPicture(const std::string& path, bool atStart);
    // A second viewer's command line, taken: it runs once the code running now
    // is done, after the start and after a preparation when one runs.
    void TakeHandOver(const HandOverMessage& handOver);
    // False when it was ignored.
    bool WMCopyData(const HandOverMessage& handOver);
    // The oldest kept hand-over runs once neither the start nor a preparation runs.
    void ScheduleQueuedHandOver();

    void MnuLoadimageClick();
    void OpenChosenPicture(const std::string& picture) override;
    void mnuRefreshimageClick();
    void mnuApplydefaultparametersClick();
    void mnuRestoreImageParametersClick();
    void mnuUnloadimageforscreensaverpreviewClick();
    void mnu360CoefficientdisplayClick();
    void MnuDiscardimageClick();
    void UnloadImage();
    bool ReportGonePicture() override;

    // A file or colour dialog of another command shows: a hand-over is refused meanwhile.
    void FileDialogShown(bool open) override { FileDialogOpen = open; }
    void ColourDialogShown(bool open) { ColourDialogOpen = open; }
    bool IsFileDialogOpen() const { return FileDialogOpen; }
    bool IsColourDialogOpen() const { return ColourDialogOpen; }
    // The help a failed load opened comes to the front with the next file opened.
    void HelpOpenedByLoadFailure() { HelpOpenedByFailedLoad = true; }

private:
    // The current picture, in full screen when pictures open there.
    void LoadCurrentPicture(bool firstShow);
    // The current picture goes into the history and the window shows none.
    void LeavePicture(bool keepSound);
    void RunHandOver(const HandOverMessage& handOver);
    void RunQueuedHandOver();
    void CloseSecondaryWindows();

    TViewerServices& services_;
    TPicturePreparation& preparation_;
    TPictureHistory& history_;
    // Hand-overs that arrived while a picture was being prepared, oldest first.
    std::deque<HandOverMessage> PendingHandOvers;
    bool FileDialogOpen = false;
    bool ColourDialogOpen = false;
    bool HelpOpenedByFailedLoad = false;
};

}  // namespace lmv
