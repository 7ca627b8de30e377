/*
 * Collects the range, step, direction, frame time and target file of a capture, for video and
 * bitmaps in one form, and shows what it would take of the free disk space. The range, step and
 * duration setters clamp a value, write it to its field with signals blocked and recompute
 * Estimate, from which Plan takes its counts. The OK button first refuses a capture that would
 * replace the picture on show, then asks about existing files, and closes with kResultYes when the
 * capture may run. While that question is open, WaitingForAnswer redirects keys and buttons to it.
 */
#include "viewer/capture/Movie_fm.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "platform/DiskSpace.h"
#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "shared/FolderNameConv.h"
#include "shared/VexoUtils.h"
#include "viewer/display/DirectionGlyphs.h"
#include "viewer/menus/ToolBarIcons.h"
#include "viewer/texts/DialogControls.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

constexpr int kClientWidth = 420;
// These limits serve both the ranges of the spin fields and the clamps in the setters. The two
// must agree, or a field would show another value than the member holds.
constexpr int kMaxPosition = 999999;
constexpr int kMaxStep = 10000;
constexpr int kMaxFrameDuration = 10000;

// OverwriteQuestion joins its parts with carriage returns; the label that shows them needs line
// feeds to break the lines.
QString LineBreaks(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }
QString Quoted(const std::filesystem::path& path) {
    return QLatin1Char('"') + QString::fromStdString(CompressFolderName(path.string(), true)) + QLatin1Char('"');
}

// The capture check's picture: a red spot when the capture runs, grey when it does not.
QPixmap CapturePicture(bool on) {
    return DrawnPicture(QSize(24, 24), [on](QPainter& p) {
        p.setPen(QPen(QColor(64, 0, 0), 1));
        p.setBrush(on ? QColor(220, 24, 24) : QColor(176, 176, 176));
        p.drawEllipse(QPointF(12, 12), 9, 9);
    });
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int minimum, int maximum, QRect geometry) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    spin->setKeyboardTracking(false);  // a value counts once it is typed in
    spin->setGeometry(geometry);
    return spin;
}

}  // namespace

TfrmMovie::TfrmMovie(QWidget* owner) : TViewerDialog(owner, "frmMovie", kClientWidth, kVideoClientHeight) {
    // The controls must exist before the next two calls, which write texts and positions into
    // them.
    BuildControls();
    ApplyTexts(ViewerTextsFor(0));
    SetCaptureDirection(1);
}

