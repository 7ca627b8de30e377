// The configuration panel's controls kept in step with the values: what they
// show, what is usable, and whether there is anything to apply.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "screensaver/config/BubblesGroup.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/config/TitleLogoGroup.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/FolderNameConv.h"

namespace lmv {
namespace {

// 60 has to be reachable, because IntervalAfterSpinChange turns 60 seconds into 1 minute.
constexpr int kIntervalMaximum = 60;
constexpr int kTimesMaximum = 99;
const QColor kMapMarkColour(0, 0, 255);

// Takes the colours of ConfigurationRules, whose lowest byte is red: 0xBFBFFF gives QColor(255,
// 191, 191).
QColor FromBgr(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

void SetSpinColour(QSpinBox* spin, std::uint32_t bgr) {
    // Changes a copy of the spin's own palette, so its other colours are kept; Base is the
    // background behind the number.
    QPalette palette = spin->palette();
    palette.setColor(QPalette::Base, FromBgr(bgr));
    spin->setPalette(palette);
}

// Two arrows pointing apart, across or up and down; grey when scrolling is off.
QPixmap ArrowsPicture(bool vertical, bool coloured) {
    QPixmap pixmap(24, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(coloured ? QColor(0, 0, 192) : QColor(150, 150, 150));
    if (vertical) {
        // Only the arrows across are drawn; for up and down the painter turns by 90 degrees about
        // the centre (12, 8). The shift to the centre and back is needed because rotate turns
        // about the origin, which would move the arrows out of the picture.
        painter.translate(12, 8);
        painter.rotate(90);
        painter.translate(-12, -8);
    }
    painter.drawPolygon(QPolygon({QPoint(1, 8), QPoint(8, 2), QPoint(8, 14)}));
    painter.drawPolygon(QPolygon({QPoint(23, 8), QPoint(16, 2), QPoint(16, 14)}));
    painter.drawRect(8, 6, 8, 4);
    return pixmap;
}

}  // namespace

TConfigurationStates::TConfigurationStates(TSaverServices& services, TConfigurationPanel& panel)
    : services_(services), panel_(panel) {}

// Makes the present values the new reference for Apply. They equal themselves at this moment, so
// the button goes off without a comparison.
void TConfigurationStates::TakeSettingsSnapshot() {
    Snapshot_ = TakeSnapshot(services_.Settings(), panel_.WorkingList());
    panel_.sbtApply->setEnabled(false);
}

// Compares afresh with the snapshot instead of keeping a changed flag, so putting a value back by
// hand disables Apply again. Code that changes a setting or the working list has to call this
// afterwards.
void TConfigurationStates::UpdateApplyButton() {
    panel_.sbtApply->setEnabled(DiffersFromSnapshot(Snapshot_, services_.Settings(), panel_.WorkingList()));
    panel_.BubblesGroup().UpdateBubblesFactoryButton();
}

void TConfigurationStates::ShowImageFileName() {
    TScreenSaverSettings& s = services_.Settings();
    // The shortened name is for display only; the full one stays in the settings and must be taken
    // from there, not from the field.
    panel_.edtImageFileName->setText(QString::fromStdString(CompressFolderName(s.ImageFileName, true)));
    panel_.lblNoPictureSelected->setVisible(s.ImageFileName.empty());
}

// Fills the whole panel from the settings. The flag is raised around the direct assignments and
// lowered before the two calls at the end, because ShowPictureValuesInPanel raises and lowers it
// itself: it is a plain bool, so a nested use would end the outer one early.
void TConfigurationStates::ShowSettingsInPanel() {
    TScreenSaverSettings& s = services_.Settings();
    SettingPanelValues_ = true;
    ShowImageFileName();
    SetCheckedQuietly(panel_.chbImagePreview, s.ImagePreview);
    SetCheckedQuietly(panel_.chbUseImageList, s.UseImageList);
    RememberedAutoChange_ = s.UseImageList;
    panel_.chbUseImageList->setEnabled(panel_.WorkingList().size() > 1);
    SetCheckedQuietly(panel_.rbtTimes, s.ImageChangeByTimes);
    SetCheckedQuietly(panel_.rbtMin, !s.ImageChangeByTimes);
    // The maximum must come before the value, since a spin box clamps: 80 times set under a
    // maximum of 60 would show 60. Lowering the maximum can itself change the number and signal
    // it, which is one reason for SettingPanelValues_.
    panel_.speImageChangeInterval->setMaximum(s.ImageChangeByTimes ? kTimesMaximum : kIntervalMaximum);
    SetValueQuietly(panel_.speImageChangeInterval, s.ImageChangeByTimes ? s.ImageChangeTimes : s.ImageChangeInterval);
    SetIntervalInSeconds(s.IntervalInSeconds);
    SetCheckedQuietly(panel_.chbExitOnMouseMove, s.ExitOnMouseMove);
    SetCheckedQuietly(panel_.chbAutoScrollOff, s.AutoScrollOff);
    SetCheckedQuietly(panel_.chbBackAndForthForNon360, s.BackAndForthForNon360);
    SetCheckedQuietly(panel_.chbHotKeysEnabled, s.HotKeysEnabled);
    QPalette palette = panel_.lblMapMark->palette();
    // The mark takes the normal text colour only if both conditions hold: one of the two
    // connection values and maps being allowed. Otherwise it is blue.
    palette.setColor(QPalette::WindowText, (s.InternetConnection == 1 || s.InternetConnection == 2) && s.ShowMapAllowed
                                               ? panel_.Window().palette().color(QPalette::WindowText)
                                               : kMapMarkColour);
    panel_.lblMapMark->setPalette(palette);
    panel_.SelectLanguageItem(s.Language);
    SettingPanelValues_ = false;
    ShowGroupValuesInPanel();
    ShowPictureValuesInPanel();
}

void TConfigurationStates::ShowGroupValuesInPanel() {
    TScreenSaverSettings& s = services_.Settings();
    panel_.TitleGroup().ShowValues();
    panel_.BubblesGroup().ShowValues();
    panel_.TitleGroup().SetLogoDisplay(s.LogoDisplay);
    panel_.BubblesGroup().RestartFolding();
}

// Must be paired with RestartGroupTimers on every way out, as the list editor command does, or the
// groups no longer fold.
void TConfigurationStates::StopGroupTimers() {
    panel_.TitleGroup().StopFolding();
    panel_.BubblesGroup().StopFolding();
}

void TConfigurationStates::RestartGroupTimers() {
    panel_.TitleGroup().RestartFolding();
    panel_.BubblesGroup().RestartFolding();
}

// Shows the values that belong to the picture, as needed after another picture's parameters were
// loaded. The increment and timer spins are not set here: UpdateControlStates at the end fills
// them, because their number depends on the global switches.
void TConfigurationStates::ShowPictureValuesInPanel() {
    TScreenSaverSettings& s = services_.Settings();
    SettingPanelValues_ = true;
    SetCheckedQuietly(panel_.chbAutoScroll, s.AutoScroll);
    SetCheckedQuietly(panel_.rbtLeft, s.ScrollDirection == 1);
    // The pair is set from one value: anything other than 1 counts as right, so one of the two is
    // always checked.
    SetCheckedQuietly(panel_.rbtRight, s.ScrollDirection != 1);
    // The item order differs from the stored codes: a stored 2 selects item 0.
    panel_.rgAutoReverse->SetItemIndex(ItemOfAutoReverse(s.AutoReverse));
    panel_.rgOrientation->SetItemIndex(s.Orientation);
    SetValueQuietly(panel_.speReverseDelay, s.ReverseDelay);
    SetCheckedQuietly(panel_.chbMirrorImage, s.AddMirror);
    SetCheckedQuietly(panel_.chbSynchronizeOnFrame, s.SynchronizeOnFrame);
    SetCheckedQuietly(panel_.chbIncrementFromScreenWidth, s.IncrementFromWidth);
    SetCheckedQuietly(panel_.chbGlobalTimer, s.GlobalTimer);
    SetCheckedQuietly(panel_.chbGlobalIncrement, s.GlobalIncrement);
    SetStretchFilterCombo();
    panel_.lblAspectRatio->setText(panel_.Texts().txtAspectRatio + QString::number(s.AspectRatioNumerator) +
                                   QStringLiteral(" / ") + QString::number(s.AspectRatioDenominator));
    SettingPanelValues_ = false;
    UpdateControlStates();
}

// Changes the unit and its caption only; the number in the spin is not converted, so a caller that
// changes units has to set it as well.
void TConfigurationStates::SetIntervalInSeconds(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    s.IntervalInSeconds = on;
    panel_.rbtMin->setText(on ? panel_.Texts().txtIntervalSeconds : panel_.Texts().txtIntervalMinutes);
}

// Keeps setting and check box together. It leaves RememberedAutoChange_ alone, which is how a
// discard can switch the automatic change off and still restore it.
void TConfigurationStates::SetUseImageList(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    s.UseImageList = on;
    SetCheckedQuietly(panel_.chbUseImageList, on);
}

void TConfigurationStates::SetGlobalIncrement(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    // The setting must be written before PanelStatesFor reads it. With an own increment of 2 and a
    // global one of 5, switching on shows 5 and switching off shows 2 again; neither stored value
    // changes.
    s.GlobalIncrement = on;
    // False is enough for the last argument, since it only decides about adding to the list, which
    // isn't read here.
    const TPanelStates states = PanelStatesFor(s, int(panel_.WorkingList().size()), false);
    SetValueQuietly(panel_.speIncrement, states.incrementShown);
    SetSpinColour(panel_.speIncrement, states.incrementColour);
    panel_.lblScrSize->setVisible(states.scrSizeVisible);
}

void TConfigurationStates::SetGlobalTimer(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    // Works as SetGlobalIncrement does: setting first, then the number and colour that follow from
    // it.
    s.GlobalTimer = on;
    const TPanelStates states = PanelStatesFor(s, int(panel_.WorkingList().size()), false);
    SetValueQuietly(panel_.speTimer, states.timerShown);
    SetSpinColour(panel_.speTimer, states.timerColour);
}

void TConfigurationStates::SetStretchFilterCombo() {
    TScreenSaverSettings& s = services_.Settings();
    // Holds back the combo's signals until the function returns, so showing the filter doesn't
    // look like a choice by the user.
    const QSignalBlocker blocker(panel_.cbxStretchFilter);
    panel_.cbxStretchFilter->setCurrentIndex(ComboIndexOfStretchFilter(s.StretchFilter));
}

void TConfigurationStates::ShowGlobalStretchFilter() {
    const TPanelStates states = PanelStatesFor(services_.Settings(), int(panel_.WorkingList().size()), false);
    // The combo moves right while the global mark is visible, and back when it is hidden.
    panel_.cbxStretchFilter->move(states.stretchFilterGlobalMark ? 64 : 42, panel_.cbxStretchFilter->y());
    panel_.lblGlobalFilter->setVisible(states.stretchFilterGlobalMark);
    panel_.cbxStretchFilter->setEnabled(states.stretchFilterEnabled);
    // The caption greys with the combo, the mark stays readable.
    const QPalette& window = panel_.Window().palette();
    QPalette palette = panel_.grpStretchFilter->palette();
    // The group box itself stays enabled, because disabling it would disable the mark inside it
    // too. Its caption is greyed by borrowing the window's disabled text colour.
    palette.setColor(QPalette::WindowText, states.stretchFilterEnabled
                                               ? window.color(QPalette::WindowText)
                                               : window.color(QPalette::Disabled, QPalette::WindowText));
    panel_.grpStretchFilter->setPalette(palette);
}

// Brings the panel's controls in line with the settings and the working list in one pass. It can
// be repeated at any time, and is needed after a change to the picture, the list or a switch that
// other controls depend on.
void TConfigurationStates::UpdateControlStates() {
    TScreenSaverSettings& s = services_.Settings();
    const TPanelStates states = PanelStatesFor(s, int(panel_.WorkingList().size()), IsImageInList(s.ImageFileName));
    panel_.BubblesGroup().EnableBubblesControls();
    panel_.chbAutoScrollOff->setEnabled(true);
    panel_.TitleGroup().SetPictureControlsEnabled(states.pictureControls);
    for (QWidget* control : std::initializer_list<QWidget*>{
             panel_.chbAutoScroll, panel_.chbMirrorImage, panel_.rgAutoReverse, panel_.rgOrientation,
             panel_.chbSynchronizeOnFrame, panel_.chbIncrementFromScreenWidth, panel_.lblAspectRatio,
             panel_.chbGlobalTimer, panel_.chbGlobalIncrement})
        control->setEnabled(states.pictureControls);
    panel_.sbtGradientSetup->setEnabled(states.gradientSetup);
    panel_.sbtGradientSetup->setVisible(states.gradientSetup);
    panel_.lblAspectRatio->setVisible(states.aspectRatioVisible);
    ShowGlobalStretchFilter();
    panel_.TitleGroup().UpdateTitleGroupStates();

    const TDiscardButton discard = DiscardButtonFor(DiscardPending_, !s.ImageFileName.empty());
    // The result is written back, so this pass is what ends a pending discard once a picture is
    // set. Until then the button reads "Restore" and stays enabled although there is no picture.
    DiscardPending_ = discard.pending;
    panel_.sbtDiscardImage->setText(discard.restoreCaption ? panel_.Texts().txtRestore : panel_.Texts().txtDiscard);
    panel_.sbtDiscardImage->setEnabled(discard.enabled);
    panel_.sbtAddToList->setEnabled(states.addToList);
    for (QWidget* control :
         std::initializer_list<QWidget*>{panel_.lblReverseDelay, panel_.speReverseDelay, panel_.lblReverseDelayMs})
        control->setEnabled(states.reverseDelay);
    panel_.lblIncrement->setEnabled(states.increment);
    panel_.speIncrement->setEnabled(states.increment);
    // Passing the present value changes no setting; it refreshes the number, the colour and the
    // screen size label. The timer call below does the same for its spin.
    SetGlobalIncrement(s.GlobalIncrement);
    SetGlobalTimer(s.GlobalTimer);
    for (QWidget* control : std::initializer_list<QWidget*>{panel_.lblTimer, panel_.speTimer, panel_.lblTimerMs})
        control->setEnabled(states.timer);
    panel_.rbtLeft->setEnabled(states.direction);
    panel_.rbtRight->setEnabled(states.direction);
    panel_.imgLeftRight->setEnabled(states.direction);
    panel_.imgUpDown->setEnabled(states.direction);
    ShowDirectionArrows(states.direction);
    UpdateImageChangeControls();
}

// Computes its own states, so it can also be called without UpdateControlStates, which runs it as
// its last step.
void TConfigurationStates::UpdateImageChangeControls() {
    TScreenSaverSettings& s = services_.Settings();
    const TPanelStates states = PanelStatesFor(s, int(panel_.WorkingList().size()), false);
    for (QWidget* control :
         std::initializer_list<QWidget*>{panel_.speImageChangeInterval, panel_.rbtMin, panel_.rbtTimes})
        control->setEnabled(states.intervalSpin);
    SetCheckedQuietly(panel_.chbHotKeysEnabled, s.HotKeysEnabled);
    // With three entries, automatic change on and an interval of 10, the global display mode is
    // forced; with one entry and a picture set it is not.
    panel_.DisplayModeChoice().ShowDisplayModeChoice(states.globalDisplayModeForced);
}

bool TConfigurationStates::IsImageInList(const std::string& file) const { return FindEntry(panel_.WorkingList(), file) >= 0; }

// Gives the index of the file's entry, or a negative number if it isn't listed, in which case
// nothing is loaded whatever load says. After loading, the caller has to show the picture values
// again, as sbtSelectImageClick does.
int TConfigurationStates::FindImageInList(const std::string& file, bool load) {
    const int index = FindEntry(panel_.WorkingList(), file);
    if (index >= 0 && load) services_.Changes().LoadEntryParameters(panel_.WorkingList()[std::size_t(index)]);
    return index;
}

void TConfigurationStates::ShowDirectionArrows(bool coloured) {
    TScreenSaverSettings& s = services_.Settings();
    panel_.imgLeftRight->setPixmap(ArrowsPicture(false, coloured));
    panel_.imgUpDown->setPixmap(ArrowsPicture(true, coloured));
    // An orientation other than 1 and 2 leaves both pairs of arrows visible; each of those two
    // values hides one pair.
    panel_.imgLeftRight->setVisible(s.Orientation != 2);
    panel_.imgUpDown->setVisible(s.Orientation != 1);
}

}  // namespace lmv
