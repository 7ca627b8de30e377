/*
 * Everything in this dialog follows from one number, the slide count. InitSlideShowDialog takes
 * the fields the caller has filled, picks a direction and derives a first count from it. After
 * that the direction buttons and the ratio slider act by setting the count, and
 * speSlideCountChange computes slide size, ratio text and slider position from it. Updating and
 * LastValidCount stop that recalculation from triggering itself without end. SlideWidth and
 * SlideHeight change while the user edits, so sbtOkClick decides at the end whether they stand.
 */
#include "viewer/overview/SlideShow_fm.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "shared/DialogKeys.h"
#include "viewer/display/DirectionGlyphs.h"
#include "viewer/overview/SlideShowGeometry.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 324;
constexpr int kRowHeight = 22;
// Both row tops are measured inside gbxSlideShow, not from the top of the dialog.
constexpr int kCountRowTop = 82;
constexpr int kTimerRowTop = 110;
constexpr int kMaximumSlideTimer = 60000;

// The way the slides follow one another: an arrow along the axis.
QPixmap DirectionPicture(bool vertical, bool keysInverted) {
    // Right, then turned: down, left or up.
    return ArrowPicture(48, vertical ? (keysInverted ? 3 : 1) : (keysInverted ? 2 : 0));
}

// The ends of the aspect-ratio scale: a high and a wide picture.
QPixmap RatioScalePicture(QSize frame) {
    // The frame is centred on a transparent 30 by 30 square: a 14 by 24 frame starts at (30 - 14)
    // / 2 = 8 and (30 - 24) / 2 = 3.
    QPixmap pixmap(30, 30);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(176, 208, 240));
    painter.drawRect(QRect(QPoint((30 - frame.width()) / 2, (30 - frame.height()) / 2), frame));
    return pixmap;
}

// Works on its own copy, so the text table stays unchanged.
QString LineBreaks(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

}  // namespace

// The controls must exist before ApplyTexts writes to them. InitSlideShowDialog is a separate
// later step, because the caller has to fill the public fields first.
TfrmSlideShow::TfrmSlideShow(QWidget* owner) : TViewerDialog(owner, "frmSlideShow", kClientWidth, kClientHeight) {
    setFixedSize(kClientWidth, kClientHeight);
    BuildControls();
    ApplyTexts(ViewerTextsFor(0));
}

