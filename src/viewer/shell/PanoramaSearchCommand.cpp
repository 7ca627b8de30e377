// The "Search for image" command of the main window; the search itself is
// the dialog's (PanoramaSearch_fm).
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/PanoramaSearch_fm.h"

namespace lmv {

void TfrmLumivista::mnuSearchforimageClick() {
    if (CheckContextHelp("lblHelp412")) return;
    // Offered only with full internet use.
    if (InternetConnection != icFull) return;
    EnableCommands(false);
    TPanoramaSearchSetup setup;
    setup.connection = Connection();
    setup.site = ProductSite();
    setup.language = Language;
    setup.viewerDebug = IsViewerDebug();
    if (!ImageFileName.empty()) setup.folders[0] = std::filesystem::path(ImageFileName).parent_path().string();
    std::copy(OldPath.begin(), OldPath.end(), setup.folders.begin() + 1);
    setup.keyword = PanoramaSearchKeyword;
    setup.wholeWord = PanoramaSearchWholeword;
    setup.order = PanoramaSearchDisplayOrder == 1 ? SearchOrder::PublicationDate : SearchOrder::FileName;
    // After a failed search the network settings open from the dialog, which then uses them.
    frmPanoramaSearch->SetNetworkSettingsOpener([this](WebConnection& connection) {
        OpenNetworkSettings(true);
        connection = Connection();
        return true;
    });
    frmPanoramaSearch->Open(setup);
    PlaceDialogOverImage(*frmPanoramaSearch, frmPanoramaSearch->sbtLoadPanorama);
    const int result = ExecModal(*frmPanoramaSearch, ModalRequest{"panorama-search",
                                                                  frmPanoramaSearch->windowTitle().toStdString(),
                                                                  setup.keyword, {}, frmPanoramaSearch});
    PanoramaSearchKeyword = frmPanoramaSearch->Keyword();
    PanoramaSearchWholeword = frmPanoramaSearch->WholeWord();
    PanoramaSearchDisplayOrder = frmPanoramaSearch->Order() == SearchOrder::PublicationDate ? 1 : 0;
    if (result == QDialog::Accepted && !frmPanoramaSearch->ChosenFile().empty())
        FileOpening_.OpenChosenPicture(frmPanoramaSearch->ChosenFile().string());
    EnableCommands(true);
}

}  // namespace lmv
