/*
 * A frameless one-line window that fades in and out and passes clicks and keys to the callbacks
 * its owner binds. SetPopupVisible only records what is wanted; tmrBlend then moves the opacity
 * towards it tick by tick, and hides the window once it is fully transparent. While the pop-up is
 * wanted, tmrExit checks the pointer and asks for the fade-out when it has left. The colours come
 * from two switches, the scheme and the selected look, joined in ApplyLook.
 */
#include "screensaver/config/Filename_fm.h"

#include <algorithm>
#include <utility>

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace lmv {
namespace {

constexpr int kHeight = 13;
constexpr int kLeftMargin = 7;

// $00BBGGRR as the Parts give colours.
QColor FromBgr(unsigned value) { return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)); }

}  // namespace

TfrmFilename::TfrmFilename(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmFilename");
    setAutoFillBackground(true);
    setFixedHeight(kHeight);
    setMouseTracking(true);
    lblFilename = new QLabel(this);
    lblFilename->setObjectName("lblFilename");
    lblFilename->setTextFormat(Qt::PlainText);  // file names
    // Mouse events pass through the label to the form, whose handlers do the work.
    lblFilename->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(13);
    lblFilename->setFont(font);
    lblFilename->move(1, 0);
    tmrBlend = new QTimer(this);
    tmrBlend->setObjectName("tmrBlend");
    // With the initial step of 20 percent a full fade takes five ticks, about 250 ms.
    tmrBlend->setInterval(50);
    connect(tmrBlend, &QTimer::timeout, this, &TfrmFilename::tmrBlendTimer);
    tmrExit = new QTimer(this);
    tmrExit->setObjectName("tmrExit");
    tmrExit->setInterval(100);
    connect(tmrExit, &QTimer::timeout, this, &TfrmFilename::tmrExitTimer);
    normalBackground_ = FromBgr(0xBBDDFF);
    SetColourScheme(false);
    SetAlphaPercent(0);
}

void TfrmFilename::ShowFullFilename(const QString& text) {
    text_ = text;
    if (lblFilename->text() == text) return;
    lblFilename->setText(text);
    lblFilename->adjustSize();
    lblFilename->setFixedHeight(kHeight);
    // The label starts at x = 1, so two extra pixels leave one free on either side.
    setFixedWidth(lblFilename->width() + 2);
}

void TfrmFilename::SetPopupVisible(bool on) {
    if (visibleWanted_ == on) return;
    visibleWanted_ = on;
    if (on) {
        show();
        // A blend already running is not restarted: it reads visibleWanted_ on each tick and turns
        // round from the opacity it has reached.
        if (!tmrBlend->isActive()) tmrBlend->start();
        tmrExit->start();
    } else {
        tmrExit->stop();
        if (!tmrBlend->isActive()) tmrBlend->start();
    }
}

void TfrmFilename::tmrBlendTimer() {
    if (visibleWanted_) {
        SetAlphaPercent(alpha_ + fadeStep_);
        if (alpha_ >= 100) tmrBlend->stop();
    } else {
        // Turned off at 60 percent, the pop-up goes through 40 and 20 to 0 and is hidden only
        // then.
        SetAlphaPercent(alpha_ - fadeStep_);
        if (alpha_ <= 0) {
            tmrBlend->stop();
            hide();
        }
    }
}

bool TfrmFilename::KeepsPopup(const QRect& window, const QPoint& pointer) {
    // QRect's right() and bottom() are the last pixels inside, hence the + 1 for the edge. A
    // window at x = 100 and 50 wide has right() = 149 and keeps the pop-up for x from 93 to 150.
    return pointer.x() >= window.left() - kLeftMargin && pointer.x() <= window.right() + 1 &&
           pointer.y() >= window.top() && pointer.y() <= window.bottom() + 1;
}

void TfrmFilename::tmrExitTimer() {
    tmrExit->stop();
    // Started again for another 100 ms as long as the pointer stays; otherwise the fade-out
    // begins.
    if (KeepsPopup(frameGeometry(), QCursor::pos())) tmrExit->start();
    else SetPopupVisible(false);
}

