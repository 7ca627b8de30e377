// The wait strip, the application message strip and the version history.
#include "viewer/texts/InfoWindows_fm.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/PaintsOnly.h"
#include "shared/PixelFontLabels.h"

// The history texts are resources of a static library: the linker keeps
// them only when something names their initialiser.
static void InitialiseHistoryResources() { Q_INIT_RESOURCE(history); }

namespace lmv {

TfrmWaiting::TfrmWaiting(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), lblWait(new QLabel(this)) {
    setObjectName("frmWaiting");
    resize(380, 20);
    // Until the background colour is set: white on black.
    QPalette black = palette();
    // Only these two roles change in the copied palette; the others stay as inherited.
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);
    lblWait->setObjectName("lblWait");
    // The label takes the size set by the resize above, so that call has to come first.
    lblWait->setGeometry(rect());
    lblWait->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lblWait->setTextFormat(Qt::PlainText);
    lblWait->setFont(ArialPixels(19));
}

void TfrmWaiting::ShowNow() { PaintNow(*this); }

void TfrmWaiting::SetWaitText(const QString& text) { lblWait->setText(text); }
QString TfrmWaiting::WaitText() const { return lblWait->text(); }

TfrmApplicationMessage::TfrmApplicationMessage(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), pnlMessage(new QLabel(this)) {
    setObjectName("frmApplicationMessage");
    resize(325, 41);
    pnlMessage->setObjectName("pnlMessage");
    pnlMessage->setGeometry(rect());
    pnlMessage->setFrameShape(QFrame::Panel);
    pnlMessage->setFrameShadow(QFrame::Raised);
    pnlMessage->setLineWidth(2);
    pnlMessage->setAlignment(Qt::AlignCenter);
    // Plain text keeps characters such as "<" in a message from being read as markup.
    pnlMessage->setTextFormat(Qt::PlainText);
    pnlMessage->setFont(ArialPixels(19));
    pnlMessage->setAutoFillBackground(true);
}

void TfrmApplicationMessage::SetMessage(const QString& text) { pnlMessage->setText(text); }
QString TfrmApplicationMessage::Message() const { return pnlMessage->text(); }

void TfrmApplicationMessage::ShowOver(const QWidget& picture, const QString& text) {
    SetMessage(text);
    const QPoint origin = picture.mapToGlobal(QPoint(0, 0));
    // Both halves round up when the remainder is odd: for a picture 600 high, (600 - 41 + 1) / 2
    // places the strip 280 below its top edge.
    move(origin.x() + (picture.width() - width() + 1) / 2, origin.y() + (picture.height() - height() + 1) / 2);
    PaintNow(*this);
}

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
    // This fixes whatever size the window has now, so it must follow the resize.
    SetResizingAllowed(false);
}

void TfrmHistory::SetResizingAllowed(bool allowed) {
    resizingAllowed_ = allowed;
    if (allowed) {
        // setFixedSize has set the minimum and the maximum alike, so both must be released before
        // the window can be resized again.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // The size at the time of the call is kept, not the one from the constructor: a window
        // drawn out to 800 by 500 stays at 800 by 500.
        setFixedSize(size());
    }
}

void TfrmHistory::LoadHistoryText(int languageCode) { memHistory->setPlainText(VersionHistoryText(languageCode)); }

QString TfrmHistory::HistoryText() const { return memHistory->toPlainText(); }

void TfrmHistory::keyPressEvent(QKeyEvent* event) {
    // Escape accepts like Return does, since there is nothing to cancel here; a caller cannot tell
    // the keys apart by the dialog's result.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString VersionHistoryText(int languageCode) {
    // The resources must be registered before the file is opened, otherwise the ":/history" paths
    // may not be found.
    InitialiseHistoryResources();
    QFile resource(languageCode == 1 ? QStringLiteral(":/history/Historique") : QStringLiteral(":/history/History"));
    // A text that cannot be opened gives an empty string, so LoadHistoryText then clears the
    // window and reports nothing.
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(resource.readAll());
}

}  // namespace lmv
