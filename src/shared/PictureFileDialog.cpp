/*
 * Sets up a widget-based file dialog from a request, lets the modal responder answer in its place,
 * and runs it only when there is no answer. The preview is a label put into the dialog's own grid.
 * It is fed from three sides: the cursor in the list, the text of the name field and the dialog's
 * Show event. What is added has the dialog as parent and is deleted with it.
 */
#include "shared/PictureFileDialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

#include "platform/ModalResponder.h"

namespace lmv {
namespace {

constexpr int kPreviewSize = 160;

// The picture is decoded at its reduced size.
void ShowPreview(QLabel& preview, const QString& path) {
    // Cleared before any check, so that each early return leaves an empty frame and not the
    // picture shown before.
    preview.clear();
    if (!QFileInfo(path).isFile()) return;  // a folder, a FIFO or a device shows nothing
    QImageReader reader(path);
    // The reader takes the size without decoding the picture. A file that isn't a picture, or
    // whose format can't tell its size beforehand, stops here.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return;
    // Must be set before read(). The longer side becomes 160: 4000 x 1000 is read as 160 x 40.
    reader.setScaledSize(size.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (!image.isNull()) preview.setPixmap(QPixmap::fromImage(image));
}

// A file the dialog opens with already selected is previewed as it shows.
class PreviewAtShow : public QObject {
public:
    PreviewAtShow(QFileDialog& dialog, QLabel& preview) : QObject(&dialog), dialog_(dialog), preview_(preview) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter only looks on: the base class returns false, so the dialog still handles its
        // Show event.
        if (watched == &dialog_ && event->type() == QEvent::Show && !dialog_.selectedFiles().isEmpty())
            ShowPreview(preview_, dialog_.selectedFiles().first());
        return QObject::eventFilter(watched, event);
    }

private:
    QFileDialog& dialog_;
    QLabel& preview_;
};

}  // namespace

void AddPicturePreview(QFileDialog& dialog) {
    // Without a grid layout there is nowhere to put the label and the dialog stays as it is.
    // ChooseFiles therefore turns the native dialog off before it calls this.
    auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
    if (!layout) return;
    auto* preview = new QLabel(&dialog);
    preview->setObjectName("lblPicturePreview");
    preview->setFixedSize(kPreviewSize, kPreviewSize);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // Columns count from 0, so columnCount() is the first free one on the right; the label spans
    // all the rows there are.
    layout->addWidget(preview, 0, layout->columnCount(), layout->rowCount(), 1);
    // The list keeps the room it had without the preview.
    dialog.resize(dialog.sizeHint().width() + kPreviewSize + layout->horizontalSpacing(), dialog.sizeHint().height());
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { ShowPreview(*preview, path); });
    // A name typed or completed in the name field is previewed too; the
    // quoted list of a multiple selection is left to the cursor's preview.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        QObject::connect(name, &QLineEdit::textChanged, preview, [&dialog, preview](const QString& text) {
            // A relative name is taken from the folder the dialog shows, an absolute one is kept.
            // While a name is half typed it usually matches no file, which empties the preview.
            if (!text.startsWith(u'"')) ShowPreview(*preview, dialog.directory().absoluteFilePath(text.trimmed()));
        });
    new PreviewAtShow(dialog, *preview);
}

std::string ToolkitFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    // Steps over pairs, so a last description without patterns is dropped: "A|*.bmp;*.jpg|B|*.bmp"
    // gives "A (*.bmp *.jpg);;B (*.bmp)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return entries.join(QStringLiteral(";;")).toStdString();
}

std::vector<std::string> ChooseFiles(QWidget* parent, const TFileDialogRequest& request) {
    const QString folder = QString::fromStdString(request.folder);
    QFileDialog dialog(parent, QString(), folder, QString::fromStdString(ToolkitFilter(request.filter)));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save       ? QFileDialog::AnyFile
                       : request.multiple ? QFileDialog::ExistingFiles
                                          : QFileDialog::ExistingFile);
    if (request.save) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);  // the caller asks
    if (!request.proposedName.empty()) dialog.selectFile(QString::fromStdString(request.proposedName));
    if (request.picturePreview) AddPicturePreview(dialog);

    std::string start = request.folder;
    // With a proposed name the start path is made absolute; without one it is the folder just as
    // requested.
    if (!request.proposedName.empty()) start = (QFileInfo(folder).absoluteFilePath() + QLatin1Char('/')).toStdString() + request.proposedName;
    const ModalRequest modal{request.save ? modal_kind::kSaveFile : modal_kind::kOpenFile, "", start, {request.filter},
                             &dialog};
    // Any answer ends the call before exec(). Files win over text, text counts as a single file,
    // and an acceptance with neither looks to the caller like a cancelled dialog.
    if (const auto answer = AnswerModal(modal)) {
        if (answer->result != QDialog::Accepted) return {};
        if (!answer->files.empty()) return answer->files;
        if (!answer->text.empty()) return {answer->text};
        return {};
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.push_back(file.toStdString());
    return chosen;
}

}  // namespace lmv
