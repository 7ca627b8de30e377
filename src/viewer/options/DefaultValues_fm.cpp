/*
 * Shows a set of picture defaults for editing and hands the edited set back. kept_ is the
 * baseline: SetDefaultValues fills it and the controls, OK overwrites it with what the controls
 * show, and a restore puts it back on them. ShowValues and ShownValues are the two directions
 * between the struct and the controls, so they have to cover the same fields. Edits lead to
 * UpdateFactoryButton, which compares the shown set with the factory set. Context help is a
 * separate mode that disables the controls and turns the next mouse press into a lookup by
 * position.
 */
#include "viewer/options/DefaultValues_fm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "viewer/texts/DialogControls.h"

namespace lmv {
namespace {

// List index of each in-memory filter, and back.
constexpr int kIndexOfFilter[7] = {0, 1, 3, 2, 5, 6, 4};
// Undoes kIndexOfFilter: filter 6 sits at index 4, and entry 4 here is 6. Change the two tables
// together, or a list that nobody touched reads back as a different filter.
constexpr int kFilterOfIndex[7] = {0, 1, 3, 2, 6, 4, 5};
// The fallbacks for a value outside the tables. They name the same filter, since entry 2 of
// kIndexOfFilter is 3.
constexpr int kLinearIndex = 3;
constexpr int kLinearFilter = 2;

// The help paragraph of each control of the dialog, first match wins.
struct THelpSpot {
    // An object name, so renaming a control in the constructor without changing it here silently
    // drops its help.
    const char* control;
    const char* helpLabel;
};
// A container answers for what lies inside it: chbAutoWidth has no entry, but a point on it falls
// within pnlImageDimensions and gives lblHelp640.
constexpr THelpSpot kHelpSpots[] = {
    {"lblTitle", "lblHelp680"}, {"sbtDefault", "lblHelp680"}, {"sbtContextHelp", "lblHelp730"},
    {"chbAutoScroll", "lblHelp202"}, {"rgScrollDirection", "lblHelp206"}, {"lblScrollIncrement", "lblHelp208"},
    {"speScrollIncrement", "lblHelp208"}, {"lblScrollTimer", "lblHelp209"}, {"speScrollTimer", "lblHelp209"},
    {"lblMs", "lblHelp209"}, {"lblSlideShowTimer", "lblHelp690"}, {"speSlideShowTimer", "lblHelp690"},
    {"lblMs2", "lblHelp690"}, {"chbHideControlPanel", "lblHelp620"}, {"chbHideToolbar", "lblHelp630"},
    {"chbAddMirrorImage", "lblHelp650"}, {"sbtBackgroundColor", "lblHelp652"}, {"shpBackgroundColor", "lblHelp652"},
    {"rgAutoReverse", "lblHelp655"}, {"lblReverseDelay", "lblHelp657"}, {"speReverseDelay", "lblHelp657"},
    {"lblMs3", "lblHelp657"}, {"pnlImageDimensions", "lblHelp640"}, {"chbSynchronizeOnFrame", "lblHelp668"},
    {"chbFullScreenLoading", "lblHelp653"}, {"chbIncrementFromWidth", "lblHelp670"},
    {"gbxStretchFilter", "lblHelp664"}, {"rgOrientation", "lblHelp659"}, {"rgPosInImageDisplay", "lblHelp667"},
};

QCheckBox* CheckBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

// The range also binds values set by code: QSpinBox moves a value outside it to the nearest bound.
QSpinBox* SpinEdit(QWidget* parent, const char* name, QRect geometry, int low, int high) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setRange(low, high);
    return edit;
}

}  // namespace

// The bounds are tested before the table is read, so a stored number such as 9 gives index 3
// instead of reading past the end.
int StretchFilterToComboIndex(int filter) { return filter >= 0 && filter < 7 ? kIndexOfFilter[filter] : kLinearIndex; }
// A combo box without a selection reports -1, which comes out as filter 2.
int ComboIndexToStretchFilter(int index) { return index >= 0 && index < 7 ? kFilterOfIndex[index] : kLinearFilter; }

