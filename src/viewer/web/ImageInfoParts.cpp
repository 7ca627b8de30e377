/*
 * Builds two small widgets from labels and custom painting. TCoordinateLine sets three labels side
 * by side so that one word of a line can be red and carry its own tooltip. TScoreBlock keeps the
 * geometry computed by ScoreBar in bar_ and draws it in paintEvent, while the caption and the
 * value are ordinary labels placed by Centre. Whatever changes a text or the width has to lead to
 * Centre again, and a new score also needs a repaint.
 */
#include "viewer/web/ImageInfoParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "viewer/texts/DialogControls.h"
#include "viewer/texts/ViewerDialog.h"

namespace lmv {
namespace {

QColor BarColour(TScoreColour colour) {
    switch (colour) {
    case TScoreColour::Red: return Qt::red;
    case TScoreColour::Yellow: return Qt::yellow;
    case TScoreColour::Lime: return QColor(0, 255, 0);
    }
    // Reached only for a value outside the enumerators; it gives the function a result on every
    // path.
    return Qt::red;
}

// A strip that stops short of closing: a partial panorama.
void DrawPartialPanorama(QPainter& painter, const QRect& box) {
    painter.setPen(QPen(QColor(40, 90, 40), 2));
    painter.setBrush(QColor(150, 200, 240));
    // The strip ends 6 pixels before the right edge of the box, and that gap is what shows the
    // panorama as open.
    painter.drawRect(box.adjusted(0, 4, -6, -4));
    painter.setBrush(QColor(70, 140, 70));
    QPainterPath hills;
    hills.moveTo(box.left(), box.bottom() - 4);
    hills.lineTo(box.left() + box.width() / 3, box.top() + 9);
    hills.lineTo(box.left() + box.width() / 2, box.bottom() - 8);
    hills.lineTo(box.right() - 10, box.top() + 8);
    hills.lineTo(box.right() - 6, box.bottom() - 4);
    hills.closeSubpath();
    painter.drawPath(hills);
}

// A ring: a panorama that closes on itself.
void DrawClosedPanorama(QPainter& painter, const QRect& box) {
    painter.setPen(QPen(QColor(70, 140, 70), 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(4, 3, -4, -3));
    painter.setPen(QPen(QColor(150, 200, 240), 2));
    // Drawn after the wide green ring because it lies 3 pixels further in and overlaps the ring's
    // inner edge.
    painter.drawEllipse(box.adjusted(7, 6, -7, -6));
}

}  // namespace

TCoordinateLine::TCoordinateLine(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(this);
    // Without margins and spacing the three labels read as one continuous line.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    lblText = MakeLabel(this, "lblText", {}, QRect());
    lblExif = MakeLabel(this, "lblExif", {}, QRect());
    lblExif->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    lblExif->setText(QStringLiteral("exif"));
    lblClose = MakeLabel(this, "lblClose", {}, QRect());
    lblClose->setText(QStringLiteral(")"));
    for (QLabel* label : {lblText, lblExif, lblClose}) row->addWidget(label);
}

void TCoordinateLine::SetLine(const std::string& text, TCoordinatesSource source, bool pairsAgree,
                              const std::string& exifHint) {
    // Only two sources with differing pairs split the line. The first label then ends in "(lmv +
    // ", and the red label and the closing bracket complete it; in the other cases the first label
    // holds the whole text.
    const bool redExif = source == csBoth && !pairsAgree;
    std::string line = text;
    switch (source) {
    case csParameterFile: line += "   (lmv)"; break;
    case csExif: line += "   (exif)"; break;
    case csBoth: line += redExif ? "   (lmv + " : "   (lmv + exif)"; break;
    case csNone: break;
    }
    lblText->setText(QString::fromStdString(line));
    lblExif->setVisible(redExif);
    lblClose->setVisible(redExif);
    // An empty tooltip clears the hint of an earlier SetLine.
    lblExif->setToolTip(redExif ? QString::fromStdString(exifHint) : QString());
    for (QLabel* label : {lblText, lblExif, lblClose}) label->adjustSize();
    adjustSize();
}

QString TCoordinateLine::Text() const {
    QString text = lblText->text();
    // isHidden is used and not isVisible, because isVisible is also false while the parent window
    // is not shown; the text can thus be read before the window opens.
    if (!lblExif->isHidden()) text += lblExif->text() + lblClose->text();
    return text;
}

TScoreBlock::TScoreBlock(QWidget* parent) : QWidget(parent) {
    setObjectName("pnl360Coefficient");
    resize(kMinimumWidth, kHeight);
    lbl360Coefficient = MakeLabel(this, "lbl360Coefficient", {}, QRect());
    lbl360Value = MakeLabel(this, "lbl360Value", {}, QRect());
}

void TScoreBlock::SetCaption(const QString& caption) {
    lbl360Coefficient->setText(caption);
    Centre();
}

void TScoreBlock::SetScore(std::int64_t score, bool unclamped) {
    // The bar and the value text come from the same score and unclamped flag, so they agree on
    // whether the limit applies.
    bar_ = ScoreBar(score, unclamped);
    const std::int64_t v = DisplayedScore(score, unclamped);
    lbl360Value->setText(QString::fromStdString(ScoreText(score, unclamped)));
    const QString colour = v < 0 ? QStringLiteral("maroon") : v == 0 ? QStringLiteral("black") : QStringLiteral("green");
    lbl360Value->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour));
    Centre();
    update();
}

