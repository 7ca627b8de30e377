/*
 * Builds the full-screen window's labels and button row, all hidden at first, and offers small
 * calls to fill, centre or enable them. The labels stand outside any layout, so their size and
 * place are set by hand. Each child has a Qt parent, which deletes it along with the window.
 */
#include "viewer/engine/FullScreen_fm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace lmv {
namespace {

QLabel* MakeWhiteLabel(QWidget* parent, const char* name, int pointSize) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps a string such as "<b>" from being rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; font-size: %1pt; }")
                             .arg(pointSize));
    label->hide();
    return label;
}

}  // namespace

TfrmFullScreen::TfrmFullScreen(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lblLoadingFullScreen(MakeWhiteLabel(this, "lblLoadingFullScreen", 19)),
      lblDimensions(MakeWhiteLabel(this, "lblDimensions", 10)),
      lblDepth(MakeWhiteLabel(this, "lblDepth", 10)),
      lblFullScreenFilename(MakeWhiteLabel(this, "lblFullScreenFilename", 9)),
      pnlButtons(new QWidget(this)) {
    setObjectName("frmFullScreen");
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // The dimensions label stays at the default (0, 0), so this one goes 20 pixels below it.
    lblDepth->move(0, 20);
    pnlButtons->setObjectName("pnlButtons");
    auto* row = new QHBoxLayout(pnlButtons);
    row->setContentsMargins(0, 0, 0, 0);
    for (const char* name : {"sbtLoadImage", "sbtFullImage", "sbtWindow", "sbtExit"}) {
        auto* button = new QToolButton(pnlButtons);
        button->setObjectName(QString::fromLatin1(name));
        row->addWidget(button);
    }
    pnlButtons->hide();
}

void TfrmFullScreen::EnableButtons(bool enabled) {
    // Found by type, so a button added to the row later is covered too.
    for (QToolButton* button : pnlButtons->findChildren<QToolButton*>()) button->setEnabled(enabled);
}

void TfrmFullScreen::ClearDimensionLabels() {
    lblDimensions->clear();
    lblDepth->clear();
}

void TfrmFullScreen::ShowLoadingLabel(bool visible) {
    // The centring needs the width of the current text: 200 in an 800-pixel window gives x = 300.
    // A later resize does not re-centre it.
    lblLoadingFullScreen->adjustSize();
    lblLoadingFullScreen->move((width() - lblLoadingFullScreen->width()) / 2,
                               (height() - lblLoadingFullScreen->height()) / 2);
    lblLoadingFullScreen->setVisible(visible);
}

void TfrmFullScreen::SetFileLabel(const QString& text) {
    lblFullScreenFilename->setText(text);
    lblFullScreenFilename->adjustSize();
}

// Only remembered for BufferSize(); no widget is resized.
void TfrmFullScreen::SetBufferSize(int width, int height) { bufferSize_ = QSize(width, height); }

}  // namespace lmv
