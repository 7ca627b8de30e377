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

#include "screensaver/config/BubblesGroup.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/config/TitleLogoGroup.h"
#include "screensaver/shell/SaverServices.h"
#include "screensaver/shell/ScreenSaverSettings.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/FolderNameConv.h"

namespace lmv {
namespace {

constexpr int kIntervalMaximum = 60;
constexpr int kTimesMaximum = 99;
const QColor kMapMarkColour(0, 0, 255);

QColor FromBgr(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

void SetSpinColour(QSpinBox* spin, std::uint32_t bgr) {
    QPalette palette = spin->palette();
    palette.setColor(QPalette::Base, FromBgr(bgr));
    spin->setPalette(palette);
}

}  // namespace

void TConfigurationPanel::TakeSettingsSnapshot() {
    Snapshot_ = TakeSnapshot(services_.Settings(), WorkingList());
    sbtApply->setEnabled(false);
}

void TConfigurationPanel::UpdateApplyButton() {
    sbtApply->setEnabled(DiffersFromSnapshot(Snapshot_, services_.Settings(), WorkingList()));
    BubblesGroup_->UpdateBubblesFactoryButton();
}

void TConfigurationPanel::ShowImageFileName() {
    TScreenSaverSettings& s = services_.Settings();
    edtImageFileName->setText(QString::fromStdString(CompressFolderName(s.ImageFileName, true)));
    lblNoPictureSelected->setVisible(s.ImageFileName.empty());
}

void TConfigurationPanel::ShowSettingsInPanel() {
    TScreenSaverSettings& s = services_.Settings();
    SettingPanelValues_ = true;
    ShowImageFileName();
    SetCheckedQuietly(chbImagePreview, s.ImagePreview);
    SetCheckedQuietly(chbUseImageList, s.UseImageList);
    RememberedAutoChange_ = s.UseImageList;
    chbUseImageList->setEnabled(WorkingList().size() > 1);
    SetCheckedQuietly(rbtTimes, s.ImageChangeByTimes);
    SetCheckedQuietly(rbtMin, !s.ImageChangeByTimes);
    speImageChangeInterval->setMaximum(s.ImageChangeByTimes ? kTimesMaximum : kIntervalMaximum);
    SetValueQuietly(speImageChangeInterval, s.ImageChangeByTimes ? s.ImageChangeTimes : s.ImageChangeInterval);
    SetIntervalInSeconds(s.IntervalInSeconds);
    SetCheckedQuietly(chbExitOnMouseMove, s.ExitOnMouseMove);
    SetCheckedQuietly(chbAutoScrollOff, s.AutoScrollOff);
    SetCheckedQuietly(chbBackAndForthForNon360, s.BackAndForthForNon360);
    SetCheckedQuietly(chbHotKeysEnabled, s.HotKeysEnabled);
    QPalette palette = lblMapMark->palette();
    palette.setColor(QPalette::WindowText, (s.InternetConnection == 1 || s.InternetConnection == 2) && s.ShowMapAllowed
                                               ? Window().palette().color(QPalette::WindowText)
                                               : kMapMarkColour);
    lblMapMark->setPalette(palette);
    SelectLanguageItem(s.Language);
    SettingPanelValues_ = false;
    ShowGroupValuesInPanel();
    ShowPictureValuesInPanel();
}

void TConfigurationPanel::ShowGroupValuesInPanel() {
    TScreenSaverSettings& s = services_.Settings();
    TitleGroup_->ShowValues();
    BubblesGroup_->ShowValues();
    TitleGroup_->SetLogoDisplay(s.LogoDisplay);
    BubblesGroup_->RestartFolding();
}

void TConfigurationPanel::StopGroupTimers() {
    TitleGroup_->StopFolding();
    BubblesGroup_->StopFolding();
}

void TConfigurationPanel::RestartGroupTimers() {
    TitleGroup_->RestartFolding();
    BubblesGroup_->RestartFolding();
}

void TConfigurationPanel::ShowPictureValuesInPanel() {
    TScreenSaverSettings& s = services_.Settings();
    SettingPanelValues_ = true;
    SetCheckedQuietly(chbAutoScroll, s.AutoScroll);
    SetCheckedQuietly(rbtLeft, s.ScrollDirection == 1);
    SetCheckedQuietly(rbtRight, s.ScrollDirection != 1);
    rgAutoReverse->SetItemIndex(ItemOfAutoReverse(s.AutoReverse));
    rgOrientation->SetItemIndex(s.Orientation);
    SetValueQuietly(speReverseDelay, s.ReverseDelay);
    SetCheckedQuietly(chbMirrorImage, s.AddMirror);
    SetCheckedQuietly(chbSynchronizeOnFrame, s.SynchronizeOnFrame);
    SetCheckedQuietly(chbIncrementFromScreenWidth, s.IncrementFromWidth);
    SetCheckedQuietly(chbGlobalTimer, s.GlobalTimer);
    SetCheckedQuietly(chbGlobalIncrement, s.GlobalIncrement);
    SetStretchFilterCombo();
    lblAspectRatio->setText(Texts().txtAspectRatio + QString::number(s.AspectRatioNumerator) + QStringLiteral(" / ") +
                            QString::number(s.AspectRatioDenominator));
    SettingPanelValues_ = false;
    UpdateControlStates();
}

void TConfigurationPanel::SetIntervalInSeconds(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    s.IntervalInSeconds = on;
    rbtMin->setText(on ? Texts().txtIntervalSeconds : Texts().txtIntervalMinutes);
}

void TConfigurationPanel::SetUseImageList(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    s.UseImageList = on;
    SetCheckedQuietly(chbUseImageList, on);
}

void TConfigurationPanel::SetGlobalIncrement(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    s.GlobalIncrement = on;
    const TPanelStates states = PanelStatesFor(s, int(WorkingList().size()), false);
    SetValueQuietly(speIncrement, states.incrementShown);
    SetSpinColour(speIncrement, states.incrementColour);
    lblScrSize->setVisible(states.scrSizeVisible);
}

void TConfigurationPanel::SetGlobalTimer(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    s.GlobalTimer = on;
    const TPanelStates states = PanelStatesFor(s, int(WorkingList().size()), false);
    SetValueQuietly(speTimer, states.timerShown);
    SetSpinColour(speTimer, states.timerColour);
}

void TConfigurationPanel::SetStretchFilterCombo() {
    TScreenSaverSettings& s = services_.Settings();
    const QSignalBlocker blocker(cbxStretchFilter);
    cbxStretchFilter->setCurrentIndex(ComboIndexOfStretchFilter(s.StretchFilter));
}

void TConfigurationPanel::ShowGlobalStretchFilter() {
    const TPanelStates states = PanelStatesFor(services_.Settings(), int(WorkingList().size()), false);
    cbxStretchFilter->move(states.stretchFilterGlobalMark ? 64 : 42, cbxStretchFilter->y());
    lblGlobalFilter->setVisible(states.stretchFilterGlobalMark);
    cbxStretchFilter->setEnabled(states.stretchFilterEnabled);
    // The caption greys with the combo, the mark stays readable.
    const QPalette& window = Window().palette();
    QPalette palette = grpStretchFilter->palette();
    palette.setColor(QPalette::WindowText, states.stretchFilterEnabled
                                               ? window.color(QPalette::WindowText)
                                               : window.color(QPalette::Disabled, QPalette::WindowText));
    grpStretchFilter->setPalette(palette);
}

void TConfigurationPanel::UpdateControlStates() {
    TScreenSaverSettings& s = services_.Settings();
    const TPanelStates states = PanelStatesFor(s, int(WorkingList().size()), IsImageInList(s.ImageFileName));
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

    const TDiscardButton discard = DiscardButtonFor(DiscardPending_, !s.ImageFileName.empty());
    DiscardPending_ = discard.pending;
    sbtDiscardImage->setText(discard.restoreCaption ? Texts().txtRestore : Texts().txtDiscard);
    sbtDiscardImage->setEnabled(discard.enabled);
    sbtAddToList->setEnabled(states.addToList);
    for (QWidget* control : std::initializer_list<QWidget*>{lblReverseDelay, speReverseDelay, lblReverseDelayMs})
        control->setEnabled(states.reverseDelay);
    lblIncrement->setEnabled(states.increment);
    speIncrement->setEnabled(states.increment);
    SetGlobalIncrement(s.GlobalIncrement);
    SetGlobalTimer(s.GlobalTimer);
    for (QWidget* control : std::initializer_list<QWidget*>{lblTimer, speTimer, lblTimerMs})
        control->setEnabled(states.timer);
    rbtLeft->setEnabled(states.direction);
    rbtRight->setEnabled(states.direction);
    imgLeftRight->setEnabled(states.direction);
    imgUpDown->setEnabled(states.direction);
    ShowDirectionArrows(states.direction);
    UpdateImageChangeControls();
}

void TConfigurationPanel::UpdateImageChangeControls() {
    TScreenSaverSettings& s = services_.Settings();
    const TPanelStates states = PanelStatesFor(s, int(WorkingList().size()), false);
    for (QWidget* control : std::initializer_list<QWidget*>{speImageChangeInterval, rbtMin, rbtTimes})
        control->setEnabled(states.intervalSpin);
    SetCheckedQuietly(chbHotKeysEnabled, s.HotKeysEnabled);
    DisplayModeChoice_->ShowDisplayModeChoice(states.globalDisplayModeForced);
}

void TConfigurationPanel::EnableConfigurationControls(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    // The panel's own enabled state keeps each control's, so on brings back what off found.
    pnlParameters->setEnabled(on);
    if (on) {
        chbUseImageList->setEnabled(WorkingList().size() > 1);
        UpdateControlStates();
    }
    lblMapMark->setVisible(s.HotKeysEnabled && (s.InternetConnection == 1 || s.InternetConnection == 2));
    pnlParameters->repaint();
}

bool TConfigurationPanel::IsImageInList(const std::string& file) const { return FindEntry(WorkingList(), file) >= 0; }

int TConfigurationPanel::FindImageInList(const std::string& file, bool load) {
    const int index = FindEntry(WorkingList(), file);
    if (index >= 0 && load) services_.Changes().LoadEntryParameters(WorkingList()[std::size_t(index)]);
    return index;
}

}  // namespace lmv