// Controls made with an empty QRect, and the two direction buttons, get no place here. PlaceRows
// sets the rows that move with the mode, and SetDirectionAxis sets the direction buttons with
// their arrows.
void TfrmMovie::BuildControls() {
    imgTitle = MakeLabel(this, "imgTitle", {}, QRect(12, 8, 40, 40));
    sbtBmpName = MakeSpeedButton(this, "sbtBmpName", {}, QRect(60, 14, 220, 26));
    sbtAviName = MakeSpeedButton(this, "sbtAviName", {}, QRect(60, 14, 220, 26));
    edtRootName = new QLineEdit(this);
    edtRootName->setObjectName(QStringLiteral("edtRootName"));
    edtRootName->setReadOnly(true);
    edtRootName->setFocusPolicy(Qt::NoFocus);
    edtRootName->setGeometry(12, 50, 396, 22);
    lblCaptureFrom = MakeLabel(this, "lblCaptureFrom", {}, QRect(12, 72, 134, 22));
    speStartCapture = MakeSpin(this, "speStartCapture", 0, kMaxPosition, QRect(148, 72, 90, 22));
    lblTo = MakeLabel(this, "lblTo", {}, QRect(238, 72, 14, 22), Qt::AlignCenter);
    speEndCapture = MakeSpin(this, "speEndCapture", 0, kMaxPosition, QRect(252, 72, 90, 22));
    rbtLeft = new QRadioButton(this);
    rbtLeft->setObjectName(QStringLiteral("rbtLeft"));
    rbtRight = new QRadioButton(this);
    rbtRight->setObjectName(QStringLiteral("rbtRight"));
    imgDirectionLeft = MakeLabel(this, "imgDirectionLeft", {}, QRect());
    imgDirectionRight = MakeLabel(this, "imgDirectionRight", {}, QRect());
    lblBySteps = MakeLabel(this, "lblBySteps", {}, QRect(12, 136, 134, 22));
    speStep = MakeSpin(this, "speStep", 1, kMaxStep, QRect(148, 136, 90, 22));
    lblFrameDuration = MakeLabel(this, "lblFrameDuration", {}, QRect(12, 166, 134, 22));
    speFrameDuration = MakeSpin(this, "speFrameDuration", 1, kMaxFrameDuration, QRect(148, 166, 90, 22));
    lblMs = MakeLabel(this, "lblMs", {}, QRect(242, 166, 24, 22));
    lblFramesPerSecond = MakeLabel(this, "lblFramesPerSecond", {}, QRect(268, 166, 140, 22));
    lblNumberOfPictures = MakeLabel(this, "lblNumberOfPictures", {}, QRect());
    lblTitleTotalSize = MakeLabel(this, "lblTitleTotalSize", {}, QRect());
    lblTotalPicturesSize = MakeLabel(this, "lblTotalPicturesSize", {}, QRect());
    lblTitleAvailableSpace = MakeLabel(this, "lblTitleAvailableSpace", {}, QRect());
    lblAvailableSpace = MakeLabel(this, "lblAvailableSpace", {}, QRect());
    pnlDisk = new QFrame(this);
    pnlDisk->setObjectName(QStringLiteral("pnlDisk"));
    pnlDisk->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlDisk->setLineWidth(1);
    pnlDisk->setAutoFillBackground(true);
    pnlDisk->setPalette(QPalette(QColor(96, 176, 96)));
    // A child of pnlDisk, so its geometry counts from the panel's corner. The green panel stands
    // for the free space and this red bar for the capture's share of it.
    shpSize = new QFrame(pnlDisk);
    shpSize->setObjectName(QStringLiteral("shpSize"));
    shpSize->setAutoFillBackground(true);
    shpSize->setPalette(QPalette(QColor(224, 32, 32)));
    imgCapture = MakeLabel(this, "imgCapture", {}, QRect());
    chbCapture = new QCheckBox(this);
    chbCapture->setObjectName(QStringLiteral("chbCapture"));
    chbCapture->setFocusPolicy(Qt::NoFocus);
    lblCapture = MakeLabel(this, "lblCapture", {}, QRect());
    sbtCapture = MakeSpeedButton(this, "sbtCapture", {}, QRect());
    sbtCancel = MakeSpeedButton(this, "sbtCancel", {}, QRect());
    sbtImageDimensions = MakeSpeedButton(this, "sbtImageDimensions", {}, QRect());
    sbtImageDimensions->setIcon(MakeToolIcon(ToolIcon::Dimensions));
    sbtImageDimensions->setIconSize(QSize(20, 20));

    // The question's label and buttons are children of this panel, so showing or hiding the panel
    // is enough to open or close the question.
    pnlOverwrite = new QFrame(this);
    pnlOverwrite->setObjectName(QStringLiteral("pnlOverwrite"));
    pnlOverwrite->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlOverwrite->setAutoFillBackground(true);
    lblFileExists = MakeLabel(pnlOverwrite, "lblFileExists", {}, QRect(12, 6, 396, 128), Qt::AlignCenter);
    lblFileExists->setWordWrap(true);
    sbtOverwrite = MakeSpeedButton(pnlOverwrite, "sbtOverwrite", {}, QRect(140, 140, 84, 28));
    sbtNoOverwrite = MakeSpeedButton(pnlOverwrite, "sbtNoOverwrite", {}, QRect(232, 140, 84, 28));
    sbtCancelCapture = MakeSpeedButton(pnlOverwrite, "sbtCancelCapture", {}, QRect(324, 140, 84, 28));
    pnlOverwrite->hide();

    for (QToolButton* button : {sbtBmpName, sbtAviName, sbtCapture, sbtCancel, sbtOverwrite, sbtNoOverwrite, sbtCancelCapture})
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QToolButton* button : {sbtBmpName, sbtAviName}) button->setIcon(CaptureTitlePicture(button == sbtAviName));

    connect(sbtBmpName, &QToolButton::clicked, this, &TfrmMovie::sbtBmpNameClick);
    connect(sbtAviName, &QToolButton::clicked, this, &TfrmMovie::sbtAviNameClick);
    connect(sbtCapture, &QToolButton::clicked, this, &TfrmMovie::sbtCaptureClick);
    connect(sbtCancel, &QToolButton::clicked, this, &TfrmMovie::sbtCancelClick);
    connect(sbtImageDimensions, &QToolButton::clicked, this, &TfrmMovie::sbtImageDimensionsClick);
    connect(sbtOverwrite, &QToolButton::clicked, this, &TfrmMovie::sbtOverwriteClick);
    connect(sbtNoOverwrite, &QToolButton::clicked, this, &TfrmMovie::sbtNoOverwriteClick);
    connect(sbtCancelCapture, &QToolButton::clicked, this, &TfrmMovie::sbtCancelCaptureClick);
    connect(speStartCapture, &QSpinBox::valueChanged, this, &TfrmMovie::SetCaptureStart);
    connect(speEndCapture, &QSpinBox::valueChanged, this, &TfrmMovie::SetCaptureEnd);
    // One field serves both steps, so the mode at the moment of the change decides which of the
    // two is stored.
    connect(speStep, &QSpinBox::valueChanged, this, [this](int n) { CaptureMode ? SetAviStep(n) : SetBmpStep(n); });
    connect(speFrameDuration, &QSpinBox::valueChanged, this, &TfrmMovie::SetFrameDuration);
    // The clicked signal comes only from the user, so the setChecked in SetCaptureDirection does
    // not lead back here.
    connect(rbtLeft, &QRadioButton::clicked, this, [this] { SetCaptureDirection(1); });
    connect(rbtRight, &QRadioButton::clicked, this, [this] { SetCaptureDirection(0); });
    // Unlike clicked, toggled also follows setChecked, so ToggleCapture and SetCaptureMode get the
    // new picture and estimate through this handler.
    connect(chbCapture, &QCheckBox::toggled, this, [this] {
        ShowCapturePicture();
        UpdateCaptureEstimate();
    });
    // Clicks on the capture picture and label toggle the check too; every key reaches the dialog first.
    for (QWidget* widget : std::initializer_list<QWidget*>{imgCapture, lblCapture, speStartCapture, speEndCapture,
                                                           speStep, speFrameDuration, rbtLeft, rbtRight})
        widget->installEventFilter(this);
    ShowCapturePicture();
}

