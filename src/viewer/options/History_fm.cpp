// The version history window.
#include "viewer/options/History_fm.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "shared/PixelFontLabels.h"

// The history texts are resources of a static library: the linker keeps
// them only when something names their initialiser.
static void InitialiseHistoryResources() { Q_INIT_RESOURCE(history); }

namespace lmv {

TfrmHistory::TfrmHistory(QWidget* owner) : QDialog(owner), memHistory(new QPlainTextEdit(this)) {
    setObjectName("frmHistory");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    memHistory->setObjectName("memHistory");
    memHistory->setReadOnly(true);
    memHistory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memHistory->setLineWrapMode(QPlainTextEdit::NoWrap);
    memHistory->setFont(ArialPixels(13));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memHistory);
    resize(632, 416);
    // Comes after resize, since it fixes whatever size the window has at that moment, here 632 by
    // 416.
    SetResizingAllowed(false);
}

void TfrmHistory::SetResizingAllowed(bool allowed) {
    resizingAllowed_ = allowed;
    if (allowed) {
        // Fixing the size sets both bounds to it, so both have to be lifted again; QWIDGETSIZE_MAX
        // is Qt's value for no upper limit.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

void TfrmHistory::LoadHistoryText(int languageCode) { memHistory->setPlainText(VersionHistoryText(languageCode)); }

QString TfrmHistory::HistoryText() const { return memHistory->toPlainText(); }

void TfrmHistory::keyPressEvent(QKeyEvent* event) {
    // The window has no buttons, so these keys close it. Escape counts as accepted here, where
    // QDialog alone would reject.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString VersionHistoryText(int languageCode) {
    // Registers the texts before the path is looked up; running it again on a later call does no
    // harm.
    InitialiseHistoryResources();
    QFile resource(languageCode == 1 ? QStringLiteral(":/history/Historique") : QStringLiteral(":/history/History"));
    // A text that cannot be opened gives an empty string, and the window then shows a blank page.
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(resource.readAll());
}

}  // namespace lmv
