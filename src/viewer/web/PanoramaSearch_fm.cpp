/*
 * Runs the search dialog: Open loads the settings and folders, a search sends the keyword to the
 * site, and the reply is split into a list of files in the current folder and a list of names
 * found only on the site. Changing the keyword discards the results, while changing the folder,
 * order or whole-word choice repeats the search when a keyword is present. Loading a local picture
 * stores its path and accepts the dialog; site pages go to the browser opener and leave the dialog
 * open. The enabled state of the buttons doubles as the condition the handlers test, so it must be
 * kept in step with the lists.
 */
#include "viewer/web/PanoramaSearch_fm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/FolderNameConv.h"
#include "shared/MessageDialog_fm.h"
#include "shared/ProductSiteClient.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {
namespace {

// Builds three centred lines, 20 pixels apart, named with the prefix and 1 to 3; a top of 52 puts
// them at 52, 72 and 92.
std::array<QLabel*, 3> CountLabels(QWidget* page, const char* prefix, int left, int top) {
    std::array<QLabel*, 3> labels{};
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string(prefix) + std::to_string(i + 1);
        labels[i] = MakeLabel(page, name.c_str(), {}, QRect(left, top + 20 * i, 140, 20), Qt::AlignCenter);
    }
    return labels;
}

// Folders end with their separator, as they are shown and stored.
std::string FolderText(const std::filesystem::path& folder) {
    std::string text = folder.string();
    if (!text.empty() && text.back() != '/') text += '/';
    return CompressFolderName(text, false);
}

// Clears first, so a repeated search never appends to the former names.
void FillList(QListWidget* list, const std::vector<std::string>& names) {
    list->clear();
    for (const std::string& name : names) list->addItem(QString::fromStdString(name));
}

}  // namespace