TfrmDefaultValues::TfrmDefaultValues(QWidget* owner)
    : TKeptValuesDialog(owner, "frmDefaultValues", 660, 430), pnlDisableControls(new QWidget(this)) {
    // Parent of the editable controls, so that context help can disable them in one call. The
    // help, factory, OK and Cancel buttons are children of the dialog itself and stay enabled.
    pnlDisableControls->setObjectName("pnlDisableControls");
    pnlDisableControls->setGeometry(0, 0, 660, 390);
    QWidget* p = pnlDisableControls;
    lblTitle = MakeLabel(p, "lblTitle", QString(), QRect(62, 6, 496, 22), Qt::AlignCenter);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    sbtContextHelp = MakeSpeedButton(this, "sbtContextHelp", QStringLiteral("?"), QRect(628, 4, 26, 24));
    sbtContextHelp->setCheckable(true);
    // Left column: scrolling.
    chbAutoScroll = CheckBox(p, "chbAutoScroll", QRect(12, 34, 200, 20));
    rgScrollDirection = MakeRadioGroup(p, "rgScrollDirection", 2, QRect(12, 56, 210, 70));
    MakeLabel(p, "lblScrollIncrement", QString(), QRect(12, 132, 120, 22));
    speScrollIncrement = SpinEdit(p, "speScrollIncrement", QRect(134, 132, 62, 22), 1, 10000);
    MakeLabel(p, "lblScrollTimer", QString(), QRect(12, 158, 120, 22));
    speScrollTimer = SpinEdit(p, "speScrollTimer", QRect(134, 158, 62, 22), 1, 60000);
    MakeLabel(p, "lblMs", QStringLiteral("ms"), QRect(198, 158, 22, 22));
    MakeLabel(p, "lblSlideShowTimer", QString(), QRect(12, 184, 120, 22));
    speSlideShowTimer = SpinEdit(p, "speSlideShowTimer", QRect(134, 184, 62, 22), 1, 60000);
    MakeLabel(p, "lblMs2", QStringLiteral("ms"), QRect(198, 184, 22, 22));
    rgAutoReverse = MakeRadioGroup(p, "rgAutoReverse", 3, QRect(12, 212, 210, 92));
    MakeLabel(p, "lblReverseDelay", QString(), QRect(12, 310, 120, 22));
    speReverseDelay = SpinEdit(p, "speReverseDelay", QRect(134, 310, 62, 22), 0, 60000);
    MakeLabel(p, "lblMs3", QStringLiteral("ms"), QRect(198, 310, 22, 22));
    // Middle column: the window.
    chbHideControlPanel = CheckBox(p, "chbHideControlPanel", QRect(236, 34, 200, 20));
    chbHideToolbar = CheckBox(p, "chbHideToolbar", QRect(236, 56, 200, 20));
    chbAddMirrorImage = CheckBox(p, "chbAddMirrorImage", QRect(236, 78, 200, 20));
    sbtBackgroundColor = MakeSpeedButton(p, "sbtBackgroundColor", QString(), QRect(236, 102, 160, 24));
    shpBackgroundColor = MakeLabel(p, "shpBackgroundColor", QString(), QRect(402, 104, 28, 20));
    shpBackgroundColor->setFrameShape(QFrame::Box);
    shpBackgroundColor->setAutoFillBackground(true);
    auto* pnlImageDimensions = new QGroupBox(p);
    pnlImageDimensions->setObjectName("pnlImageDimensions");
    pnlImageDimensions->setGeometry(236, 132, 200, 172);
    MakeLabel(pnlImageDimensions, "lblImageWidth", QString(), QRect(8, 18, 110, 22));
    speImageWidth = SpinEdit(pnlImageDimensions, "speImageWidth", QRect(120, 18, 64, 22), 25, 10000);
    MakeLabel(pnlImageDimensions, "lblImageHeight", QString(), QRect(8, 44, 110, 22));
    speImageHeight = SpinEdit(pnlImageDimensions, "speImageHeight", QRect(120, 44, 64, 22), 25, 10000);
    chbAutoWidth = CheckBox(pnlImageDimensions, "chbAutoWidth", QRect(8, 72, 186, 22));
    chbAutoHeight = CheckBox(pnlImageDimensions, "chbAutoHeight", QRect(8, 96, 186, 22));
    chbOriginalWidth = CheckBox(pnlImageDimensions, "chbOriginalWidth", QRect(8, 120, 186, 22));
    chbOriginalHeight = CheckBox(pnlImageDimensions, "chbOriginalHeight", QRect(8, 144, 186, 22));
    chbFullScreenLoading = CheckBox(p, "chbFullScreenLoading", QRect(236, 310, 210, 20));
    chbSynchronizeOnFrame = CheckBox(p, "chbSynchronizeOnFrame", QRect(236, 332, 210, 20));
    chbIncrementFromWidth = CheckBox(p, "chbIncrementFromWidth", QRect(236, 354, 210, 20));
    // Right column: the picture's look.
    rgOrientation = MakeRadioGroup(p, "rgOrientation", 3, QRect(456, 34, 194, 92));
    rgPosInImageDisplay = MakeRadioGroup(p, "rgPosInImageDisplay", 3, QRect(456, 132, 194, 92));
    auto* gbxStretchFilter = new QGroupBox(p);
    gbxStretchFilter->setObjectName("gbxStretchFilter");
    gbxStretchFilter->setGeometry(456, 232, 194, 56);
    cbxStretchFilter = new QComboBox(gbxStretchFilter);
    cbxStretchFilter->setObjectName("cbxStretchFilter");
    cbxStretchFilter->setGeometry(10, 22, 174, 24);
    // Seven empty entries make the indexes 0 to 6 selectable before the items have any text.
    cbxStretchFilter->addItems(QStringList(7, QString()));
    sbtDefault = MakeSpeedButton(this, "sbtDefault", QString(), QRect(12, 398, 130, 26));
    sbtOk->move(546, 398);
    sbtCancel->move(590, 398);

    connect(sbtBackgroundColor, &QToolButton::clicked, this, [this] {
        // An invalid colour leaves the sample as it is. The sample is a plain label that signals
        // no change, so the factory button has to be updated by hand.
        const QColor chosen = ChooseColour(this, ColourFromStored(colour_));
        if (chosen.isValid()) SetBackgroundSample(StoredFromColour(chosen));
        UpdateFactoryButton();
    });
    connect(sbtDefault, &QToolButton::clicked, this, [this] {
        // Only the controls change; kept_ stays until OK, so the factory values can still be
        // cancelled. The update after it is needed when the colour alone differed, because then no
        // control sends a signal.
        ShowValues(kFactoryDefaultValues);
        UpdateFactoryButton();
    });
    // These loops find the controls that exist now, so one created further down would not update
    // the factory button.
    for (QCheckBox* box : pnlDisableControls->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, &TfrmDefaultValues::UpdateFactoryButton);
    for (QRadioButton* button : pnlDisableControls->findChildren<QRadioButton*>())
        connect(button, &QRadioButton::toggled, this, &TfrmDefaultValues::UpdateFactoryButton);
    for (QSpinBox* edit : pnlDisableControls->findChildren<QSpinBox*>())
        connect(edit, &QSpinBox::valueChanged, this, &TfrmDefaultValues::UpdateFactoryButton);
    connect(cbxStretchFilter, &QComboBox::currentIndexChanged, this, &TfrmDefaultValues::UpdateFactoryButton);
    connect(sbtContextHelp, &QToolButton::clicked, this, [this] { SetContextHelpActive(true); });
    // Runs after the last control is created, for the same reason: a later one would act on a
    // click during context help. The dialog is not among its own children; presses on its bare
    // surface come to mousePressEvent.
    for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
    SetContextHelpAvailable(false);
}

