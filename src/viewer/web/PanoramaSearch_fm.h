// The panorama search: a keyword sent to the product site, the names it
// returns sorted into the pictures of a chosen folder (opened from here)
// and those only on the site (whose pages open in the browser).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Processes.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteReplies.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/web/PanoramaSearchResults.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace lmv {

// The eleven folders: the current picture's, then the ten remembered ones.
using TSearchFolders = std::array<std::string, 11>;

// What the opening command hands over.
struct TPanoramaSearchSetup {
    WebConnection connection;
    ProductSiteSettings site;
    int language = 0;
    bool viewerDebug = false;
    TSearchFolders folders;  // full paths; the first empty one ends the list
    std::string keyword;
    bool wholeWord = true;
    SearchOrder order = SearchOrder::FileName;
};

class TfrmPanoramaSearch final : public TViewerDialog {
    Q_OBJECT
public:
    // The site's pages open with openInBrowser.
    TfrmPanoramaSearch(QWidget* owner, PageOpener openInBrowser);

    void SetTexts(const TPanoramaSearchTexts& texts);
    // Asks whether to open the network settings after a failed search; the
    // connection it returns is used from then on.
    void SetNetworkSettingsOpener(std::function<bool(WebConnection&)> opener) { openNetworkSettings_ = std::move(opener); }

    void Open(const TPanoramaSearchSetup& setup);
    // The proxy values and user code for the next requests.
    void SetConnection(const WebConnection& connection);

    // The picture chosen with "Load from disk": always inside the current folder.
    const std::filesystem::path& ChosenFile() const { return chosenFile_; }
    std::string Keyword() const;
    bool WholeWord() const;
    SearchOrder Order() const;
    const std::filesystem::path& CurrentFolder() const { return currentFolder_; }
    void SetCurrentFolder(const std::filesystem::path& folder);

    void sbtSearchClick();
    void sbtFolderClick();
    void sbtLoadPanoramaClick();
    void sbtFindOnSiteClick();
    void sbtPanoramasOnSiteClick();

    QLabel* lblKeyword;
    QLineEdit* edtSearchString;
    QCheckBox* chkWholeWord;
    QLabel* lblDisplayOrder;
    QRadioButton* rbName;
    QRadioButton* rbPublicationDate;
    QPushButton* sbtSearch;
    QWidget* pnlTotal;
    QLabel* lblTotal;
    QTabWidget* pgcPanoramas;
    QWidget* tsLocalPanoramas;
    QWidget* tsSitePanoramas;
    QWidget* tsDebug;
    QComboBox* cbxCurrentFolder;
    QToolButton* sbtFolder;
    QListWidget* lbPanoramas;
    QPushButton* sbtLoadPanorama;
    QPushButton* sbtExitLocal;
    std::array<QLabel*, 3> lblLocalCount;
    QLabel* lblNotInCurrentFolder;
    QListWidget* lbPanoramasNotInCUrrentFolder;
    QPushButton* sbtFindOnSite;
    QPushButton* sbtPanoramasOnSite;
    QPushButton* sbtExitSite;
    std::array<QLabel*, 3> lblSiteCount;
    QListWidget* lbDebug;
    QLabel* lblDebugCount;
    QLabel* lblProxyParameters;
    QPushButton* sbtExitDebug;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetSearchControlsEnabled(bool on);
    void KeywordChanged();
    void ClearResults();
    void ShowCounts(std::array<QLabel*, 3>& labels, const std::vector<std::string>& lines);
    void ShowNoResults();
    void ShowDebugLines(const SearchReply& reply);
    void FillProxyPanel();
    void RepeatSearchIfReady();
    bool SearchReady() const;

    TPanoramaSearchTexts texts_;
    WebConnection connection_;
    ProductSiteSettings site_;
    int language_ = 0;
    bool viewerDebug_ = false;
    std::filesystem::path currentFolder_;
    std::filesystem::path chosenFile_;
    std::function<bool(WebConnection&)> openNetworkSettings_;
    PageOpener openInBrowser_;
};

}  // namespace lmv