// Creates the widgets without captions, which SetTexts supplies later, and connects them. Nothing
// is searched or filled here; Open does that for each use.
TfrmPanoramaSearch::TfrmPanoramaSearch(QWidget* owner, PageOpener openInBrowser)
    : TViewerDialog(owner, "frmPanoramaSearch", 583, 436), openInBrowser_(std::move(openInBrowser)) {
    setFixedSize(583, 436);
    lblKeyword = MakeLabel(this, "lblKeyword", {}, QRect(10, 12, 90, 22));
    edtSearchString = Placed(new QLineEdit(this), "edtSearchString", QRect(104, 12, 230, 24));
    chkWholeWord = Placed(new QCheckBox(this), "chkWholeWord", QRect(346, 12, 120, 24));
    lblDisplayOrder = MakeLabel(this, "lblDisplayOrder", {}, QRect(10, 44, 120, 22));
    rbName = Placed(new QRadioButton(this), "rbName", QRect(134, 44, 90, 22));
    rbPublicationDate = Placed(new QRadioButton(this), "rbPublicationDate", QRect(228, 44, 170, 22));
    sbtSearch = Placed(new QPushButton(this), "sbtSearch", QRect(476, 9, 96, 40));
    pnlTotal = Placed(new QWidget(this), "pnlTotal", QRect(476, 56, 96, 22));
    lblTotal = MakeLabel(pnlTotal, "lblTotal", {}, QRect(0, 0, 96, 22), Qt::AlignCenter);

    pgcPanoramas = Placed(new QTabWidget(this), "pgcPanoramas", QRect(8, 82, 567, 346));
    // The three pages start without a parent; addTab below hands them to the tab widget, which
    // then owns them. The order of those calls fixes the indexes 0, 1 and 2 used elsewhere.
    tsLocalPanoramas = new QWidget;
    tsLocalPanoramas->setObjectName("tsLocalPanoramas");
    cbxCurrentFolder = Placed(new QComboBox(tsLocalPanoramas), "cbxCurrentFolder", QRect(8, 8, 478, 26));
    cbxCurrentFolder->setMaxVisibleItems(11);
    cbxCurrentFolder->setEditable(false);
    sbtFolder = Placed(new QToolButton(tsLocalPanoramas), "sbtFolder", QRect(492, 8, 30, 26));
    sbtFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    lbPanoramas = Placed(new QListWidget(tsLocalPanoramas), "lbPanoramas", QRect(8, 42, 380, 258));
    lblLocalCount = CountLabels(tsLocalPanoramas, "lblLocalCount", 400, 52);
    sbtLoadPanorama = Placed(new QPushButton(tsLocalPanoramas), "sbtLoadPanorama", QRect(400, 170, 140, 32));
    sbtExitLocal = Placed(new QPushButton(tsLocalPanoramas), "sbtExitLocal", QRect(400, 264, 140, 32));

    tsSitePanoramas = new QWidget;
    tsSitePanoramas->setObjectName("tsSitePanoramas");
    lblNotInCurrentFolder = MakeLabel(tsSitePanoramas, "lblNotInCurrentFolder", {}, QRect(8, 8, 380, 26));
    lbPanoramasNotInCUrrentFolder =
        Placed(new QListWidget(tsSitePanoramas), "lbPanoramasNotInCUrrentFolder", QRect(8, 42, 380, 258));
    lblSiteCount = CountLabels(tsSitePanoramas, "lblSiteCount", 400, 52);
    sbtFindOnSite = Placed(new QPushButton(tsSitePanoramas), "sbtFindOnSite", QRect(400, 130, 140, 32));
    sbtPanoramasOnSite = Placed(new QPushButton(tsSitePanoramas), "sbtPanoramasOnSite", QRect(400, 176, 140, 42));
    sbtExitSite = Placed(new QPushButton(tsSitePanoramas), "sbtExitSite", QRect(400, 264, 140, 32));

    tsDebug = new QWidget;
    tsDebug->setObjectName("tsDebug");
    lblDebugCount = MakeLabel(tsDebug, "lblDebugCount", {}, QRect(8, 8, 300, 26));
    lbDebug = Placed(new QListWidget(tsDebug), "lbDebug", QRect(8, 42, 300, 258));
    lbDebug->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lblProxyParameters = MakeLabel(tsDebug, "lblProxyParameters", {}, QRect(320, 8, 230, 250), Qt::AlignLeft | Qt::AlignTop);
    sbtExitDebug = Placed(new QPushButton(tsDebug), "sbtExitDebug", QRect(400, 264, 140, 32));
    pgcPanoramas->addTab(tsLocalPanoramas, QString());
    pgcPanoramas->addTab(tsSitePanoramas, QString());
    pgcPanoramas->addTab(tsDebug, QString());

    // In a dialog, push buttons are auto-default and would take the Enter key. Turning that off
    // leaves Enter to keyPressEvent, which chooses the action by focus and tab.
    for (QPushButton* button : {sbtLoadPanorama, sbtExitLocal, sbtFindOnSite, sbtPanoramasOnSite, sbtExitSite,
                                sbtExitDebug, sbtSearch})
        button->setAutoDefault(false);
    for (QPushButton* exit : {sbtExitLocal, sbtExitSite, sbtExitDebug})
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbtSearch, &QPushButton::clicked, this, &TfrmPanoramaSearch::sbtSearchClick);
    connect(sbtFolder, &QToolButton::clicked, this, &TfrmPanoramaSearch::sbtFolderClick);
    connect(sbtLoadPanorama, &QPushButton::clicked, this, &TfrmPanoramaSearch::sbtLoadPanoramaClick);
    connect(sbtFindOnSite, &QPushButton::clicked, this, &TfrmPanoramaSearch::sbtFindOnSiteClick);
    connect(sbtPanoramasOnSite, &QPushButton::clicked, this, &TfrmPanoramaSearch::sbtPanoramasOnSiteClick);
    // textEdited reports only typing by the user, so the setText and clear calls in Open do not
    // run KeywordChanged.
    connect(edtSearchString, &QLineEdit::textEdited, this, &TfrmPanoramaSearch::KeywordChanged);
    // The clicked signal is used because setChecked does not emit it; Open can therefore preset
    // these choices without starting a search.
    for (QAbstractButton* choice : std::initializer_list<QAbstractButton*>{chkWholeWord, rbName, rbPublicationDate})
        connect(choice, &QAbstractButton::clicked, this, &TfrmPanoramaSearch::RepeatSearchIfReady);
    // activated fires only on a choice by the user. The path is read from the item's data, since
    // the visible text has passed through FolderText and may differ from it.
    connect(cbxCurrentFolder, &QComboBox::activated, this, [this](int index) {
        SetCurrentFolder(std::filesystem::path(cbxCurrentFolder->itemData(index).toString().toStdString()));
    });
    // The button follows the selection, and sbtLoadPanoramaClick tests the button, so an
    // unselected list cannot load anything by double click or Enter either.
    connect(lbPanoramas, &QListWidget::itemSelectionChanged, this,
            [this] { sbtLoadPanorama->setEnabled(!lbPanoramas->selectedItems().isEmpty()); });
    connect(lbPanoramasNotInCUrrentFolder, &QListWidget::itemSelectionChanged, this, [this] {
        sbtFindOnSite->setEnabled(!lbPanoramasNotInCUrrentFolder->selectedItems().isEmpty());
    });
    connect(lbPanoramas, &QListWidget::itemDoubleClicked, this, &TfrmPanoramaSearch::sbtLoadPanoramaClick);
    connect(lbPanoramasNotInCUrrentFolder, &QListWidget::itemDoubleClicked, this,
            &TfrmPanoramaSearch::sbtFindOnSiteClick);
    // Typing into the folder box chooses nothing.
    cbxCurrentFolder->installEventFilter(this);
}