void TfrmFilename::SetAlphaPercent(int percent) {
    // The clamp makes uneven steps end exactly on the limits that tmrBlendTimer tests: with a step
    // of 30, 90 is followed by 100, not 120.
    alpha_ = std::clamp(percent, 0, 100);
    setWindowOpacity(double(255 * alpha_ / 100) / 255.0);
}

// At least 1, since with a step of 0 the fade would never reach its end and tmrBlend would run on.
void TfrmFilename::SetFadeStep(int percent) { fadeStep_ = std::clamp(percent, 1, 100); }

void TfrmFilename::SetColourScheme(bool colored) {
    coloured_ = colored;
    const QPalette system;
    if (colored) {
        // The bytes are blue, green, red: 0xAFFFFF is red 255, green 255, blue 175, a light
        // yellow, and 0x2F9F00 below is red 0, green 159, blue 47, a green.
        normalBackground_ = FromBgr(0xAFFFFF);
        normalText_ = system.color(QPalette::WindowText);
        selectedBackground_ = FromBgr(0x2F9F00);
        selectedText_ = FromBgr(0xAFFFFF);
    } else {
        normalBackground_ = system.color(QPalette::Base);
        normalText_ = system.color(QPalette::WindowText);
        selectedBackground_ = system.color(QPalette::Highlight);
        selectedText_ = system.color(QPalette::Base);
    }
    ApplyLook();
}

void TfrmFilename::SetSelectedLook(bool on) {
    selected_ = on;
    ApplyLook();
}

QColor TfrmFilename::BackgroundColour() const { return selected_ ? selectedBackground_ : normalBackground_; }
QColor TfrmFilename::TextColour() const { return selected_ ? selectedText_ : normalText_; }

void TfrmFilename::ApplyLook() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BackgroundColour());
    palette.setColor(QPalette::WindowText, TextColour());
    setPalette(palette);
    lblFilename->setPalette(palette);
}

void TfrmFilename::mousePressEvent(QMouseEvent* event) {
    // The keys held at the press decide the click, even if they are let go before the button.
    pressModifiers_ = event->modifiers();
    QWidget::mousePressEvent(event);
}

void TfrmFilename::mouseReleaseEvent(QMouseEvent* event) {
    // The release that ends a double click is no click of its own.
    if (std::exchange(releaseEndsDoubleClick_, false)) return QWidget::mouseReleaseEvent(event);
    const bool control = pressModifiers_.testFlag(Qt::ControlModifier);
    const bool shift = pressModifiers_.testFlag(Qt::ShiftModifier);
    // Ctrl alone toggles the selected look; a plain click, or one with Shift, sets it. The look
    // changes before OnClick runs, so the callback can already read it.
    if (!control || shift) SetSelectedLook(true);
    else SetSelectedLook(!selected_);
    if (OnClick) OnClick(pressModifiers_);
    QWidget::mouseReleaseEvent(event);
}

void TfrmFilename::mouseMoveEvent(QMouseEvent* event) {
    if (visibleWanted_) tmrExit->start();  // the pointer is on the line: it stays
    QWidget::mouseMoveEvent(event);
}

void TfrmFilename::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends press, release, double click, release; the flag makes mouseReleaseEvent pass over
    // the last one.
    releaseEndsDoubleClick_ = true;
    if (OnDoubleClick) OnDoubleClick();
    QWidget::mouseDoubleClickEvent(event);
}

void TfrmFilename::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown) OnKeyDown(event->key(), event->modifiers());
    // Keys without text, such as the arrows, reach OnKeyDown only and leave the pop-up open. A key
    // with text closes it at once, without a fade: both timers stop and the opacity drops to 0, so
    // the next showing fades in from the start. OnKeyPress runs after the window is hidden.
    if (!event->text().isEmpty()) {
        visibleWanted_ = false;
        tmrBlend->stop();
        tmrExit->stop();
        SetAlphaPercent(0);
        hide();
        if (OnKeyPress) OnKeyPress(event->text());
    }
}

}  // namespace lmv
