// The run and the panorama show until their scroll engine draws them: the
// waiting text while a picture is current, the no-picture text otherwise.
#include <QPainter>

#include "screensaver/Panorama_fm.h"
#include "screensaver/ScreenSaverTexts.h"

namespace lmv {
namespace {

constexpr int kNarrowWindow = 480;

QString WithLineBreaks(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

}  // namespace

void TfrmScreenSaver::PaintRunWithoutEngine(QPainter& painter) {
    painter.fillRect(rect(), Qt::black);
    const bool narrow = width() < kNarrowWindow;
    QString text;
    if (!ImageFileName.empty()) text = ShowWaitMessage ? (narrow ? Texts().txtLoadingImageNarrow : Texts().txtLoadingImage) : QString();
    else text = narrow ? Texts().txtNoPictureNarrow : Texts().txtNoPicture;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(narrow ? 16 : 32);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, WithLineBreaks(text));
}

}  // namespace lmv