// Keeps a copy of the texts, because counts, messages and the proxy panel are composed later. Call
// it before Open: the proxy panel takes its captions only when SetConnection refills it.
void TfrmPanoramaSearch::SetTexts(const TPanoramaSearchTexts& texts) {
    texts_ = texts;
    lblKeyword->setText(texts.lblKeyword);
    chkWholeWord->setText(texts.chkWholeWord);
    lblDisplayOrder->setText(texts.lblDisplayOrder);
    rbName->setText(texts.rbName);
    rbPublicationDate->setText(texts.rbPublicationDate);
    sbtSearch->setText(texts.sbtSearch);
    pgcPanoramas->setTabText(0, texts.tsLocalPanoramas);
    pgcPanoramas->setTabText(1, texts.tsSitePanoramas);
    pgcPanoramas->setTabText(2, texts.tsDebug);
    lblNotInCurrentFolder->setText(texts.lblNotInCurrentFolder);
    lblNotInCurrentFolder->setToolTip(texts.lblPanoramasOnTheSiteHint);
    sbtFolder->setToolTip(texts.sbtFolderHint);
    sbtPanoramasOnSite->setText(texts.sbtPanoramasOnSite);
    sbtLoadPanorama->setText(texts.sbtLoadPanorama);
    sbtFindOnSite->setText(texts.sbtFindOnSite);
    for (QPushButton* exit : {sbtExitLocal, sbtExitSite, sbtExitDebug}) exit->setText(texts.sbtExit);
}

// Replaces the connection for later requests and page addresses and refreshes the debug panel with
// it; a search is not repeated.
void TfrmPanoramaSearch::SetConnection(const WebConnection& connection) {
    connection_ = connection;
    FillProxyPanel();
}

// Resets the dialog for a new use from the setup. It neither shows the window nor starts a search,
// even when a keyword is handed over.
void TfrmPanoramaSearch::Open(const TPanoramaSearchSetup& setup) {
    site_ = setup.site;
    language_ = setup.language;
    viewerDebug_ = setup.viewerDebug;
    // A picture chosen in an earlier use must not be reported when this one is cancelled.
    chosenFile_.clear();
    pgcPanoramas->setTabVisible(2, viewerDebug_);
    // In debug mode the button spans 7 to 41 and the total stands at 44; otherwise it spans 9 to
    // 49 and the total stands at 56.
    sbtSearch->setGeometry(476, viewerDebug_ ? 7 : 9, 96, viewerDebug_ ? 34 : 40);
    pnlTotal->move(476, viewerDebug_ ? 44 : 56);
    SetConnection(setup.connection);
    pgcPanoramas->setCurrentIndex(0);
    // No results exist yet, so the actions start disabled; the search button is decided again
    // below, once the keyword is in place.
    for (QWidget* action : {sbtLoadPanorama, sbtFindOnSite, sbtPanoramasOnSite, sbtSearch}) action->setEnabled(false);
    (setup.order == SearchOrder::PublicationDate ? rbPublicationDate : rbName)->setChecked(true);
    chkWholeWord->setChecked(setup.wholeWord);

    edtSearchString->clear();
    ClearResults();
    cbxCurrentFolder->clear();
    for (const std::string& folder : setup.folders) {
        if (folder.empty()) break;
        // The item shows the folder with its separator and carries the path as given in its data.
        cbxCurrentFolder->addItem(QString::fromStdString(FolderText(folder)), QString::fromStdString(folder));
    }
    // With no folder in the setup this stays empty, and every name the search offers then goes to
    // the site list.
    currentFolder_.clear();
    if (cbxCurrentFolder->count() > 0) {
        cbxCurrentFolder->setCurrentIndex(0);
        // A non-empty box means that the first folder was not empty, so it is the one shown at
        // index 0.
        currentFolder_ = setup.folders[0];
    }
    edtSearchString->setText(QString::fromStdString(setup.keyword));
    sbtSearch->setEnabled(SearchReady());
    edtSearchString->setFocus();
}