// Switches the flag, the panel, the button's pressed look and the cursor together, so leave the
// mode only through here. setChecked emits toggled but not clicked, so the help button's handler
// does not run again.
void TfrmDefaultValues::SetContextHelpActive(bool on) {
    contextHelpActive_ = on;
    pnlDisableControls->setEnabled(!on);
    sbtContextHelp->setChecked(on);
    if (on)
        setCursor(Qt::WhatsThisCursor);
    else
        unsetCursor();
}

// Takes a point in dialog coordinates and returns the help name of the first table entry whose
// control covers it, or nullptr where none does, as on the OK button.
const char* TfrmDefaultValues::HelpLabelAt(QPoint point) const {
    for (const THelpSpot& spot : kHelpSpots) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(spot.control));
        // A hidden control keeps its geometry, so without this test it would still answer for its
        // old place.
        if (!control || !control->isVisible()) continue;
        // Controls may be nested in group boxes, so their own position is relative to the parent
        // and has to be mapped to the dialog first.
        const QRect area(control->mapTo(this, QPoint(0, 0)), control->size());
        if (area.contains(point)) return spot.helpLabel;
    }
    return nullptr;
}

void TfrmDefaultValues::ContextHelpClick(QPoint point) {
    // The mode ends before the help is shown, so the callback finds the dialog usable again. A
    // point without help, or an unset ShowHelp, just ends the mode.
    SetContextHelpActive(false);
    if (const char* label = HelpLabelAt(point); label && ShowHelp) ShowHelp(label);
}

