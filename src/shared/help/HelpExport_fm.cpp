/*
 * Exports the visible help labels of a help window to a text file, through a small dialog that
 * chooses the target. InitHelpExport sets the default folder and name, sbChangeHelpFilenameClick
 * may replace them, and sbtOkClick asks its questions before it calls Export. Export gathers the
 * labels in reading order, joins their captions into one string and writes that in a single step.
 * Folder and FileName are the state these steps share, and HelpForm must be set beforehand or the
 * export reports failure.
 */
#include "shared/help/HelpExport_fm.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFiles.h"
#include "shared/DialogKeys.h"
#include "shared/FolderNameConv.h"
#include "shared/MessageDialog_fm.h"
#include "shared/help/HelpWindow.h"

namespace lmv {

namespace {

bool IsMark(const QString& caption) { return caption == u"Q:" || caption == u"A:" || caption == u"R:"; }

bool IsWebAddress(const QString& caption) {
    return caption.startsWith(u"http://") || caption.startsWith(u"https://");
}

// A file that doesn't exist counts as writable here, since only an existing one can be protected.
bool IsReadOnlyFile(const std::filesystem::path& path) {
    const QFileInfo info(QString::fromStdString(path.string()));
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

}  // namespace

// isHidden looks at the label's own hidden flag, so labels hidden by their condition are left out,
// while those of a help window that is itself not on screen are still collected.
std::vector<THelpExportLine> CollectHelpExport(const THelpWindow& window) {
    struct Entry {
        int position;
        const QLabel* label;
    };
    std::vector<Entry> entries;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->objectName().contains(QLatin1String("lblHelp")) || label->isHidden()) continue;
        // A mark sorts before the text on its line.
        entries.push_back({window.LabelPosition(label) - (IsMark(label->text()) ? 1 : 0), label});
    }
    // The sort is stable, so labels at equal positions keep the order in which findChildren gave
    // them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.position < b.position; });
    std::vector<THelpExportLine> lines;
    lines.reserve(entries.size());
    for (const Entry& entry : entries)
        lines.push_back({entry.label->text(), (entry.label->alignment() & Qt::AlignHCenter) != 0});
    return lines;
}

std::string ComposeHelpExport(const std::vector<THelpExportLine>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const THelpExportLine& line = lines[i];
        // Together with the blank line after the previous paragraph this sets a heading off by two
        // blank lines.
        if (line.centred) text += u'\n';
        // A mark and the text before a web address end in a space instead of a paragraph break, so
        // "Q:" and "How?" become "Q: How?" on one line and an address follows its sentence
        // directly. The index check keeps the last line from looking past the end.
        if (IsMark(line.caption) || (i + 1 < lines.size() && IsWebAddress(lines[i + 1].caption)))
            text += line.caption + u' ';
        else
            text += line.caption + QStringLiteral("\n\n");
    }
    return text.toStdString();
}

// Language 1 is French and any other value gives English. The tables are static, so the returned
// reference stays valid.
const THelpExportTexts& HelpExportTextsFor(int language) {
    static const THelpExportTexts english{"Change help filename",
                                          "This file already exists.\rDo you want to overwrite it?",
                                          "The help has been exported to",
                                          "The help couldn't be exported",
                                          "The file you specified already exists and is read only:",
                                          "OK",
                                          "Cancel"};
    static const THelpExportTexts french{"Changer nom fichier aide",
                                         "Ce fichier existe déjà.\rVoulez-vous l'écraser?",
                                         "L'aide a été exportée vers",
                                         "L'aide n'a pas pu être exportée",
                                         "Le fichier que vous avez spécifié existe et est protégé en écriture:",
                                         "OK",
                                         "Annuler"};
    return language == 1 ? french : english;
}

