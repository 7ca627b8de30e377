// The panel's title-and-logo group and its bubbles group: their controls,
// what they edit, what is usable, and their folding while the pointer rests
// on them.
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include "screensaver/ConfigurationWidgets.h"
#include "screensaver/OverlayGroupRules.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/SpinEdit.h"
#include "shared/ColourChoice.h"
#include "shared/PictureFileDialog.h"
#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// The title group's rightmost control, the percent sign of the Y margin, ends at 415 + 10 = 425,
// so the width leaves two pixels beside it. Widening a control in either row means working out
// that sum again.
constexpr int kGroupWidth = 427;
constexpr int kBubblesWidth = 199;
// The height of the bubbles group from which the bevel strip is shown. chbBubblesClick and
// tmrBubblesSetupTimer both test the real height against it after resizing, so the strip follows
// the fold and not the check box.
constexpr int kBevelShapeFrom = 208;
constexpr int kRowTop = 12, kSecondRowTop = 46;
// The title row holds eight controls in one line: its captions take a
// pixel less than the panel's, and its widths are those their texts need.
constexpr int kTitleShow360Left = 357;

QFont GroupFont() {
    QFont font = PanelFont();
    font.setPixelSize(10);
    return font;
}

// Spin has to be a QSpinBox, since the result is handed back as one. With keyboard tracking on, Qt
// reports a typed number as it grows: typing 25 gives valueChanged for 2 and then for 25, so a
// handler must cope with the value in between.
template <class Spin>
QSpinBox* MakeGroupSpin(QWidget* parent, const char* name, QRect geometry, int minimum, int maximum) {
    auto* spin = MakeControl<Spin>(parent, name, geometry);
    spin->setRange(minimum, maximum);
    spin->setKeyboardTracking(true);
    return spin;
}

QLabel* MakePercent(QWidget* parent, const char* name, QRect geometry) {
    auto* label = MakeControl<QLabel>(parent, name, geometry);
    label->setText(QStringLiteral("%"));
    return label;
}

// A small framed square that shows a colour. It fills its own background because FillSample
// changes just the palette's Window colour, which would stay unseen without the fill. Mouse events
// pass through it to the group beneath, so it takes no clicks itself.
QFrame* MakeSample(QWidget* parent, const char* name, QRect geometry) {
    auto* sample = MakeControl<QFrame>(parent, name, geometry);
    sample->setFrameShape(QFrame::Box);
    sample->setAutoFillBackground(true);
    sample->setAttribute(Qt::WA_TransparentForMouseEvents);
    return sample;
}

void FillSample(QFrame* sample, const QColor& colour) {
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, colour);
    sample->setPalette(palette);
}

// A bar with eleven positions, 0 to 10, and a tick at each step. The page step of 1 makes a click
// beside the handle move it a single position; Qt's own default of 10 would jump from one end to
// the other.
QSlider* MakeBubblesTrack(QWidget* parent, const char* name, int top) {
    auto* bar = MakeControl<QSlider>(parent, name, QRect(8, top, 183, 22));
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(0, 10);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    bar->setPageStep(1);
    return bar;
}

// A caption above a track bar, with its two ends' words under it.
void MakeTrackCaptions(QWidget* parent, const char* caption, const char* low, const char* high, int top) {
    MakeControl<QLabel>(parent, caption, QRect(8, top, 183, 15))->setAlignment(Qt::AlignHCenter);
    // The end words start 36 pixels below the caption because the bar sits between them. For the
    // first bar the caption is at 28, the bar runs from 42 to 64, and the words stand at 28 + 36 =
    // 64.
    MakeControl<QLabel>(parent, low, QRect(8, top + 36, 90, 13));
    MakeControl<QLabel>(parent, high, QRect(100, top + 36, 91, 13))->setAlignment(Qt::AlignRight);
}

// Tests the pointer against the group's present size, so a folded group answers to its folded
// strip and an unfolded one to its whole area. The right and bottom edges count as inside: at a
// width of 199, x = 199 still passes.
bool PointerInside(const QWidget* group) {
    const QPoint at = group->mapFromGlobal(QCursor::pos());
    return at.x() >= 0 && at.y() >= 0 && at.x() <= group->width() && at.y() <= group->height();
}