void TfrmDefaultValues::mousePressEvent(QMouseEvent* event) {
    if (!contextHelpActive_) return TKeptValuesDialog::mousePressEvent(event);
    ContextHelpClick(event->position().toPoint());
}

// A button keeps the clicks it gets even while disabled: in context help
// every control's click is taken here first, so that none of them acts.
bool TfrmDefaultValues::eventFilter(QObject* watched, QEvent* event) {
    // The widget test makes the cast below valid, since a filter receives plain QObjects too.
    if (contextHelpActive_ && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press position is relative to the watched control. A press at (5, 5) on
        // speImageWidth becomes (236 + 120 + 5, 132 + 18 + 5) = (361, 155), which lies in
        // pnlImageDimensions.
        ContextHelpClick(static_cast<QWidget*>(watched)->mapTo(this, press->position().toPoint()));
        return true;
    }
    return TKeptValuesDialog::eventFilter(watched, event);
}

void TfrmDefaultValues::keyPressEvent(QKeyEvent* event) {
    // A key that arrives here during context help is used up by ending the mode, so Escape leaves
    // the help first and does not close the dialog.
    if (contextHelpActive_) {
        SetContextHelpActive(false);
        if (ShowHelp) ShowHelp("lblHelp850");
        return;
    }
    // The key works only while the help button is shown, so SetContextHelpAvailable(false) turns
    // off both ways into the mode.
    if (event->text() == QStringLiteral("?") && sbtContextHelp->isVisible()) {
        SetContextHelpActive(true);
        return;
    }
    TKeptValuesDialog::keyPressEvent(event);
}

void TfrmDefaultValues::reject() {
    // Without this the dialog could be opened again with its controls still disabled and the help
    // cursor on.
    SetContextHelpActive(false);
    TKeptValuesDialog::reject();
}

void TfrmDefaultValues::SetImageSizeRange(QSpinBox* edit, int maximum) {
    // The maximum never drops below 25, the minimum given in the constructor, even for a smaller
    // or empty screen size.
    edit->setMaximum(std::max(25, maximum));
    // The edit holds as many digits as its largest value.
    const int digits = maximum >= 10000 ? 5 : maximum < 1000 ? 3 : 4;
    // Limits typing as well as the value: a maximum of 1920 allows four characters. The line edit
    // is looked up as a child because QSpinBox does not expose it publicly.
    if (auto* line = edit->findChild<QLineEdit*>()) line->setMaxLength(digits);
}

void TfrmDefaultValues::SetDefaultValues(const TDefaultPictureValues& values, QSize virtualScreen) {
    // The ranges come first, because setValue in ShowValues cuts the sizes to the range in force
    // at that moment.
    SetImageSizeRange(speImageWidth, virtualScreen.width());
    SetImageSizeRange(speImageHeight, virtualScreen.height());
    kept_ = values;
    ShowValues(values);
    // Reads the sizes back after that cut. A width of 3000 on a 1920 wide screen is shown and kept
    // as 1920; otherwise DefaultValuesChanged would report an edit that nobody made.
    kept_.ImageWidth = speImageWidth->value();
    kept_.ImageHeight = speImageHeight->value();
}