TfrmHelpExport::TfrmHelpExport(QWidget* owner) : QDialog(owner) {
    setObjectName("frmHelpExport");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(481, 190);
    sbChangeHelpFilename = new QPushButton(this);
    sbChangeHelpFilename->setObjectName("sbChangeHelpFilename");
    sbChangeHelpFilename->setGeometry(16, 20, 200, 28);
    edtFilename = new QLineEdit(this);
    edtFilename->setObjectName("edtFilename");
    // The field only displays the target; the path changes through the button, which keeps Folder
    // and FileName in step with it.
    edtFilename->setReadOnly(true);
    edtFilename->setGeometry(16, 60, 449, 24);
    pbExportHelp = new QProgressBar(this);
    pbExportHelp->setObjectName("pbExportHelp");
    pbExportHelp->setGeometry(16, 96, 449, 16);
    pbExportHelp->setTextVisible(false);
    sbtOk = new QPushButton(this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(140, 136, 90, 30);
    sbtCancel = new QPushButton(this);
    sbtCancel->setObjectName("sbtCancel");
    sbtCancel->setGeometry(250, 136, 90, 30);
    // Without this a focused button would take the Enter key itself, before keyPressEvent of the
    // dialog could treat it as OK.
    for (QPushButton* button : {sbChangeHelpFilename, sbtOk, sbtCancel}) button->setAutoDefault(false);
    connect(sbChangeHelpFilename, &QPushButton::clicked, this, &TfrmHelpExport::sbChangeHelpFilenameClick);
    connect(sbtOk, &QPushButton::clicked, this, &TfrmHelpExport::sbtOkClick);
    connect(sbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyTexts(0);
}

void TfrmHelpExport::ApplyTexts(int language) {
    Texts_ = HelpExportTextsFor(language);
    sbChangeHelpFilename->setText(Texts_.changeFilename);
    sbtOk->setText(Texts_.ok);
    sbtCancel->setText(Texts_.cancel);
}

// Resets the target to its defaults and so discards a file chosen earlier. The folder need not
// exist yet; Export creates it when needed.
void TfrmHelpExport::InitHelpExport(const std::string& fileName) {
    DefaultFolder = DocumentsFolder() / "Lumivista";
    DefaultFileName = fileName;
    FileName = fileName;
    Folder = DefaultFolder;
    ShowTarget();
}

void TfrmHelpExport::ShowTarget() {
    // The compressed name is for display alone; the export works with Folder and FileName.
    edtFilename->setText(QString::fromStdString(CompressFolderName((Folder / FileName).string(), true)));
}

int TfrmHelpExport::Ask(const std::string& text, int kind, int buttons) {
    return ShowMessage ? ShowMessage(text, kind, buttons) : ShowMessageDialog(text, kind, buttons);
}

void TfrmHelpExport::sbChangeHelpFilenameClick() {
    std::error_code error;
    // The dialog opens in the current folder if it exists, else in the default folder, else beside
    // the program. Folder itself stays as it was until a file is chosen.
    std::filesystem::path start = Folder;
    if (!std::filesystem::is_directory(start, error))
        start = std::filesystem::is_directory(DefaultFolder, error) ? DefaultFolder : ExecutableFolder();
    // A returned answer takes the place of the file dialog, and a result other than 1 leaves the
    // target unchanged. Without an answer the real dialog is shown.
    const std::optional<ModalAnswer> answer =
        AnswerModal({modal_kind::kSaveFile, sbChangeHelpFilename->text().toStdString(), (start / FileName).string(),
                     {}, this});
    std::string chosen;
    if (answer) {
        if (answer->result != 1) return;
        chosen = answer->text;
    } else {
        // Overwriting is not confirmed here because sbtOkClick asks about it; otherwise the user
        // would be asked twice.
        chosen = QFileDialog::getSaveFileName(this, sbChangeHelpFilename->text(),
                                              QString::fromStdString((start / FileName).string()), QString(), nullptr,
                                              QFileDialog::DontConfirmOverwrite)
                     .toStdString();
    }
    // Cancelling the file dialog gives an empty name.
    if (chosen.empty()) return;
    const std::filesystem::path path(chosen);
    Folder = path.parent_path();
    FileName = path.filename().string();
    ShowTarget();
}

bool TfrmHelpExport::Export(const std::filesystem::path& target) {
    if (!HelpForm) return false;
    const std::vector<THelpExportLine> lines = CollectHelpExport(*HelpForm);
    pbExportHelp->setMaximum(int(lines.size()));
    // The progress shows the labels gathered; the file is written whole, then renamed into place.
    for (std::size_t i = 0; i < lines.size(); i += 32) {
        pbExportHelp->setValue(int(i));
        // Lets the bar repaint while clicks and keys are held back, so that nothing can start a
        // second export from inside this loop.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    pbExportHelp->setValue(int(lines.size()));
    std::error_code error;
    // Only the default folder is created on demand. The error is not examined, since a folder that
    // couldn't be made shows up as a failed write.
    if (target.parent_path() == DefaultFolder) std::filesystem::create_directories(DefaultFolder, error);
    return WriteFileAtomically(target, ComposeHelpExport(lines));
}

// The controls are disabled for the whole run and enabled again on each path through it. The
// dialog closes only after a successful export, so after a refusal or an error the user can pick
// another file and try again.
void TfrmHelpExport::sbtOkClick() {
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(sbtOk), static_cast<QWidget*>(sbtCancel)})
        widget->setEnabled(false);
    const std::filesystem::path target = Folder / FileName;
    // The notices name the file as it lies on disk, where the user goes to find it.
    const QString shownTarget = u'\r' + QString::fromStdString(target.string());
    std::error_code error;
    bool succeeded = false;
    const bool exists = std::filesystem::exists(target, error);
    // The question is asked only for an existing file, because the first condition already settles
    // the case of a new one.
    if (!exists || Ask(Texts_.overwriteQuestion.toStdString(), kMessageWarning,
                       kMessageButtonOk | kMessageButtonCancel) == kMessageResultOk) {
        // Tested before Export so that a write-protected file gets a message of its own instead of
        // the general failure notice.
        if (exists && IsReadOnlyFile(target)) {
            Ask((Texts_.readOnly + shownTarget).toStdString(), kMessageError, kMessageButtonOk);
        } else if (Export(target)) {
            Ask((Texts_.exported + shownTarget).toStdString(), kMessageInformation, kMessageButtonOk);
            succeeded = true;
        } else {
            Ask(Texts_.exportFailed.toStdString(), kMessageError, kMessageButtonOk);
        }
    }
    pbExportHelp->setValue(0);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(sbtOk), static_cast<QWidget*>(sbtCancel)})
        widget->setEnabled(true);
    if (succeeded) accept();
}

void TfrmHelpExport::keyPressEvent(QKeyEvent* event) {
    // Every other key is dropped.
    RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { reject(); });
}

}  // namespace lmv
