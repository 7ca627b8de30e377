// The configuration panel's handlers: the values its controls edit, the
// frame buttons and the site's pages.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/AboutScr_fm.h"
#include "screensaver/MessageDialogScr_fm.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/RadioGroup.h"
#include "screensaver/ScreenSaverSettingsStore.h"
#include "screensaver/ScreenSaverTexts.h"
#include "screensaver/SitePages.h"
#include "shared/FileVersionInfo.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/VexoConv.h"

namespace lmv {
namespace {

// One spin box serves both kinds of picture change. rbtMinMouseUp and rbtTimesClick swap its limit
// between 60 for an interval and 99 for a number of times.
constexpr int kIntervalMaximum = 60;
constexpr int kTimesMaximum = 99;
// This colour is also the mark's state: blue text means the map key is offered but not on. Code
// that writes the mark's colour has to use exactly this value, or MapMarkOffered no longer
// recognises the offer.
const QColor kMapMarkOffColour(0, 0, 255);
constexpr int kMapMarkMs = 2000;

bool MapMarkOffered(const QLabel& mark) { return mark.palette().color(QPalette::WindowText) == kMapMarkOffColour; }

}  // namespace

// Runs after the panel's controls are made, since it connects to them. The spins are guarded by
// SettingPanelValues_ because valueChanged also comes when code sets a value; clicked and
// activated come from the user alone and need no guard.
void TfrmScreenSaver::ConnectPanelHandlers() {
    const auto onClick = [this](QAbstractButton* button, void (TfrmScreenSaver::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    const auto onValue = [this](QSpinBox* spin, void (TfrmScreenSaver::*handler)()) {
        connect(spin, &QSpinBox::valueChanged, this, [this, handler] {
            if (!SettingPanelValues_) (this->*handler)();
        });
    };
    onClick(sbtSelectImage, &TfrmScreenSaver::sbtSelectImageClick);
    onClick(sbtDiscardImage, &TfrmScreenSaver::sbtDiscardImageClick);
    onClick(sbtAddToList, &TfrmScreenSaver::sbtAddToListClick);
    onClick(sbtImageList, &TfrmScreenSaver::sbtImageListClick);
    onClick(chbImagePreview, &TfrmScreenSaver::chbImagePreviewClick);
    onClick(chbHotKeysEnabled, &TfrmScreenSaver::chbHotKeysEnabledClick);
    onClick(chbUseImageList, &TfrmScreenSaver::chbUseImageListClick);
    onValue(speImageChangeInterval, &TfrmScreenSaver::speImageChangeIntervalChange);
    // clicked comes even when the radio button is already selected, which toggled would not do.
    // rbtMinMouseUp needs that, since a repeated click switches the unit.
    onClick(rbtMin, &TfrmScreenSaver::rbtMinMouseUp);
    onClick(rbtTimes, &TfrmScreenSaver::rbtTimesClick);
    onClick(chbExitOnMouseMove, &TfrmScreenSaver::chbExitOnMouseMoveClick);
    onClick(chbAutoScrollOff, &TfrmScreenSaver::chbAutoScrollOffClick);
    onClick(chbBackAndForthForNon360, &TfrmScreenSaver::chbBackAndForthForNon360Click);
    onClick(chbAutoScroll, &TfrmScreenSaver::chbAutoScrollClick);
    onClick(rbtLeft, &TfrmScreenSaver::rbtLeftClick);
    onClick(rbtRight, &TfrmScreenSaver::rbtRightClick);
    // The radio groups offer a callback to assign instead of a signal. It holds a plain pointer to
    // the form, and Qt does not disconnect it as it would a connection.
    rgAutoReverse->OnClick = [this] { rgAutoReverseClick(); };
    rgOrientation->OnClick = [this] { rgOrientationClick(); };
    onValue(speTimer, &TfrmScreenSaver::speTimerChange);
    onValue(speIncrement, &TfrmScreenSaver::speIncrementChange);
    onValue(speReverseDelay, &TfrmScreenSaver::speReverseDelayChange);
    onClick(chbGlobalTimer, &TfrmScreenSaver::chbGlobalTimerClick);
    onClick(chbGlobalIncrement, &TfrmScreenSaver::chbGlobalIncrementClick);
    connect(cbxStretchFilter, &QComboBox::activated, this, &TfrmScreenSaver::cbxStretchFilterChange);
    onClick(chbMirrorImage, &TfrmScreenSaver::chbMirrorImageClick);
    onClick(chbSynchronizeOnFrame, &TfrmScreenSaver::chbSynchronizeOnFrameClick);
    onClick(chbIncrementFromScreenWidth, &TfrmScreenSaver::chbIncrementFromScreenWidthClick);
    connect(cbxLanguage, &QComboBox::activated, this, &TfrmScreenSaver::cbxLanguageChange);
    onClick(sbtAbout, &TfrmScreenSaver::sbtAboutClick);
    onClick(sbtHomePage, &TfrmScreenSaver::sbtHomePageClick);
    onClick(sbtConfigurationComplete, &TfrmScreenSaver::sbtConfigurationCompleteClick);
    onClick(sbtCancel, &TfrmScreenSaver::sbtCancelClick);
    onClick(sbtApply, &TfrmScreenSaver::sbtApplyClick);
    onClick(sbtGradientSetup, &TfrmScreenSaver::sbtGradientSetupClick);
    connect(tmrGlobalStretchFilter, &QTimer::timeout, this, &TfrmScreenSaver::tmrGlobalStretchFilterTimer);
    tmrMapEnabled = new QTimer(this);
    tmrMapEnabled->setObjectName("tmrMapEnabled");
    tmrMapEnabled->setInterval(kMapMarkMs);
    // Fires once per start, so every new offer of the map mark begins its own two seconds.
    tmrMapEnabled->setSingleShot(true);
    connect(tmrMapEnabled, &QTimer::timeout, this, &TfrmScreenSaver::tmrMapEnabledTimer);
    // A QLabel has no clicked signal, so the form watches the label's events itself.
    lblMapMark->installEventFilter(this);
}

// Frame buttons.

void TfrmScreenSaver::sbtConfigurationCompleteClick() {
    // An enabled Apply button stands for changes not yet written. With none the settings are left
    // untouched, and the form ends either way.
    if (sbtApply->isEnabled()) WriteScreenSaverSettings(TSaverSettingsWrite::All);
    EndNow();
}

void TfrmScreenSaver::sbtCancelClick() {
    if (!ParametersMayClose()) return;
    // Reached when there is nothing to lose or the user agreed to lose it. The version key is
    // written even though the changed settings are dropped.
    WriteVersionSubKey();
    EndNow();
}

void TfrmScreenSaver::sbtApplyClick() {
    WriteScreenSaverSettings(TSaverSettingsWrite::All);
    // Taken after the write, so that the snapshot holds the values just stored. The panel stays
    // open, unlike after sbtConfigurationCompleteClick.
    TakeSettingsSnapshot();
}

// Closing with changes that were not applied asks first.
bool TfrmScreenSaver::ParametersMayClose() {
    // The answer depends on the Apply button's state, so a handler that changes a setting has to
    // end in UpdateApplyButton or the change could be dropped without a question.
    if (!sbtApply->isEnabled()) return true;
    // Just an OK lets the panel close; another result, such as Cancel, keeps it open with the
    // changes in place.
    return ShowMessageDialogScr(Texts().txtExitQuestion.toStdString(), kMessageWarning,
                                kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                kMessageResultCancel) == kMessageResultOk;
}

// The current picture's values.

void TfrmScreenSaver::PictureValueChanged(bool statesChange) {
    // The common end of the handlers that edit the current picture. They set their field first,
    // because the values are then stored under the picture's file name. True is passed where the
    // new value can alter which controls are usable, as with the mirror, and false where it
    // cannot, as with the direction.
    if (statesChange) UpdateControlStates();
    StoreCurrentImageParameters(ImageFileName);
    UpdateApplyButton();
}

void TfrmScreenSaver::chbAutoScrollClick() {
    AutoScroll = chbAutoScroll->isChecked();
    // The scrolling state follows the setting at once, so the change does not wait for Apply.
    AutoScrollActive = AutoScroll;
    PictureValueChanged(true);
}

void TfrmScreenSaver::rbtLeftClick() {
    // Direction 1 is left; rbtRightClick stores 0 for right.
    ScrollDirection = 1;
    PictureValueChanged(false);
}

void TfrmScreenSaver::rbtRightClick() {
    ScrollDirection = 0;
    PictureValueChanged(false);
}

void TfrmScreenSaver::rgAutoReverseClick() {
    // The item's position is translated and not stored as it is; ItemOfAutoReverse goes the other
    // way when the group is set from the value. Orientation below has no such step: its item index
    // is the stored value.
    AutoReverse = AutoReverseOfItem(rgAutoReverse->ItemIndex());
    PictureValueChanged(true);
}

void TfrmScreenSaver::rgOrientationClick() {
    Orientation = rgOrientation->ItemIndex();
    PictureValueChanged(true);
}

void TfrmScreenSaver::chbMirrorImageClick() {
    AddMirror = chbMirrorImage->isChecked();
    // Adding or removing the mirror can change which reversal applies, so the radio group is set
    // again from the result before the values are stored.
    AutoReverse = AutoReverseAfterMirror(AddMirror, AutoReverse);
    rgAutoReverse->SetItemIndex(ItemOfAutoReverse(AutoReverse));
    PictureValueChanged(true);
}

void TfrmScreenSaver::chbSynchronizeOnFrameClick() {
    SynchronizeOnFrame = chbSynchronizeOnFrame->isChecked();
    PictureValueChanged(false);
}

void TfrmScreenSaver::chbIncrementFromScreenWidthClick() {
    IncrementFromWidth = chbIncrementFromScreenWidth->isChecked();
    PictureValueChanged(true);
}

// The spin edits one of two fields. With the global timer on, entering 20 sets GlobalTimerValue to
// 20 and leaves the picture's ScrollTimer as it was, ready for when the global one is turned off.
// speIncrementChange chooses in the same way.
void TfrmScreenSaver::speTimerChange() {
    (GlobalTimer ? GlobalTimerValue : ScrollTimer) = speTimer->value();
    PictureValueChanged(false);
}

void TfrmScreenSaver::speIncrementChange() {
    (GlobalIncrement ? GlobalIncrementValue : ScrollIncrement) = speIncrement->value();
    PictureValueChanged(false);
}

void TfrmScreenSaver::speReverseDelayChange() {
    ReverseDelay = speReverseDelay->value();
    PictureValueChanged(false);
}

void TfrmScreenSaver::chbGlobalTimerClick() {
    // Changes which of the two values is in force, so it goes through the setter and, unlike the
    // picture's own options, stores nothing under the picture's name.
    SetGlobalTimer(chbGlobalTimer->isChecked());
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbGlobalIncrementClick() {
    SetGlobalIncrement(chbGlobalIncrement->isChecked());
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::cbxStretchFilterChange() {
    StretchFilter = StretchFilterOfComboIndex(cbxStretchFilter->currentIndex());
    PictureValueChanged(false);
}

// General options.

void TfrmScreenSaver::chbImagePreviewClick() {
    // Also decides whether the dialog for choosing a logo shows a picture preview.
    ImagePreview = chbImagePreview->isChecked();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbExitOnMouseMoveClick() {
    ExitOnMouseMove = chbExitOnMouseMove->isChecked();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbAutoScrollOffClick() {
    AutoScrollOff = chbAutoScrollOff->isChecked();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbBackAndForthForNon360Click() {
    BackAndForthForNon360 = chbBackAndForthForNon360->isChecked();
    UpdateApplyButton();
}

void TfrmScreenSaver::chbHotKeysEnabledClick() {
    HotKeysEnabled = chbHotKeysEnabled->isChecked();
    // The map mark is touched for these two connection values alone; with another value the option
    // changes without it.
    if (InternetConnection == 1 || InternetConnection == 2) {
        lblMapMark->setVisible(HotKeysEnabled);
        // Starting a running timer begins its time again, so the mark gets its full two seconds
        // after the latest click.
        if (HotKeysEnabled) tmrMapEnabled->start();
        if (!HotKeysEnabled) {
            QPalette palette = lblMapMark->palette();
            // Must equal kMapMarkOffColour. Turning the keys off puts the mark back to its offered
            // state and withdraws the permission, so turning them on again starts with a fresh
            // offer.
            palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
            lblMapMark->setPalette(palette);
            ShowMapAllowed = false;
        }
    }
    UpdateImageChangeControls();
    UpdateControlStates();
    UpdateApplyButton();
}

// The automatic picture change.

void TfrmScreenSaver::chbUseImageListClick() {
    UseImageList = chbUseImageList->isChecked();
    // A change made while a picture is being discarded is not the user's wish, so the remembered
    // choice keeps its former value.
    if (!InDiscard_) RememberedAutoChange = UseImageList;
    UpdateImageChangeControls();
    UpdateApplyButton();
}

void TfrmScreenSaver::speImageChangeIntervalChange() {
    const int value = speImageChangeInterval->value();
    // The meaning of the number depends on the mode: a count of times, or an interval whose unit
    // is kept in IntervalInSeconds.
    if (ImageChangeByTimes) {
        ImageChangeTimes = value;
        rbtTimes->setText(value == 1 ? Texts().txtTime : Texts().txtTimes);
    } else {
        // The rule may answer with another unit and another number than the spin shows. The unit
        // is set first, then the number is stored.
        const TInterval interval = IntervalAfterSpinChange(value, IntervalInSeconds);
        SetIntervalInSeconds(interval.inSeconds);
        ImageChangeInterval = interval.value;
        if (interval.value != value) {
            // Shows the corrected number without a second valueChanged, which would run the rule
            // again on its own result.
            const QSignalBlocker blocker(speImageChangeInterval);
            speImageChangeInterval->setValue(interval.value);
        }
    }
    UpdateImageChangeControls();
    UpdateControlStates();
    UpdateApplyButton();
}

void TfrmScreenSaver::rbtMinMouseUp() {
    if (ImageChangeByTimes) {
        ImageChangeByTimes = false;
        // Lowering the limit from 99 to 60 cuts a count of 80 to 60 and would send valueChanged.
        // As the mode has already changed, the handler would then store that 60 as the interval;
        // the blocker prevents it, and the real interval is shown next.
        const QSignalBlocker blocker(speImageChangeInterval);
        speImageChangeInterval->setMaximum(kIntervalMaximum);
        speImageChangeInterval->setValue(ImageChangeInterval);
        UpdateControlStates();
    } else if (ImageChangeInterval >= 1 && ImageChangeInterval <= 59) {
        SetIntervalInSeconds(!IntervalInSeconds);
    }
    UpdateApplyButton();
}

// Choosing times again while it is already chosen does no harm: the same limit and the same count
// are set once more.
void TfrmScreenSaver::rbtTimesClick() {
    ImageChangeByTimes = true;
    {
        const QSignalBlocker blocker(speImageChangeInterval);
        speImageChangeInterval->setMaximum(kTimesMaximum);
        speImageChangeInterval->setValue(ImageChangeTimes);
    }
    UpdateControlStates();
    UpdateApplyButton();
}

// The site.

void TfrmScreenSaver::sbtHomePageClick() {
    const TSiteContext context = SiteContextOf(*this);
    FileVersionNumbers version;
    GetFileVersionString(ExecutablePath(), 3, false, version);
    const std::string text = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                             std::to_string(version.release) + "." + std::to_string(version.build);
    OpenWithDesktop(WebUpdatePage(context.site, context.connection, SiteProgram::ScreenSaver, text,
                                  version.prerelease, Language));
}

void TfrmScreenSaver::sbtAboutClick() {
    frmAboutScr->move(geometry().topLeft() + pnlParameters->pos());
    QCursor::setPos(frmAboutScr->pos() + frmAboutScr->sbtOK->mapTo(frmAboutScr, QPoint(29, 18)));
    frmAboutScr->ScrollInAboutPanel = ScrollInAboutPanel;
    frmAboutScr->Language = AppliedLanguage_;
    pnlParameters->setFocus();
    StopGroupTimers();
    ExecModal(*frmAboutScr, ModalRequest{"about", "", "", {"OK"}, frmAboutScr});
    ScrollInAboutPanel = frmAboutScr->ScrollInAboutPanel;
    UpdateApplyButton();
    RestartGroupTimers();
}

// What others change while the panel is open.

// The viewer may change its global filter while the panel is open.
void TfrmScreenSaver::tmrGlobalStretchFilterTimer() {
    const Registry registry;
    const std::string key = ProductKey(Run_.ProgramName());
    const bool on = registry.ReadInteger(key, "GlobalStretchFilter").value_or(0) != 0;
    const auto stored = registry.ReadInteger(key, "GlobalStretchFilterValue");
    const std::int32_t filter = stored ? std::int32_t(StretchFilterFromStored(*stored)) : 0;
    if (on == GlobalStretchFilter && filter == GlobalStretchFilterValue) return;
    GlobalStretchFilter = on;
    GlobalStretchFilterValue = filter;
    ShowGlobalStretchFilter();
}

// Blue: the map key is offered but off; a click turns it on, a second one
// takes the offer away.
void TfrmScreenSaver::lblMapMarkClick() {
    QPalette palette = lblMapMark->palette();
    if (MapMarkOffered(*lblMapMark)) {
        palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
        ShowMapAllowed = true;
    } else {
        palette.setColor(QPalette::WindowText, kMapMarkOffColour);
        lblMapMark->hide();
        ShowMapAllowed = false;
    }
    lblMapMark->setPalette(palette);
    UpdateApplyButton();
}

void TfrmScreenSaver::tmrMapEnabledTimer() {
    tmrMapEnabled->stop();
    if (MapMarkOffered(*lblMapMark)) lblMapMark->hide();
}

}  // namespace lmv
