// The configuration panel's picture and list commands: choosing, discarding
// and adding the current picture, and the list editor.
#include "screensaver/config/ConfigurationPictureCommands.h"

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
#include "platform/RegularFiles.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ConfigurationStates.h"
#include "screensaver/config/ListCommands.h"
#include "screensaver/config/ListEditorLink.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/FolderNameConv.h"
#include "shared/PictureFileDialog.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Both times are minimum display times for panels shown over the configuration, so a quick
// operation doesn't just flash by.
constexpr int kImageAddedMs = 1200;
constexpr int kCoverMinimumMs = 1000;

// Waits in a local event loop instead of sleeping, so the window keeps painting and timers keep
// running. Input is delivered during the wait too, so callers first disable or cover the controls.
// Zero or negative returns at once, which lets a caller pass the remainder of a minimum time
// without checking it.
void WaitShowing(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

TConfigurationPictureCommands::TConfigurationPictureCommands(TSaverServices& services, TConfigurationPanel& panel,
                                                             TConfigurationStates& states)
    : services_(services), panel_(panel), states_(states) {}

// The current picture's folder, else the last one used, else the product folder.
std::string TConfigurationPictureCommands::PictureDialogStart() const {
    const TScreenSaverSettings& s = services_.Settings();
    if (!s.ImageFileName.empty()) return fs::path(s.ImageFileName).parent_path().string();
    if (IsFolder(s.LastImageFilePath)) return s.LastImageFilePath;
    return ProductFolder().string();
}

std::string TConfigurationPictureCommands::ChoosePicture() {
    TScreenSaverSettings& s = services_.Settings();
    // A remembered folder that is gone is forgotten only while no picture is set; with a picture,
    // the dialog starts in the picture's own folder anyway. This edits the live settings even if
    // the dialog is then cancelled, but LastImageFilePath is not among the compared values, so
    // Apply stays as it was.
    if (!IsFolder(s.LastImageFilePath) && s.ImageFileName.empty()) s.LastImageFilePath.clear();
    const TFileDialogRequest request{.folder = PictureDialogStart(),
                                     .proposedName = s.ImageFileName.empty()
                                                         ? std::string()
                                                         : fs::path(s.ImageFileName).filename().string(),
                                     .filter = kPictureFileFilter,
                                     .picturePreview = s.ImagePreview};
    const std::vector<std::string> chosen = ChooseFiles(&panel_.Window(), request);
    if (chosen.empty()) return {};
    // Only the first chosen file counts. It is stored absolute and without dot parts, so
    // "/a/b/../c.jpg" becomes "/a/c.jpg" and doesn't depend on the working folder.
    return fs::absolute(chosen.front()).lexically_normal().string();
}

// Checks the chosen file completely before the settings take it, so a cancelled dialog or a
// refused file leaves the current picture in place.
void TConfigurationPictureCommands::sbtSelectImageClick() {
    TScreenSaverSettings& s = services_.Settings();
    const std::string chosen = ChoosePicture();
    if (chosen.empty()) return;
    const TScreenSaverTexts& texts = panel_.Texts();
    std::error_code error;
    const auto refuse = [&](const QString& end) {
        ShowMessageDialogScr((texts.txtFile + QString::fromStdString(chosen) + end).toStdString(), kMessageWarning,
                             kMessageButtonCancel, false, false, -1, kMessageResultCancel);
    };
    // The error_code overload doesn't throw; a file that can't be examined counts as not found, as
    // a folder does.
    if (!fs::is_regular_file(chosen, error)) return refuse(texts.txtNotFound);
    if (!IsLoadablePictureExtension(chosen)) return refuse(texts.txtInvalid);
    s.ImageFileName = chosen;
    s.LastImageFilePath = fs::path(chosen).parent_path().string();
    states_.ShowImageFileName();
    s.PositionInImage = 0;
    const bool hadParameterFile = services_.PictureValues().ReadPictureParameterFile(false);
    // Values from a parameter file go before those of the list: the list entry's parameters are
    // loaded only when no such file was read.
    const int index = states_.FindImageInList(chosen, !hadParameterFile);
    // Exactly one entry ends up current. A picture that isn't in the list leaves the marks as they
    // were.
    if (index >= 0)
        for (std::size_t i = 0; i < panel_.WorkingList().size(); ++i) panel_.WorkingList()[i].Current = int(i) == index;
    // This also runs UpdateControlStates, which ends a pending discard now that a picture is set.
    states_.ShowPictureValuesInPanel();
    states_.UpdateApplyButton();
}

// One button toggles both ways, depending on whether a discard is pending. A discard starts only
// with a picture set, because the button is disabled otherwise, so the kept name isn't empty.
void TConfigurationPictureCommands::sbtDiscardImageClick() {
    TScreenSaverSettings& s = services_.Settings();
    InDiscard_ = true;
    if (!states_.DiscardPending()) {
        DiscardedImageFileName_ = s.ImageFileName;
        s.ImageFileName.clear();
        // The automatic change must be remembered before the next line overwrites it with false.
        states_.SetRememberedAutoChange(s.UseImageList);
        states_.SetUseImageList(false);
        states_.SetDiscardPending(true);
    } else {
        // The pending flag is not cleared here: UpdateControlStates below sees a picture again and
        // ends the discard through DiscardButtonFor.
        s.ImageFileName = DiscardedImageFileName_;
        states_.SetUseImageList(states_.RememberedAutoChange());
    }
    InDiscard_ = false;
    states_.UpdateImageChangeControls();
    states_.ShowImageFileName();
    states_.UpdateControlStates();
    states_.UpdateApplyButton();
}

void TConfigurationPictureCommands::sbtAddToListClick() {
    TScreenSaverSettings& s = services_.Settings();
    // The controls go off first because WaitShowing below still delivers clicks, and a second
    // click could add the picture twice.
    panel_.EnableConfigurationControls(false);
    panel_.pnlImageAdded->show();
    panel_.pnlImageAdded->raise();
    // The old marks are cleared before the new entry joins, so that it is the only current one.
    for (TImageListEntry& entry : panel_.WorkingList()) entry.Current = false;
    TImageListEntry entry;
    entry.Current = true;
    entry.ImageNumber = ImageNumberTimeStamp(QDateTime::currentDateTime());
    entry.Filename = s.ImageFileName;
    services_.PictureValues().SaveEntryParameters(entry);
    panel_.WorkingList().push_back(std::move(entry));
    WaitShowing(kImageAddedMs);
    // Enabling everything comes before the state updates, which then switch off again what the
    // values don't allow, such as adding a picture that is now in the list.
    panel_.EnableConfigurationControls(true);
    states_.UpdateImageChangeControls();
    states_.UpdateControlStates();
    states_.UpdateApplyButton();
    panel_.pnlImageAdded->hide();
    panel_.UpdateImageListHint();
}

void TConfigurationPictureCommands::sbtImageListClick() {
    // This refers to the live settings, so the lines after the editor see what it changed.
    const TScreenSaverSettings& s = services_.Settings();
    TListEditorLink& editor = services_.ListEditor();
    QElapsedTimer opened;
    opened.start();
    panel_.pnlCover->show();
    panel_.pnlCover->raise();
    // Painted at once, because opening the editor keeps the event loop from doing it until later.
    panel_.pnlCover->repaint();

    editor.OpenOverPanel(panel_.Window().mapToGlobal(panel_.pnlParameters->pos()),
                         panel_.lblNoPictureSelected->isVisible());
    panel_.edtImageFileName->setEnabled(false);
    panel_.lblNoPictureSelected->setEnabled(false);
    services_.Help().CloseHelpWindow();
    panel_.pnlParameters->setFocus();
    states_.StopGroupTimers();

    // The opening time counts towards the minimum: after 300 ms it waits another 700, and after
    // 1400 ms the argument is -400 and it doesn't wait.
    WaitShowing(kCoverMinimumMs - int(opened.elapsed()));
    panel_.pnlCover->hide();
    const bool accepted = editor.ExecuteEditor();

    // Compares with the same shortened form that ShowImageFileName writes, so the field is
    // rewritten only if the picture changed.
    if (panel_.edtImageFileName->text() != QString::fromStdString(CompressFolderName(s.ImageFileName, true)))
        states_.ShowImageFileName();
    panel_.lblNoPictureSelected->setVisible(s.ImageFileName.empty());
    // The automatic change comes back only if the editor was accepted with a picture and it was on
    // before; a cancelled editor leaves it alone.
    if (accepted && !editor.NoPicture() && states_.RememberedAutoChange()) states_.SetUseImageList(true);
    panel_.UpdateImageListHint();
    panel_.edtImageFileName->setEnabled(true);
    panel_.lblNoPictureSelected->setEnabled(true);
    panel_.chbUseImageList->setEnabled(panel_.WorkingList().size() > 1);
    states_.UpdateControlStates();
    states_.UpdateApplyButton();
    states_.RestartGroupTimers();
}

}  // namespace lmv
