/*
 * Runs the updater's window, which brings the parameter files of a chosen folder up to date from
 * records fetched from the website or built into the program. A click on sbtUpdate locks the
 * controls, gets the records, prepares a change for each and queues the replacements in Writes,
 * whose results come back as counts and list lines. The run stays inside that click and lets
 * events through as it goes, so other handlers can run in the middle of it. StopRequested,
 * Counts.interrupted and the disabled buttons keep the two apart. Between runs a timer refreshes
 * the shared settings.
 */
#include "updater/LmvInfo_fm.h"

#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "platform/Http.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFileOpener.h"
#include "platform/WorkWhileEventsRun.h"
#include "shared/FileVersionInfo.h"
#include "updater/FileListMemo.h"
#include "updater/MessageDialogLmvi_fm.h"
#include "updater/ParameterFileUpdate.h"
#include "updater/PanoramaSource.h"
#include "updater/PreparedUpdates.h"
#include "shared/VirtualScreen_fm.h"
#include "updater/WindowPlacement.h"

namespace lmv {
namespace {

constexpr int kClientWidth = 720, kClientHeight = 527;
// Both columns keep 16 pixels to the edges and to each other: 16 + 280 + 16 = 312, and 312 + 392 +
// 16 = 720.
constexpr int kLeftColumn = 16, kLeftWidth = 280;
constexpr int kRightColumn = 312, kRightWidth = 392;
constexpr int kDataFromWebTop = 326;
constexpr int kButtonsTop = 479, kButtonHeight = 36;
constexpr int kListTop = 170, kListBoxHeight = 345;
constexpr int kRunListHeight = 343;
// With the extra height of 34, a list of n lines is n * 17 + 17 high: the margin of 4 above the
// first line and 13 pixels below the last.
constexpr int kListLineHeight = TFileListMemo::kLinePitch, kListExtraHeight = 34;
constexpr int kClockMs = 100;
// At most about 25 progress updates a second (1000 / 40), unless ShowRunProgress is told to show
// at once.
constexpr int kProgressMs = 40;
constexpr int kWaitTickMs = 10;

const char* const kBlack = "#000000";
const char* const kNavy = "#000080";
const char* const kMaroon = "#800000";

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// "\r" is the texts' line break.
QString WithLineBreaks(const std::string& text) {
    QString result = FromUtf8(text);
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps a file name or message containing "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

QToolButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Reached with Tab but not by a click, so a mouse click leaves the focus on btnTakeFocus.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Sets no position: ApplyTexts moves the box, since its left edge comes with the texts.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->resize(kLeftWidth, 20);
    return box;
}

bool IsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code form does not throw: a folder that cannot be examined counts as none, just
    // like an empty path.
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

}  // namespace

// Leaves the controls without texts, folder or running clock. InitializeUpdater supplies these and
// has to be called before the window is used.
TfrmLmvInfo::TfrmLmvInfo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName("frmLmvInfo");
    setWindowTitle("LmvInfo");
    setFixedSize(kClientWidth, kClientHeight);
    CreateControls();
    frmMessageDialogLmvi = new TfrmMessageDialogLmvi(this);
    SetMessageDialogLmviCaptions();
}

TfrmLmvInfo::~TfrmLmvInfo() = default;