std::string TfrmPanoramaSearch::Keyword() const { return edtSearchString->text().toStdString(); }
bool TfrmPanoramaSearch::WholeWord() const { return chkWholeWord->isChecked(); }
SearchOrder TfrmPanoramaSearch::Order() const {
    return rbPublicationDate->isChecked() ? SearchOrder::PublicationDate : SearchOrder::FileName;
}

// A keyword of blanks alone does not count. The text is trimmed only for this test; Keyword
// returns it as typed.
bool TfrmPanoramaSearch::SearchReady() const { return !edtSearchString->text().trimmed().isEmpty(); }

void TfrmPanoramaSearch::FillProxyPanel() {
    const WebConnection& c = connection_;
    // The password is shown as one asterisk per character, "abc" as "***". Converting to QString
    // first avoids counting the bytes of a multi-byte character.
    const QString password(int(QString::fromStdString(c.ProxyPassword).size()), QLatin1Char('*'));
    lblProxyParameters->setText(texts_.proxyParameters + "\n\n" + texts_.proxyServer + "\n" +
                                QString::fromStdString(c.ProxyServer) + "\n\n" + texts_.proxyPort + "\n" +
                                QString::number(c.ProxyPort) + "\n\n" + texts_.proxyAuthenticate + "\n" +
                                QString::fromStdString(c.ProxyAuthenticate) + "\n\n" + texts_.proxyUsername + "\n" +
                                QString::fromStdString(c.ProxyUsername) + "\n\n" + texts_.proxyPassword + "\n" +
                                password);
}

// Empties the lists, the counts and the debug lines and hides the total. The action buttons are
// left to the caller.
void TfrmPanoramaSearch::ClearResults() {
    lbPanoramas->clear();
    lbPanoramasNotInCUrrentFolder->clear();
    lbDebug->clear();
    lblDebugCount->clear();
    pnlTotal->setVisible(false);
    for (auto* labels : {&lblLocalCount, &lblSiteCount})
        for (QLabel* label : *labels) label->clear();
}

// The results belong to the former keyword, so they go at the first edit, together with the
// actions that depend on them.
void TfrmPanoramaSearch::KeywordChanged() {
    sbtSearch->setEnabled(SearchReady());
    ClearResults();
    for (QWidget* action : {sbtLoadPanorama, sbtFindOnSite, sbtPanoramasOnSite}) action->setEnabled(false);
}

void TfrmPanoramaSearch::RepeatSearchIfReady() {
    // The search button is enabled only with a usable keyword and outside a running search, so it
    // serves as the test for both.
    if (sbtSearch->isEnabled()) sbtSearchClick();
}

// Locks the dialog during a request and releases it afterwards. Disabling the tab widget also
// blocks children not named here, such as sbtFolder. The load and find buttons are left out
// because they depend on a selection, which a new search does not have.
void TfrmPanoramaSearch::SetSearchControlsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{edtSearchString, rbName, rbPublicationDate, lblKeyword,
                                                      lblDisplayOrder, chkWholeWord, pgcPanoramas, cbxCurrentFolder,
                                                      lbPanoramas, lbPanoramasNotInCUrrentFolder, sbtExitLocal,
                                                      sbtExitSite, sbtExitDebug, sbtPanoramasOnSite})
        w->setEnabled(on);
    // Releasing the controls must not enable a search without a keyword.
    sbtSearch->setEnabled(on && SearchReady());
}