// Only the address of the texts is kept, so they must live until the next call or as long as the
// dialog. The size title and the OK button's hint depend on CaptureMode, which is why
// SetCaptureMode runs this again.
void TfrmMovie::ApplyTexts(const TViewerTexts& texts) {
    texts_ = &texts;
    lblCaptureFrom->setText(texts.txtCaptureFrom);
    lblTo->setText(texts.txtCaptureTo);
    lblBySteps->setText(texts.txtBySteps);
    lblFrameDuration->setText(texts.txtFrameDuration);
    lblMs->setText(texts.txtMilliseconds);
    lblTitleAvailableSpace->setText(texts.txtAvailableSpace);
    sbtBmpName->setText(texts.txtBmpNameButton);
    sbtAviName->setText(texts.txtAviNameButton);
    lblCapture->setText(texts.txtCaptureCheck);
    sbtCapture->setText(texts.txtButtonOk);
    sbtCancel->setText(texts.txtButtonCancel);
    sbtOverwrite->setText(texts.txtButtonYes);
    sbtNoOverwrite->setText(texts.txtButtonNo);
    sbtCancelCapture->setText(texts.txtButtonCancel);
    lblTitleTotalSize->setText(CaptureMode ? texts.txtAviSizeTitle : texts.txtBmpSizeTitle);
    sbtCapture->setToolTip(CaptureMode ? texts.txtCaptureAviHint : texts.txtCaptureBmpHint);
}

// The limit, the picture size and the mode are not part of these values, so RestoreValues leaves
// the size and mode alone and at most raises the limit.
TfrmMovie::TMovieValues TfrmMovie::Values() const {
    return {CaptureStart, CaptureEnd, AviStep, BmpStep, CaptureDirection, FrameDuration, BmpBaseName, AviFileName};
}

void TfrmMovie::RestoreValues(const TMovieValues& v) {
    SetBmpBaseName(v.bmpBaseName);
    SetAviFileName(v.aviFileName);
    SetAviStep(v.aviStep);
    SetBmpStep(v.bmpStep);
    SetCaptureDirection(v.direction);
    SetFrameDuration(v.frameDuration);
    // The order lets any saved range through the clamps. Going from 500..800 to 100..300, setting
    // the end first would stop it at 500, the current start; with the start at 0 the end can
    // become 300, and then the start 100. The limit is raised beforehand so that it does not cut
    // the saved end.
    SetCaptureLimit(std::max(CaptureLimit, v.end));
    SetCaptureStart(0);
    SetCaptureEnd(v.end);
    SetCaptureStart(v.start);
}

// ---- the mode and the layout