void TfrmLmvInfo::CreateControls() {
    lblDescription = MakeLabel(this, "lblDescription", {kLeftColumn, 12, kLeftWidth, 304});
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chbDataFromWeb = MakeCheckBox(this, "chbDataFromWeb");
    // clicked comes from the user alone, so the setChecked in InitializeUpdater does not write the
    // setting back.
    connect(chbDataFromWeb, &QCheckBox::clicked, this, [this] { chbDataFromWebClick(); });
    // A disabled twin at the same place, shown instead of chbDataFromWeb when the internet mode is
    // not full. The user's own choice stays untouched in the hidden box.
    chbDataFromWebNoConnection = MakeCheckBox(this, "chbDataFromWebNoConnection");
    chbDataFromWebNoConnection->setEnabled(false);
    chbDataFromWebNoConnection->hide();

    pnlDataSource = MakeLabel(this, "pnlDataSource", {kRightColumn, 12, kRightWidth, 28});
    pnlDataSource->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlDataSource->setAlignment(Qt::AlignCenter);
    lblNumberOfUpdatedFiles = MakeLabel(this, "lblNumberOfUpdatedFiles", {kRightColumn, 52, kRightWidth, 18});
    lblNumberOfOkFiles = MakeLabel(this, "lblNumberOfOkFiles", {kRightColumn, 72, kRightWidth, 18});
    // Lies over the two counters, which start at the same height. The counters show during a run
    // and the report after it, never together.
    lblReport = MakeLabel(this, "lblReport", {kRightColumn, 52, kRightWidth, 54});
    lblReport->setWordWrap(true);
    lblReport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInterrupted = MakeLabel(this, "lblInterrupted", {kRightColumn, 112, kRightWidth, 18});
    lblInterrupted->setStyleSheet("color: #ff0000; font-weight: bold;");
    for (QLabel* label : {lblNumberOfUpdatedFiles, lblNumberOfOkFiles, lblReport, lblInterrupted}) label->hide();

    lblUpdatedFiles = MakeLabel(this, "lblUpdatedFiles", {kRightColumn, 150, kRightWidth, 18});
    lblUpdatedFiles->setStyleSheet("font-weight: bold;");
    lblUpdatedFiles->hide();
    scbFileList = new QScrollArea(this);
    scbFileList->setObjectName("scbFileList");
    scbFileList->setGeometry(kRightColumn, kListTop, kRightWidth, kListBoxHeight);
    scbFileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list's height is set by hand as lines arrive; a resizable widget would be stretched to
    // the viewport instead.
    scbFileList->setWidgetResizable(false);
    // Same background as the list, so that the box looks whole when the list is shorter than it,
    // as with one line: 34 pixels in a box of 345.
    scbFileList->viewport()->setBackgroundRole(QPalette::Base);
    memFileList = new TFileListMemo;
    memFileList->setObjectName("memFileList");
    // Leaves room for the vertical scroll bar from the start, so the lines keep their width when
    // it appears. The 2 is for the frame.
    memFileList->resize(kRightWidth - 2 - style()->pixelMetric(QStyle::PM_ScrollBarExtent), kListBoxHeight - 2);
    memFileList->installEventFilter(this);
    // The scroll area becomes the owner of the list, which was created without a parent.
    scbFileList->setWidget(memFileList);

    sbtFolder = MakeButton(this, "sbtFolder", {kLeftColumn, kButtonsTop, 40, kButtonHeight});
    sbtFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    sbtFolder->setIconSize({24, 24});
    connect(sbtFolder, &QToolButton::clicked, this, [this] { sbtFolderClick(); });
    sbtUpdate = MakeButton(this, "sbtUpdate", {kLeftColumn + 48, kButtonsTop, 112, kButtonHeight});
    connect(sbtUpdate, &QToolButton::clicked, this, [this] { sbtUpdateClick(); });
    // Takes the exact place of sbtUpdate; LockForRun and UnlockAfterRun show one and hide the
    // other.
    sbtStop = MakeButton(this, "sbtStop", sbtUpdate->geometry());
    sbtStop->hide();
    connect(sbtStop, &QToolButton::clicked, this, [this] { sbtStopClick(); });
    sbtDebug = MakeButton(this, "sbtDebug", {kLeftColumn + 168, kButtonsTop, 64, kButtonHeight});
    sbtDebug->hide();
    connect(sbtDebug, &QToolButton::clicked, this, [this] { sbtDebugClick(); });
    sbtTerminate = MakeButton(this, "sbtTerminate", {kLeftColumn + kLeftWidth - 40, kButtonsTop, 40, kButtonHeight});
    sbtTerminate->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    sbtTerminate->setIconSize({24, 24});
    connect(sbtTerminate, &QToolButton::clicked, this, [this] { sbtTerminateClick(); });

    // Holds the keyboard focus so that the list never shows a caret.
    btnTakeFocus = new QPushButton(this);
    btnTakeFocus->setObjectName("btnTakeFocus");
    btnTakeFocus->setGeometry(0, 0, 1, 1);
    btnTakeFocus->setFlat(true);

    tmrInternetConnection = new QTimer(this);
    tmrInternetConnection->setObjectName("tmrInternetConnection");
    tmrInternetConnection->setInterval(kClockMs);
    connect(tmrInternetConnection, &QTimer::timeout, this, [this] { tmrInternetConnectionTimer(); });
}