// Each control gets a Qt parent, which owns and deletes it. The signals are connected last, so the
// ranges and the check mark set while building run no handler.
void TfrmSlideShow::BuildControls() {
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    chbSlideShow = named(new QCheckBox(this), "chbSlideShow");
    chbSlideShow->setGeometry(14, 8, 330, 22);
    // Not on the form, but its state counts; it starts checked.
    chbAdjustSize = named(new QCheckBox(this), "chbAdjustSize");
    chbAdjustSize->setChecked(true);
    chbAdjustSize->hide();

    gbxSlideShow = named(new QGroupBox(this), "gbxSlideShow");
    gbxSlideShow->setGeometry(8, 34, 344, 236);
    // With a focus policy of its own the group box keeps the focus that showEvent gives it,
    // instead of passing it on to a child.
    gbxSlideShow->setFocusPolicy(Qt::StrongFocus);
    rbtHorizontal = named(new QRadioButton(gbxSlideShow), "rbtHorizontal");
    rbtHorizontal->setGeometry(16, 20, 150, kRowHeight);
    rbtVertical = named(new QRadioButton(gbxSlideShow), "rbtVertical");
    rbtVertical->setGeometry(16, 46, 150, kRowHeight);
    imgDirection = named(new QLabel(gbxSlideShow), "imgDirection");
    imgDirection->setGeometry(272, 18, 48, 48);

    lblSlideCount = named(new QLabel(gbxSlideShow), "lblSlideCount");
    speSlideCount = named(new QSpinBox(gbxSlideShow), "speSlideCount");
    // The spin box clamps to this range whatever setValue is given, so a count below 1 cannot be
    // entered.
    speSlideCount->setRange(1, kMaximumSlideCount);
    // The x of 0 is provisional: PlaceSlideShowRow moves the field once the label widths are
    // known.
    speSlideCount->setGeometry(0, kCountRowTop, 80, kRowHeight);
    lblSlideShowTimer = named(new QLabel(gbxSlideShow), "lblSlideShowTimer");
    speSlideshowTimer = named(new QSpinBox(gbxSlideShow), "speSlideshowTimer");
    speSlideshowTimer->setRange(1, kMaximumSlideTimer);
    speSlideshowTimer->setGeometry(0, kTimerRowTop, 80, kRowHeight);
    lblMs = named(new QLabel(gbxSlideShow), "lblMs");
    for (QSpinBox* spin : {speSlideCount, speSlideshowTimer}) spin->installEventFilter(this);

    lblAspectRatio = named(new QLabel(gbxSlideShow), "lblAspectRatio");
    lblAspectRatio->setGeometry(10, 142, 324, 20);
    lblAspectRatio->setAlignment(Qt::AlignCenter);
    imgRatioNarrow = named(new QLabel(gbxSlideShow), "imgRatioNarrow");
    imgRatioNarrow->setGeometry(12, 166, 30, 30);
    imgRatioNarrow->setPixmap(RatioScalePicture({14, 24}));
    trbAspectRatio = named(new QSlider(Qt::Horizontal, gbxSlideShow), "trbAspectRatio");
    // A slider position is directly the index of an aspect-ratio class, so it passes to and from
    // the class functions without conversion.
    trbAspectRatio->setRange(0, kAspectRatioClassCount - 1);
    trbAspectRatio->setPageStep(1);
    trbAspectRatio->setTickPosition(QSlider::TicksBelow);
    trbAspectRatio->setTickInterval(1);
    trbAspectRatio->setGeometry(46, 166, 252, 30);
    imgRatioWide = named(new QLabel(gbxSlideShow), "imgRatioWide");
    imgRatioWide->setGeometry(302, 166, 30, 30);
    imgRatioWide->setPixmap(RatioScalePicture({24, 14}));
    lblWarning = named(new QLabel(gbxSlideShow), "lblWarning");
    lblWarning->setGeometry(10, 198, 324, 34);
    lblWarning->setAlignment(Qt::AlignCenter);
    // The red holds only while the label is enabled; UpdateSlideOrientation disables it when the
    // size is not to be adjusted.
    lblWarning->setStyleSheet(QStringLiteral("QLabel:enabled { color: #b00000; }"));
    lblWarning->hide();

    sbtOk = named(new QPushButton(this), "sbtOk");
    sbtOk->setGeometry(92, 284, 80, 28);
    sbtCancel = named(new QPushButton(this), "sbtCancel");
    sbtCancel->setGeometry(188, 284, 80, 28);
    for (QPushButton* button : {sbtOk, sbtCancel}) {
        // The buttons take no focus and are no automatic default, so Enter is not claimed by a
        // button and goes through keyPressEvent.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }

    // toggled also fires when code changes the box, which InitSlideShowDialog relies on.
    connect(chbSlideShow, &QCheckBox::toggled, this, [this] { chbSlideShowClick(); });
    connect(chbAdjustSize, &QCheckBox::toggled, this, [this] { chbAdjustSizeClick(); });
    // clicked fires for the user's action but not for setChecked, so UpdateSlideOrientation can
    // set the buttons without coming back to rbtClick.
    connect(rbtHorizontal, &QRadioButton::clicked, this, [this] { rbtClick(); });
    connect(rbtVertical, &QRadioButton::clicked, this, [this] { rbtClick(); });
    // valueChanged fires for changes made by code too. SetCountQuietly blocks it where that is
    // unwanted, and Updating does the same job for the slider below.
    connect(speSlideCount, &QSpinBox::valueChanged, this, [this] { speSlideCountChange(); });
    connect(trbAspectRatio, &QSlider::valueChanged, this, [this] { trbAspectRatioChange(); });
    connect(sbtOk, &QPushButton::clicked, this, [this] { sbtOkClick(); });
    connect(sbtCancel, &QPushButton::clicked, this, [this] { sbtCancelClick(); });
}

void TfrmSlideShow::ApplyTexts(const TViewerTexts& texts) {
    chbSlideShow->setText(texts.txtSlideShowEnabled);
    chbAdjustSize->setText(texts.txtAdjustImageSize);
    rbtHorizontal->setText(texts.txtHorizontal);
    rbtVertical->setText(texts.txtVertical);
    lblSlideCount->setText(texts.txtSlideCount);
    lblSlideShowTimer->setText(texts.txtSlideShowTimer);
    lblMs->setText(texts.txtMilliseconds);
    lblWarning->setText(LineBreaks(texts.txtSlideRemainderWarning));
    // Only stored here; the ratio label shows the new word when speSlideCountChange next runs.
    AspectRatioWord = texts.txtAspectRatio;
    sbtOk->setText(texts.txtButtonOk);
    sbtCancel->setText(texts.txtButtonCancel);
    // New texts change the label widths, so the row has to be laid out after they are all set.
    PlaceSlideShowRow();
}

void TfrmSlideShow::PlaceSlideShowRow() {
    for (QLabel* label : {lblSlideCount, lblSlideShowTimer, lblMs}) {
        label->adjustSize();
        // adjustSize also changes the height; the row height is put back so that the text lines up
        // with the spin boxes.
        label->resize(label->width(), kRowHeight);
    }
    const int w = std::max(lblSlideShowTimer->width(), lblSlideCount->width());
    // The x shared by both spin boxes, with the labels ending 5 pixels before it. With a widest
    // label of 100, a field of 80 and a unit label of 20, it is (344 - 100 - 80 - 20 - 9) / 2 +
    // 100 + 5 = 172. The row then runs from 67 to 277, which leaves 67 on either side.
    const int left =
        (gbxSlideShow->width() - w - speSlideshowTimer->width() - lblMs->width() - 9) / 2 + w + 5;
    speSlideCount->move(left, kCountRowTop);
    lblSlideCount->move(left - 5 - lblSlideCount->width(), kCountRowTop);
    speSlideshowTimer->move(left, kTimerRowTop);
    lblSlideShowTimer->move(left - 5 - lblSlideShowTimer->width(), kTimerRowTop);
    lblMs->move(left + speSlideshowTimer->width() + 5, kTimerRowTop);
}

int TfrmSlideShow::SlideShowTimer() const { return speSlideshowTimer->value(); }
// A value outside 1 to kMaximumSlideTimer is clamped by the spin box, so SlideShowTimer may return
// something other than what was set.
void TfrmSlideShow::SetSlideShowTimer(int milliseconds) { speSlideshowTimer->setValue(milliseconds); }
int TfrmSlideShow::SlideCount() const { return speSlideCount->value(); }

bool TfrmSlideShow::SlideSizeChanged() const {
    return SlideWidth != DisplayWidthAtOpen || SlideHeight != DisplayHeightAtOpen;
}

int TfrmSlideShow::CountForOrientation() const {
    // Clamped so that even an extreme ratio of picture to display gives a count the spin box
    // accepts.
    return std::clamp(SlideCountForRatio(DisplayRatio, PictureRatio, Vertical), 1, kMaximumSlideCount);
}

// setValue signals only when the value really changes. Callers therefore set the count silently
// and call speSlideCountChange themselves, which runs it exactly once even if the count stays the
// same.
void TfrmSlideShow::SetCountQuietly(int count) {
    const QSignalBlocker quiet(speSlideCount);
    speSlideCount->setValue(count);
}

// The order matters: the sizes are clamped before the ratios divide by them, the ratios decide the
// direction, and the direction decides the count.
void TfrmSlideShow::InitSlideShowDialog() {
    chbAdjustSize->setEnabled(SlideShowEnabled);
    EnableSlideControls();
    PictureWidth = std::max(PictureWidth, 1);
    PictureHeight = std::max(PictureHeight, 1);
    // The opening size is kept apart because speSlideCountChange overwrites SlideWidth and
    // SlideHeight.
    DisplayWidthAtOpen = SlideWidth = std::max(SlideWidth, 1);
    DisplayHeightAtOpen = SlideHeight = std::max(SlideHeight, 1);
    DisplayRatio = double(DisplayWidthAtOpen) / DisplayHeightAtOpen;
    PictureRatio = double(PictureWidth) / PictureHeight;
    // Automatic choice compares shapes. A 1200 by 800 display has ratio 1.5: a 6000 by 1000
    // picture (6.0) runs horizontally, a 1000 by 3000 one (0.33) vertically.
    Vertical = OrientationChoice == 0 ? DisplayRatio > PictureRatio : OrientationChoice == 2;
    // The last valid count is this one before its change runs, so that a
    // picture too small for any slide cannot make the count revert forever.
    LastValidCount = CountForOrientation();
    SetCountQuietly(LastValidCount);
    speSlideCountChange();
    // If this changes the box, chbSlideShowClick runs and updates the controls. If not, the update
    // made within speSlideCountChange already matches the box.
    chbSlideShow->setChecked(SlideShowEnabled);
    chbAdjustSize->setChecked(true);
}

// Recomputes all that depends on the count, and takes the count back when its slides would be too
// small.
void TfrmSlideShow::speSlideCountChange() {
    const int count = speSlideCount->value();
    if (count == 0) return;
    UpdateSlideOrientation();
    SlideSizeInput in;
    in.pictureWidth = PictureWidth;
    in.pictureHeight = PictureHeight;
    in.vertical = Vertical;
    in.count = count;
    // The slide may take the work area less what the main window needs around its display. With a
    // work area 1920 wide, a window of 1000 and a display of 980, 20 are taken and 1900 remain.
    in.maxWidth = WorkAreaSize.width() - (MainWindowSize.width() - DisplayWidthAtOpen);
    in.maxHeight = WorkAreaSize.height() - (MainWindowSize.height() - DisplayHeightAtOpen);
    in.exactRatio = ExactRatio;
    // The warning, shown with the slide show, turns the exact-ratio shrinking off.
    in.remainderWarning = SlidesHaveRemainder(PictureWidth, PictureHeight, Vertical, count);
    const SlideSizes sizes = ComputeSlideSizes(in);
    // Moving the slider fires trbAspectRatioChange. Without this flag it would replace the count
    // just entered by the one belonging to the slider's class.
    Updating = true;
    trbAspectRatio->setValue(sizes.aspectClass);
    const double classRatio = AspectClassRatio(sizes.aspectClass);
    lblAspectRatio->setText(AspectRatioText(sizes.ratio, classRatio) + AspectClassText(sizes.aspectClass));
    SlideWidth = sizes.fitted.width;
    SlideHeight = sizes.fitted.height;
    Updating = false;
    // If 12 was the last valid count and 40 gives slides too small, the field is set back to 12
    // and the nested run computes the size for 12. If the last valid count itself is too small
    // nothing is set, which ends the recursion; sbtOkClick deals with that size.
    if (!SlideTooSmall(sizes.fitted))
        LastValidCount = count;
    else if (count != LastValidCount)
        speSlideCount->setValue(LastValidCount);  // runs this again
}

void TfrmSlideShow::trbAspectRatioChange() {
    if (Updating) return;
    // Changing the count runs speSlideCountChange, which may move the slider again, to the class
    // the whole number of slides really gives.
    speSlideCount->setValue(std::clamp(
        SlideCountForClass(trbAspectRatio->value(), PictureWidth, PictureHeight, Vertical), 1, kMaximumSlideCount));
}

void TfrmSlideShow::rbtClick() {
    // The direction must be set before the count is derived from it. A count typed earlier is
    // replaced by the one that suits the new direction.
    Vertical = rbtVertical->isChecked();
    SetCountQuietly(CountForOrientation());
    speSlideCountChange();
}

void TfrmSlideShow::chbSlideShowClick() {
    SlideShowEnabled = chbSlideShow->isChecked();
    chbAdjustSize->setEnabled(SlideShowEnabled);
    UpdateSlideOrientation();
}

void TfrmSlideShow::chbAdjustSizeClick() { UpdateSlideOrientation(); }

void TfrmSlideShow::UpdateSlideOrientation() {
    // The box is read rather than SlideShowEnabled, because InitSlideShowDialog calls this before
    // it has brought the box into line with that field.
    const bool on = chbSlideShow->isChecked();
    rbtHorizontal->setEnabled(on);
    rbtVertical->setEnabled(on);
    (Vertical ? rbtVertical : rbtHorizontal)->setChecked(true);
    imgDirection->setPixmap(DirectionPicture(Vertical, KeysInverted));
    imgDirection->setEnabled(on);
    EnableSlideControls();
    lblWarning->setEnabled(chbAdjustSize->isChecked());
    // The count comes straight from the field, so the warning matches a new count even before the
    // slide size is computed.
    lblWarning->setVisible(on && SlidesHaveRemainder(PictureWidth, PictureHeight, Vertical, speSlideCount->value()));
}

void TfrmSlideShow::EnableSlideControls() {
    // Disabled controls grey themselves, the ratio pictures included.
    const bool a = chbAdjustSize->isChecked() && chbSlideShow->isChecked();
    // The casts give the list a single element type, which the mixed control classes would not
    // have by themselves.
    for (QWidget* w : {static_cast<QWidget*>(lblSlideCount), static_cast<QWidget*>(speSlideCount),
                       static_cast<QWidget*>(lblSlideShowTimer), static_cast<QWidget*>(speSlideshowTimer),
                       static_cast<QWidget*>(lblMs), static_cast<QWidget*>(lblAspectRatio),
                       static_cast<QWidget*>(trbAspectRatio), static_cast<QWidget*>(imgRatioNarrow),
                       static_cast<QWidget*>(imgRatioWide)})
        w->setEnabled(a);
}

QString TfrmSlideShow::AspectRatioText(double ratio, double classRatio) const {
    return AspectRatioWord + AspectRatioRelation(ratio, classRatio);
}

void TfrmSlideShow::sbtOkClick() {
    // A slide too small to show, even at the last valid count, keeps the view as it was.
    if (!chbAdjustSize->isChecked() || SlideTooSmall({SlideWidth, SlideHeight})) {
        // With the opening size back, SlideSizeChanged returns false; the count and timer can
        // still be read.
        SlideWidth = DisplayWidthAtOpen;
        SlideHeight = DisplayHeightAtOpen;
    }
    OrientationChoice = Vertical ? 2 : 1;
    done(1);
}

// The result 2 differs from QDialog's Accepted (1) and Rejected (0). SlideWidth and SlideHeight
// keep the last computed values here, so the caller has to go by the result.
void TfrmSlideShow::sbtCancelClick() { done(2); }

void TfrmSlideShow::keyPressEvent(QKeyEvent* event) {
    // Keys that RunDialogKey does not use keep their usual QDialog handling.
    if (!RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { sbtCancelClick(); })) QDialog::keyPressEvent(event);
}

bool TfrmSlideShow::eventFilter(QObject* watched, QEvent* event) {
    // The number fields take digits and backspace only.
    if (event->type() == QEvent::KeyPress && RefusesCharacter(*static_cast<QKeyEvent*>(event))) return true;
    // Returning true above ends the key press before the spin box sees it; other events take the
    // normal way.
    return TViewerDialog::eventFilter(watched, event);
}

void TfrmSlideShow::showEvent(QShowEvent* event) {
    TViewerDialog::showEvent(event);
    // Comes after the base class handling, so that the focus ends up on the group box and not in a
    // number field.
    gbxSlideShow->setFocus();
}

}  // namespace lmv
