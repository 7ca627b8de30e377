/*
 * Shows a frameless black window with one white label and turns Esc or a double click into a flag.
 * The window neither closes itself nor stops the reading: its user has to poll StopAsked, and the
 * flag is not cleared again here. ShowOver replaces the label's text with the list name, so
 * AppendText belongs after it.
 */
#include "screensaver/show/LoadingList_fm.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace lmv {
namespace {

constexpr int kLabelWidth = 640;
constexpr int kLabelHeight = 120;

QString WithLineBreaks(QString text) {
    // Pairs go first; otherwise "\r\n" would turn into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

TfrmLoadingList::TfrmLoadingList() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmLoadingList");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setCursor(Qt::BlankCursor);
    lblLoading = new QLabel(WithLineBreaks(QStringLiteral("Loading list\r\n\r\nNo file found")), this);
    lblLoading->setObjectName("lblLoading");
    lblLoading->setTextFormat(Qt::PlainText);  // list names come from files
    lblLoading->setAlignment(Qt::AlignCenter);
    // The size is fixed and the text centred in it, so appended lines need no new position.
    lblLoading->resize(kLabelWidth, kLabelHeight);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(32);
    lblLoading->setFont(font);
    QPalette text = lblLoading->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    lblLoading->setPalette(text);
}

QPoint LoadingLabelPosition(const QRect& display, bool popupsInFirstScreen, const QRect& primary,
                            const QSize& label) {
    QRect area(QPoint(0, 0), display.size());  // in the window's coordinates
    if (popupsInFirstScreen) {
        // With the display at (-1280, 0) sized 3200 x 1080 and a 1920 x 1080 primary at (0, 0),
        // the covered part starts at x 1280, and a 640 x 120 label lands at (1920, 480).
        const QRect covered = primary.intersected(display).translated(-display.topLeft());
        if (!covered.isEmpty()) area = covered;
    }
    const int x = area.left() + (area.width() - label.width()) / 2;
    const int y = area.top() + (area.height() - label.height()) / 2;
    // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
    // A window 500 wide gives x = -70 for a 640 label, and the label then starts at 0.
    return {std::clamp(x, 0, std::max(0, display.width() - label.width())),
            std::clamp(y, 0, std::max(0, display.height() - label.height()))};
}

void TfrmLoadingList::ShowOver(const QRect& display, bool popupsInFirstScreen, const QRect& primary,
                               const QString& listName) {
    setGeometry(display);
    lblLoading->setText(listName);
    lblLoading->move(LoadingLabelPosition(display, popupsInFirstScreen, primary, lblLoading->size()));
    show();
    raise();
    activateWindow();  // its keys are the show's
}

void TfrmLoadingList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) AskStop();
    event->accept();
}

void TfrmLoadingList::mouseDoubleClickEvent(QMouseEvent* event) {
    AskStop();
    event->accept();
}

void TfrmLoadingList::AskStop() { stopAsked_ = true; }

void TfrmLoadingList::AppendText(const QString& text) { lblLoading->setText(lblLoading->text() + WithLineBreaks(text)); }

QString TfrmLoadingList::Text() const { return lblLoading->text(); }

}  // namespace lmv