QString TScoreBlock::ValueText() const { return lbl360Value->text(); }

void TScoreBlock::Centre() {
    lbl360Coefficient->adjustSize();
    lbl360Value->adjustSize();
    // The caption and the value centred together, 5 pixels apart.
    const int both = lbl360Coefficient->width() + 5 + lbl360Value->width();
    // In a width of 350, a caption of 120 and a value of 40 make 165 together, so the caption
    // starts at 92 and the value at 92 + 120 + 5 = 217.
    const int left = (width() - both) / 2;
    lbl360Coefficient->move(left, 2);
    lbl360Value->move(left + lbl360Coefficient->width() + 5, 2);
}

int TScoreBlock::FrameLeft() const { return (width() - kScoreFrameWidth) / 2; }

void TScoreBlock::resizeEvent(QResizeEvent*) { Centre(); }

void TScoreBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int frameLeft = FrameLeft();
    constexpr int kFrameTop = 24;
    DrawPartialPanorama(painter, QRect(frameLeft - 34, 18, 30, 24));
    DrawClosedPanorama(painter, QRect(frameLeft + kScoreFrameWidth + 4, 18, 30, 24));
    // The two drawing helpers leave their own pen and brush in the painter, so both are set again
    // for the frame; the black pen also serves the ticks and labels.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(frameLeft, kFrameTop, kScoreFrameWidth - 1, 6);
    // The outline covers 7 rows, and the bar fills the 5 rows inside it. bar_.left counts from the
    // frame's left edge, where column 0 is the outline.
    painter.fillRect(frameLeft + bar_.left, kFrameTop + 1, bar_.width, 5, BarColour(bar_.colour));
    // 21 ticks 15 pixels apart; every fifth carries its label.
    static const char* const kTickLabels[] = {"-100", "-50", "0", "50", "100"};
    QFont small = font();
    small.setPointSize(7);
    painter.setFont(small);
    for (int i = 0; i <= 20; ++i) {
        // Tick 10 falls on column 1 + 150 = 151, the column where ScoreBar places zero; the two
        // formulas must be changed together.
        const int x = frameLeft + 1 + 15 * i;
        const bool labelled = i % 5 == 0;
        painter.drawLine(x, kFrameTop + 9, x, kFrameTop + (labelled ? 15 : 12));
        if (labelled) {
            // The 40 pixel wide box starts 20 pixels left of the tick, which centres the label
            // under it.
            const QRect text(x - 20, kFrameTop + 17, 40, 14);
            painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(kTickLabels[i / 5]));
        }
    }
}

}  // namespace lmv
