// The application message strip.
#include "viewer/texts/ApplicationMessage_fm.h"

#include <QLabel>

#include "platform/PaintsOnly.h"
#include "shared/PixelFontLabels.h"

namespace lmv {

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
    pnlMessage->setTextFormat(Qt::PlainText);
    pnlMessage->setFont(ArialPixels(19));
    pnlMessage->setAutoFillBackground(true);
}

void TfrmApplicationMessage::SetMessage(const QString& text) { pnlMessage->setText(text); }
QString TfrmApplicationMessage::Message() const { return pnlMessage->text(); }

void TfrmApplicationMessage::ShowOver(const QWidget& picture, const QString& text) {
    SetMessage(text);
    // The strip is a top-level window, so move needs screen coordinates and not those of the
    // picture's parent.
    const QPoint origin = picture.mapToGlobal(QPoint(0, 0));
    // The added 1 rounds an odd remainder up: over a picture 800 wide, (800 - 325 + 1) / 2 gives
    // 238. A picture smaller than the strip gives a negative offset, and the strip then stands out
    // evenly on both sides.
    move(origin.x() + (picture.width() - width() + 1) / 2, origin.y() + (picture.height() - height() + 1) / 2);
    PaintNow(*this);
}

}  // namespace lmv
