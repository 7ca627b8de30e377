/*
 * A dialog that edits the six values of TGradientSetupValues and shows their effect in a live
 * sample. Every edit goes through a setter that writes Values_, brings the matching control in
 * line and updates the sample; Open uses the same setters and then keeps a copy in Opening_. Each
 * way of closing ends in done, which compares the two and asks before changes are dropped. In
 * context-help mode the controls are disabled and an event filter on the application turns the
 * next click in the window into a help topic.
 */
#include "screensaver/config/GradientSetup_fm.h"

#include <cmath>
#include <string_view>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>

#include "screensaver/config/ButtonGlyphs.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/Gradient.h"
#include "shared/RGBHSV.h"

namespace lmv {
namespace {

constexpr double kStartHue = 1.0, kMiddleHue = 0.17, kEndHue = 0.5;

// The small picture under a track bar: what moving it up does.
QPixmap TrackPicture(bool saturation) {
    QPixmap pixmap(16, 16);
    QPainter painter(&pixmap);
    QLinearGradient ramp(0, 0, 16, 0);
    ramp.setColorAt(0, saturation ? QColor(200, 200, 200) : Qt::black);
    ramp.setColorAt(1, saturation ? QColor(255, 0, 0) : Qt::white);
    painter.fillRect(pixmap.rect(), ramp);
    painter.setPen(Qt::darkGray);
    // drawRect with a one-pixel pen covers one pixel more than the size given, so 15 by 15 frames
    // the whole 16 by 16 picture.
    painter.drawRect(0, 0, 15, 15);
    return pixmap;
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, QRect geometry) {
    auto* bar = MakeControl<QSlider>(parent, name, geometry);
    bar->setOrientation(Qt::Vertical);
    // The bars hold the percentage negated: 75 percent is the value -75. The setters and the
    // change handlers both turn the sign, and have to stay in step with this range.
    bar->setRange(-100, 0);
    bar->setTickPosition(QSlider::TicksBothSides);
    bar->setTickInterval(10);
    bar->setPageStep(10);
    return bar;
}

// Rounds to the nearest whole number, as a plain cast would cut off: 0.29 * 100 comes out just
// under 29 in a double and would become 28.
int Percent(double x) { return int(std::nearbyint(x * 100)); }

}  // namespace

// Saturation makes a colour look darker, so a fifth of it is taken off the brightness. At
// saturation 0.5, brightness 1.0 gives 0.9 and black text, while 0.7 gives 0.6 and white text.
bool NoPictureTextIsWhite(double brightness, double saturation) { return brightness - saturation / 5 <= 0.65; }

// Only the hue differs between the three colours; saturation and brightness are shared, so the two
// track bars move all of them together.
TGradientColours GradientColoursFor(double saturation, double brightness) {
    return {HSVToStoredColour(kStartHue, saturation, brightness), HSVToStoredColour(kMiddleHue, saturation, brightness),
            HSVToStoredColour(kEndHue, saturation, brightness)};
}

TfrmGradientSetup::TfrmGradientSetup(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("frmGradientSetup");
    setFixedSize(295, 338);
    setFont(PanelFont());
    pnlGradientSetup = MakeControl<QFrame>(this, "pnlGradientSetup", QRect(0, 0, 295, 338));
    pnlGradientSetup->setFrameShape(QFrame::Panel);
    pnlGradientSetup->setFrameShadow(QFrame::Raised);
    // Lets the panel itself hold the keyboard focus, which hideEvent hands to it.
    pnlGradientSetup->setFocusPolicy(Qt::StrongFocus);
    QWidget* p = pnlGradientSetup;

    lblSaturation = MakeControl<QLabel>(p, "lblSaturation", QRect(10, 8, 40, 16));
    lblBrightness = MakeControl<QLabel>(p, "lblBrightness", QRect(54, 8, 40, 16));
    lblSaturation->setText(QStringLiteral("Sat"));
    lblBrightness->setText(QStringLiteral("Val"));
    for (QLabel* label : {lblSaturation, lblBrightness}) label->setAlignment(Qt::AlignCenter);
    tbrSaturation = MakeTrackBar(p, "tbrSaturation", QRect(15, 26, 30, 140));
    tbrBrightness = MakeTrackBar(p, "tbrBrightness", QRect(59, 26, 30, 140));
    lblSaturationValue = MakeControl<QLabel>(p, "lblSaturationValue", QRect(8, 168, 44, 16));
    lblBrightnessValue = MakeControl<QLabel>(p, "lblBrightnessValue", QRect(52, 168, 44, 16));
    for (QLabel* label : {lblSaturationValue, lblBrightnessValue}) label->setAlignment(Qt::AlignCenter);
    auto* saturationPicture = MakeControl<QLabel>(p, "imgSaturation", QRect(22, 186, 16, 16));
    saturationPicture->setPixmap(TrackPicture(true));
    auto* brightnessPicture = MakeControl<QLabel>(p, "imgBrightness", QRect(66, 186, 16, 16));
    brightnessPicture->setPixmap(TrackPicture(false));

    pnlSample = MakeControl<QFrame>(p, "pnlSample", QRect(110, 8, 173, 130));
    pnlSample->setFrameShape(QFrame::Box);
    grdSample = new TGradient(pnlSample);
    grdSample->setObjectName("grdSample");
    grdSample->SetDoubleGradient(true);
    lblSample = MakeControl<QLabel>(pnlSample, "lblSample", QRect(1, 1, 171, 128));
    lblSample->setAlignment(Qt::AlignCenter);
    lblSample->setText(QStringLiteral("Lumivista"));
    QFont sampleFont = lblSample->font();
    sampleFont.setPixelSize(19);
    sampleFont.setBold(true);
    lblSample->setFont(sampleFont);
    lblSample->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Each pair of radio buttons has its own frame as parent. Qt makes radio buttons exclusive
    // among siblings, so in one common parent the direction and the kind would switch each other
    // off.
    pnlOrientation = MakeControl<QFrame>(p, "pnlOrientation", QRect(110, 146, 173, 26));
    pnlGradientKind = MakeControl<QFrame>(p, "pnlGradientKind", QRect(110, 176, 173, 26));
    for (QFrame* box : {pnlOrientation, pnlGradientKind}) box->setFrameShape(QFrame::StyledPanel);
    rbHorizontal = MakeControl<QRadioButton>(pnlOrientation, "rbHorizontal", QRect(6, 4, 82, 18));
    rbVertical = MakeControl<QRadioButton>(pnlOrientation, "rbVertical", QRect(92, 4, 78, 18));
    rbHorizontal->setText(QStringLiteral("Horizontal"));
    rbVertical->setText(QStringLiteral("Vertical"));
    rbSingleGradient = MakeControl<QRadioButton>(pnlGradientKind, "rbSingleGradient", QRect(6, 4, 82, 18));
    rbDoubleGradient = MakeControl<QRadioButton>(pnlGradientKind, "rbDoubleGradient", QRect(92, 4, 78, 18));
    rbDoubleGradient->setText(QStringLiteral("Double"));

    chbMessageIfNoImage = MakeControl<QCheckBox>(p, "chbMessageIfNoImage", QRect(12, 214, 271, 19));
    rgDoubleBuffering = new TRadioGroup(p, "rgDoubleBuffering", 3, true);
    rgDoubleBuffering->setGeometry(10, 238, 275, 44);

    sbtContextHelp = MakeControl<QPushButton>(p, "sbtContextHelp", QRect(10, 300, 25, 25));
    sbtContextHelp->setIcon(style()->standardIcon(glyph::kContextHelp));
    sbtContextHelp->setCheckable(true);
    sbtOk = MakeControl<QPushButton>(p, "sbtOk", QRect(126, 300, 75, 25));
    sbtCancel = MakeControl<QPushButton>(p, "sbtCancel", QRect(208, 300, 75, 25));
    sbtOk->setIcon(style()->standardIcon(glyph::kOk));
    sbtCancel->setIcon(style()->standardIcon(glyph::kCancel));

    // The bars report any change of value, so the setters must block their signals. The radio
    // buttons and the check box are bound to clicked, which setChecked does not emit, so their
    // setters can set them freely.
    connect(tbrSaturation, &QSlider::valueChanged, this, &TfrmGradientSetup::tbrSaturationChange);
    connect(tbrBrightness, &QSlider::valueChanged, this, &TfrmGradientSetup::tbrBrightnessChange);
    connect(rbHorizontal, &QRadioButton::clicked, this, [this] { SetGradientOrientation(1); });
    connect(rbVertical, &QRadioButton::clicked, this, [this] { SetGradientOrientation(0); });
    connect(rbSingleGradient, &QRadioButton::clicked, this, [this] { SetDoubleGradient(false); });
    connect(rbDoubleGradient, &QRadioButton::clicked, this, [this] { SetDoubleGradient(true); });
    connect(chbMessageIfNoImage, &QCheckBox::clicked, this,
            [this] { SetMessageIfNoImage(chbMessageIfNoImage->isChecked()); });
    rgDoubleBuffering->OnClick = [this] { SetDoubleBuffering(rgDoubleBuffering->ItemIndex()); };
    connect(sbtOk, &QPushButton::clicked, this, &TfrmGradientSetup::sbtOkClick);
    connect(sbtCancel, &QPushButton::clicked, this, &TfrmGradientSetup::sbtCancelClick);
    connect(sbtContextHelp, &QPushButton::clicked, this, &TfrmGradientSetup::sbtContextHelpClick);
    // Brings the controls to the default values. The setters touch nearly every control, so this
    // has to come after all of them are made. The argument is Values_ itself, which does no harm,
    // as each setter writes back the field it was given.
    Open(Values_);
}

void TfrmGradientSetup::ApplyLanguage(const TScreenSaverTexts& texts) {
    chbMessageIfNoImage->setText(texts.txtGradientMessage);
    rbSingleGradient->setText(texts.txtGradientSingle);
    rgDoubleBuffering->setTitle(texts.txtGradientDoubleBuffering);
    rgDoubleBuffering->SetItems(texts.txtGradientDoubleBufferingItems);
    // The text marks its line breaks with a carriage return; the label gets line feeds in their
    // place.
    lblSample->setText(QString(texts.txtGradientSample).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    sbtOk->setText(texts.txtButtonOk);
    sbtCancel->setText(texts.txtButtonCancel);
    // The tool tip is looked up by the control's object name; with no such entry the button keeps
    // the one it has.
    for (const TControlText& control : texts.controls)
        if (std::string_view(control.objectName) == "sbtContextHelp") sbtContextHelp->setToolTip(control.hint);
}

void TfrmGradientSetup::Open(const TGradientSetupValues& values) {
    SetSaturation(values.saturation);
    SetBrightness(values.brightness);
    SetGradientOrientation(values.orientation);
    SetDoubleGradient(values.doubleGradient);
    SetMessageIfNoImage(values.messageIfNoImage);
    SetDoubleBuffering(values.doubleBuffering);
    // Copied from Values_ after the setters have run, so a dialog that was only opened compares
    // equal in done and closes without a question.
    Opening_ = Values_;
    OkPressed_ = false;
}

QPoint TfrmGradientSetup::OkButtonPosition() const { return sbtOk->mapTo(this, QPoint(0, 0)); }

// Keeps the exact value while the bar and the label show whole percents. Without the blocker,
// moving the bar would call tbrSaturationChange, and 0.333 would come back as 0.33.
void TfrmGradientSetup::SetSaturation(double x) {
    Values_.saturation = x;
    {
        const QSignalBlocker blocker(tbrSaturation);
        tbrSaturation->setValue(-Percent(x));
    }
    lblSaturationValue->setText(QString::number(Percent(x)) + QLatin1Char('%'));
    UpdateGradientSample();
}

// Works as SetSaturation does, with the bar's signals blocked for the same reason.
void TfrmGradientSetup::SetBrightness(double x) {
    Values_.brightness = x;
    {
        const QSignalBlocker blocker(tbrBrightness);
        tbrBrightness->setValue(-Percent(x));
    }
    lblBrightnessValue->setText(QString::number(Percent(x)) + QLatin1Char('%'));
    UpdateGradientSample();
}

void TfrmGradientSetup::SetGradientOrientation(std::int32_t orientation) {
    // Kept as given, though anything other than 1 is shown as vertical.
    Values_.orientation = orientation;
    (orientation == 1 ? rbHorizontal : rbVertical)->setChecked(true);
    grdSample->SetOrientation(orientation == 1 ? goHorizontal : goVertical);
    UpdateGradientSample();
}

void TfrmGradientSetup::SetDoubleGradient(bool on) {
    Values_.doubleGradient = on;
    (on ? rbDoubleGradient : rbSingleGradient)->setChecked(true);
    grdSample->SetDoubleGradient(on);
}

void TfrmGradientSetup::SetMessageIfNoImage(bool on) {
    Values_.messageIfNoImage = on;
    chbMessageIfNoImage->setChecked(on);
    // Buffering can only be chosen while the message shows; the chosen mode itself is kept.
    // SetControlsEnabled repeats this condition when context help ends.
    rgDoubleBuffering->setEnabled(on);
    lblSample->setVisible(on);
    ApplyBufferingRule();
}

void TfrmGradientSetup::SetDoubleBuffering(std::int32_t mode) {
    Values_.doubleBuffering = mode;
    rgDoubleBuffering->SetItemIndex(mode);
    ApplyBufferingRule();
}

void TfrmGradientSetup::ApplyBufferingRule() {
    // Modes 1 and 2 count alike here, but only together with the message. Both inputs have a
    // setter, and each of them calls this method, so the order in which they are set does not
    // matter.
    SampleDoubleBuffered_ = Values_.doubleBuffering != 0 && Values_.messageIfNoImage;
    grdSample->SetNoFlicker(!SampleDoubleBuffered_);
}

void TfrmGradientSetup::UpdateGradientSample() {
    QPalette palette = lblSample->palette();
    // The text colour follows the same two values as the gradient and is worked out again on each
    // change, so the sample text switches between white and black as the bars move.
    palette.setColor(QPalette::WindowText,
                     NoPictureTextIsWhite(Values_.brightness, Values_.saturation) ? Qt::white : Qt::black);
    lblSample->setPalette(palette);
    const TGradientColours colours = GradientColoursFor(Values_.saturation, Values_.brightness);
    grdSample->SetColors(colours.start, colours.middle, colours.end);
    // With buffering off the label is painted at once and does not wait for the next paint event.
    if (Values_.doubleBuffering == 0) lblSample->repaint();
}

void TfrmGradientSetup::tbrSaturationChange() {
    lblSaturationValue->setText(QString::number(-tbrSaturation->value()) + QLatin1Char('%'));
    // The bar at -75 gives 0.75. SetSaturation then sets the bar to -75 again, which changes
    // nothing.
    SetSaturation(-tbrSaturation->value() / 100.0);
}

void TfrmGradientSetup::tbrBrightnessChange() {
    lblBrightnessValue->setText(QString::number(-tbrBrightness->value()) + QLatin1Char('%'));
    SetBrightness(-tbrBrightness->value() / 100.0);
}

void TfrmGradientSetup::sbtOkClick() {
    // Set before accept, because accept calls done, and done closes without a question only when
    // it finds this flag.
    OkPressed_ = true;
    accept();
}

void TfrmGradientSetup::sbtCancelClick() { reject(); }

// Closing without OK asks first when a value moved from where it opened.
void TfrmGradientSetup::done(int result) {
    // Help mode ends first on every path, so the application's event filter is removed and the
    // controls work again, even if the dialog then stays open.
    SetContextHelpMode(false);
    if (OkPressed_ && result == Accepted) {
        OkPressed_ = false;
        QDialog::done(Accepted);
        return;
    }
    // Unchanged values close at once. With changes, only a true answer from OnAskExit closes; when
    // no question is bound, the dialog stays open. An accept that did not come through sbtOkClick
    // is treated like a cancel and ends as Rejected.
    if (Values_ != Opening_ && !(OnAskExit && OnAskExit())) return;
    QDialog::done(Rejected);
}

void TfrmGradientSetup::keyPressEvent(QKeyEvent* event) {
    // Tested by its text and not by a key code, so it works wherever the keyboard layout has the
    // question mark.
    if (event->text() == QStringLiteral("?")) {
        SetContextHelpMode(!ContextHelpMode_);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        // Handled here because MakeControl turns off autoDefault on the push buttons, so Enter
        // would not find OK by itself. In context-help mode the keys still work, as the filter
        // takes mouse buttons only.
        case Qt::Key_Enter: sbtOkClick(); return;
        case Qt::Key_Escape: sbtCancelClick(); return;
        default: QDialog::keyPressEvent(event);
    }
}

void TfrmGradientSetup::hideEvent(QHideEvent* event) {
    // The focus leaves the control used last, so the dialog does not open on it the next time.
    pnlGradientSetup->setFocus();
    QDialog::hideEvent(event);
}

void TfrmGradientSetup::SetControlsEnabled(bool on) {
    // The context-help button is left out on purpose: it stays enabled, so it can still show its
    // checked state.
    for (QWidget* control : std::initializer_list<QWidget*>{tbrSaturation, tbrBrightness, pnlOrientation,
                                                            pnlGradientKind, chbMessageIfNoImage, sbtOk, sbtCancel})
        control->setEnabled(on);
    rgDoubleBuffering->setEnabled(on && Values_.messageIfNoImage);
}

void TfrmGradientSetup::sbtContextHelpClick() { SetContextHelpMode(!ContextHelpMode_); }

void TfrmGradientSetup::SetContextHelpMode(bool on) {
    if (ContextHelpMode_ == on) {
        // A click on the checkable button has already flipped its own mark, so the mark is set
        // even when the mode stays the same.
        sbtContextHelp->setChecked(on);
        return;
    }
    ContextHelpMode_ = on;
    // Disabled controls take no clicks: the application's events are watched
    // while the mode lasts, so that a click anywhere in the window counts.
    SetControlsEnabled(!on);
    if (on) {
        setCursor(Qt::WhatsThisCursor);
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        unsetCursor();
    }
    // The mode can also change through the "?" key, a click on a topic or the closing of the
    // dialog, none of which moves the button's mark.
    sbtContextHelp->setChecked(on);
    // The pointer moves a pixel and back, so that its shape changes at once.
    const QPoint pointer = QCursor::pos();
    QCursor::setPos(pointer + QPoint(1, 0));
    QCursor::setPos(pointer);
}

const char* TfrmGradientSetup::ContextHelpTopicAt(QPoint position) const {
    // Rectangles in the dialog's coordinates, the same ones pnlGradientSetupClick gets its point
    // in.
    const auto area = [&](const QWidget* control) { return QRect(control->mapTo(this, QPoint(0, 0)), control->size()); };
    // The two bars form one area with the gap between them: x 15 to 44 and 59 to 88 join to 15 to
    // 88, so a click between the bars finds their topic as well.
    const std::pair<QRect, const char*> topics[] = {
        {area(tbrSaturation).united(area(tbrBrightness)), "lblHelp391"},
        {area(pnlGradientKind), "lblHelp392"},
        {area(pnlOrientation), "lblHelp392"},
        {area(chbMessageIfNoImage), "lblHelp393"},
        {area(sbtContextHelp), "lblHelp205"},
        {area(rgDoubleBuffering), "lblHelp394"},
        {area(sbtCancel), "lblHelp395"},
        {area(sbtOk), "lblHelp396"},
    };
    for (const auto& [rect, label] : topics)
        if (rect.contains(position)) return label;
    // The sample and the bare background have no topic.
    return nullptr;
}

void TfrmGradientSetup::pnlGradientSetupClick(QPoint position) {
    if (!ContextHelpMode_) return;
    // Ended before the help opens, so the controls are enabled and the filter is gone by the time
    // OnShowHelp runs. A click where there is no topic just ends the mode.
    SetContextHelpMode(false);
    if (const char* topic = ContextHelpTopicAt(position); topic && OnShowHelp) OnShowHelp(topic);
}

bool TfrmGradientSetup::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole application; those of other windows, and of objects
    // that are not widgets, go on untouched.
    const bool here = ContextHelpMode_ && widget && widget->window() == this;  // the context-help button too
    if (here && event->type() == QEvent::MouseButtonRelease) {
        // The event's own position is relative to the widget that was hit, so the global one is
        // mapped into the dialog.
        pnlGradientSetupClick(mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        return true;
    }
    // The press is swallowed along with the release, so that no control starts a click of its own,
    // and the help is shown on the release.
    if (here && event->type() == QEvent::MouseButtonPress) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace lmv