// Shows a state without telling listeners. The blocker puts the button's former blocking state
// back at the end of the scope, so nested use is fine.
void SetCheckedQuietly(QAbstractButton* button, bool on) {
    const QSignalBlocker blocker(button);
    button->setChecked(on);
}

// The track bars' handlers are connected without the SettingPanelValues_ test, so blocking the
// signal is what keeps a value being shown from coming back as an edit. The bar still redraws,
// since that does not depend on its signals.
void SetValueQuietly(QAbstractSlider* bar, int value) {
    const QSignalBlocker blocker(bar);
    bar->setValue(value);
}

// Lets the logo setters write to a spin box from inside its own valueChanged handler without being
// entered a second time.
void SetValueQuietly(QSpinBox* spin, int value) {
    const QSignalBlocker blocker(spin);
    spin->setValue(value);
}

}  // namespace

// Builds the title's controls and the logo's controls on the same first row, where they overlap.
// SetLogoDisplay later shows one set and hides the other, so a control added here also belongs in
// one of its two lists unless both modes use it. Signals are connected separately in
// ConnectGroupHandlers.
void TfrmScreenSaver::BuildTitleGroup() {
    QGroupBox* g = gbxTitleDisplay =
        MakeControl<QGroupBox>(pnlParameters, "gbxTitleDisplay", QRect(11, 95, kGroupWidth, kTitleGroupFolding.folded));
    g->setFont(GroupFont());
    g->setAutoFillBackground(true);  // it covers the rows below while unfolded
    cbxTitle = MakeControl<QComboBox>(g, "cbxTitle", QRect(6, kRowTop, 56, 22));
    // The blank items fix the number of choices, and the code goes by index alone: 0 is the title,
    // 1 is the logo.
    cbxTitle->addItems({QString(), QString()});
    cbxTitleDisplay = MakeControl<QComboBox>(g, "cbxTitleDisplay", QRect(65, kRowTop, 102, 22));
    // Eight items, matching the 0 to 7 that ShowGroupValuesInPanel clamps TitleDisplay to. The two
    // have to change together, as do the five font sizes below and their clamp to 0 to 4.
    cbxTitleDisplay->addItems(QStringList(8, QString()));
    cbxTitleDisplay->setMaxVisibleItems(8);
    cbxTitleFontSize = MakeControl<QComboBox>(g, "cbxTitleFontSize", QRect(170, kRowTop, 72, 22));
    cbxTitleFontSize->addItems(QStringList(5, QString()));
    sbtTitleColor = MakeControl<QPushButton>(g, "sbtTitleColor", QRect(244, kRowTop, 42, 22));
    // The shadow sample lies under the colour sample, as the shadow under the title.
    shpTitleShadow = MakeSample(g, "shpTitleShadow", QRect(290, kRowTop + 8, 9, 9));
    // Qt paints later children over earlier ones, so this has to be made after the shadow sample.
    // The shadow covers x 290 to 299 and y 20 to 29, the colour x 288 to 297 and y 17 to 26, which
    // leaves the shadow showing at the right and below.
    shpTitleColor = MakeSample(g, "shpTitleColor", QRect(288, kRowTop + 5, 9, 9));
    chbTitleShadow = MakeControl<QCheckBox>(g, "chbTitleShadow", QRect(301, kRowTop + 2, 56, 18));
    chbShow360 = MakeControl<QCheckBox>(g, "chbShow360", QRect(kTitleShow360Left, kRowTop + 2, 68, 18));

    // The logo button takes the place where the title mode has cbxTitleDisplay, at 65. In logo
    // mode SetLogoDisplay moves that box to 113, just past this button's end at 64 + 46 = 110.
    sbtLogoName = MakeControl<QPushButton>(g, "sbtLogoName", QRect(64, kRowTop, 46, 22));
    chbLogoAutoSize = MakeControl<QCheckBox>(g, "chbLogoAutoSize", QRect(301, kRowTop + 2, 76, 18));
    sbtRemoveName = MakeControl<QPushButton>(g, "sbtRemoveName", QRect(378, kRowTop, 46, 22));
    // Works on a copy of the button's own font, so that size and family stay as they are and the
    // strike-out is the sole change.
    QFont struck = sbtRemoveName->font();
    struck.setStrikeOut(true);
    sbtRemoveName->setFont(struck);
    // The second row: the ratio, the factory values and the margins.
    lblLogoRatio = MakeControl<QLabel>(g, "lblLogoRatio", QRect(4, kSecondRowTop + 3, 0, 16));
    speLogoRatio = MakeGroupSpin<TSpinEdit>(g, "speLogoRatio", QRect(59, kSecondRowTop, 38, 22), 1, 50);
    lblLogoRatioPercent = MakePercent(g, "lblLogoRatioPercent", QRect(98, kSecondRowTop + 3, 10, 16));
    sbtLogoDefaultValues = MakeControl<QPushButton>(g, "sbtLogoDefaultValues", QRect(113, kSecondRowTop, 108, 22));
    lblLogoXMargin = MakeControl<QLabel>(g, "lblLogoXMargin", QRect(0, kSecondRowTop + 3, 0, 16));
    speLogoXMargin = MakeGroupSpin<TSpinEdit>(g, "speLogoXMargin", QRect(273, kSecondRowTop, 40, 22), 0, 999);
    lblLogoXMarginPercent = MakePercent(g, "lblLogoXMarginPercent", QRect(314, kSecondRowTop + 3, 10, 16));
    lblLogoYMargin = MakeControl<QLabel>(g, "lblLogoYMargin", QRect(0, kSecondRowTop + 3, 0, 16));
    speLogoYMargin = MakeGroupSpin<TSpinEdit>(g, "speLogoYMargin", QRect(374, kSecondRowTop, 40, 22), 0, 999);
    lblLogoYMarginPercent = MakePercent(g, "lblLogoYMarginPercent", QRect(415, kSecondRowTop + 3, 10, 16));
    for (QLabel* label : {lblLogoRatio, lblLogoXMargin, lblLogoYMargin})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Has to come after the three spins, the factory button and the X margin's percent sign,
    // because it reads their positions.
    PlaceTitleGroupControls();

    tmrLogoDisplay = new QTimer(this);
    tmrLogoDisplay->setObjectName("tmrLogoDisplay");
    // The timer is made stopped, at the slow pace. SetLogoDisplay starts it, and each tick then
    // sets the pace for the next one.
    tmrLogoDisplay->setInterval(kFoldSlowMs);
}

