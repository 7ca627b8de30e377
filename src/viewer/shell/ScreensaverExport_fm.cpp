/*
 * Runs the import of an export file inside a small modal window and shows its course and result.
 * RunExportFileImport hands over the inputs, ExportToScreenSaver posts a private event, and the
 * modal loop delivers it to the event handler, which runs the whole import in WMExportList. The
 * import reports back through two callbacks that fill the text and the progress bar. The OK button
 * also serves as the state: it is disabled while the import is pending or running, which blocks
 * closing, and enabled once a result is shown.
 */
#include "viewer/shell/ScreensaverExport_fm.h"

#include <filesystem>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"
#include "shared/RunningFlags.h"
#include "viewer/shell/ExportFileImport.h"
#include "viewer/shell/ScreenSaverIntegration.h"
#include "viewer/texts/ScreenSaverExportTexts.h"

namespace lmv {
namespace {

// The user message base + 101.
constexpr int kExportListMessage = 101;

QString FileNameOnly(const std::string& path) {
    return QString::fromStdString(std::filesystem::path(path).filename().string());
}

QString ListName(const std::string& path) {
    return QString::fromStdString(std::filesystem::path(path).stem().string());
}

}  // namespace

TfrmScreenSaverExport::TfrmScreenSaverExport(QWidget* owner) : TViewerDialog(owner, "frmScreenSaverExport", 442, 187) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(442, 187);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setGeometry(8, 8, 426, 118);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setWordWrap(true);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setGeometry(8, 132, 426, 14);
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
    sbtOk = new QPushButton(QStringLiteral("OK"), this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(183, 154, 76, 25);
    sbtOk->setDefault(true);
    connect(sbtOk, &QPushButton::clicked, this, [this] { sbtOkClick(); });
}

// The import is posted and not called, because the modal loop has not started yet; the event waits
// in the queue until events are processed. Qt takes ownership of the posted QEvent and deletes it.
void TfrmScreenSaverExport::ExportToScreenSaver(const std::string& exportFile) {
    ExportFileName = exportFile;
    sbtOk->setEnabled(false);
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(QEvent::User + kExportListMessage)));
}

bool TfrmScreenSaverExport::event(QEvent* event) {
    if (event->type() == QEvent::Type(QEvent::User + kExportListMessage)) {
        WMExportList();
        return true;
    }
    // Esc and the window's close stay away while the import runs.
    if (event->type() == QEvent::Close && !sbtOk->isEnabled()) {
        event->ignore();
        return true;
    }
    return TViewerDialog::event(event);
}

// The texts carry \r as their line break and the label gets \n instead. The replacement is made in
// a copy, so the caller's text stays as it was.
void TfrmScreenSaverExport::ShowExportStatus(const QString& text, bool error, const QString& hint) {
    lblInfo->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lblInfo->setStyleSheet(error ? QStringLiteral("QLabel { color: red; font: 24px \"Arial\"; }")
                                 : QStringLiteral("QLabel { color: navy; font: 24px \"Arial\"; }"));
    lblInfo->setToolTip(hint);
}

void TfrmScreenSaverExport::WMExportList() {
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
    const int language = Registry().ReadInteger(ProductKey(ProgramName), "Language").value_or(0);
    const TScreenSaverExportTexts& t = ScreenSaverExportTextsFor(language);
    setWindowTitle(t.caption);
    TImportSteps steps;
    // Both callbacks hold references to locals of this method, so they must not be kept beyond it.
    steps.started = [&](const std::string& listFile, int pictures) {
        ShowExportStatus(t.working + QStringLiteral("\r") + ListName(listFile) + QStringLiteral("\r") + t.workingEnd,
                         false);
        // At least 1, because a range of 0 to 0 would bring back the busy indicator that the bar
        // shows until the count is known.
        ProgressBar->setRange(0, std::max(pictures, 1));
        repaint();
    };
    steps.progress = [&](int written) {
        ProgressBar->setValue(written);
        // Lets the bar repaint during the import, while user input stays out, so no click or key
        // acts in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    Registry registry;
    const TImportResult result =
        ImportExportFile(ExportFileName, ScreenSaverFound, ConfigurationOpen, registry, steps);
    const QString exportPath = QString::fromStdString(ExportFileName);
    const QString listPath = QString::fromStdString(result.listFile);
    switch (result.outcome) {
        case TImportOutcome::NoScreenSaver: ShowExportStatus(t.noScreenSaver, true); break;
        case TImportOutcome::ConfigurationOpen: ShowExportStatus(t.configurationOpen, true); break;
        case TImportOutcome::InvalidFile:
            ShowExportStatus(t.invalidFile + QStringLiteral(":\r") + FileNameOnly(ExportFileName), true, exportPath);
            break;
        case TImportOutcome::ListNotFound:
            ShowExportStatus(t.listNotFound + QStringLiteral("\r") + FileNameOnly(result.listFile) +
                                 QStringLiteral("\r") + t.listNotFoundEnd,
                             true, listPath);
            break;
        case TImportOutcome::NoPictures: ShowExportStatus(t.noPictures, true); break;
        case TImportOutcome::RegistryFailure: ShowExportStatus(t.registryFailure, true); break;
        case TImportOutcome::Imported:
            ShowExportStatus(ListName(result.listFile) + QStringLiteral("\r") + t.done, false);
            break;
    }
    // Each outcome reaches this point, so the window can be closed after a failure as well as
    // after a success.
    sbtOk->setEnabled(true);
    sbtOk->setFocus();
}

void TfrmScreenSaverExport::sbtOkClick() { done(QDialog::Accepted); }

// The window's inputs are set before the import is posted. The running flag is read once here, so
// a configuration opened later does not change the value the import is given.
void RunExportFileImport(TfrmScreenSaverExport& window, const std::string& programName, const std::string& screenSaver,
                         const std::string& exportFile) {
    window.SetProgramName(programName);
    window.SetScreenSaverFound(!screenSaver.empty());
    window.SetConfigurationOpen(IsRunningFlagSet(programName, TRunningFlag::ParametersMode));
    window.ExportToScreenSaver(exportFile);
    CentreOnScreen(window);  // the main window stays hidden during an import
    ExecModal(window, ModalRequest{"screen-saver-import", "", exportFile, {}, &window});
}

}  // namespace lmv
