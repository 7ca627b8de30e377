/*
 * Runs the on-screen check of one display mode: a fixed-size panel with a sample picture, the
 * mode's name, answer buttons and a countdown bar. A caller places the window with PlaceForMode
 * and begins the count with StartTestCountdown; from then on the timer drives
 * tmrFullScreenTestTimer. TestCount_ and the bar hold the same number, since SetTestCountdown
 * writes both. The window ends through done() with one of its result constants, whether by a
 * button, by reject or by the time-out.
 */
#include "viewer/fullscreen/FullScreenTest_fm.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

namespace lmv {
namespace {

// Colour bars over a grey ramp and a one-pixel grid: a mode that shows them
// sharp and in their colours works.
QPixmap SamplePicture() {
    // The three bands leave no pixel unpainted, which matters because a new QPixmap starts with
    // undefined content: 8 bars of 24 and 16 greys of 12 both span 192 pixels, and heights 72 + 24
    // + 12 make 108.
    QPixmap picture(192, 108);
    QPainter painter(&picture);
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
    for (int i = 0; i < 8; ++i) painter.fillRect(i * 24, 0, 24, 72, bars[i]);
    // The grey value runs from 0 to 15 * 17 = 255, so the ramp reaches both full black and full
    // white.
    for (int i = 0; i < 16; ++i) painter.fillRect(i * 12, 72, 12, 24, QColor::fromHsv(0, 0, i * 17));
    for (int x = 0; x < 192; ++x)
        for (int y = 96; y < 108; ++y) painter.fillRect(x, y, 1, 1, (x + y) % 2 ? Qt::black : Qt::white);
    return picture;
}

}  // namespace

TfrmFullScreenTest::TfrmFullScreenTest(QWidget* owner)
    : TViewerDialog(owner, "frmFullScreenTest", 640, 480),
      pnlFullScreenTest(new QWidget(this)),
      imgSample(new QLabel(pnlFullScreenTest)),
      lblGraphModeInfo(new QLabel(pnlFullScreenTest)),
      sbtOk(new QPushButton(QStringLiteral("V"), pnlFullScreenTest)),
      sbtCancel(new QPushButton(QStringLiteral("X"), pnlFullScreenTest)),
      sbtStopTimer(new QPushButton(QStringLiteral("STOP"), pnlFullScreenTest)),
      sbtEndProcess(new QPushButton(QStringLiteral("END"), pnlFullScreenTest)),
      pbrTimer(new QProgressBar(pnlFullScreenTest)) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette lightBlue = palette();
    lightBlue.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    setPalette(lightBlue);
    setAutoFillBackground(true);
    pnlFullScreenTest->setObjectName("pnlFullScreenTest");
    pnlFullScreenTest->setFixedSize(240, 214);
    imgSample->setObjectName("imgSample");
    imgSample->setPixmap(SamplePicture());
    imgSample->setGeometry(24, 8, 192, 108);
    lblGraphModeInfo->setObjectName("lblGraphModeInfo");
    lblGraphModeInfo->setTextFormat(Qt::PlainText);
    lblGraphModeInfo->setAlignment(Qt::AlignCenter);
    lblGraphModeInfo->setGeometry(0, 122, 240, 20);
    sbtOk->setObjectName("sbtOk");
    sbtCancel->setObjectName("sbtCancel");
    sbtStopTimer->setObjectName("sbtStopTimer");
    sbtEndProcess->setObjectName("sbtEndProcess");
    sbtOk->setGeometry(8, 148, 70, 26);
    sbtCancel->setGeometry(85, 148, 70, 26);
    sbtStopTimer->setGeometry(162, 148, 70, 26);
    // Same place as the stop button, so just one of the two may be visible; ShowEndProcess
    // switches them together.
    sbtEndProcess->setGeometry(162, 148, 70, 26);
    sbtEndProcess->hide();
    sbtOk->setDefault(true);
    pbrTimer->setObjectName("pbrTimer");
    pbrTimer->setRange(0, kCountdownTicks);
    pbrTimer->setTextVisible(false);
    pbrTimer->setGeometry(8, 184, 224, 16);
    tmrFullScreenTest.setObjectName("tmrFullScreenTest");
    tmrFullScreenTest.setInterval(kTickMs);
    connect(&tmrFullScreenTest, &QTimer::timeout, this, &TfrmFullScreenTest::tmrFullScreenTestTimer);
    connect(sbtOk, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(sbtCancel, &QPushButton::clicked, this, [this] { done(kCancel); });
    connect(sbtStopTimer, &QPushButton::clicked, this, &TfrmFullScreenTest::sbtStopTimerClick);
    connect(sbtEndProcess, &QPushButton::clicked, this, [this] { done(kAbort); });
}

void TfrmFullScreenTest::PlaceForMode(int width, int height, const QString& modeInfo) {
    setGeometry(0, 0, width, height);
    lblGraphModeInfo->setText(modeInfo);
    // On a 640 x 480 mode the 240 x 214 panel lands at (200, 133).
    pnlFullScreenTest->move((width - pnlFullScreenTest->width()) / 2, (height - pnlFullScreenTest->height()) / 2);
}

void TfrmFullScreenTest::ShowEndProcess(bool show) {
    sbtStopTimer->setVisible(!show);
    sbtEndProcess->setVisible(show);
}

void TfrmFullScreenTest::StartTestCountdown() {
    SetTestCountdown(0);
    pbrTimer->show();
    sbtStopTimer->setEnabled(true);
    tmrFullScreenTest.start();
}

void TfrmFullScreenTest::StopTestCountdown() {
    // Ends only the count: the window stays open with no time limit until a button or reject ends
    // it.
    sbtStopTimer->setEnabled(false);
    tmrFullScreenTest.stop();
    pbrTimer->hide();
}

void TfrmFullScreenTest::SetTestCountdown(int n) {
    TestCount_ = n;
    pbrTimer->setValue(n);
}

void TfrmFullScreenTest::tmrFullScreenTestTimer() {
    // Ticks 1 to 100 fill the bar and the next one ends the test, so the full bar is seen for one
    // interval.
    if (TestCount_ < kCountdownTicks) {
        SetTestCountdown(TestCount_ + 1);
        return;
    }
    // The timer repeats, so it is stopped before the window ends; otherwise it would tick on and
    // call done again.
    StopTestCountdown();
    done(kCancel);
}

}  // namespace lmv
