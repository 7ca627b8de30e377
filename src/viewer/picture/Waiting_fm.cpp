// The wait strip shown while a picture loads.
#include "viewer/picture/Waiting_fm.h"

#include <QLabel>

#include "platform/PaintsOnly.h"
#include "shared/PixelFontLabels.h"

namespace lmv {

// The label is a child of the strip, so Qt deletes it along with the strip. Its geometry is copied
// from rect(), so the strip must get its size before the label is placed.
TfrmWaiting::TfrmWaiting(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), lblWait(new QLabel(this)) {
    setObjectName("frmWaiting");
    resize(380, 20);
    // Until the background colour is set: white on black.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);
    lblWait->setObjectName("lblWait");
    lblWait->setGeometry(rect());
    lblWait->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Plain text keeps angle brackets in a message from being read as markup.
    lblWait->setTextFormat(Qt::PlainText);
    lblWait->setFont(ArialPixels(19));
}

void TfrmWaiting::ShowNow() { PaintNow(*this); }

void TfrmWaiting::SetWaitText(const QString& text) { lblWait->setText(text); }
QString TfrmWaiting::WaitText() const { return lblWait->text(); }

}  // namespace lmv
