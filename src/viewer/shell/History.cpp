// The ten-picture history: the picture left behind goes to the top with its
// whole display state, and reopening an entry restores that state.
#include <filesystem>

#include <QMenu>

#include "shared/FolderNameConv.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/shell/HistoryList.h"
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {

// Takes a snapshot of the state in force at the moment of the call, so it must run before another
// picture's state is applied. The name is an argument because ImageFileName may already hold the
// next picture by then, as it does in OpenHistoryEntry.
TOldFileParameters TfrmLumivista::CurrentPictureState(const std::string& name) const {
    TOldFileParameters entry;
    entry.Name = name;
    entry.AddMirror = AddMirror;
    entry.AutoWidth = frmDimensions->AutoWidth;
    entry.AutoHeight = frmDimensions->AutoHeight;
    entry.OriginalWidth = frmDimensions->OriginalWidth;
    entry.OriginalHeight = frmDimensions->OriginalHeight;
    entry.ImageWidth = frmDimensions->ImageWidth;
    entry.ImageHeight = frmDimensions->ImageHeight;
    entry.AutoScroll = AutoScroll;
    entry.HideControlPanel = HideControlPanel;
    entry.HideToolbar = HideToolbar;
    entry.XPosition = x();
    entry.YPosition = y();
    entry.PositionInImage = PositionInImage;
    entry.ScrollIncrement = ScrollIncrement;
    entry.FullScreenLoading = FullScreenLoading;
    entry.AutoReverse = AutoReverse;
    entry.FullScreenDisplayHeight = FullScreenDisplayHeight;
    entry.FullScreenDisplayDepth = FullScreenDisplayDepth;
    entry.ScrollTimer = ScrollTimer;
    entry.ReverseDelay = ReverseDelay;
    entry.ScrollDirection = std::uint8_t(ScrollDirection);
    entry.Orientation = Orientation;
    entry.SynchronizeOnFrame = SynchronizeOnFrame;
    entry.IncrementFromWidth = IncrementFromWidth;
    entry.PositionInImageDisplay = PositionInImageDisplay;
    entry.StretchFilter = std::uint8_t(StretchFilter);
    entry.BackgroundColor = BackgroundColor;
    entry.SoundFilename = SoundFilename;
    entry.SoundEnabled = SoundEnabled;
    entry.PictureInfo = PictureInfo;
    return entry;
}

// ImageFileName must already name the picture being opened: it is passed beside the entry built
// for the one being left, whose name comes in as the argument.
void TfrmLumivista::AddToHistory(const std::string& previous) {
    PushToHistory(OldFiles, ImageFileName, CurrentPictureState(previous));
    UpdateHistoryMenu();
}

// Leaves the menu as it was, so the caller has to run UpdateHistoryMenu afterwards.
void TfrmLumivista::RemoveHistoryEntry(int n) { RemoveFromHistory(OldFiles, n); }

void TfrmLumivista::UpdateHistoryMenu() {
    bool any = false;
    for (int n = 1; n <= 10; ++n) {
        // Menu items count from 1 and OldFiles from 0: mnuFile3 shows OldFiles[2], and a file
        // beach.jpg there reads "3. beach.jpg" without its folder. Items with an empty name are
        // hidden.
        QAction* item = Action(QStringLiteral("mnuFile%1").arg(n));
        const std::string& name = OldFiles[n - 1].Name;
        item->setVisible(!name.empty());
        if (!name.empty()) {
            item->setText(QString::number(n) + QStringLiteral(". ") +
                          QString::fromStdString(std::filesystem::path(name).filename().string()));
            any = true;
        }
    }
    Action("mnuHistorySeparator")->setVisible(any);
    Action("MnuClearHistory")->setVisible(any);
    Action("MnuClearHistory")->setEnabled(any);
}

void TfrmLumivista::OpenHistoryEntry(int n) {
    LockedPosition = -1;
    // Kept for both outcomes: it is the picture to push into the history, or the name to put back
    // if the entry's file is gone.
    const std::string remembered = ImageFileName;
    ImageFileName = OldFiles[n - 1].Name;
    std::error_code error;
    // With an error code passed, a path that can't be examined gives false instead of throwing, so
    // it is treated like a vanished file.
    if (std::filesystem::is_regular_file(ImageFileName, error)) {
        // A copy and not a reference, because AddToHistory changes OldFiles and position n - 1 may
        // then hold another entry.
        const TOldFileParameters entry = OldFiles[n - 1];
        // Comes before ApplyHistoryParameters; the other way round, the state of the reopened
        // picture would be recorded under the name of the one being left.
        AddToHistory(remembered);
        ApplyHistoryParameters(entry);
        if (FullScreenLoading)
            mnuFullScreenClick();
        else
            LoadAndDisplayImage(ImageFileName, AddMirror, false, PositionInImage, EffectiveStretchFilter());
    } else {
        // The file vanished: its entry goes and the current picture stays.
        const QString shown = QString::fromStdString(CompressFolderName(ImageFileName, true));
        Message(Texts().txtFile + shown + Texts().txtNotFound, kMessageWarning,
                          kMessageButtonCancel);
        ImageFileName = remembered;
        RemoveHistoryEntry(n);
        UpdateHistoryMenu();
    }
}

void TfrmLumivista::ApplyHistoryParameters(const TOldFileParameters& entry) {
    // The display state comes back only when restoring is switched on, but the picture information
    // describes the file itself and is taken over either way.
    if (RestoreImageParameters) ApplyDisplayState(DisplayStateOfHistoryEntry(entry), false);
    PictureInfo = entry.PictureInfo;
}

void TfrmLumivista::mnuFileClick(int n) {
    if (CheckContextHelp("lblHelp430")) return;
    OpenHistoryEntry(n);
}

void TfrmLumivista::MnuClearHistoryClick() {
    if (CheckContextHelp("lblHelp675")) return;
    const QString question = Texts().txtClearHistoryQuestion.arg(kOldPathCount);
    if (Message(question, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) ==
        kMessageResultOk) {
        ClearHistory(OldFiles);
        UpdateHistoryMenu();
        OldPath.fill(std::string());
    }
    // Runs whatever the answer was, since the message may have been shown over the picture in both
    // cases.
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
}

}  // namespace lmv
