// The "Search for image" command; the search itself is the dialog's
// (PanoramaSearch_fm).
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "viewer/shell/PanoramaSearch_fm.h"
#include "viewer/shell/ViewerServices.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/shell/WebServices.h"

namespace lmv {

void TWebServices::mnuSearchforimageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp412")) return;
    // Offered only with full internet use.
    ViewerSettings& settings = services_.Settings();
    // Both early returns come before EnableCommands(false), so they cannot leave the commands
    // disabled.
    if (settings.InternetConnection != icFull) return;
    EnableCommands(false);
    TPanoramaSearchSetup setup;
    setup.connection = Connection();
    setup.site = ProductSite();
    setup.language = settings.Language;
    setup.viewerDebug = services_.Program().IsViewerDebug();
    // Slot 0 is for the current picture's folder and the older paths follow from slot 1, so
    // folders needs one place more than OldPath. Without a picture, slot 0 stays as constructed
    // and the older paths do not move up.
    if (!settings.ImageFileName.empty())
        setup.folders[0] = std::filesystem::path(settings.ImageFileName).parent_path().string();
    std::copy(settings.OldPath.begin(), settings.OldPath.end(), setup.folders.begin() + 1);
    setup.keyword = settings.PanoramaSearchKeyword;
    setup.wholeWord = settings.PanoramaSearchWholeword;
    setup.order = settings.PanoramaSearchDisplayOrder == 1 ? SearchOrder::PublicationDate : SearchOrder::FileName;
    // After a failed search the network settings open from the dialog, which then uses them.
    frmPanoramaSearch->SetNetworkSettingsOpener([this](WebConnection& connection) {
        OpenNetworkSettings(true);
        // The connection is fetched again after the settings window, so the dialog goes on with
        // what was entered there.
        connection = Connection();
        return true;
    });
    frmPanoramaSearch->Open(setup);
    services_.Dialogs().PlaceDialogOverImage(*frmPanoramaSearch, frmPanoramaSearch->sbtLoadPanorama);
    const int result = ExecModal(*frmPanoramaSearch, ModalRequest{"panorama-search",
                                                                  frmPanoramaSearch->windowTitle().toStdString(),
                                                                  setup.keyword, {}, frmPanoramaSearch});
    // Keyword, whole-word choice and order are kept even when the dialog is cancelled; only
    // opening a picture depends on the result.
    settings.PanoramaSearchKeyword = frmPanoramaSearch->Keyword();
    settings.PanoramaSearchWholeword = frmPanoramaSearch->WholeWord();
    settings.PanoramaSearchDisplayOrder = frmPanoramaSearch->Order() == SearchOrder::PublicationDate ? 1 : 0;
    // Acceptance alone is not enough, as the dialog may hold no chosen file. The picture opens
    // while the commands are still disabled.
    if (result == QDialog::Accepted && !frmPanoramaSearch->ChosenFile().empty())
        services_.FileDialogs().OpenChosenPicture(frmPanoramaSearch->ChosenFile().string());
    EnableCommands(true);
}

}  // namespace lmv