void TfrmLmvInfo::InitializeUpdater(const std::string& languageArgument, bool frenchSystem) {
    French = FrenchFromArgument(languageArgument, frenchSystem);
    ApplyTexts();

    TUpdaterOwnSettings own;
    // Put in before the read, so that a first start without a stored position opens in the middle
    // of the screen.
    const QPoint centred = CentredOnScreen(size(), PrimaryScreenSize());
    own.XPosition = centred.x();
    own.YPosition = centred.y();
    Registry registry;
    if (!lmv::ReadUpdaterSettings(registry, TUpdaterRead::Start, own, Viewer))
        registry.WithholdWrites();  // the folder and place held now are defaults, not the stored ones
    else if (!registry.ValueExists(kUpdaterKey, "DataFromWeb"))
        WriteDataFromWeb(registry, own.DataFromWeb);
    DataFromWeb = own.DataFromWeb;
    chbDataFromWeb->setChecked(DataFromWeb);
    ShowInternetMode();

    // The frame may still be unknown here, so showEvent clamps the window once more.
    move(ClampedIntoScreen({own.XPosition, own.YPosition}, frameGeometry().size(), PrimaryScreenSize()));

    // A stored folder that is gone gives way to the product's folder for this session. The store
    // keeps the old one until the user chooses another.
    ImageFolder = IsFolder(own.LastImageFolder) ? std::filesystem::path(own.LastImageFolder) : ProductFolder();
    ShowFolder();

    FileVersionNumbers numbers;
    const std::string version = GetFileVersionString(ExecutablePath(), 0, false, numbers);
    if (numbers.prerelease) setWindowTitle("LmvInfo <beta 0>");
    // Until the first run the list shows the about text, centred. LockForRun clears it and turns
    // the centring off.
    memFileList->SetCentred(true);
    memFileList->SetLines(FromUtf8(AboutText(Texts(), version, numbers.prerelease, numbers.build)).split('\n'));

    tmrInternetConnection->start();
}

void TfrmLmvInfo::ApplyTexts() {
    const TUpdaterTexts& t = Texts();
    sbtUpdate->setText(FromUtf8(t.txtUpdate));
    sbtStop->setText(FromUtf8(t.txtStop));
    sbtDebug->setText(FromUtf8(t.txtDebug));
    sbtTerminate->setToolTip(FromUtf8(t.txtExit));
    lblUpdatedFiles->setText(FromUtf8(t.txtUpdatedFiles));
    lblInterrupted->setText(FromUtf8(t.txtInterrupted));
    lblDescription->setText(FromUtf8(t.txtDescription));
    for (QCheckBox* box : {chbDataFromWeb, chbDataFromWebNoConnection}) {
        box->setText(FromUtf8(t.txtDataFromWebsite));
        box->move(t.dataFromWebLeft, kDataFromWebTop);
    }
}

// The folder whole, as the user finds it on the disk: a placeholder would name
// a Windows folder that does not exist here.
void TfrmLmvInfo::ShowFolder() { sbtFolder->setToolTip(FromUtf8(FolderHint(Texts(), ImageFolder.string()))); }

void TfrmLmvInfo::ShowInternetMode() {
    // Any value other than 1 counts as no full connection.
    const bool full = Viewer.connection.InternetConnection == 1;
    chbDataFromWeb->setVisible(full);
    chbDataFromWebNoConnection->setVisible(!full);
}