// The ratio's and margins' captions fill the space left of their spins.
void TfrmScreenSaver::PlaceTitleGroupControls() {
    // Stretches a caption from the given left edge to two pixels before its spin. The ratio's
    // caption gets 59 - 2 - 4 = 53 pixels. The X margin's starts at 113 + 108 + 2 = 223 and gets
    // 48, the Y margin's starts at 314 + 10 + 4 = 328 and gets 44.
    const auto captionBefore = [](QLabel* caption, const QWidget* spin, int from) {
        caption->setGeometry(from, caption->y(), spin->x() - 2 - from, caption->height());
    };
    captionBefore(lblLogoRatio, speLogoRatio, 4);
    captionBefore(lblLogoXMargin, speLogoXMargin, sbtLogoDefaultValues->x() + sbtLogoDefaultValues->width() + 2);
    captionBefore(lblLogoYMargin, speLogoYMargin, lblLogoXMarginPercent->x() + lblLogoXMarginPercent->width() + 4);
}

// Lays out a check box, three track bars 50 pixels apart, a second check box and the factory
// button, which ends at 222. The controls below the folded height exist from the start and are
// merely clipped by the group, so folding is a matter of resizing the group. Both the group and
// its bevel start hidden.
void TfrmScreenSaver::BuildBubblesGroup() {
    QGroupBox* g = grpBubbles =
        MakeControl<QGroupBox>(pnlParameters, "grpBubbles", QRect(11, 171, kBubblesWidth, kBubblesGroupFolding.folded));
    g->setAutoFillBackground(true);
    chbBubbles = MakeControl<QCheckBox>(g, "chbBubbles", QRect(8, 6, 183, 18));
    MakeTrackCaptions(g, "lblBubblesSize", "lblBubblesSmall", "lblBubblesLarge", 28);
    tbBubblesSize = MakeBubblesTrack(g, "tbBubblesSize", 42);
    MakeTrackCaptions(g, "lblBubblesCount", "lblBubblesLow", "lblBubblesHigh", 78);
    tbBubblesCount = MakeBubblesTrack(g, "tbBubblesCount", 92);
    MakeTrackCaptions(g, "lblBubblesSpeed", "lblBubblesSlow", "lblBubblesFast", 128);
    tbBubblesSpeed = MakeBubblesTrack(g, "tbBubblesSpeed", 142);
    chbRefreshBubbles = MakeControl<QCheckBox>(g, "chbRefreshBubbles", QRect(8, 180, 183, 18));
    btnBubblesDefaultValues = MakeControl<QPushButton>(g, "btnBubblesDefaultValues", QRect(86, 200, 107, 22));
    // Over the panel's bottom edge, where the unfolded group meets it.
    shpBubblesBevel = MakeControl<QFrame>(pnlParameters, "shpBubblesBevel",
                                          QRect(12, pnlParameters->height() - 2, kBubblesWidth - 2, 2));
    // The strip is a child of the panel and not of the group, so the group's folding does not clip
    // it and its visibility has to be set by hand. Its place was taken from the panel's height at
    // this moment, so the panel must have its size before the group is built.
    shpBubblesBevel->setAutoFillBackground(true);
    shpBubblesBevel->hide();
    g->hide();
    tmrBubblesSetup = new QTimer(this);
    tmrBubblesSetup->setObjectName("tmrBubblesSetup");
    tmrBubblesSetup->setInterval(kFoldSlowMs);
}