// Labels without a matching line are blanked, so a two-line message leaves no old text in the
// third label.
void TfrmPanoramaSearch::ShowCounts(std::array<QLabel*, 3>& labels, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setText(i < lines.size() ? QString::fromStdString(lines[i]) : QString());
}

// Used after a failed request: both tabs get the same words as a search that found nothing.
void TfrmPanoramaSearch::ShowNoResults() {
    const TCountWords words{texts_.noResultNo.toStdString(), texts_.noResultPanoramas.toStdString(),
                            texts_.noResultFound.toStdString(), texts_.panorama.toStdString()};
    ShowCounts(lblLocalCount, CountLines(0, words));
    ShowCounts(lblSiteCount, CountLines(0, words));
}

// Shows the reply's lines before sorting, so names that SortSearchReply dropped can still be seen
// here.
void TfrmPanoramaSearch::ShowDebugLines(const SearchReply& reply) {
    lbDebug->clear();
    if (reply.noPanoramasFound)
        lbDebug->addItem(QString::fromStdString(std::string(kNoPanoramasFound)));
    else
        for (const std::string& line : reply.lines) lbDebug->addItem(QString::fromStdString(line));
    lbDebug->scrollToTop();
    // The bar is forced on from 17 entries and forced off up to 16.
    lbDebug->setVerticalScrollBarPolicy(lbDebug->count() > 16 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    lblDebugCount->setText(texts_.returnedByWebsite +
                           QString::number(reply.noPanoramasFound ? 0 : int(reply.lines.size())));
}

// Performs one complete search: lock the controls, show the waiting text, send the request, fill
// the lists or report the failure, then unlock. The request is handled within this call, so the
// controls stay locked until its result has been dealt with.
void TfrmPanoramaSearch::sbtSearchClick() {
    SetSearchControlsEnabled(false);
    ClearResults();
    for (QWidget* action : {sbtLoadPanorama, sbtFindOnSite, sbtPanoramasOnSite}) action->setEnabled(false);
    for (auto* labels : {&lblLocalCount, &lblSiteCount}) ShowCounts(*labels, {std::string(), texts_.searching.toStdString()});
    // Lets the waiting text be painted before the request holds up the event loop. User input is
    // excluded, so no click or key can start another action at this point.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const PanoramaSearch search{Keyword(), language_, WholeWord(), Order()};
    const HttpResult result = RequestPanoramaSearch(site_, connection_, search);
    if (result.ok) {
        const SearchReply reply = ParseSearchReply(result.body);
        // The split depends on the current folder, which is why a change of folder has to search
        // again.
        const TSearchResults sorted = SortSearchReply(reply, currentFolder_);
        FillList(lbPanoramas, sorted.local);
        FillList(lbPanoramasNotInCUrrentFolder, sorted.website);
        const TCountWords words{texts_.noResultNo.toStdString(), texts_.noResultPanoramas.toStdString(),
                                texts_.noResultFound.toStdString(), texts_.panorama.toStdString()};
        ShowCounts(lblLocalCount, CountLines(sorted.local.size(), words));
        ShowCounts(lblSiteCount, CountLines(sorted.website.size(), words));
        // Counts what is listed, not what the site returned: 3 local and 2 site names give 5, and
        // dropped variants are not included.
        const std::size_t total = sorted.local.size() + sorted.website.size();
        pnlTotal->setVisible(total > 0);
        lblTotal->setText(texts_.total + QString::number(total));
        if (viewerDebug_) ShowDebugLines(reply);
    } else {
        pnlTotal->setVisible(false);
        ShowNoResults();
        const bool yes = ShowMessageDialog(texts_.networkError.toStdString(), kMessageError,
                                           kMessageButtonOk | kMessageButtonCancel, true) == kMessageResultOk;
        // Only OK leads to the network settings, and only if an opener was set.
        if (yes && openNetworkSettings_) {
            // The opener works on a copy, so an answer of false leaves the present connection
            // untouched. A changed connection serves the next search; the failed one is not
            // repeated.
            WebConnection changed = connection_;
            if (openNetworkSettings_(changed)) SetConnection(changed);
        }
    }
    // Reached after success and failure alike; without it the dialog would stay locked. It also
    // enables the button for the site's own search page.
    SetSearchControlsEnabled(true);
}

void TfrmPanoramaSearch::SetCurrentFolder(const std::filesystem::path& folder) {
    // The same folder with a keyword present would only repeat the search. With a blank keyword
    // the call goes on, but merely selects the folder and clears the results.
    if (folder == currentFolder_ && SearchReady()) return;
    currentFolder_ = folder;
    const QString shown = QString::fromStdString(FolderText(folder));
    // Compared by the displayed form, so a folder given with or without its final separator finds
    // the same entry.
    int index = cbxCurrentFolder->findText(shown);
    if (index < 0) {
        cbxCurrentFolder->insertItem(0, shown, QString::fromStdString(folder.string()));
        index = 0;
    }
    // This does not emit activated, so the box does not call back into this method.
    cbxCurrentFolder->setCurrentIndex(index);
    ClearResults();
    if (SearchReady()) sbtSearchClick();
}

// Asks for a folder, and a cancelled choice leaves everything as it was. When AnswerModal supplies
// an answer, that is used in place of the file dialog.
void TfrmPanoramaSearch::sbtFolderClick() {
    const std::string shown = FolderText(currentFolder_);
    const auto answer = AnswerModal(ModalRequest{modal_kind::kChooseFolder, shown, currentFolder_.string(), {}, nullptr});
    std::string chosen;
    if (answer) {
        if (answer->result != QDialog::Accepted) return;
        chosen = answer->text;
    } else {
        chosen = QFileDialog::getExistingDirectory(this, QString::fromStdString(shown),
                                                   QString::fromStdString(currentFolder_.string()))
                     .toStdString();
        if (chosen.empty()) return;
    }
    SetCurrentFolder(std::filesystem::path(chosen));
}

// Reached from the button, a double click and Enter, so it checks the item and the button's state
// itself.
void TfrmPanoramaSearch::sbtLoadPanoramaClick() {
    const QListWidgetItem* item = lbPanoramas->currentItem();
    if (!item || !sbtLoadPanorama->isEnabled()) return;
    const std::string name = item->text().toStdString();
    // The list holds only plain names found in the folder; the check stays for safety.
    if (!IsPlainFileName(name)) return;
    // Stored before accept, so the path is ready when the dialog's caller goes on.
    chosenFile_ = currentFolder_ / name;
    accept();
}

// The item text is the picture name without extension, as sorted for the site list. The dialog
// stays open, so several pages can be visited.
void TfrmPanoramaSearch::sbtFindOnSiteClick() {
    const QListWidgetItem* item = lbPanoramasNotInCUrrentFolder->currentItem();
    if (!item || !sbtFindOnSite->isEnabled()) return;
    openInBrowser_(PanoramaPage(site_, connection_, item->text().toStdString(), language_));
}

// Opens the site's own page for the keyword and whole-word choice as they stand now; no selection
// in either list is needed.
void TfrmPanoramaSearch::sbtPanoramasOnSiteClick() {
    openInBrowser_(SiteSearchPage(site_, connection_, Keyword(), language_, WholeWord()));
}

// Enter is not passed to the base class: it searches from the keyword or an option, and otherwise
// acts on the list of the current tab. On the debug tab it does nothing unless a search control
// has the focus.
void TfrmPanoramaSearch::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        TViewerDialog::keyPressEvent(event);
        return;
    }
    QWidget* focus = focusWidget();
    if (focus == edtSearchString || focus == chkWholeWord || focus == rbName || focus == rbPublicationDate) {
        if (sbtSearch->isEnabled()) sbtSearchClick();
    } else if (pgcPanoramas->currentIndex() == 0) {
        sbtLoadPanoramaClick();
    } else if (pgcPanoramas->currentIndex() == 1) {
        sbtFindOnSiteClick();
    }
}

// Returning true consumes the key before the folder box sees it, so typed letters and arrow keys
// cannot change the folder.
bool TfrmPanoramaSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbxCurrentFolder && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter and Esc still reach the dialog; every other key is swallowed.
        return key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape;
    }
    return TViewerDialog::eventFilter(watched, event);
}

}  // namespace lmv