void TfrmMovie::SetCaptureMode(bool video) {
    CaptureMode = video;
    for (QWidget* row : std::initializer_list<QWidget*>{lblFrameDuration, speFrameDuration, lblMs, lblFramesPerSecond,
                                                        rbtLeft, rbtRight, imgDirectionLeft, imgDirectionRight, sbtAviName})
        row->setVisible(video);
    sbtBmpName->setVisible(!video);
    imgTitle->setPixmap(CaptureTitlePicture(video));
    if (texts_) ApplyTexts(*texts_);
    chbCapture->setChecked(true);
    // A reference, so the corrected name replaces the stored one. The name is settled before
    // ShowRootName displays it and before the estimate asks for the disk it lies on.
    std::string& name = video ? AviFileName : BmpBaseName;
    name = CaptureNameInPlace(name, ProductFolder(), ExecutableFolder());
    {
        // Without the blocker the change would run SetAviStep or SetBmpStep with the value it
        // already holds and compute the estimate once more.
        const QSignalBlocker quiet(speStep);
        speStep->setValue(video ? AviStep : BmpStep);
    }
    // The direction is unchanged, but the places of the start and end fields also depend on the
    // mode: bitmaps always have the start on the left.
    SetCaptureDirection(CaptureDirection);
    PlaceRows();
    ShowRootName();
    UpdateCaptureEstimate();
}

void TfrmMovie::PlaceRows() {
    // Bitmaps have no frame duration row, so the rows below it move up by the difference of the
    // two form heights.
    const int shift = CaptureMode ? 0 : -(kVideoClientHeight - kBitmapClientHeight);
    lblNumberOfPictures->setGeometry(12, 200 + shift, 396, 22);
    lblTitleTotalSize->setGeometry(12, 224 + shift, 210, 20);
    lblTotalPicturesSize->setGeometry(226, 224 + shift, 182, 20);
    lblTitleAvailableSpace->setGeometry(12, 246 + shift, 210, 20);
    lblAvailableSpace->setGeometry(226, 246 + shift, 182, 20);
    pnlDisk->setGeometry(12, 270 + shift, 396, 16);
    imgCapture->setGeometry(12, 296 + shift, 24, 24);
    chbCapture->setGeometry(40, 298 + shift, 20, 20);
    lblCapture->setGeometry(60, 298 + shift, 150, 20);
    sbtCapture->setGeometry(228, 333 + shift, 88, 30);
    sbtCancel->setGeometry(320, 333 + shift, 88, 30);
    sbtImageDimensions->setGeometry(190, 333 + shift, 30, 30);
    const int clientHeight = CaptureMode ? kVideoClientHeight : kBitmapClientHeight;
    // The panel reaches from just above the picture count to the bottom of the form. Its height
    // comes to kVideoClientHeight - 196 in both modes, because the shift makes up for the lower
    // bitmap form, so its fixed inner layout fits either way.
    pnlOverwrite->setGeometry(0, 196 + shift, kClientWidth, clientHeight - 196 - shift);
    setFixedSize(kClientWidth, clientHeight);
}

// Changes only places and arrows: side by side for axis 2, one above the other otherwise. rbtLeft
// still stands for direction 1, start to end, and rbtRight for 0, whatever way their arrows point.
void TfrmMovie::SetDirectionAxis(int axis) {
    if (axis == 2) {
        rbtLeft->setGeometry(289, 105, 18, 18);
        imgDirectionLeft->setGeometry(307, 104, 20, 20);
        imgDirectionLeft->setPixmap(ArrowPicture(20, 1));
        rbtRight->setGeometry(251, 105, 18, 18);
        imgDirectionRight->setGeometry(269, 104, 20, 20);
        imgDirectionRight->setPixmap(ArrowPicture(20, 3));
    } else {
        rbtLeft->setGeometry(263, 96, 18, 18);
        imgDirectionLeft->setGeometry(283, 95, 20, 20);
        imgDirectionLeft->setPixmap(ArrowPicture(20, 0));
        rbtRight->setGeometry(263, 114, 18, 18);
        imgDirectionRight->setGeometry(283, 113, 20, 20);
        imgDirectionRight->setPixmap(ArrowPicture(20, 2));
    }
}

void TfrmMovie::ShowCapturePicture() { imgCapture->setPixmap(CapturePicture(chbCapture->isChecked())); }

void TfrmMovie::ShowRootName() {
    // The field shows a shortened form of the path and is not read back; the full name stays in
    // the member.
    const std::string& name = CaptureMode ? AviFileName : BmpBaseName;
    edtRootName->setText(ShortenPath(QString::fromStdString(CompressFolderName(name, true))));
}

// ---- values

void TfrmMovie::SetCaptureLimit(int n) {
    // A lower limit cuts the range and a higher one leaves it alone: with limit 400, 300..800
    // becomes 300..400 and 500..800 becomes 400..400. Taking the minimum of both keeps the start
    // from passing the end.
    CaptureLimit = std::clamp(n, 0, kMaxPosition);
    CaptureStart = std::min(CaptureStart, CaptureLimit);
    CaptureEnd = std::min(CaptureEnd, CaptureLimit);
    // Both blockers come before setMaximum, since lowering a maximum can change the field's value
    // and so send its signal.
    const QSignalBlocker quietStart(speStartCapture);
    const QSignalBlocker quietEnd(speEndCapture);
    speEndCapture->setMaximum(CaptureLimit);
    speEndCapture->setValue(CaptureEnd);
    speStartCapture->setValue(CaptureStart);
    UpdateCaptureRangeLimits();
    UpdateCaptureEstimate();
}

