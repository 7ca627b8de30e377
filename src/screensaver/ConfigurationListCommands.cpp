// The configuration panel's picture and list commands: choosing, discarding
// and adding the current picture, and the list editor.
#include <filesystem>

#include <QCheckBox>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ModalResponder.h"
#include "platform/PictureLoader.h"
#include "platform/SpecialFolders.h"
#include "screensaver/ImageList_fm.h"
#include "screensaver/ListCommands.h"
#include "screensaver/MessageDialogScr_fm.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/ScreenSaverTexts.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "shared/FolderNameConv.h"
#include "shared/PictureFileDialog.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Counts from the moment the entry is in the list; the panel is unusable for all of it.
constexpr int kImageAddedMs = 1200;
constexpr int kCoverMinimumMs = 1000;

// Waits in a nested event loop, so windows keep painting, but other handlers can run before it
// returns. Zero or less returns at once: an editor that took 1300 ms to set up gives 1000 - 1300 =
// -300 and no wait.
void WaitShowing(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The error_code overload turns a missing or unreachable path into false instead of an exception.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

// The current picture's folder, else the last one used, else the product folder.
std::string TfrmScreenSaver::PictureDialogStart() const {
    if (!ImageFileName.empty()) return fs::path(ImageFileName).parent_path().string();
    if (IsFolder(LastImageFilePath)) return LastImageFilePath;
    return ProductFolder().string();
}

// An empty result means the dialog was cancelled. The path comes back absolute and tidied as text
// only, so /a/b/../c.jpg becomes /a/c.jpg without resolving links.
std::string TfrmScreenSaver::ChoosePicture() {
    // A remembered folder that is gone is forgotten only when no picture is set, because otherwise
    // the picture's own folder is the start.
    if (!IsFolder(LastImageFilePath) && ImageFileName.empty()) LastImageFilePath.clear();
    const TFileDialogRequest request{.folder = PictureDialogStart(),
                                     .proposedName = ImageFileName.empty()
                                                         ? std::string()
                                                         : fs::path(ImageFileName).filename().string(),
                                     .filter = kPictureFileFilter,
                                     .picturePreview = ImagePreview};
    const std::vector<std::string> chosen = ChooseFiles(this, request);
    if (chosen.empty()) return {};
    return fs::absolute(chosen.front()).lexically_normal().string();
}

void TfrmScreenSaver::sbtSelectImageClick() {
    const std::string chosen = ChoosePicture();
    if (chosen.empty()) return;
    const TScreenSaverTexts& texts = Texts();
    std::error_code error;
    // Returns nothing, so "return refuse(...)" shows the message and leaves the handler in one
    // statement.
    const auto refuse = [&](const QString& end) {
        ShowMessageDialogScr((texts.txtFile + QString::fromStdString(chosen) + end).toStdString(), kMessageWarning,
                             kMessageButtonCancel, false, false, -1, kMessageResultCancel);
    };
    // Both checks come before any member changes, so a refused file leaves the current picture and
    // its values as they were.
    if (!fs::is_regular_file(chosen, error)) return refuse(texts.txtNotFound);
    if (!IsLoadablePictureExtension(chosen)) return refuse(texts.txtInvalid);
    ImageFileName = chosen;
    LastImageFilePath = fs::path(chosen).parent_path().string();
    ShowImageFileName();
    PositionInImage = 0;
    const bool hadParameterFile = ReadPictureParameterFile(false);
    // The entry's stored parameters are loaded only if ReadPictureParameterFile returned false, so
    // they do not overwrite what it read.
    const int index = FindImageInList(chosen, !hadParameterFile);
    // With a match, exactly that entry becomes current. A picture that is not in the list gives -1
    // and leaves the marks alone.
    if (index >= 0)
        for (std::size_t i = 0; i < WorkingList.size(); ++i) WorkingList[i].Current = int(i) == index;
    ShowPictureValuesInPanel();
    UpdateApplyButton();
}

void TfrmScreenSaver::sbtDiscardImageClick() {
    InDiscard_ = true;
    // The button works as a toggle: the first click puts the name and the list use aside, the next
    // one brings both back.
    if (!DiscardPending) {
        DiscardedImageFileName = ImageFileName;
        ImageFileName.clear();
        // Must be read before SetUseImageList(false) overwrites UseImageList, or restoring would
        // always leave the list off.
        RememberedAutoChange = UseImageList;
        SetUseImageList(false);
        DiscardPending = true;
    } else {
        // DiscardPending stays set here. UpdateControlStates below replaces it with the answer of
        // DiscardButtonFor, so the name has to be back before that call.
        ImageFileName = DiscardedImageFileName;
        SetUseImageList(RememberedAutoChange);
    }
    InDiscard_ = false;
    UpdateImageChangeControls();
    ShowImageFileName();
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::sbtAddToListClick() {
    // The wait below still handles events, so the panel is disabled first to keep a second click
    // from adding the picture twice.
    EnableConfigurationControls(false);
    pnlImageAdded->show();
    pnlImageAdded->raise();
    // The new entry is to be the only current one.
    for (TImageListEntry& entry : WorkingList) entry.Current = false;
    TImageListEntry entry;
    entry.Current = true;
    entry.ImageNumber = ImageNumberTimeStamp(QDateTime::currentDateTime());
    entry.Filename = ImageFileName;
    SaveEntryParameters(entry);
    WorkingList.push_back(std::move(entry));
    WaitShowing(kImageAddedMs);
    // The list has grown by now, so this also makes chbUseImageList usable once a second entry
    // exists.
    EnableConfigurationControls(true);
    UpdateImageChangeControls();
    UpdateControlStates();
    UpdateApplyButton();
    pnlImageAdded->hide();
    UpdateImageListHint();
}

// The parameters are loaded before the panel shows them. The apply button is not touched here;
// sbtImageListClick updates it after the editor closes.
void TfrmScreenSaver::ImageListEntryChosen(const TImageListEntry& entry) {
    ImageFileName = entry.Filename;
    ShowImageFileName();
    LoadEntryParameters(entry);
    ShowPictureValuesInPanel();
}

void TfrmScreenSaver::sbtImageListClick() {
    QElapsedTimer opened;
    opened.start();
    pnlCover->show();
    pnlCover->raise();
    // Paints at once instead of waiting for the event loop, so the cover is on screen before the
    // editor is prepared.
    pnlCover->repaint();

    const QPoint panelOnScreen = mapToGlobal(pnlParameters->pos());
    // The editor opens 33 pixels below the panel's top edge, and the pointer is put 40 pixels
    // above the position OkButtonPosition gives.
    frmImageList->move(panelOnScreen + QPoint(0, 33));
    const QPoint okButton = frmImageList->OkButtonPosition();
    QCursor::setPos(frmImageList->pos() + okButton + QPoint(0, -40));

    const bool noPicture = lblNoPictureSelected->isVisible();
    frmImageList->Open(noPicture, ImagePreview);
    edtImageFileName->setEnabled(false);
    lblNoPictureSelected->setEnabled(false);
    ConfigurationHelp_->CloseHelpWindow();
    pnlParameters->setFocus();
    // The groups' folding rests while the editor is open; the last line of this method starts it
    // again.
    StopGroupTimers();
    std::string pictureFolder = ImageFileName.empty() ? std::string()
                                                      : fs::path(ImageFileName).parent_path().string();
    // Also catches a picture name without a folder, whose parent path is empty.
    if (pictureFolder.empty()) pictureFolder = IsFolder(LastImageFilePath) ? LastImageFilePath : ProductFolder().string();
    frmImageList->LastImageFolder = pictureFolder;
    frmImageList->LastListFolder = LastImageListPath;

    // Only the rest of the minimum is waited: after 300 ms of setup, another 700 ms.
    WaitShowing(kCoverMinimumMs - int(opened.elapsed()));
    pnlCover->hide();
    const bool accepted = ExecModal(*frmImageList, ModalRequest{"image-list", "", "", {}, frmImageList}) ==
                          QDialog::Accepted;
    frmImageList->Close(accepted);
    // A cancelled editor leaves the remembered list folder unchanged.
    if (accepted) LastImageListPath = frmImageList->LastListFolder;

    // The field holds the shortened name, so the comparison shortens the current one too and
    // rewrites the field only on a difference.
    if (edtImageFileName->text() != QString::fromStdString(CompressFolderName(ImageFileName, true)))
        ShowImageFileName();
    lblNoPictureSelected->setVisible(ImageFileName.empty());
    // List use that a discard switched off returns only if the editor was accepted with a picture
    // and RememberedAutoChange says it was on before.
    if (accepted && !frmImageList->NoPicture() && RememberedAutoChange) SetUseImageList(true);
    UpdateImageListHint();
    edtImageFileName->setEnabled(true);
    lblNoPictureSelected->setEnabled(true);
    // A list of one entry has nothing to change to.
    chbUseImageList->setEnabled(WorkingList.size() > 1);
    UpdateControlStates();
    UpdateApplyButton();
    RestartGroupTimers();
}

}  // namespace lmv
