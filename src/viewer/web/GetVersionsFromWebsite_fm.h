// The version-check window: the installed versions against those the
// product site announces, with the download and history pages.
#pragma once

#include <string>

#include "platform/Processes.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/web/VersionComparison.h"

class QLabel;
class QPushButton;

namespace lmv {

// What PrepareVersionCheck hands over before each check.
struct TVersionCheckSetup {
    TLocalVersions local;
    int releaseYear = 0;
    WebConnection connection;
    ProductSiteSettings site;
    bool betaWanted = false;
    bool debugVisible = false;
    bool showBuilds = false;
    int language = 0;
};

class TfrmGetVersionsFromWebsite final : public TViewerDialog {
    Q_OBJECT
public:
    // "What's new ?" opens the history page with openInBrowser.
    TfrmGetVersionsFromWebsite(QWidget* owner, PageOpener openInBrowser);

    void SetTexts(const TVersionTexts& texts);
    void Prepare(const TVersionCheckSetup& setup) { setup_ = setup; }

    // Sends the current-versions request and fills the window: true when a
    // newer version exists.
    bool CheckVersionsOnWebsite();
    bool ConnectionError() const { return error_; }
    const std::string& RawReply() const { return rawReply_; }
    // The download and history pages of the last check.
    std::string DownloadAddress() const;
    std::string HistoryAddress() const;

    void sbtWhatsNewClick();
    void sbtDebugClick();

    QLabel* lblNewVersionAvailable;
    QLabel* lblInfoNewVersion;
    QLabel* lblProgramVersion;
    QLabel* lblProgramBuilds;
    QLabel* lblWebVersion;
    QLabel* lblWebBuilds;
    QLabel* lblDownloadIt;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;
    QPushButton* sbtWhatsNew;
    QPushButton* sbtDebug;

private:
    void ShowFailure();
    QString BuildLine(int viewer, int screenSaver, int infoTool) const;
    void PlaceButtons(bool withCancel);

    PageOpener openInBrowser_;
    TVersionTexts texts_;
    TVersionCheckSetup setup_;
    TVersionComparison comparison_;
    std::string rawReply_;
    bool error_ = false;
};

}  // namespace lmv