// Each field bounds the other, so stepping or typing cannot carry the start past the end. The
// end's upper bound is set in SetCaptureLimit.
void TfrmMovie::UpdateCaptureRangeLimits() {
    const QSignalBlocker quietStart(speStartCapture);
    const QSignalBlocker quietEnd(speEndCapture);
    speStartCapture->setMaximum(CaptureEnd);
    speEndCapture->setMinimum(CaptureStart);
}

// A start past the end stops there and does not push the end along: with the end at 300, 500
// becomes 300. To move the range upwards, set the end first; to move it downwards, set the start
// first.
void TfrmMovie::SetCaptureStart(int n) {
    CaptureStart = std::clamp(n, 0, CaptureEnd);
    const QSignalBlocker quiet(speStartCapture);
    speStartCapture->setValue(CaptureStart);
    UpdateCaptureEstimate();
    UpdateCaptureRangeLimits();
}

void TfrmMovie::SetCaptureEnd(int n) {
    CaptureEnd = std::clamp(n, CaptureStart, CaptureLimit);
    const QSignalBlocker quiet(speEndCapture);
    speEndCapture->setValue(CaptureEnd);
    UpdateCaptureEstimate();
    UpdateCaptureRangeLimits();
}

// Both steps are kept side by side. In bitmap mode the new value is only stored, and it reaches
// the field when SetCaptureMode turns to video.
void TfrmMovie::SetAviStep(int n) {
    AviStep = std::clamp(n, 1, kMaxStep);
    if (CaptureMode) {
        const QSignalBlocker quiet(speStep);
        speStep->setValue(AviStep);
    }
    UpdateCaptureEstimate();
}

void TfrmMovie::SetBmpStep(int n) {
    BmpStep = std::clamp(n, 1, kMaxStep);
    if (!CaptureMode) {
        const QSignalBlocker quiet(speStep);
        speStep->setValue(BmpStep);
    }
    UpdateCaptureEstimate();
}

void TfrmMovie::SetFrameDuration(int n) {
    FrameDuration = std::clamp(n, 1, kMaxFrameDuration);
    const QSignalBlocker quiet(speFrameDuration);
    speFrameDuration->setValue(FrameDuration);
    UpdateCaptureEstimate();
}

void TfrmMovie::SetCaptureDirection(int d) {
    // Every value other than 0 counts as 1, the direction from start to end.
    CaptureDirection = d == 0 ? 0 : 1;
    (CaptureDirection ? rbtLeft : rbtRight)->setChecked(true);
    // Going down, the start stands right of the end and comes after it in the tab order.
    const bool startRight = CaptureMode && CaptureDirection == 0;
    // Only the columns are swapped, so the line still reads in capture order: a range of 0 to 900
    // that runs backwards shows 900 on the left and 0 on the right.
    speStartCapture->move(startRight ? 252 : 148, speStartCapture->y());
    speEndCapture->move(startRight ? 148 : 252, speEndCapture->y());
    QWidget* first = startRight ? static_cast<QWidget*>(speEndCapture) : speStartCapture;
    QWidget* second = startRight ? static_cast<QWidget*>(speStartCapture) : speEndCapture;
    setTabOrder(first, second);
    setTabOrder(second, speStep);
}

// Does not refresh the estimate, though a new name may lie on another disk. A caller has to follow
// with UpdateCaptureEstimate, as sbtBmpNameClick does, or with a setter that runs it.
void TfrmMovie::SetBmpBaseName(const std::string& name) {
    BmpBaseName = name;
    ShowRootName();
}

void TfrmMovie::SetAviFileName(const std::string& name) {
    AviFileName = name;
    ShowRootName();
}

void TfrmMovie::SetCaptureSize(int width, int height) {
    // A side of at least 1 keeps an empty view from reaching the estimate and the plan.
    CaptureWidth = std::max(width, 1);
    CaptureHeight = std::max(height, 1);
    UpdateCaptureEstimate();
}

// ---- the estimate

std::filesystem::path TfrmMovie::TargetFolder() const {
    return std::filesystem::path(CaptureMode ? AviFileName : BmpBaseName).parent_path();
}