// Leaves kept_ alone. The setters fire the change signals on the way, so UpdateFactoryButton may
// see a half-filled dialog; it only reads, and a later call corrects its state.
void TfrmDefaultValues::ShowValues(const TDefaultPictureValues& v) {
    chbAutoScroll->setChecked(v.AutoScroll);
    SetRadioIndex(*rgScrollDirection, v.ScrollDirection);
    speScrollIncrement->setValue(v.ScrollIncrement);
    speScrollTimer->setValue(v.ScrollTimer);
    speSlideShowTimer->setValue(v.SlideShowTimer);
    chbHideControlPanel->setChecked(v.HideControlPanel);
    chbHideToolbar->setChecked(v.HideToolbar);
    chbAddMirrorImage->setChecked(v.AddMirrorImage);
    SetBackgroundSample(v.BackgroundColor);
    // The items start with the automatic choice, so the stored number is rotated: 2 becomes (2 +
    // 1) % 3 = 0, and ShownValues turns 0 back into (0 + 2) % 3 = 2.
    SetRadioIndex(*rgAutoReverse, AutoReverseToIndex(v.AutoReverse));
    speReverseDelay->setValue(v.ReverseDelay);
    speImageWidth->setValue(v.ImageWidth);
    speImageHeight->setValue(v.ImageHeight);
    chbAutoWidth->setChecked(v.AutoWidth);
    chbAutoHeight->setChecked(v.AutoHeight);
    chbOriginalWidth->setChecked(v.OriginalWidth);
    chbOriginalHeight->setChecked(v.OriginalHeight);
    chbFullScreenLoading->setChecked(v.FullScreenLoading);
    chbSynchronizeOnFrame->setChecked(v.SynchronizeOnFrame);
    chbIncrementFromWidth->setChecked(v.IncrementFromWidth);
    SetRadioIndex(*rgOrientation, v.Orientation);
    SetRadioIndex(*rgPosInImageDisplay, v.PosInImageDisplay);
    cbxStretchFilter->setCurrentIndex(StretchFilterToComboIndex(v.StretchFilter));
}

TDefaultPictureValues TfrmDefaultValues::ShownValues() const {
    TDefaultPictureValues v;
    v.AutoScroll = chbAutoScroll->isChecked();
    v.ScrollDirection = RadioIndex(*rgScrollDirection);
    v.ScrollIncrement = speScrollIncrement->value();
    v.ScrollTimer = speScrollTimer->value();
    v.SlideShowTimer = speSlideShowTimer->value();
    v.HideControlPanel = chbHideControlPanel->isChecked();
    v.HideToolbar = chbHideToolbar->isChecked();
    v.AddMirrorImage = chbAddMirrorImage->isChecked();
    // The label only paints the colour; colour_ is where the number lives.
    v.BackgroundColor = colour_;
    v.AutoReverse = IndexToAutoReverse(RadioIndex(*rgAutoReverse));
    v.ReverseDelay = speReverseDelay->value();
    v.ImageWidth = speImageWidth->value();
    v.ImageHeight = speImageHeight->value();
    v.AutoWidth = chbAutoWidth->isChecked();
    v.AutoHeight = chbAutoHeight->isChecked();
    v.OriginalWidth = chbOriginalWidth->isChecked();
    v.OriginalHeight = chbOriginalHeight->isChecked();
    v.FullScreenLoading = chbFullScreenLoading->isChecked();
    v.SynchronizeOnFrame = chbSynchronizeOnFrame->isChecked();
    v.IncrementFromWidth = chbIncrementFromWidth->isChecked();
    v.Orientation = RadioIndex(*rgOrientation);
    v.PosInImageDisplay = RadioIndex(*rgPosInImageDisplay);
    v.StretchFilter = ComboIndexToStretchFilter(cbxStretchFilter->currentIndex());
    return v;
}

// Sets the number and its sample together, so that what is seen is what ShownValues returns. The
// label paints the Window colour because autoFillBackground was turned on for it.
void TfrmDefaultValues::SetBackgroundSample(int colour) {
    colour_ = colour;
    QPalette palette = shpBackgroundColor->palette();
    palette.setColor(QPalette::Window, ColourFromStored(colour));
    shpBackgroundColor->setPalette(palette);
}

void TfrmDefaultValues::UpdateFactoryButton() { sbtDefault->setEnabled(!IsFactoryDefaultValues()); }

void TfrmDefaultValues::SetContextHelpAvailable(bool on) {
    sbtContextHelp->setVisible(on);
    // Both layouts keep the title centred at 310: 62 + 496 / 2 and 43 + 534 / 2.
    lblTitle->setGeometry(on ? 62 : 43, lblTitle->y(), on ? 496 : 534, lblTitle->height());
}

void TfrmDefaultValues::showEvent(QShowEvent* event) {
    TKeptValuesDialog::showEvent(event);
    // Setting a control to the value it already has sends no signal, so the button state is worked
    // out afresh at each showing.
    UpdateFactoryButton();
}

void TfrmDefaultValues::sbtOkClick() {
    // Stored before accept, so code that runs on the accepted signal already reads the new set
    // from DefaultValues.
    kept_ = ShownValues();
    accept();
}

}  // namespace lmv
