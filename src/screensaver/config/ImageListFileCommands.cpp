// The list editor's file commands: the list saved with its show options and
// export file, lists loaded and merged, pictures added with their values.
#include <filesystem>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/ImageListEditing.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/config/ListCommands.h"
#include "screensaver/lists/ListFiles.h"
#include "screensaver/lists/ListShowOptions.h"
#include "screensaver/shell/PlainMessage.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/PictureFileDialog.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kListSaveFilter = "Lumivista Screensaver List|*.lmq";
constexpr const char* kListOpenFilter = "Screen saver list files|*.lmq";
constexpr int kListMessageMs = 2000;
constexpr int kAddMessageMs = 1000;
constexpr int kAddedCountMs = 1500;

// The remembered folder when it still exists, else the product folder.
std::string DialogFolder(const std::string& remembered) {
    // With an error code is_directory returns false on failure instead of throwing, so an
    // unreachable folder leads to the product folder.
    std::error_code error;
    if (!remembered.empty() && fs::is_directory(remembered, error)) return remembered;
    return ProductFolder().string();
}

// Resolves against the working directory and folds "." and ".." as text, without looking at the
// disk: "a/../b.lmq" in /data becomes /data/b.lmq.
std::string LongPath(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

// Waits in a local event loop, so timers fire and the window repaints meanwhile. Other handlers
// can run before it returns.
void WaitShowing(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// Each way out has to undo the disabling: a cancelled save does it here, a performed one leaves it
// to HideFileMessage, reached through EndFileOperation or the message timer.
void TfrmImageList::sbtSaveListClick() {
    SetListControlsEnabled(false);
    const std::vector<std::string> chosen = ChooseFiles(this, {.folder = DialogFolder(LastListFolder),
                                                               .proposedName = CurrentListFilename,
                                                               .filter = kListSaveFilter,
                                                               .save = true});
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    const fs::path file = chosen.empty() ? fs::path() : ListFileNameFor(LongPath(chosen.front()));
    std::error_code error;
    // The test for an empty choice comes first, since file is then an empty path. A name not yet
    // on disk is saved without a question.
    if (chosen.empty() || (fs::exists(file, error) &&
                           !Ask(texts.txtOverwriteFile + WithFirstAmpersandDoubled(QString::fromStdString(file.string())) +
                                QStringLiteral("\" ?")))) {
        SetListControlsEnabled(true);
        return;
    }
    SetCurrentListFilename(file.filename().string());
    LastListFolder = file.parent_path().string();
    BeginFileOperation(texts.txtSavingListFile + QStringLiteral("\r") + QString::fromStdString(file.filename().string()),
                       kListMessageMs, int(List_.size()));
    Registry registry;
    const TListShowOptions options = ShowOptionsToSave(Settings_.SaveShowParameters, registry, ProgramName, file);
    // The callback runs while the list is being written; processEvents lets the bar repaint and
    // the message timer fire in between.
    const bool written = WriteListFile(file, List_, options, [this](int done) {
        prbMessage->setValue(done);
        QCoreApplication::processEvents();
    });
    if (!written) ShowPlainMessage(ListSaveFailureMessage({file, ExportFileNameFor(file)}));
    // Saving leaves the entries as they were, so the list box needs no refill.
    EndFileOperation(false);
}

// Replaces the whole list by the chosen files. Nothing is changed in List_ until the files are
// chosen and the question is answered; after that the old entries are gone, even when a file turns
// out unreadable.
void TfrmImageList::sbtLoadListClick() {
    prbMessage->setRange(0, 0);
    SetListControlsEnabled(false);
    std::vector<std::string> chosen = ChooseFiles(this, {.folder = DialogFolder(LastListFolder),
                                                         .proposedName = CurrentListFilename,
                                                         .filter = kListOpenFilter,
                                                         .multiple = true});
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    // An empty list has nothing to lose and is replaced without a question.
    if (chosen.empty() ||
        (!List_.empty() && !Ask(chosen.size() == 1 ? texts.txtReplaceByOneQuestion : texts.txtReplaceBySeveralQuestion))) {
        SetListControlsEnabled(true);
        return;
    }
    for (std::string& file : chosen) file = LongPath(file);
    if (OnPanelNameShown) OnPanelNameShown({});
    lbImages->clear();
    // A list merged from several files has no single file name, so the label goes back to its text
    // for an empty name.
    SetCurrentListFilename(chosen.size() == 1 ? fs::path(chosen.front()).filename().string() : std::string());
    lblImageCount->hide();
    const auto message = [&](const std::string& file) {
        return texts.txtLoadingListFile + QStringLiteral("\r") + QString::fromStdString(fs::path(file).filename().string());
    };
    BeginFileOperation(message(chosen.front()), kListMessageMs, 0);
    List_.clear();
    int total = 0;
    // A first pass over the files adds up their pictures, which gives the bar its maximum; reading
    // then moves it one step per entry.
    for (const std::string& file : chosen) total += ListFilePictureCount(file);
    prbMessage->setRange(0, total);
    LastListFolder = fs::path(chosen.front()).parent_path().string();
    TListLoadEvents events{.fileStarted = [&](const std::string& file) { ShowFileMessage(message(file)); },
                           .entryRead = [this] {
                               prbMessage->setValue(prbMessage->value() + 1);
                               QCoreApplication::processEvents();
                           }};
    // The event callbacks refer to local variables by reference, so they must not be kept beyond
    // this call.
    TListsLoaded loaded = LoadListFiles(chosen, events);
    for (std::size_t i = 0; i < loaded.unreadable.size(); ++i) ShowPlainMessage(" Impossible to load list file");
    List_ = std::move(loaded.list);
    ShowPictureCount();
    lblImageCount->show();
    EndFileOperation(true);
    if (!List_.empty() && OnPanelNameShown) OnPanelNameShown(List_.front().Filename);
}

// Appends to the list instead of replacing it, so it asks no question.
void TfrmImageList::sbtAddImagesClick() {
    SetListControlsEnabled(false);
    // Remembered before anything is added: only a list that starts empty gets its first entry's
    // name shown in the panel afterwards.
    const bool wasEmpty = List_.empty();
    if (wasEmpty && OnPanelNameShown) OnPanelNameShown({});
    std::vector<std::string> chosen = ChooseFiles(this, {.folder = DialogFolder(LastImageFolder),
                                                         .filter = kPictureFileFilter,
                                                         .multiple = true,
                                                         .picturePreview = ImagePreview});
    if (chosen.empty()) {
        SetListControlsEnabled(true);
        return;
    }
    for (std::string& file : chosen) file = LongPath(file);
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    const auto countText = [&](int added) {
        return PictureCountText(texts, added) + QStringLiteral("\r") +
               (added == 1 ? texts.txtAddedToListOne : texts.txtAddedToListSeveral);
    };
    BeginFileOperation(countText(0), kAddMessageMs, 0);
    // Lower than the usual 126 pixels: the progress bar starts at y = 100 and so falls outside the
    // panel. HideFileMessage restores the usual size.
    pnlMessage->setGeometry(36, 77, 377, 100);
    lblImageCount->hide();
    LastImageFolder = fs::path(chosen.back()).parent_path().string();
    const TImagesAdded added = AddImageFiles(List_, chosen, NewPictureValues(Settings_),
                                             QDateTime::currentDateTime(), [&](int count) {
                                                 ShowFileMessage(countText(count));
                                                 QCoreApplication::processEvents();
                                             });
    for (std::size_t i = 0; i < added.unreadableParameterFiles.size(); ++i)
        ShowPlainMessage(" Impossible to read configuration file");
    ShowPictureCount();
    lblImageCount->show();
    ShowFileMessage(countText(added.added));
    // The message timer of 1000 ms was started earlier and fires at the latest during this wait of
    // 1500 ms, so EndFileOperation then hides the panel at once.
    WaitShowing(kAddedCountMs);
    // With nothing added the refill is left out, and the box keeps its scroll position and
    // selection.
    EndFileOperation(added.added > 0);
    if (wasEmpty && !List_.empty() && OnPanelNameShown) OnPanelNameShown(List_.front().Filename);
}

}  // namespace lmv
