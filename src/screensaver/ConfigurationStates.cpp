// The configuration panel's controls kept in step with the values: what they
// show, what is usable, and whether there is anything to apply.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "screensaver/BubblesGroup.h"
#include "screensaver/ConfigurationWidgets.h"
#include "screensaver/DisplayModeChoice.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/RadioGroup.h"
#include "screensaver/ScreenSaverTexts.h"
#include "screensaver/TitleLogoGroup.h"
#include "shared/FolderNameConv.h"

namespace lmv {
namespace {

// The two upper limits of the same spin box, speImageChangeInterval: this one for a time interval,
// the next for a number of times.
constexpr int kIntervalMaximum = 60;
constexpr int kTimesMaximum = 99;
const QColor kMapMarkColour(0, 0, 255);

// Red is in the lowest byte and blue in the third, so 0xFF8000 gives red 0, green 128, blue 255.
// The top byte is ignored.
QColor FromBgr(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

void SetSpinColour(QSpinBox* spin, std::uint32_t bgr) {
    QPalette palette = spin->palette();
    // Base is the background behind the number, so the digits keep their colour.
    palette.setColor(QPalette::Base, FromBgr(bgr));
    spin->setPalette(palette);
}

}  // namespace

// Values and list are copied together as the state UpdateApplyButton compares with. Nothing can
// differ right after that, so the button is disabled without a comparison.
void TfrmScreenSaver::TakeSettingsSnapshot() {
    Snapshot = TakeSnapshot(*this, WorkingList);
    ListChanged = false;
    sbtApply->setEnabled(false);
}

// Compares with the snapshot instead of noting that something was touched, so a value changed and
// then set back disables the button again. Handlers call it after their last change.
void TfrmScreenSaver::UpdateApplyButton() {
    if (Run_.SaverMode() != smParameters) return;
    ListChanged = !ImageListsEqual(WorkingList, Snapshot.list);
    sbtApply->setEnabled(DiffersFromSnapshot(Snapshot, *this, WorkingList));
    BubblesGroup_->UpdateBubblesFactoryButton();
}

void TfrmScreenSaver::ShowImageFileName() {
    edtImageFileName->setText(QString::fromStdString(CompressFolderName(ImageFileName, true)));
    lblNoPictureSelected->setVisible(ImageFileName.empty());
}

void TfrmScreenSaver::ShowSettingsInPanel() {
    // Marks the changes below as coming from the code and not the user. It is lowered before
    // ShowPictureValuesInPanel, which raises and lowers the same flag itself.
    SettingPanelValues_ = true;
    ShowImageFileName();
    SetCheckedQuietly(chbImagePreview, ImagePreview);
    SetCheckedQuietly(chbUseImageList, UseImageList);
    // Keeps the starting point for a later discard or list edit in step with the loaded setting.
    RememberedAutoChange = UseImageList;
    chbUseImageList->setEnabled(WorkingList.size() > 1);
    SetCheckedQuietly(rbtTimes, ImageChangeByTimes);
    SetCheckedQuietly(rbtMin, !ImageChangeByTimes);
    // The maximum has to be set before the value, because a spin box cuts a value to its range: 80
    // times under the old limit of 60 would show as 60.
    speImageChangeInterval->setMaximum(ImageChangeByTimes ? kTimesMaximum : kIntervalMaximum);
    SetValueQuietly(speImageChangeInterval, ImageChangeByTimes ? ImageChangeTimes : ImageChangeInterval);
    SetIntervalInSeconds(IntervalInSeconds);
    SetCheckedQuietly(chbExitOnMouseMove, ExitOnMouseMove);
    SetCheckedQuietly(chbAutoScrollOff, AutoScrollOff);
    SetCheckedQuietly(chbBackAndForthForNon360, BackAndForthForNon360);
    SetCheckedQuietly(chbHotKeysEnabled, HotKeysEnabled);
    QPalette palette = lblMapMark->palette();
    // The mark has the window's normal text colour only with connection 1 or 2 and the map
    // allowed; otherwise it is blue.
    palette.setColor(QPalette::WindowText, (InternetConnection == 1 || InternetConnection == 2) && ShowMapAllowed
                                               ? this->palette().color(QPalette::WindowText)
                                               : kMapMarkColour);
    lblMapMark->setPalette(palette);
    SelectLanguageItem(Language);
    SettingPanelValues_ = false;
    ShowGroupValuesInPanel();
    ShowPictureValuesInPanel();
}

void TfrmScreenSaver::ShowGroupValuesInPanel() {
    TitleGroup_->ShowValues();
    BubblesGroup_->ShowValues();
    TitleGroup_->SetLogoDisplay(LogoDisplay);
    BubblesGroup_->RestartFolding();
}

// Pairs with RestartGroupTimers: a caller that stops the folding has to start it again on its way
// out.
void TfrmScreenSaver::StopGroupTimers() {
    TitleGroup_->StopFolding();
    BubblesGroup_->StopFolding();
}

void TfrmScreenSaver::RestartGroupTimers() {
    TitleGroup_->RestartFolding();
    BubblesGroup_->RestartFolding();
}

// Shows the values that belong to one picture, so it runs again whenever another picture or entry
// is chosen. Values must already be in the members, since they are only read here.
void TfrmScreenSaver::ShowPictureValuesInPanel() {
    SettingPanelValues_ = true;
    SetCheckedQuietly(chbAutoScroll, AutoScroll);
    SetCheckedQuietly(rbtLeft, ScrollDirection == 1);
    // Any direction other than 1 counts as right, so one of the two buttons is always checked.
    SetCheckedQuietly(rbtRight, ScrollDirection != 1);
    rgAutoReverse->SetItemIndex(ItemOfAutoReverse(AutoReverse));
    rgOrientation->SetItemIndex(Orientation);
    SetValueQuietly(speReverseDelay, ReverseDelay);
    SetCheckedQuietly(chbMirrorImage, AddMirror);
    SetCheckedQuietly(chbSynchronizeOnFrame, SynchronizeOnFrame);
    SetCheckedQuietly(chbIncrementFromScreenWidth, IncrementFromWidth);
    SetCheckedQuietly(chbGlobalTimer, GlobalTimer);
    SetCheckedQuietly(chbGlobalIncrement, GlobalIncrement);
    SetStretchFilterCombo();
    lblAspectRatio->setText(Texts().txtAspectRatio + QString::number(AspectRatioNumerator) + QStringLiteral(" / ") +
                            QString::number(AspectRatioDenominator));
    SettingPanelValues_ = false;
    // Also fills speIncrement and speTimer, which are not set above because their number depends
    // on the global switches.
    UpdateControlStates();
}

void TfrmScreenSaver::SetIntervalInSeconds(bool on) {
    IntervalInSeconds = on;
    rbtMin->setText(on ? Texts().txtIntervalSeconds : Texts().txtIntervalMinutes);
}

// The check box is set quietly, so its own handler does not answer a change made from code.
void TfrmScreenSaver::SetUseImageList(bool on) {
    UseImageList = on;
    SetCheckedQuietly(chbUseImageList, on);
}

void TfrmScreenSaver::SetGlobalIncrement(bool on) {
    // Stored first, because PanelStatesFor reads it from this object to choose the number and
    // colour to show.
    GlobalIncrement = on;
    // The last argument is where UpdateControlStates passes IsImageInList. Here it is simply
    // false, and only the increment and screen size fields of the result are used.
    const TPanelStates states = PanelStatesFor(*this, int(WorkingList.size()), false);
    SetValueQuietly(speIncrement, states.incrementShown);
    SetSpinColour(speIncrement, states.incrementColour);
    lblScrSize->setVisible(states.scrSizeVisible);
}

// Works like SetGlobalIncrement: the member first, then the number and colour derived from it.
void TfrmScreenSaver::SetGlobalTimer(bool on) {
    GlobalTimer = on;
    const TPanelStates states = PanelStatesFor(*this, int(WorkingList.size()), false);
    SetValueQuietly(speTimer, states.timerShown);
    SetSpinColour(speTimer, states.timerColour);
}

void TfrmScreenSaver::SetStretchFilterCombo() {
    // Holds the combo's signals back until the method returns.
    const QSignalBlocker blocker(cbxStretchFilter);
    cbxStretchFilter->setCurrentIndex(ComboIndexOfStretchFilter(StretchFilter));
}

void TfrmScreenSaver::ShowGlobalStretchFilter() {
    // Lets the method be called while there is no combo yet.
    if (!cbxStretchFilter) return;
    const TPanelStates states = PanelStatesFor(*this, int(WorkingList.size()), false);
    // The combo moves 22 pixels to the right, from 42 to 64, when the global mark is shown.
    cbxStretchFilter->move(states.stretchFilterGlobalMark ? 64 : 42, cbxStretchFilter->y());
    lblGlobalFilter->setVisible(states.stretchFilterGlobalMark);
    cbxStretchFilter->setEnabled(states.stretchFilterEnabled);
    // The caption greys with the combo, the mark stays readable.
    QPalette palette = grpStretchFilter->palette();
    // The group box is not disabled here; its caption only borrows the window's disabled text
    // colour.
    palette.setColor(QPalette::WindowText, states.stretchFilterEnabled ? this->palette().color(QPalette::WindowText)
                                                                        : this->palette().color(QPalette::Disabled,
                                                                                                QPalette::WindowText));
    grpStretchFilter->setPalette(palette);
}

// Derives the usable and visible state of the controls from the current values, so it can be
// called after any change and repeated without harm. It does not judge whether there is something
// to apply; that is left to UpdateApplyButton.
void TfrmScreenSaver::UpdateControlStates() {
    if (Run_.SaverMode() != smParameters) return;
    const TPanelStates states = PanelStatesFor(*this, int(WorkingList.size()), IsImageInList(ImageFileName));
    BubblesGroup_->EnableBubblesControls();
    chbAutoScrollOff->setEnabled(true);
    TitleGroup_->SetPictureControlsEnabled(states.pictureControls);
    for (QWidget* control : std::initializer_list<QWidget*>{chbAutoScroll, chbMirrorImage, rgAutoReverse, rgOrientation,
                                                            chbSynchronizeOnFrame, chbIncrementFromScreenWidth,
                                                            lblAspectRatio, chbGlobalTimer, chbGlobalIncrement})
        control->setEnabled(states.pictureControls);
    sbtGradientSetup->setEnabled(states.gradientSetup);
    sbtGradientSetup->setVisible(states.gradientSetup);
    lblAspectRatio->setVisible(states.aspectRatioVisible);
    ShowGlobalStretchFilter();
    TitleGroup_->UpdateTitleGroupStates();

    const TDiscardButton discard = DiscardButtonFor(DiscardPending, !ImageFileName.empty());
    // The pending state is written back here, so this method changes a value and not only
    // controls. sbtDiscardImageClick relies on it after a restore.
    DiscardPending = discard.pending;
    sbtDiscardImage->setText(discard.restoreCaption ? Texts().txtRestore : Texts().txtDiscard);
    sbtDiscardImage->setEnabled(discard.enabled);
    sbtAddToList->setEnabled(states.addToList);
    for (QWidget* control : std::initializer_list<QWidget*>{lblReverseDelay, speReverseDelay, lblReverseDelayMs})
        control->setEnabled(states.reverseDelay);
    lblIncrement->setEnabled(states.increment);
    speIncrement->setEnabled(states.increment);
    // Passing the members their own values changes no setting; it refreshes the number and colour
    // shown for each.
    SetGlobalIncrement(GlobalIncrement);
    SetGlobalTimer(GlobalTimer);
    for (QWidget* control : std::initializer_list<QWidget*>{lblTimer, speTimer, lblTimerMs})
        control->setEnabled(states.timer);
    rbtLeft->setEnabled(states.direction);
    rbtRight->setEnabled(states.direction);
    imgLeftRight->setEnabled(states.direction);
    imgUpDown->setEnabled(states.direction);
    ShowDirectionArrows(states.direction);
    UpdateImageChangeControls();
}

// The part of the update that concerns changing pictures, kept apart so that callers can run it
// alone.
void TfrmScreenSaver::UpdateImageChangeControls() {
    if (Run_.SaverMode() != smParameters) return;
    const TPanelStates states = PanelStatesFor(*this, int(WorkingList.size()), false);
    for (QWidget* control : std::initializer_list<QWidget*>{speImageChangeInterval, rbtMin, rbtTimes})
        control->setEnabled(states.intervalSpin);
    SetCheckedQuietly(chbHotKeysEnabled, HotKeysEnabled);
    DisplayModeChoice_->ShowDisplayModeChoice(states.globalDisplayModeForced);
}

void TfrmScreenSaver::EnableConfigurationControls(bool on) {
    // The panel's own enabled state keeps each control's, so on brings back what off found.
    pnlParameters->setEnabled(on);
    // The list may have changed while the panel was off, so the states are worked out afresh and
    // not just uncovered.
    if (on) {
        chbUseImageList->setEnabled(WorkingList.size() > 1);
        UpdateControlStates();
    }
    // Runs for on and off alike. ShowMapAllowed plays no part here; it affects the mark's colour
    // only.
    lblMapMark->setVisible(HotKeysEnabled && (InternetConnection == 1 || InternetConnection == 2));
    // Painted at once, so the new look does not wait for the caller to return to the event loop.
    pnlParameters->repaint();
}

bool TfrmScreenSaver::IsImageInList(const std::string& file) const { return FindEntry(WorkingList, file) >= 0; }

// Returns -1 or another negative number when the file is not listed, and then loads nothing.
// Loading changes the values only; the caller has to show them in the panel.
int TfrmScreenSaver::FindImageInList(const std::string& file, bool load) {
    const int index = FindEntry(WorkingList, file);
    if (index >= 0 && load) LoadEntryParameters(WorkingList[std::size_t(index)]);
    return index;
}

}  // namespace lmv
