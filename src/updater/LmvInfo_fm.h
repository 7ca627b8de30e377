// The information updater's window: it brings the picture information in
// the parameter files of one folder up to date, from the product site or
// from the table built into the program, and reports the result.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include "shared/ProductSiteSettings.h"
#include "updater/PanoramaRecords.h"
#include "updater/PanoramaSource.h"
#include "updater/PreparedUpdates.h"
#include "updater/RunWrites.h"
#include "updater/UpdaterSettings.h"
#include "updater/UpdaterTexts.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;

namespace lmv {

class HttpCancellation;
class TFileListMemo;
class TFolderFiles;
class TfrmMessageDialogLmvi;

class TfrmLmvInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLmvInfo(QWidget* parent = nullptr);
    ~TfrmLmvInfo() override;

    // Language from the first argument (else the system's), texts, settings,
    // position, folder, about text; then the clock starts.
    void InitializeUpdater(const std::string& languageArgument, bool frenchSystem);

    // The start-up guard found this window for a second start.
    void RestoreAndRaise();

    // Handlers.
    void sbtUpdateClick();
    void sbtStopClick();
    void sbtFolderClick();
    void sbtTerminateClick();
    void sbtDebugClick();
    void chbDataFromWebClick();
    void tmrInternetConnectionTimer();

    // Re-reads the settings; false when the store could not be read.
    bool ReadUpdaterSettings(TUpdaterRead mode);
    // One record of the run, prepared ahead, then pending events and the stop request.
    void UpdateParameterFile(TPreparedUpdate update, TPreparedUpdates& prepared);

    // Controls.
    QToolButton* sbtUpdate;
    QToolButton* sbtStop;
    QToolButton* sbtFolder;
    QToolButton* sbtTerminate;
    QToolButton* sbtDebug;
    QCheckBox* chbDataFromWeb;
    QCheckBox* chbDataFromWebNoConnection;
    QLabel* lblDescription;
    QScrollArea* scbFileList;
    TFileListMemo* memFileList;
    QLabel* lblUpdatedFiles;
    QLabel* lblNumberOfUpdatedFiles;
    QLabel* lblNumberOfOkFiles;
    QLabel* lblReport;
    QLabel* lblInterrupted;
    QLabel* pnlDataSource;
    QPushButton* btnTakeFocus;
    QTimer* tmrInternetConnection;
    TfrmMessageDialogLmvi* frmMessageDialogLmvi;

    // State.
    bool French = false;
    std::filesystem::path ImageFolder;
    bool DataFromWeb = true;
    TUpdaterViewerValues Viewer;  // InternetConnection 1 until read
    bool StopRequested = false;
    TRunCounts Counts;
    // What replaces each batch of the run's changed files; empty: the batch's own commit.
    TReplaceBatch ReplaceBatch;

    const TUpdaterTexts& Texts() const { return UpdaterTexts(French); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ApplyTexts();
    void ShowInternetMode();
    void ShowFolder();
    void SetDataSource(const std::string& text, const char* colour);
    void LockForRun();
    void UnlockAfterRun();
    // The site's reply while the window repaints and Stop can end the wait.
    TWebRecords FetchWhileTheWindowWaits();
    void RunRecords(const std::vector<TPanoramaInfoRecord>& records);
    // The changed file's new content beside it; when the disk or the handles
    // ran short, written again once the batches under way are replaced and
    // nothing more is written ahead. Nothing when it cannot be written. Once
    // that was for lack of room, nothing of the run's is under way to free
    // until a file is written again: until then, no room means no wait.
    std::optional<PendingReplacement> WriteWithRoom(const TParameterFileChange& change, TPreparedUpdates& prepared);
    // The window's events run until every changed file so far is replaced;
    // with stoppable, a click on Stop meanwhile leaves those not yet replaced as they were.
    void WaitForWrites(bool stoppable);
    // The window's events run for a short while.
    void RunEventsAWhile();
    // Counts and lists the changed files whose batch is done.
    void CountWrittenFiles();
    // The list's line for a file, shown with the next progress.
    void AddListLine(const std::string& line);
    // The counters and the new list lines; at most every few tens of milliseconds unless now.
    void ShowRunProgress(bool now);
    bool ClampedOnce = false;
    int ListLines = 0;
    // A write waited for room and still found none; nothing has been written since.
    bool NoRoomLeft = false;
    QStringList PendingLines;
    QElapsedTimer ProgressClock;
    std::unique_ptr<TFolderFiles> Files;
    // The changed files are replaced in batches, so that one flush to disk serves many.
    std::unique_ptr<TRunWrites> Writes;
    ProductSiteSettings Site;
    HttpCancellation* RequestCancellation = nullptr;  // while the request runs
};

}  // namespace lmv