// Recomputes Estimate and every text that depends on it. Plan copies its picture and file counts
// from Estimate, so a change of range, step, size, mode or target that skips this call would leave
// the plan with old counts. Until ApplyTexts has run there are no words to show, and the call does
// nothing.
void TfrmMovie::UpdateCaptureEstimate() {
    if (!texts_) return;
    const TViewerTexts& t = *texts_;
    const DiskSpace disk = DiskSpaceFor(TargetFolder());
    const int step = CaptureMode ? AviStep : BmpStep;
    Estimate = EstimateCaptureSize({CaptureMode, CaptureStart, CaptureEnd, step, CaptureWidth, CaptureHeight, disk.clusterSize});
    const std::int64_t total = Estimate.totalBytes;
    const auto bytesHint = [&](std::int64_t n) {
        return QString::fromStdString(FormatThousands(n)) + QLatin1Char(' ') + t.txtByteUnit;
    };
    QString sizeText = QString::fromStdString(FormatByteSize(total));
    if (CaptureMode && Estimate.fileCount > 1)
        sizeText += QStringLiteral("  (") + QString::number(Estimate.fileCount) + t.txtFilesCount + QLatin1Char(')');
    lblTotalPicturesSize->setText(sizeText);
    lblTotalPicturesSize->setToolTip(bytesHint(total));
    const QString pictureSize = QStringLiteral("     ") + QString::number(CaptureWidth) + QStringLiteral(" x ") +
                                QString::number(CaptureHeight) + t.txtPixels;
    const QString count = QString::fromStdString(FormatThousands(Estimate.pictureCount));
    if (CaptureMode) {
        const QChar separator = QString::fromStdString(SystemNumberSeparators().decimal).at(0);
        lblFramesPerSecond->setText(QLatin1Char('(') + CaptureFrameRateText(FrameDuration, separator) +
                                    QLatin1Char(' ') + t.txtFrameRateUnit + QLatin1Char(')'));
        // Held in 64 bits for the product below: 999,999 frames of 10,000 ms make about ten
        // billion ms, more than an int can hold.
        const std::int64_t frames = Estimate.pictureCount;
        lblNumberOfPictures->setText(count + QLatin1Char(' ') + t.txtFrameWord +
                                     (frames == 1 ? QString() : QStringLiteral("s")) + pictureSize + QStringLiteral("     (") +
                                     CaptureDurationText(frames * FrameDuration) + QLatin1Char(')'));
    } else {
        lblNumberOfPictures->setText(count + QLatin1Char(' ') +
                                     (Estimate.pictureCount == 1 ? t.txtPictureFile : t.txtPictureFiles) + pictureSize);
    }
    lblAvailableSpace->setText(QString::fromStdString(FormatByteSize(disk.freeBytes)));
    lblAvailableSpace->setToolTip(bytesHint(disk.freeBytes));
    // The comparison is strict, so a capture that would use exactly the free bytes does not fit.
    const bool fits = total < disk.freeBytes;
    QPalette palette = lblTotalPicturesSize->palette();
    palette.setColor(QPalette::WindowText, fits ? QColor(Qt::black) : QColor(128, 0, 0));
    lblTotalPicturesSize->setPalette(palette);
    // Keeping the values without capturing stays possible when the capture does not fit.
    sbtCapture->setEnabled(fits || !chbCapture->isChecked());
    // The bar stays inside the panel's frame: a panel of 396 x 16 with a line of 1 leaves 394 x
    // 14, and the total and the free space decide how much of that width turns red.
    const int inner = pnlDisk->width() - 2 * pnlDisk->lineWidth();
    shpSize->setGeometry(pnlDisk->lineWidth(), pnlDisk->lineWidth(), DiskBarWidth(inner, total, disk.freeBytes),
                         pnlDisk->height() - 2 * pnlDisk->lineWidth());
}

TCapturePlan TfrmMovie::Plan(int axis) const {
    TCapturePlan plan;
    plan.video = CaptureMode;
    plan.start = CaptureStart;
    plan.end = CaptureEnd;
    plan.step = CaptureMode ? AviStep : BmpStep;
    // Only a video can run backwards; in bitmap mode the stored direction is ignored.
    plan.backwards = CaptureMode && CaptureDirection == 0;
    plan.axis = axis;
    plan.width = CaptureWidth;
    plan.height = CaptureHeight;
    plan.pictureCount = Estimate.pictureCount;
    plan.fileCount = std::max(Estimate.fileCount, 1);
    // TCaptureRun::AddPicture divides by this number, so it must not be 0.
    plan.framesPerFile = std::max<std::int64_t>(Estimate.framesPerFile, 1);
    plan.numberDigits = Estimate.numberDigits;
    plan.fileName = CaptureMode ? AviFileName : BmpBaseName;
    plan.frameDuration = FrameDuration;
    return plan;
}

// ---- buttons

