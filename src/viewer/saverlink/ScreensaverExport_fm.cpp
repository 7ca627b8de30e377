/*
 * Runs the import of one export file inside a small modal window and tells its outcome there.
 * RunExportFileImport hands the window its inputs, then ExportToScreenSaver posts an event to it,
 * so the import begins only once the modal loop delivers that event. WMExportList then does the
 * whole import within that one call, and callbacks redraw the window meanwhile. The OK button
 * doubles as the running mark: it is disabled from the post until the result shows, and closing is
 * refused as long as it is.
 */
#include "viewer/saverlink/ScreensaverExport_fm.h"

#include <climits>
#include <filesystem>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"
#include "shared/RunningFlags.h"
#include "viewer/picture/ExportFileImport.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"
#include "viewer/texts/ScreenSaverExportTexts.h"

namespace lmv {
namespace {

// The user message base + 101.
constexpr int kExportListMessage = 101;

// An export file may name a list of any length, which names no file once it
// is longer than a path can be: what is shown of a name is bounded before the
// label lays it out.
constexpr std::size_t kLongestPath = PATH_MAX;

// Keeps the first and last halves, so a long path still shows where it starts and how it ends. A
// text of 2000 bytes bounded at 1024 becomes 512 + 3 + 512 = 1027, so the result can exceed the
// bound by the three dots.
std::string Bounded(const std::string& text, std::size_t longest) {
    if (text.size() <= longest) return text;
    return text.substr(0, longest / 2) + "..." + text.substr(text.size() - longest / 2);
}

QFont StatusFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    return font;
}

// A name on one line of the status, its middle left out when it is longer.
QString ShownName(const std::string& name, const QLabel& label) {
    return QFontMetrics(label.font())
        .elidedText(QString::fromStdString(Bounded(name, 1024)), Qt::ElideMiddle, label.width());
}

QString FileNameOnly(const std::string& path, const QLabel& label) {
    return ShownName(std::filesystem::path(path).filename().string(), label);
}

// The extension goes too: "/shows/Alps.lst" gives "Alps" here and "Alps.lst" from FileNameOnly.
QString ListName(const std::string& path, const QLabel& label) {
    return ShownName(std::filesystem::path(path).stem().string(), label);
}

// Meant for the tooltip, which has room for the whole path that the label shortens to a file name.
QString PathHint(const std::string& path) { return QString::fromStdString(Bounded(path, kLongestPath)); }

}  // namespace

TfrmScreenSaverExport::TfrmScreenSaverExport(QWidget* owner) : TViewerDialog(owner, "frmScreenSaverExport", 442, 187) {
    // With CustomizeWindowHint only the hints named here apply, so the title bar gets no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(442, 187);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setGeometry(8, 8, 426, 118);
    lblInfo->setAlignment(Qt::AlignCenter);
    // File names reach this label, and plain text keeps any markup characters in them from being
    // interpreted.
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setWordWrap(true);
    lblInfo->setFont(StatusFont());
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setGeometry(8, 132, 426, 14);
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 1);  // empty: a range of 0 would show a busy bar
    ProgressBar->setValue(0);
    sbtOk = new QPushButton(QStringLiteral("OK"), this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(183, 154, 76, 25);
    sbtOk->setDefault(true);
    connect(sbtOk, &QPushButton::clicked, this, [this] { sbtOkClick(); });
}

void TfrmScreenSaverExport::ExportToScreenSaver(const std::string& exportFile) {
    ExportFileName = exportFile;
    sbtOk->setEnabled(false);
    // Posted rather than called, because the caller has not shown the window yet. Qt owns the
    // event from here and deletes it after delivery, so it must come from the heap.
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

void TfrmScreenSaverExport::ShowExportStatus(const QString& text, bool error, const QString& hint) {
    // The status texts separate their lines with a carriage return, while the label breaks at a
    // line feed.
    lblInfo->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lblInfo->setStyleSheet(error ? QStringLiteral("QLabel { color: red; }") : QStringLiteral("QLabel { color: navy; }"));
    // The default hint is empty, which clears the tooltip of an earlier status.
    lblInfo->setToolTip(hint);
}

void TfrmScreenSaverExport::WMExportList() {
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    // Without a stored language the texts of language 0 are used.
    const int language = Registry().ReadInteger(ProductKey(ProgramName), "Language").value_or(0);
    const TScreenSaverExportTexts& t = ScreenSaverExportTextsFor(language);
    setWindowTitle(t.caption);
    TImportSteps steps;
    steps.started = [&](const std::string& listFile, int pictures) {
        ShowExportStatus(
            t.working + QStringLiteral("\r") + ListName(listFile, *lblInfo) + QStringLiteral("\r") + t.workingEnd, false);
        // A list of 0 pictures still gets the range 0 to 1, which keeps the bar from turning busy.
        ProgressBar->setRange(0, std::max(pictures, 1));
        // The import holds the event loop from here, so the new status has to be painted at once.
        repaint();
    };
    steps.progress = [&](int written) {
        ProgressBar->setValue(written);
        // Lets the bar repaint between pictures. Clicks and keys are left in the queue, so the
        // user cannot act on the window in mid-import.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    Registry registry;
    const TImportResult result =
        ImportExportFile(ExportFileName, ScreenSaverFound, ConfigurationOpen, registry, steps);
    const QString exportPath = PathHint(ExportFileName);
    const QString listPath = PathHint(result.listFile);
    switch (result.outcome) {
        case TImportOutcome::NoScreenSaver: ShowExportStatus(t.noScreenSaver, true); break;
        case TImportOutcome::ConfigurationOpen: ShowExportStatus(t.configurationOpen, true); break;
        case TImportOutcome::InvalidFile:
            ShowExportStatus(t.invalidFile + QStringLiteral(":\r") + FileNameOnly(ExportFileName, *lblInfo), true,
                             exportPath);
            break;
        case TImportOutcome::ListNotFound:
            ShowExportStatus(t.listNotFound + QStringLiteral("\r") + FileNameOnly(result.listFile, *lblInfo) +
                                 QStringLiteral("\r") + t.listNotFoundEnd,
                             true, listPath);
            break;
        case TImportOutcome::NoPictures: ShowExportStatus(t.noPictures, true); break;
        case TImportOutcome::RegistryFailure: ShowExportStatus(t.registryFailure, true); break;
        case TImportOutcome::Imported:
            ShowExportStatus(ListName(result.listFile, *lblInfo) + QStringLiteral("\r") + t.done, false);
            break;
    }
    // Every outcome, failures included, reaches this line; otherwise the window could not be
    // closed. Enabling comes before the focus, which a disabled button cannot take.
    sbtOk->setEnabled(true);
    sbtOk->setFocus();
}

void TfrmScreenSaverExport::sbtOkClick() { done(QDialog::Accepted); }

void RunExportFileImport(TfrmScreenSaverExport& window, const std::string& programName, const std::string& screenSaver,
                         const std::string& exportFile) {
    window.SetProgramName(programName);
    window.SetScreenSaverFound(!screenSaver.empty());
    window.SetConfigurationOpen(IsRunningFlagSet(programName, TRunningFlag::ParametersMode));
    // The three values above are read when the posted event arrives, so they have to be set before
    // ExecModal starts the loop.
    window.ExportToScreenSaver(exportFile);
    CentreOnScreen(window);  // the main window stays hidden during an import
    ExecModal(window, ModalRequest{"screen-saver-import", "", exportFile, {}, &window});
}

}  // namespace lmv