// Needs both groups to be built, since it connects to their controls and timers. How a control is
// connected decides whether setting it from code runs its handler, and the methods below rely on
// those differences.
void TfrmScreenSaver::ConnectGroupHandlers() {
    // Qt sends clicked for the user's clicks and not for setChecked, so code that ticks a box and
    // wants the handler's effect has to call the handler itself, as btnBubblesDefaultValuesClick
    // does.
    const auto onClick = [this](QAbstractButton* button, void (TfrmScreenSaver::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    // valueChanged also comes when code sets the value. The flag is read when the signal arrives,
    // not when it is connected, so the handlers are silent just while the panel is being filled.
    const auto onValue = [this](QSpinBox* spin, void (TfrmScreenSaver::*handler)()) {
        connect(spin, &QSpinBox::valueChanged, this, [this, handler] {
            if (!SettingPanelValues_) (this->*handler)();
        });
    };
    // No flag is tested here: setting a bar from code does run its handler.
    // btnBubblesDefaultValuesClick counts on that, while ShowGroupValuesInPanel avoids it through
    // SetValueQuietly.
    const auto onTrack = [this](QSlider* bar, void (TfrmScreenSaver::*handler)()) {
        connect(bar, &QSlider::valueChanged, this, handler);
    };
    // activated reports the user's choice, not setCurrentIndex, so the combo boxes can be filled
    // from the settings without their handlers running.
    connect(cbxTitle, &QComboBox::activated, this, &TfrmScreenSaver::cbxTitleChange);
    connect(cbxTitleDisplay, &QComboBox::activated, this, &TfrmScreenSaver::cbxTitleDisplayChange);
    connect(cbxTitleFontSize, &QComboBox::activated, this, &TfrmScreenSaver::cbxTitleFontSizeChange);
    onClick(sbtTitleColor, &TfrmScreenSaver::sbtTitleColorClick);
    onClick(chbTitleShadow, &TfrmScreenSaver::chbTitleShadowClick);
    onClick(chbShow360, &TfrmScreenSaver::chbShow360Click);
    onClick(sbtLogoName, &TfrmScreenSaver::sbtLogoNameClick);
    onClick(sbtRemoveName, &TfrmScreenSaver::sbtRemoveNameClick);
    onClick(chbLogoAutoSize, &TfrmScreenSaver::chbLogoAutoSizeClick);
    onValue(speLogoRatio, &TfrmScreenSaver::speLogoRatioChange);
    onValue(speLogoXMargin, &TfrmScreenSaver::speLogoXMarginChange);
    onValue(speLogoYMargin, &TfrmScreenSaver::speLogoYMarginChange);
    onClick(sbtLogoDefaultValues, &TfrmScreenSaver::sbtLogoDefaultValuesClick);
    connect(tmrLogoDisplay, &QTimer::timeout, this, &TfrmScreenSaver::tmrLogoDisplayTimer);
    onClick(chbBubbles, &TfrmScreenSaver::chbBubblesClick);
    onTrack(tbBubblesSize, &TfrmScreenSaver::tbBubblesSizeChange);
    onTrack(tbBubblesCount, &TfrmScreenSaver::tbBubblesCountChange);
    onTrack(tbBubblesSpeed, &TfrmScreenSaver::tbBubblesSpeedChange);
    onClick(chbRefreshBubbles, &TfrmScreenSaver::chbRefreshBubblesClick);
    onClick(btnBubblesDefaultValues, &TfrmScreenSaver::btnBubblesDefaultValuesClick);
    connect(tmrBubblesSetup, &QTimer::timeout, this, &TfrmScreenSaver::tmrBubblesSetupTimer);
}

// The settings into both groups (the settings reader's setters).
void TfrmScreenSaver::ShowGroupValuesInPanel() {
    // While this is set, the spins' handlers ignore valueChanged, so showing the settings does not
    // count as editing them.
    SettingPanelValues_ = true;
    // Clamping brings a stored number outside the list to its nearest end: 12 shows the last item,
    // -1 the first. The field itself keeps its value until the user chooses an item.
    cbxTitleDisplay->setCurrentIndex(std::clamp(TitleDisplay, 0, 7));
    cbxTitleFontSize->setCurrentIndex(std::clamp(TitleFontSize, 0, 4));
    SetCheckedQuietly(chbTitleShadow, TitleShadow);
    SetCheckedQuietly(chbShow360, TitleShow360);
    // These setters are given the value their own field already holds. What matters is their
    // second half, which shows the value and brings the control states up to date.
    SetLogoAutoSize(LogoAutoSize);
    SetLogoRatio(LogoRatio);
    SetLogoXMargin(LogoXMargin);
    SetLogoYMargin(LogoYMargin);
    ShowLogoName();
    SetCheckedQuietly(chbBubbles, Bubbles);
    SetValueQuietly(tbBubblesSize, BubblesSize);
    SetValueQuietly(tbBubblesCount, BubblesCount);
    SetValueQuietly(tbBubblesSpeed, BubblesSpeed);
    SetCheckedQuietly(chbRefreshBubbles, RefreshBubbles);
    SettingPanelValues_ = false;
    // Comes after the values are in place because it settles which controls are visible, refreshes
    // the states and the Apply button, and starts or stops the title group's fold timer.
    SetLogoDisplay(LogoDisplay);
    if (BubblesEnabled && Bubbles) tmrBubblesSetup->start();
}

// Title and logo.

void TfrmScreenSaver::SetLogoDisplay(bool on) {
    // The field is set in every mode, the controls are touched just in the settings mode. The four
    // logo setters below follow the same pattern, so a value can be taken over without a panel.
    LogoDisplay = on;
    if (SaverMode != smParameters) return;
    // Setting the index from code does not send activated, so cbxTitleChange is not called from
    // here and the two do not call each other in a circle.
    cbxTitle->setCurrentIndex(on ? 1 : 0);
    for (QWidget* title : std::initializer_list<QWidget*>{cbxTitleFontSize, sbtTitleColor, shpTitleColor,
                                                          shpTitleShadow, chbTitleShadow})
        title->setVisible(!on);
    for (QWidget* logo : std::initializer_list<QWidget*>{sbtLogoName, chbLogoAutoSize, lblLogoRatio, speLogoRatio,
                                                         lblLogoRatioPercent, sbtLogoDefaultValues, lblLogoXMargin,
                                                         speLogoXMargin, lblLogoXMarginPercent, lblLogoYMargin,
                                                         speLogoYMargin, lblLogoYMarginPercent})
        logo->setVisible(on);
    // Both layouts fit the row by a narrow margin. With the logo this box runs from 229 to 300,
    // just before chbLogoAutoSize at 301; with the title it runs from 357 to 425 within the
    // group's 427.
    chbShow360->setGeometry(on ? 229 : kTitleShow360Left, chbShow360->y(), on ? 71 : 68, chbShow360->height());
    cbxTitle->resize(56, cbxTitle->height());
    // With the logo the box ends at 113 + 108 = 221, before chbShow360 at 229. With the title it
    // ends at 65 + 102 = 167, before the font size at 170.
    cbxTitleDisplay->setGeometry(on ? 113 : 65, cbxTitleDisplay->y(), on ? 108 : 102, cbxTitleDisplay->height());
    // sbtRemoveName is in neither list above, because it also depends on a logo being chosen; this
    // call settles its visibility for the new mode.
    ShowLogoName();
    // The second row holds logo controls alone, so there is nothing to unfold in title mode and
    // the timer rests. Stopping it leaves the height as it is; cbxTitleChange does the folding.
    if (on) tmrLogoDisplay->start();
    else tmrLogoDisplay->stop();
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::SetLogoAutoSize(bool on) {
    LogoAutoSize = on;
    if (SaverMode != smParameters) return;
    SetCheckedQuietly(chbLogoAutoSize, on);
    UpdateControlStates();
    UpdateApplyButton();
}

// Serves the settings reader, the spin's handler and the factory button alike. Since the spin is
// set quietly, a call from the factory button does not come back through speLogoRatioChange. The
// margin setters work the same way.
void TfrmScreenSaver::SetLogoRatio(int percent) {
    LogoRatio = percent;
    if (SaverMode != smParameters) return;
    SetValueQuietly(speLogoRatio, percent);
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::SetLogoXMargin(int percent) {
    LogoXMargin = percent;
    if (SaverMode != smParameters) return;
    SetValueQuietly(speLogoXMargin, percent);
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::SetLogoYMargin(int percent) {
    LogoYMargin = percent;
    if (SaverMode != smParameters) return;
    SetValueQuietly(speLogoYMargin, percent);
    UpdateControlStates();
    UpdateApplyButton();
}

// Shows the chosen logo as a tooltip without folder or extension, so logo.png reads as logo. The
// remove button appears when there is a logo to remove and the logo mode is on. Its enabled state
// follows sbtLogoName as it stands now, which UpdateTitleGroupStates may set anew afterwards.
void TfrmScreenSaver::ShowLogoName() {
    const bool named = !LogoFilename.empty();
    sbtLogoName->setToolTip(named ? QString::fromStdString(fs::path(LogoFilename).stem().string()) : QString());
    sbtRemoveName->setVisible(named && LogoDisplay);
    sbtRemoveName->setEnabled(named && sbtLogoName->isEnabled());
}

// TitleGroupStatesFor decides from the form's values and from whether a picture is loaded; this
// method just carries the answer to the controls. A change to what is usable belongs in that
// function, not here.
void TfrmScreenSaver::UpdateTitleGroupStates() {
    const TTitleGroupStates states = TitleGroupStatesFor(*this, !ImageFileName.empty());
    for (QWidget* control : std::initializer_list<QWidget*>{cbxTitleFontSize, chbTitleShadow, sbtTitleColor})
        control->setEnabled(states.fontSize);
    chbShow360->setEnabled(states.show360);
    // When the samples are not to show their colours they are painted in the button colour, which
    // leaves two neutral squares instead of a colour that has no effect.
    const QColor face = palette().color(QPalette::Button);
    FillSample(shpTitleColor, states.samplesShowColours ? ColourFromStored(int(states.colourSample)) : face);
    FillSample(shpTitleShadow, states.samplesShowColours ? ColourFromStored(int(states.shadowSample)) : face);
    for (QWidget* control : std::initializer_list<QWidget*>{sbtLogoName, chbLogoAutoSize, lblLogoXMargin,
                                                            speLogoXMargin, lblLogoXMarginPercent, lblLogoYMargin,
                                                            speLogoYMargin, lblLogoYMarginPercent})
        control->setEnabled(states.name);
    sbtRemoveName->setEnabled(states.removeName);
    // The ratio has a state of its own, apart from the name and the margins, so it can be unusable
    // while the other logo controls are usable.
    for (QWidget* control : std::initializer_list<QWidget*>{lblLogoRatio, speLogoRatio, lblLogoRatioPercent})
        control->setEnabled(states.ratio);
    sbtLogoDefaultValues->setEnabled(states.logoFactory);
}

void TfrmScreenSaver::cbxTitleChange() {
    SetLogoDisplay(cbxTitle->currentIndex() == 1);
    // Unfolds at once when the logo is chosen, without waiting for the timer. Going back to the
    // title has to fold here, because SetLogoDisplay has just stopped the timer that would
    // otherwise do it.
    gbxTitleDisplay->resize(gbxTitleDisplay->width(), LogoDisplay ? kTitleGroupFolding.unfolded
                                                                  : kTitleGroupFolding.folded);
}

void TfrmScreenSaver::cbxTitleDisplayChange() {
    TitleDisplay = cbxTitleDisplay->currentIndex();
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::cbxTitleFontSizeChange() {
    TitleFontSize = cbxTitleFontSize->currentIndex();
    UpdateApplyButton();
}

void TfrmScreenSaver::sbtTitleColorClick() {
    const QColor chosen = ChooseColour(this, ColourFromStored(TitleColor));
    // An invalid colour means that the dialog was left without a choice; the stored colour and the
    // Apply button then stay as they were.
    if (!chosen.isValid()) return;
    TitleColor = StoredFromColour(chosen);
    UpdateTitleGroupStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbTitleShadowClick() {
    TitleShadow = chbTitleShadow->isChecked();
    UpdateTitleGroupStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbShow360Click() {
    TitleShow360 = chbShow360->isChecked();
    UpdateApplyButton();
}

void TfrmScreenSaver::sbtLogoNameClick() {
    const TLogoDialogStart start = LogoDialogStart(LogoFilename, LastLogoPath, ProductFolder().string());
    // LogoDialogStart works out the folder and the proposed name from the current logo, the last
    // folder and the product's folder. It also reports when the remembered folder is of no more
    // use, which is then dropped even if the user picks nothing.
    if (start.forgetLastPath) LastLogoPath.clear();
    const std::vector<std::string> chosen = ChooseFiles(this, {.folder = start.folder,
                                                               .proposedName = start.proposedName,
                                                               .filter = kPictureFileFilter,
                                                               .picturePreview = ImagePreview});
    if (!chosen.empty()) {
        // Makes the path absolute and removes its detours by text alone, so a/../logo.png becomes
        // logo.png in the current folder. Leaving the dialog without a choice skips this block and
        // keeps the former logo.
        LogoFilename = fs::absolute(chosen.front()).lexically_normal().string();
        std::error_code error;
        // The error_code form reports a failed lookup as false instead of throwing. A name that is
        // no regular file clears the logo, while the remembered folder keeps its last good value.
        if (fs::is_regular_file(LogoFilename, error)) LastLogoPath = fs::path(LogoFilename).parent_path().string();
        else LogoFilename.clear();
    }
    ShowLogoName();
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::sbtRemoveNameClick() {
    // LastLogoPath is left alone, so the next dialog can still be given the folder of the logo
    // removed here.
    LogoFilename.clear();
    ShowLogoName();
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbLogoAutoSizeClick() { SetLogoAutoSize(chbLogoAutoSize->isChecked()); }
void TfrmScreenSaver::speLogoRatioChange() { SetLogoRatio(speLogoRatio->value()); }
void TfrmScreenSaver::speLogoXMarginChange() { SetLogoXMargin(speLogoXMargin->value()); }
void TfrmScreenSaver::speLogoYMarginChange() { SetLogoYMargin(speLogoYMargin->value()); }

void TfrmScreenSaver::sbtLogoDefaultValuesClick() {
    // Goes through the setters so that fields, controls and states change together. They set the
    // controls quietly, so none of the four change handlers runs.
    SetLogoAutoSize(true);
    SetLogoRatio(kLogoFactoryRatio);
    SetLogoXMargin(kLogoFactoryXMargin);
    SetLogoYMargin(kLogoFactoryYMargin);
}

void TfrmScreenSaver::tmrLogoDisplayTimer() {
    // Asks for unfolding when the pointer rests on the group and its display list is usable;
    // otherwise the tick works towards the folded height.
    const bool unfold = PointerInside(gbxTitleDisplay) && cbxTitleDisplay->isEnabled();
    // The fold has no state of its own: the group's height and the timer's interval go in, and the
    // next height and interval come out. Another method may therefore resize the group between
    // ticks, and the fold goes on from there.
    const TFoldStep step = FoldTick(kTitleGroupFolding, gbxTitleDisplay->height(), tmrLogoDisplay->interval(), unfold);
    // Raised before it grows, so that it covers the controls below it instead of sliding under
    // them.
    if (step.height > gbxTitleDisplay->height()) gbxTitleDisplay->raise();
    gbxTitleDisplay->resize(gbxTitleDisplay->width(), step.height);
    tmrLogoDisplay->setInterval(step.intervalMs);
}

void TfrmScreenSaver::StopGroupTimers() {
    // Stopping keeps the height and the interval, so RestartGroupTimers resumes a half-finished
    // fold where it stood.
    tmrLogoDisplay->stop();
    tmrBubblesSetup->stop();
}

void TfrmScreenSaver::RestartGroupTimers() {
    // Repeats the conditions under which the timers run elsewhere, so a timer that was at rest
    // before StopGroupTimers is not started by the pair.
    if (LogoDisplay) tmrLogoDisplay->start();
    if (Bubbles && BubblesEnabled) tmrBubblesSetup->start();
}

// Bubbles: nothing happens without the feature.

void TfrmScreenSaver::EnableBubblesControls() {
    if (!BubblesEnabled) return;
    // Enables everything inside the group, the factory button included, so that button's own rule
    // has to be applied after this loop.
    for (QWidget* control : grpBubbles->findChildren<QWidget*>()) control->setEnabled(true);
    UpdateBubblesFactoryButton();
}

void TfrmScreenSaver::UpdateBubblesFactoryButton() {
    if (!btnBubblesDefaultValues) return;
    // Compares what the controls show, not the stored fields, and greys the button when there is
    // nothing left to put back.
    btnBubblesDefaultValues->setEnabled(!BubblesAtFactoryValues(tbBubblesSize->value(), tbBubblesCount->value(),
                                                                tbBubblesSpeed->value(),
                                                                chbRefreshBubbles->isChecked()));
}

void TfrmScreenSaver::chbBubblesClick() {
    if (!BubblesEnabled) return;
    Bubbles = chbBubbles->isChecked();
    // Opens or closes the group at once on a click. Closing has to happen here, because the timer
    // is stopped below and no tick would follow to fold it.
    grpBubbles->resize(grpBubbles->width(), Bubbles ? kBubblesGroupFolding.unfolded : kBubblesGroupFolding.folded);
    if (Bubbles) grpBubbles->raise();
    shpBubblesBevel->setVisible(grpBubbles->height() >= kBevelShapeFrom);
    if (Bubbles) tmrBubblesSetup->start();
    else tmrBubblesSetup->stop();
    UpdateApplyButton();
}

void TfrmScreenSaver::tbBubblesSizeChange() {
    if (!BubblesEnabled) return;
    BubblesSize = tbBubblesSize->value();
    UpdateApplyButton();
}

void TfrmScreenSaver::tbBubblesCountChange() {
    if (!BubblesEnabled) return;
    BubblesCount = tbBubblesCount->value();
    UpdateApplyButton();
}

void TfrmScreenSaver::tbBubblesSpeedChange() {
    if (!BubblesEnabled) return;
    BubblesSpeed = tbBubblesSpeed->value();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbRefreshBubblesClick() {
    if (!BubblesEnabled) return;
    RefreshBubbles = chbRefreshBubbles->isChecked();
    UpdateApplyButton();
}

void TfrmScreenSaver::btnBubblesDefaultValuesClick() {
    if (!BubblesEnabled) return;
    // Setting a bar sends valueChanged when the value differs, and the bar's handler stores it.
    // The check box needs the explicit call further down, because setChecked does not send
    // clicked.
    tbBubblesSize->setValue(kBubblesFactorySize);
    tbBubblesCount->setValue(kBubblesFactoryCount);
    tbBubblesSpeed->setValue(kBubblesFactorySpeed);
    chbRefreshBubbles->setChecked(true);
    chbRefreshBubblesClick();
    UpdateApplyButton();
}

void TfrmScreenSaver::tmrBubblesSetupTimer() {
    if (!BubblesEnabled) return;
    const bool unfold = PointerInside(grpBubbles) && chbBubbles->isEnabled();
    const TFoldStep step = FoldTick(kBubblesGroupFolding, grpBubbles->height(), tmrBubblesSetup->interval(), unfold);
    // The group is raised just when it is about to grow. The bevel at the end is judged by the new
    // height, so the resize has to come before it.
    if (step.height > grpBubbles->height()) grpBubbles->raise();
    grpBubbles->resize(grpBubbles->width(), step.height);
    tmrBubblesSetup->setInterval(step.intervalMs);
    shpBubblesBevel->setVisible(grpBubbles->height() >= kBevelShapeFrom);
}

}  // namespace lmv
