/*
 * Takes a snapshot of the display settings under the name of the picture being left, pushes it
 * onto the list held in the settings, and mirrors that list in the numbered menu items. Reopening
 * an entry runs in a fixed order: the outgoing state is saved first, then the entry's values
 * overwrite the live settings, and last the preparation rebuilds from those settings. The class
 * keeps no list of its own, so the menu has to be refreshed after a change to the stored one.
 */
#include "viewer/picture/PictureHistory.h"

#include <filesystem>

#include <QAction>
#include <QWidget>

#include "shared/FolderNameConv.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/settings/HistoryList.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {

TPictureHistory::TPictureHistory(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation)
    : services_(services), menus_(menus), preparation_(preparation) {}

// The values are read live from the settings, the dimension values and the main window, so this
// must run while they still describe the picture called `name`.
TOldFileParameters TPictureHistory::CurrentPictureState(const std::string& name) const {
    const ViewerSettings& s = services_.Settings();
    const TDimensionValues dimensions = services_.ImageDimensions().DimensionValues();
    const QWidget& window = services_.Windows().MainWindow();
    TOldFileParameters entry;
    entry.Name = name;
    entry.AddMirror = s.AddMirror;
    entry.AutoWidth = dimensions.autoWidth;
    entry.AutoHeight = dimensions.autoHeight;
    entry.OriginalWidth = dimensions.originalWidth;
    entry.OriginalHeight = dimensions.originalHeight;
    entry.ImageWidth = dimensions.width;
    entry.ImageHeight = dimensions.height;
    entry.AutoScroll = s.AutoScroll;
    entry.HideControlPanel = s.HideControlPanel;
    entry.HideToolbar = s.HideToolbar;
    entry.XPosition = window.x();
    entry.YPosition = window.y();
    entry.PositionInImage = s.PositionInImage;
    entry.ScrollIncrement = s.ScrollIncrement;
    entry.FullScreenLoading = s.FullScreenLoading;
    entry.AutoReverse = s.AutoReverse;
    entry.FullScreenDisplayHeight = s.FullScreenDisplayHeight;
    entry.FullScreenDisplayDepth = s.FullScreenDisplayDepth;
    entry.ScrollTimer = s.ScrollTimer;
    entry.ReverseDelay = s.ReverseDelay;
    entry.ScrollDirection = std::uint8_t(s.ScrollDirection);
    entry.Orientation = s.Orientation;
    entry.SynchronizeOnFrame = s.SynchronizeOnFrame;
    entry.IncrementFromWidth = s.IncrementFromWidth;
    entry.PositionInImageDisplay = s.PositionInImageDisplay;
    entry.StretchFilter = std::uint8_t(s.StretchFilter);
    entry.BackgroundColor = s.BackgroundColor;
    entry.SoundFilename = s.SoundFilename;
    entry.SoundEnabled = s.SoundEnabled;
    entry.PictureInfo = s.PictureInfo;
    return entry;
}

void TPictureHistory::AddToHistory(const std::string& previous) {
    ViewerSettings& settings = services_.Settings();
    // The two names can differ: when an entry is reopened, ImageFileName already holds the picture
    // being opened while `previous` names the one left.
    PushToHistory(settings.OldFiles, settings.ImageFileName, CurrentPictureState(previous));
    UpdateHistoryMenu();
}

// Leaves the menu as it was; the caller refreshes it afterwards.
void TPictureHistory::RemoveHistoryEntry(int n) { RemoveFromHistory(services_.Settings().OldFiles, n); }

void TPictureHistory::UpdateHistoryMenu() {
    const TOldFiles& history = services_.Settings().OldFiles;
    bool any = false;
    // Items count from 1 and the list from 0: a file b.jpg at index 2 appears in mnuFile3 as "3.
    // b.jpg".
    for (int n = 1; n <= 10; ++n) {
        QAction* item = menus_.Action(QStringLiteral("mnuFile%1").arg(n));
        const std::string& name = history[n - 1].Name;
        item->setVisible(!name.empty());
        if (!name.empty()) {
            item->setText(QString::number(n) + QStringLiteral(". ") +
                          QString::fromStdString(std::filesystem::path(name).filename().string()));
            any = true;
        }
    }
    menus_.Action("mnuHistorySeparator")->setVisible(any);
    menus_.Action("MnuClearHistory")->setVisible(any);
    menus_.Action("MnuClearHistory")->setEnabled(any);
}

void TPictureHistory::OpenHistoryEntry(int n) {
    ViewerSettings& settings = services_.Settings();
    services_.PictureParameters().UnlockPosition();
    const std::string remembered = settings.ImageFileName;
    settings.ImageFileName = settings.OldFiles[n - 1].Name;
    std::error_code error;
    // With the error code passed, a path that cannot be examined counts as missing instead of
    // throwing.
    if (std::filesystem::is_regular_file(settings.ImageFileName, error)) {
        // A copy, not a reference, because AddToHistory changes the list and index n - 1 may then
        // hold another picture.
        const TOldFileParameters entry = settings.OldFiles[n - 1];
        AddToHistory(remembered);
        // Must follow AddToHistory, or the picture left would be stored with this entry's
        // parameters; the rebuild after it reads the position and full-screen choice set here.
        ApplyHistoryParameters(entry);
        preparation_.RebuildForDisplayChange();
    } else {
        // The file vanished: its entry goes and the current picture stays.
        const TViewerTexts& texts = services_.Texts();
        // Built before the name is put back, while ImageFileName still holds the vanished path.
        const QString shown = QString::fromStdString(CompressFolderName(settings.ImageFileName, true));
        services_.Dialogs().Message(texts.txtFile + shown + texts.txtNotFound, kMessageWarning,
                                    kMessageButtonCancel);
        settings.ImageFileName = remembered;
        RemoveHistoryEntry(n);
        UpdateHistoryMenu();
    }
}

void TPictureHistory::ApplyHistoryParameters(const TOldFileParameters& entry) {
    ViewerSettings& settings = services_.Settings();
    // With restoring switched off the current display parameters stay, and just the picture
    // information is taken from the entry.
    if (settings.RestoreImageParameters)
        services_.PictureParameters().ApplyDisplayState(DisplayStateOfHistoryEntry(entry), false);
    settings.PictureInfo = entry.PictureInfo;
}

void TPictureHistory::mnuFileClick(int n) {
    // A click that context help takes up opens nothing.
    if (services_.Menus().CheckContextHelp("lblHelp430")) return;
    OpenHistoryEntry(n);
}

void TPictureHistory::MnuClearHistoryClick() {
    if (services_.Menus().CheckContextHelp("lblHelp675")) return;
    ViewerSettings& settings = services_.Settings();
    const QString question = services_.Texts().txtClearHistoryQuestion.arg(kOldPathCount);
    if (services_.Dialogs().Message(question, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) ==
        kMessageResultOk) {
        ClearHistory(settings.OldFiles);
        UpdateHistoryMenu();
        // The list of remembered folders is emptied along with the pictures.
        settings.OldPath.fill(std::string());
    }
    // Runs after either answer, so a refused question also redraws at the current position when
    // direct display is on.
    if (settings.DirectDisplay) services_.Display().DisplayAtPosition(settings.PositionInImage, false);
}

}  // namespace lmv