std::string TfrmMovie::ChooseFile(const std::string& current, const QString& filter) {
    const std::filesystem::path path(current);
    std::error_code error;
    // A folder that is gone, or a name without a folder, makes the dialog open in the product
    // folder with the same file name. The error code keeps a failed check from throwing; it then
    // counts as no folder.
    const std::filesystem::path folder =
        std::filesystem::is_directory(path.parent_path(), error) ? path.parent_path() : ProductFolder();
    const std::string start = (folder / path.filename()).string();
    QFileDialog dialog(this, QString(), QString::fromStdString(folder.string()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QString::fromStdString(path.filename().string()));
    // An answer from AnswerModal takes the place of the dialog, which is then not run. On either
    // path an empty string means that nothing was chosen, and the callers then change nothing.
    if (const auto answer = AnswerModal({modal_kind::kSaveFile, "", start, {filter.toStdString()}, &dialog}))
        return answer->result == QDialog::Accepted ? answer->text : std::string();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

void TfrmMovie::sbtBmpNameClick() {
    const std::string chosen = ChooseFile(BmpBaseName, QStringLiteral("BMP (*.bmp)"));
    if (chosen.empty()) return;
    // The qualifier is needed because the member BmpBaseName hides the function of the same name.
    SetBmpBaseName(lmv::BmpBaseName(chosen));
    UpdateCaptureEstimate();
}

void TfrmMovie::sbtAviNameClick() {
    const std::string chosen = ChooseFile(AviFileName, QStringLiteral("AVI (*.avi)"));
    if (chosen.empty()) return;
    // The extension is forced: "trip" and "trip.mov" both become "trip.avi".
    SetAviFileName(std::filesystem::path(chosen).replace_extension(".avi").string());
    UpdateCaptureEstimate();
}

bool TfrmMovie::WouldOverwritePicture() const {
    if (PictureShown.empty()) return false;
    // The axis plays no part in the file names, so any value would do here.
    const TCapturePlan plan = Plan(1);
    if (plan.video) {
        for (int n = 1; n <= plan.fileCount; ++n)
            if (SameFile(VideoFileName(plan.fileName, n, plan.fileCount, plan.numberDigits), PictureShown)) return true;
        return false;
    }
    const std::string name = PictureShown.filename().string();
    const std::string stemName = std::filesystem::path(plan.fileName).filename().string();
    if (!IsNumberedName(name, stemName, ".bmp")) return false;
    // The 5 stands for the underscore and ".bmp". With the stem "trip", "trip_007.bmp" has 12
    // characters, so 3 are taken from index 5: "007". IsNumberedName has already made sure that at
    // least one digit is there.
    const std::string digits = name.substr(stemName.size() + 1, name.size() - stemName.size() - 5);
    // A capture that numbers with three digits writes "trip_007.bmp" but never "trip_07.bmp", so
    // another length cannot collide. The check also comes before std::stoi, which throws when a
    // number is too long for an int.
    if (int(digits.size()) != plan.numberDigits) return false;
    const int n = std::stoi(digits);
    return n >= 1 && n <= plan.pictureCount &&
           SameFile(NumberedFileName(plan.fileName, n, plan.numberDigits, ".bmp"), PictureShown);
}

QString TfrmMovie::OverwriteQuestion() const {
    const TViewerTexts& t = *texts_;
    // The stem of "trip.avi" is "trip", giving the pattern "trip_*.avi"; a bitmap base name is
    // used as it stands. The last return takes it that numbered files exist, so the caller asks
    // only when Any() is true.
    const std::string stem = CaptureMode ? std::filesystem::path(AviFileName).replace_extension().string() : BmpBaseName;
    const QString pattern = Quoted(stem + (CaptureMode ? "_*.avi" : "_*.bmp"));
    const QString many = t.txtAlreadyExistMany;
    if (!FilesToOverwrite.single.empty() && !FilesToOverwrite.numbered.empty())
        return t.txtFilesWord + QLatin1Char('\r') + Quoted(FilesToOverwrite.single) + QLatin1Char('\r') + t.txtAndWord +
               QLatin1Char('\r') + pattern + QLatin1Char('\r') + many;
    if (!FilesToOverwrite.single.empty())
        return t.txtTheFile + QLatin1Char('\r') + Quoted(FilesToOverwrite.single) + QLatin1Char('\r') + t.txtAlreadyExistsOne;
    return t.txtFilesWord + QLatin1Char('\r') + pattern + QLatin1Char('\r') + many;
}

void TfrmMovie::sbtCaptureClick() {
    // The Enter key calls this directly through FormKeyPress, past the button, so the disabled
    // state has to be checked here too.
    if (!sbtCapture->isEnabled() || WaitingForAnswer) return;
    // Without the check mark the dialog closes with kResultOk: the values are kept, no capture
    // follows and no file is looked for or deleted.
    if (!chbCapture->isChecked()) {
        done(kResultOk);
        return;
    }
    // Comes before the question, so the user is not asked to overwrite files for a capture that is
    // refused anyway.
    if (WouldOverwritePicture()) {
        if (ShowError) ShowError(texts_->txtCaptureWouldReplacePicture.arg(Quoted(PictureShown)));
        return;
    }
    FilesToOverwrite = {};
    std::error_code error;
    if (CaptureMode) {
        if (std::filesystem::exists(AviFileName, error)) FilesToOverwrite.single = AviFileName;
        FilesToOverwrite.numbered = NumberedFiles(std::filesystem::path(AviFileName).replace_extension().string(), ".avi");
    } else {
        // Bitmaps always carry a number, so a file with the bare base name is not in the way and
        // single stays empty.
        FilesToOverwrite.numbered = NumberedFiles(BmpBaseName, ".bmp");
    }
    if (!FilesToOverwrite.Any()) {
        done(kResultYes);
        return;
    }
    lblFileExists->setText(LineBreaks(OverwriteQuestion()));
    // From here until one of the three answers clears the flag, Enter means yes, N means no and
    // Escape cancels.
    WaitingForAnswer = true;
    pnlOverwrite->show();
    pnlOverwrite->raise();
}

void TfrmMovie::sbtOverwriteClick() {
    if (!FilesToOverwrite.numbered.empty()) {
        lblFileExists->setText(texts_->txtDeletingFiles);
        // repaint draws at once. The deletion below holds up the event loop, so an ordinary update
        // would show the text only afterwards.
        lblFileExists->repaint();
    }
    // The list can hold the picture on show although this capture would not write it:
    // "trip_0007.bmp" is listed while the capture numbers with three digits. It is therefore
    // passed as the file to keep.
    DeleteCaptureFiles(FilesToOverwrite, PictureShown);
    pnlOverwrite->hide();
    WaitingForAnswer = false;
    done(kResultYes);
}

// Closes only the question; the dialog stays open with its values, so another name or range can be
// chosen.
void TfrmMovie::sbtNoOverwriteClick() {
    pnlOverwrite->hide();
    WaitingForAnswer = false;
}

void TfrmMovie::sbtCancelCaptureClick() {
    sbtNoOverwriteClick();
    done(kResultCancel);
}

void TfrmMovie::sbtCancelClick() {
    if (WaitingForAnswer) {
        sbtCancelCaptureClick();
        return;
    }
    done(kResultCancel);
}

void TfrmMovie::sbtImageDimensionsClick() {
    // The values stay in the members when the dialog ends with kResultRetry. During the question
    // the button and the D key do nothing.
    if (!WaitingForAnswer) done(kResultRetry);
}

void TfrmMovie::ToggleCapture() { chbCapture->setChecked(!chbCapture->isChecked()); }

// ---- keys and clicks

bool TfrmMovie::FormKeyPress(int key) {
    // True means that the key is used up. On false, keyPressEvent hands it to the base class and
    // eventFilter lets it through to the control, which is how digits and arrow keys still reach
    // the spin fields.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (WaitingForAnswer) {
        if (enter) sbtOverwriteClick();
        else if (key == Qt::Key_Escape) sbtCancelCaptureClick();
        else if (key == Qt::Key_N) sbtNoOverwriteClick();
        return true;  // every key waits for the answer
    }
    if (enter) sbtCaptureClick();
    else if (key == Qt::Key_Escape) sbtCancelClick();
    else if (key == Qt::Key_C) ToggleCapture();
    else if (key == Qt::Key_D) sbtImageDimensionsClick();
    else return false;
    return true;
}

void TfrmMovie::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyPress(event->key())) TViewerDialog::keyPressEvent(event);
}

bool TfrmMovie::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A spin field commits what was typed before Enter acts.
        if (auto* spin = qobject_cast<QSpinBox*>(watched); spin && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            spin->interpretText();
        // C and D therefore work as shortcuts even while a number field has the focus.
        return FormKeyPress(key->key());
    }
    if (event->type() == QEvent::MouseButtonRelease && (watched == imgCapture || watched == lblCapture)) {
        ToggleCapture();
        return true;
    }
    return TViewerDialog::eventFilter(watched, event);
}

void TfrmMovie::showEvent(QShowEvent* event) {
    TViewerDialog::showEvent(event);
    // The step gets the focus with its text selected, so typing a number replaces it at once.
    speStep->setFocus();
    speStep->selectAll();
}

}  // namespace lmv
