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
#include "platform/RegularFiles.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ListCommands.h"
#include "screensaver/config/ListEditorLink.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/shell/MessageDialogScr_fm.h"
#include "screensaver/shell/SaverServices.h"
#include "screensaver/shell/ScreenSaverSettings.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/FolderNameConv.h"
#include "shared/PictureFileDialog.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Changes which picture is current: by a file dialog, by discarding and restoring, by adding it to
// the working list, or through the list editor. The commands write the chosen name into the shared
// settings, load or save the picture's values, and then bring the controls and Apply up to date
// through States_. Notices stay visible by way of WaitShowing, which runs a nested event loop, so
// other events can arrive in the middle of a command.
constexpr int kImageAddedMs = 1200;
constexpr int kCoverMinimumMs = 1000;

void WaitShowing(int ms) {
    // A caller may pass what is left of a minimum time, which can be negative: 1000 ms less 1300
    // ms elapsed is -300, and no wait is needed.
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// The current picture's folder, else the last one used, else the product folder.
std::string TConfigurationPanel::PictureDialogStart() const {
    const TScreenSaverSettings& s = services_.Settings();
    if (!s.ImageFileName.empty()) return fs::path(s.ImageFileName).parent_path().string();
    if (IsFolder(s.LastImageFilePath)) return s.LastImageFilePath;
    return ProductFolder().string();
}

std::string TConfigurationPanel::ChoosePicture() {
    TScreenSaverSettings& s = services_.Settings();
    // A last folder that is no longer there is forgotten, but only when no picture is set to start
    // from.
    if (!IsFolder(s.LastImageFilePath) && s.ImageFileName.empty()) s.LastImageFilePath.clear();
    const TFileDialogRequest request{.folder = PictureDialogStart(),
                                     .proposedName = s.ImageFileName.empty()
                                                         ? std::string()
                                                         : fs::path(s.ImageFileName).filename().string(),
                                     .filter = kPictureFileFilter,
                                     .picturePreview = s.ImagePreview};
    const std::vector<std::string> chosen = ChooseFiles(&Window(), request);
    if (chosen.empty()) return {};
    // Normalises by text alone, so Pics/../Photos/a.jpg ends in Photos/a.jpg; links are not
    // followed.
    return fs::absolute(chosen.front()).lexically_normal().string();
}

void TConfigurationPanel::sbtSelectImageClick() {
    TScreenSaverSettings& s = services_.Settings();
    const std::string chosen = ChoosePicture();
    if (chosen.empty()) return;
    const TScreenSaverTexts& texts = Texts();
    std::error_code error;
    const auto refuse = [&](const QString& end) {
        ShowMessageDialogScr((texts.txtFile + QString::fromStdString(chosen) + end).toStdString(), kMessageWarning,
                             kMessageButtonCancel, false, false, -1, kMessageResultCancel);
    };
    // The error_code form does not throw; a file that cannot be examined counts as not found. Both
    // refusals return before the current picture is replaced.
    if (!fs::is_regular_file(chosen, error)) return refuse(texts.txtNotFound);
    if (!IsLoadablePictureExtension(chosen)) return refuse(texts.txtInvalid);
    s.ImageFileName = chosen;
    s.LastImageFilePath = fs::path(chosen).parent_path().string();
    States_.ShowImageFileName();
    s.PositionInImage = 0;
    const bool hadParameterFile = services_.PictureValues().ReadPictureParameterFile(false);
    // Needs the result of reading the parameter file: the second argument is true only when there
    // was none.
    const int index = States_.FindImageInList(chosen, !hadParameterFile);
    // A negative index means the picture is not in the list, and the Current marks stay as they
    // were.
    if (index >= 0)
        for (std::size_t i = 0; i < WorkingList().size(); ++i) WorkingList()[i].Current = int(i) == index;
    States_.ShowPictureValuesInPanel();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::sbtDiscardImageClick() {
    TScreenSaverSettings& s = services_.Settings();
    InDiscard_ = true;
    if (!States_.DiscardPending()) {
        DiscardedImageFileName_ = s.ImageFileName;
        s.ImageFileName.clear();
        // Has to come before SetUseImageList(false), or off would be remembered and later
        // restored.
        States_.SetRememberedAutoChange(s.UseImageList);
        States_.SetUseImageList(false);
        States_.SetDiscardPending(true);
    } else {
        s.ImageFileName = DiscardedImageFileName_;
        States_.SetUseImageList(States_.RememberedAutoChange());
    }
    InDiscard_ = false;
    States_.UpdateImageChangeControls();
    States_.ShowImageFileName();
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::sbtAddToListClick() {
    TScreenSaverSettings& s = services_.Settings();
    // Disabled through the wait below, so a second click cannot add the picture twice while the
    // nested loop runs.
    EnableConfigurationControls(false);
    pnlImageAdded->show();
    pnlImageAdded->raise();
    // Only the new entry may be Current.
    for (TImageListEntry& entry : WorkingList()) entry.Current = false;
    TImageListEntry entry;
    entry.Current = true;
    entry.ImageNumber = ImageNumberTimeStamp(QDateTime::currentDateTime());
    entry.Filename = s.ImageFileName;
    // Fills the entry before it is moved into the list; after the move the local one must not be
    // used.
    services_.PictureValues().SaveEntryParameters(entry);
    WorkingList().push_back(std::move(entry));
    WaitShowing(kImageAddedMs);
    EnableConfigurationControls(true);
    States_.UpdateImageChangeControls();
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
    pnlImageAdded->hide();
    UpdateImageListHint();
}

void TConfigurationPanel::ImageListEntryChosen(const TImageListEntry& entry) {
    TScreenSaverSettings& s = services_.Settings();
    s.ImageFileName = entry.Filename;
    States_.ShowImageFileName();
    // Loaded before the values are shown, or the controls would keep the previous picture's.
    services_.Changes().LoadEntryParameters(entry);
    States_.ShowPictureValuesInPanel();
}

void TConfigurationPanel::sbtImageListClick() {
    const TScreenSaverSettings& s = services_.Settings();
    TListEditorLink& editor = services_.ListEditor();
    QElapsedTimer opened;
    opened.start();
    pnlCover->show();
    pnlCover->raise();
    // Draws at once: OpenOverPanel runs before the event loop would get round to painting the
    // cover.
    pnlCover->repaint();

    editor.OpenOverPanel(Window().mapToGlobal(pnlParameters->pos()),
                         lblNoPictureSelected->isVisible());
    edtImageFileName->setEnabled(false);
    lblNoPictureSelected->setEnabled(false);
    services_.Help().CloseHelpWindow();
    pnlParameters->setFocus();
    States_.StopGroupTimers();

    // Opening time counts towards the minimum of 1000 ms: after 350 ms the cover stays another
    // 650.
    WaitShowing(kCoverMinimumMs - int(opened.elapsed()));
    pnlCover->hide();
    const bool accepted = editor.ExecuteEditor();

    if (edtImageFileName->text() != QString::fromStdString(CompressFolderName(s.ImageFileName, true)))
        States_.ShowImageFileName();
    lblNoPictureSelected->setVisible(s.ImageFileName.empty());
    // Turns the automatic change back on only if the editor was accepted with a picture and the
    // remembered choice was on.
    if (accepted && !editor.NoPicture() && States_.RememberedAutoChange()) States_.SetUseImageList(true);
    UpdateImageListHint();
    edtImageFileName->setEnabled(true);
    lblNoPictureSelected->setEnabled(true);
    chbUseImageList->setEnabled(WorkingList().size() > 1);
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
    States_.RestartGroupTimers();
}

}  // namespace lmv
