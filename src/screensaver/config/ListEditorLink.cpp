/*
 * Makes the list editor on the working list of picture changes, with the main window passed in,
 * and routes its callbacks to the panel and the help. ApplySettings and ApplyLanguage push options
 * and texts into it at any time after construction. A session runs OpenOverPanel first, which
 * places the window and sets its start folders, then ExecuteEditor, which reads the list folder
 * back from the editor.
 */
#include "screensaver/config/ListEditorLink.h"

#include <filesystem>

#include <QCursor>

#include "platform/ModalResponder.h"
#include "platform/RegularFiles.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/show/PictureChanges.h"

namespace lmv {

namespace fs = std::filesystem;

TListEditorLink::TListEditorLink(TSaverServices& services)
    : frmImageList(new TfrmImageList(&services.Windows().MainWindow(), services.Settings(), services.Changes().WorkingList())),
      services_(services) {
    // The callbacks capture this, so the link has to live as long as the editor can call them;
    // copying is deleted, which keeps that pointer unique.
    frmImageList->ProgramName = services_.Run().ProgramName();
    frmImageList->OnEntryChosen = [this](const TImageListEntry& entry) { services_.Panel().ImageListEntryChosen(entry); };
    frmImageList->OnShowHelp = [this](const char* label) { services_.Help().ShowHelpAtLabel(label); };
    frmImageList->OnPanelNameShown = [this](const std::string& path) { services_.Panel().ShowPanelName(path); };
}

void TListEditorLink::ApplySettings() {
    const TScreenSaverSettings& s = services_.Settings();
    frmImageList->SetSortByName(s.SortByName);
    frmImageList->SetAltExtNameColors(s.AltExtNameColors);
    frmImageList->SetSaveShowParameters(s.SaveShowParameters);
    frmImageList->SetRandomImageSelection(s.RandomImageSelection);
    frmImageList->SetFadeStep(s.ExtNameFadeSpeed);
}

void TListEditorLink::ApplyLanguage(const TScreenSaverTexts& texts) { frmImageList->ApplyLanguage(texts); }

void TListEditorLink::OpenOverPanel(QPoint panelOnScreen, bool noPicture) {
    const TScreenSaverSettings& s = services_.Settings();
    // The window moves first, because the pointer's place is worked out from its pos().
    frmImageList->move(panelOnScreen + QPoint(0, 33));
    QCursor::setPos(frmImageList->pos() + frmImageList->OkButtonPosition() + QPoint(0, -40));
    frmImageList->Open(noPicture, s.ImagePreview);
    // A picture "/a/b.jpg" gives "/a". No picture, or a bare file name, gives an empty parent, and
    // then the last image folder is taken if it still exists, else the product folder.
    std::string pictureFolder = s.ImageFileName.empty() ? std::string()
                                                        : fs::path(s.ImageFileName).parent_path().string();
    if (pictureFolder.empty())
        pictureFolder = IsFolder(s.LastImageFilePath) ? s.LastImageFilePath : ProductFolder().string();
    frmImageList->LastImageFolder = pictureFolder;
    frmImageList->LastListFolder = s.LastImageListPath;
}

bool TListEditorLink::ExecuteEditor() {
    const bool accepted =
        ExecModal(*frmImageList, ModalRequest{"image-list", "", "", {}, frmImageList}) == QDialog::Accepted;
    frmImageList->Close(accepted);
    // The folder is remembered only after OK; a cancelled session leaves the setting as it was.
    if (accepted) services_.Settings().LastImageListPath = frmImageList->LastListFolder;
    return accepted;
}

bool TListEditorLink::NoPicture() const { return frmImageList->NoPicture(); }

}  // namespace lmv