void TfrmLmvInfo::RestoreAndRaise() {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

bool TfrmLmvInfo::ReadUpdaterSettings(TUpdaterRead mode) {
    Registry registry;
    TUpdaterOwnSettings own;
    // What is read into own is dropped and just Viewer is refreshed, so the window's folder,
    // position and DataFromWeb are not replaced by stored values while it is open.
    return lmv::ReadUpdaterSettings(registry, mode, own, Viewer);
}

// Runs every 100 ms outside a run, so a change of the internet mode or debug flags made elsewhere
// shows almost at once.
void TfrmLmvInfo::tmrInternetConnectionTimer() {
    ReadUpdaterSettings(TUpdaterRead::Clock);
    std::error_code error;
    const std::filesystem::path copy = DebugReplyFile();
    // The disk is asked last, and only when the flag is set and there is a path, which spares most
    // ticks the file check.
    sbtDebug->setVisible((Viewer.DebugFlags() & kDebugUpdater) != 0 && !copy.empty() &&
                         std::filesystem::is_regular_file(copy, error));
    ShowInternetMode();
}

void TfrmLmvInfo::chbDataFromWebClick() {
    DataFromWeb = chbDataFromWeb->isChecked();
    Registry registry;
    WriteDataFromWeb(registry, DataFromWeb);
}

void TfrmLmvInfo::sbtFolderClick() {
    const QString start = QString::fromStdString(ImageFolder.string());
    // The current folder serves both as the dialog's title and as the place where it opens.
    QFileDialog dialog(this, start, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    ModalRequest request{modal_kind::kChooseFolder, dialog.windowTitle().toStdString(), ImageFolder.string(), {},
                         &dialog};
    std::string chosen;
    // An answer from AnswerModal replaces the dialog, which is then never run. In both branches a
    // refusal leaves chosen empty.
    if (const auto answer = AnswerModal(request)) {
        if (answer->result == QDialog::Accepted) chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    }
    // Checked before anything changes, so a cancelled or unusable choice leaves the folder, its
    // hint and the stored value as they were.
    if (chosen.empty() || !IsFolder(chosen)) return;
    ImageFolder = chosen;
    ShowFolder();
    Registry registry;
    WriteLastImageFolder(registry, ImageFolder.string());
}

void TfrmLmvInfo::sbtStopClick() {
    // Just a flag: UpdateParameterFile looks at it after each record, and WaitForWrites on each
    // turn if that wait may be stopped.
    StopRequested = true;
    // A request under way ends at once; a run of the files stops after its current record.
    if (RequestCancellation != nullptr) RequestCancellation->Cancel();
}

// Goes through closeEvent, so the button and the title bar's cross follow the same rules and both
// save the position.
void TfrmLmvInfo::sbtTerminateClick() { close(); }

void TfrmLmvInfo::sbtDebugClick() { OpenAsText(DebugReplyFile()); }

void TfrmLmvInfo::closeEvent(QCloseEvent* event) {
    // The button's enabled state is the mark of a run, set and cleared by LockForRun and
    // UnlockAfterRun. Disabling it for another reason would also keep the window from closing.
    if (!sbtTerminate->isEnabled()) {  // a run is going on
        event->ignore();
        return;
    }
    tmrInternetConnection->stop();
    Registry registry;
    // pos() includes the frame, as move() expects at the next start.
    WriteWindowPosition(registry, pos().x(), pos().y());
    event->accept();
}

void TfrmLmvInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    btnTakeFocus->setFocus();
    // Once is enough: a window the user has since moved partly off the screen is not pulled back
    // when it is shown again.
    if (ClampedOnce) return;
    ClampedOnce = true;
    // The window manager's frame is known only now.
    QTimer::singleShot(0, this, [this] {
        move(ClampedIntoScreen(pos(), frameGeometry().size(), PrimaryScreenSize()));
    });
}

bool TfrmLmvInfo::eventFilter(QObject* watched, QEvent* event) {
    // The press itself is not swallowed; it goes on to the list.
    if (watched == memFileList && event->type() == QEvent::MouseButtonPress) btnTakeFocus->setFocus();
    return QWidget::eventFilter(watched, event);
}

void TfrmLmvInfo::SetDataSource(const std::string& text, const char* colour) {
    pnlDataSource->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    pnlDataSource->setText(FromUtf8(text));
}

// Puts the window into its state for a run and clears what the last run left. UnlockAfterRun is
// its counterpart and must follow on every way out.
void TfrmLmvInfo::LockForRun() {
    QFont listFont("Arial");
    listFont.setPointSize(11);
    memFileList->setFont(listFont);
    memFileList->SetCentred(false);
    memFileList->Clear();
    memFileList->resize(memFileList->width(), kRunListHeight);
    ListLines = 0;
    PendingLines.clear();
    // With no valid time, the first ShowRunProgress of the run shows at once instead of waiting
    // out the interval.
    ProgressClock.invalidate();
    lblUpdatedFiles->show();
    pnlDataSource->clear();
    // No tick may refresh Viewer or change the visible controls in the middle of a run.
    tmrInternetConnection->stop();
    lblInterrupted->hide();
    lblReport->hide();
    StopRequested = false;
    for (QWidget* control : {static_cast<QWidget*>(sbtFolder), static_cast<QWidget*>(chbDataFromWeb),
                             static_cast<QWidget*>(sbtTerminate), static_cast<QWidget*>(sbtDebug)})
        control->setEnabled(false);
    sbtUpdate->hide();
    // Shown but dead until sbtUpdateClick has read the site settings and enables it.
    sbtStop->setEnabled(false);
    sbtStop->show();
    Counts = TRunCounts();
    // Paints at once, since the click handler goes on working without a return to the event loop.
    repaint();
}

void TfrmLmvInfo::UnlockAfterRun() {
    Files.reset();
    Writes.reset();
    // Lines held back by the 40 ms limit would otherwise never reach the list. They are kept in
    // PendingLines, so Writes can already be gone.
    ShowRunProgress(true);
    lblNumberOfUpdatedFiles->hide();
    lblNumberOfOkFiles->hide();
    lblReport->setText(WithLineBreaks(RunReport(Texts(), Counts)));
    lblReport->show();
    for (QWidget* control : {static_cast<QWidget*>(sbtFolder), static_cast<QWidget*>(chbDataFromWeb),
                             static_cast<QWidget*>(sbtTerminate), static_cast<QWidget*>(sbtDebug)})
        control->setEnabled(true);
    sbtUpdate->show();
    sbtStop->hide();
    tmrInternetConnection->start();
}

void TfrmLmvInfo::sbtUpdateClick() {
    LockForRun();
    // Covers the early return after a cancelled request as well as the normal end and an
    // exception, so the window cannot stay locked.
    const auto unlock = qScopeGuard([this] { UnlockAfterRun(); });
    try {
        Registry registry;
        Site = ReadProductSiteSettings(registry);
        std::vector<TPanoramaInfoRecord> web;
        std::string reply;
        sbtStop->setEnabled(true);
        if (Viewer.connection.InternetConnection == 1 && DataFromWeb) {
            SetDataSource(Texts().txtGetData, kBlack);
            pnlDataSource->repaint();
            // The clock stands still during a run, so the settings are read afresh right before
            // the request. If the mode is no longer full, the run uses the built-in data without a
            // message.
            const bool read = ReadUpdaterSettings(TUpdaterRead::Request);
            if (read && Viewer.connection.InternetConnection == 1) {
                TWebRecords fetched = FetchWhileTheWindowWaits();
                if (fetched.cancelled) {
                    pnlDataSource->clear();  // nothing came from anywhere
                    Counts.interrupted = true;
                    lblInterrupted->show();
                    return;
                }
                // A failure does not end the run: if no reply came with it, the built-in records
                // are used below.
                if (fetched.failed)
                    ShowMessageDialogLmvi(Texts().txtNetworkError, kMessageError, kMessageButtonOk);
                reply = std::move(fetched.reply);
                web = std::move(fetched.records);
            } else if (!read) {
                // Without the store the proxy the user set is unknown: nothing is sent.
                ShowMessageDialogLmvi(Texts().txtNetworkError, kMessageError, kMessageButtonOk);
            }
        }
        lblNumberOfUpdatedFiles->setText(FromUtf8(Texts().txtFilesUpdated + "0"));
        lblNumberOfOkFiles->setText(FromUtf8(Texts().txtFilesOk + "0"));
        lblNumberOfUpdatedFiles->show();
        lblNumberOfOkFiles->show();
        // Comes before this run writes anything, so it can only meet files left from earlier.
        RemoveLeftoverParameterFileTemporaries(ImageFolder);
        Files = std::make_unique<TFolderFiles>(ImageFolder);
        Writes = std::make_unique<TRunWrites>(ReplaceBatch);
        // The reply decides, not the number of records: a reply that yielded none still counts as
        // website data and runs through an empty list.
        if (!reply.empty()) {
            // Held for the whole run, because events let through in between must not make the
            // writing and the deleting of the copy disagree.
            const bool keepCopy = (Viewer.DebugFlags() & kDebugUpdater) != 0;
            // Written before the records are worked through, so the copy is there even if the run
            // breaks off.
            if (keepCopy) WriteDebugReplyCopy(reply);
            SetDataSource(Texts().txtDataFromWebsite, kNavy);
            RunRecords(web);
            if (!keepCopy) DeleteDebugReplyCopy();
        } else {
            SetDataSource(Texts().txtInternalData, kMaroon);
            RunRecords(BuiltInPanoramaRecords(Site.ProductSiteAddress));
        }
    } catch (const std::exception&) {
        // Out of memory or the like: the run ends where it is, and says so.
        Counts.interrupted = true;
        lblInterrupted->show();
        try {
            // Files already queued are still finished and counted before UnlockAfterRun drops
            // Writes. Writes is null if the exception came before it was made.
            if (Writes) WaitForWrites(false);
        } catch (const std::exception&) {
            // What could not be replaced stays as it was.
        }
    }
}

TWebRecords TfrmLmvInfo::FetchWhileTheWindowWaits() {
    HttpCancellation cancellation;
    // Points to a local object that sbtStopClick may use while events run. The guard below is
    // destroyed before that object and clears the pointer in time.
    RequestCancellation = &cancellation;
    setCursor(Qt::BusyCursor);
    const auto restore = qScopeGuard([this] {
        RequestCancellation = nullptr;
        unsetCursor();
    });
    TWebRecords fetched;
    // The request takes copies: the window goes on while it runs.
    RunWhileEventsRun([&fetched, &cancellation, site = Site, connection = Viewer.connection, french = French] {
        // fetched and cancellation are reached by reference, so RunWhileEventsRun must not return
        // before this assignment is done.
        fetched = FetchWebRecords(site, connection, french, &cancellation);
    });
    return fetched;
}

void TfrmLmvInfo::RunRecords(const std::vector<TPanoramaInfoRecord>& records) {
    // Works with references to Files and the records, so both have to outlast this call.
    TPreparedUpdates prepared(*Files, records);
    NoRoomLeft = false;
    while (!prepared.AtEnd() && !Counts.interrupted) UpdateParameterFile(prepared.Next(), prepared);
    // Also after an interruption: replacements already queued are waited for, so that the report
    // counts them.
    WaitForWrites(true);
}

// Writes the changed file, and if the disk or the open files leave no room, frees what the run
// itself holds and tries once more. An empty result means that the file could not be written.
std::optional<PendingReplacement> TfrmLmvInfo::WriteWithRoom(const TParameterFileChange& change,
                                                            TPreparedUpdates& prepared) {
    int failure = 0;
    auto replacement = WriteChangedParameterFile(change, &failure);
    // A success shows that there is room again, so the next lack of it is worth a wait.
    if (replacement) NoRoomLeft = false;
    // Since the last wait nothing of the run's has been written that a wait could free.
    if (replacement || !IsLackOfRoom(failure) || NoRoomLeft) return replacement;
    // What the run holds on the disk and open goes first: the files written
    // ahead, the batches, the replaced files. Then this one has the room to itself.
    prepared.WriteNoMoreAhead();
    // Not stoppable, but a click on Stop is not lost: StopRequested stays set and
    // UpdateParameterFile acts on it after this record.
    WaitForWrites(false);
    RunWhileEventsRun(WaitForReplacedFilesFreed);
    replacement = WriteChangedParameterFile(change, &failure);
    // If the second try also fails for lack of room, later files fail at once instead of each
    // repeating the whole wait. With files A, B and C, A waits and fails, B fails straight away,
    // and if C succeeds the next failure may wait again.
    NoRoomLeft = !replacement && IsLackOfRoom(failure);
    return replacement;
}

// Returns when Writes has nothing left to do, letting events run between its looks. The final wait
// can be cut short with Stop; the waits for room and after an exception cannot.
void TfrmLmvInfo::WaitForWrites(bool stoppable) {
    // A click on Stop in the loop over the records has ended it; only a click from here on stops this wait.
    if (stoppable) StopRequested = false;
    for (;;) {
        // StopRequested stays set, so Stop can be called on several turns of one wait.
        if (stoppable && StopRequested) Writes->Stop();
        Writes->HandOver(true);
        // Taken on every turn, so the numbers and the list go on moving while the window waits.
        CountWrittenFiles();
        ShowRunProgress(false);
        if (Writes->Idle()) return;
        RunEventsAWhile();
    }
}

void TfrmLmvInfo::RunEventsAWhile() {
    QEventLoop loop;
    // Wakes the nested loop after about 10 ms, so the callers wait without using up the processor
    // and clicks still get through.
    QTimer::singleShot(kWaitTickMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void TfrmLmvInfo::CountWrittenFiles() {
    // Done must hand out each file just once, since this is called again and again and adds to the
    // counts every time.
    for (TWrittenFile& file : Writes->Done()) {
        switch (file.outcome) {
            case ReplaceOutcome::Replaced:
                ++Counts.updated;
                AddListLine(" " + file.fileName);
                break;
            case ReplaceOutcome::Failed:
                ++Counts.notWritten;
                AddListLine(" " + file.fileName + Texts().txtNotWritten);
                break;
            case ReplaceOutcome::Stopped:
                // A stopped file gets neither a list line nor a count; it marks the run as
                // interrupted, which also ends the loop in RunRecords.
                Counts.interrupted = true;
                lblInterrupted->show();
                break;
        }
    }
}

// Only collects the line; ShowRunProgress puts it into the list with the others that came in the
// same interval.
void TfrmLmvInfo::AddListLine(const std::string& line) { PendingLines.append(FromUtf8(line)); }

void TfrmLmvInfo::ShowRunProgress(bool now) {
    // No screen shows more than this; painting after every file would cost more than the file.
    if (!now && ProgressClock.isValid() && ProgressClock.elapsed() < kProgressMs) return;
    ProgressClock.start();
    lblNumberOfUpdatedFiles->setText(FromUtf8(Texts().txtFilesUpdated + std::to_string(Counts.updated)));
    lblNumberOfOkFiles->setText(FromUtf8(Texts().txtFilesOk + std::to_string(Counts.ok)));
    // Past this point there is at least one line, so the height below is never worked out for an
    // empty list.
    if (PendingLines.isEmpty()) return;
    for (const QString& line : PendingLines) memFileList->AddLine(line);
    // Three lines in all give (3 - 1) * 17 + 34 = 68 pixels.
    ListLines += int(PendingLines.size());
    PendingLines.clear();
    // The list grows line by line inside its scroll box: (lines before the last) x pitch + margin.
    memFileList->resize(memFileList->width(), (ListLines - 1) * kListLineHeight + kListExtraHeight);
}

// Finishes one record completely before it looks at Stop, so an interruption never leaves a record
// half handled. The update comes by value because its replacement is moved on into Writes.
void TfrmLmvInfo::UpdateParameterFile(TPreparedUpdate update, TPreparedUpdates& prepared) {
    switch (update.change.kind) {
        case TParameterFileChange::Kind::Changed:
            // Set when the file was not written ahead, so the writing is done here, with the wait
            // for room if needed.
            if (update.writeLeft) update.replacement = WriteWithRoom(update.change, prepared);
            // Passed on even when the replacement is empty, so a file that could not be written is
            // not dropped here.
            Writes->Add(update.change.file.filename().string(), std::move(update.replacement));
            break;
        case TParameterFileChange::Kind::Unchanged: ++Counts.ok; break;
        // Enters none of the counts, so the numbers in the report can add up to less than the
        // records.
        case TParameterFileChange::Kind::PassedOver: break;
    }
    Writes->HandOver(false);
    // Holds the loop over the records back until Writes has space again, so the queue does not
    // grow without limit.
    while (Writes->Full()) {
        RunEventsAWhile();
        Writes->HandOver(false);
    }
    CountWrittenFiles();
    ShowRunProgress(false);
    // Lets a click on Stop arrive right before the flag is looked at; without this a run that
    // never has to wait could not be stopped.
    QCoreApplication::processEvents();
    if (StopRequested) {
        Counts.interrupted = true;
        lblInterrupted->show();
    }
}

}  // namespace lmv
