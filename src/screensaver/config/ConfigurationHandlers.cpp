// The configuration panel's handlers: the values its controls edit, the
// frame buttons and the site's pages.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/config/SitePages.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/shell/MessageDialogScr_fm.h"
#include "screensaver/shell/SaverServices.h"
#include "screensaver/shell/ScreenSaverSettings.h"
#include "screensaver/shell/ScreenSaverSettingsStore.h"
#include "screensaver/shell/VirtualDisplay.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/FileVersionInfo.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/VexoConv.h"

namespace lmv {
namespace {

// Turns clicks and edits on the panel into changes of the shared settings object. A handler
// typically writes its control's value into the settings and then has States_ update the control
// states and the Apply button; values that belong to the current picture pass through
// PictureValueChanged, which also stores them under the picture's file name. The store itself is
// called only from the frame button handlers, and Apply's enabled state serves as the mark for
// unsaved changes. ConnectPanelHandlers has to run once, after the controls and
// tmrGlobalStretchFilter exist, since it connects to them.
constexpr int kIntervalMaximum = 60;
// The spin box holds either an interval or a number of times; the larger limit applies only while
// changing by times is on.
constexpr int kTimesMaximum = 99;
const QColor kMapMarkOffColour(0, 0, 255);
constexpr int kMapMarkMs = 2000;

// The mark's state is its text colour: blue is offered but off, another colour is on. Recolouring
// it elsewhere changes what a click and the timer do.
bool MapMarkOffered(const QLabel& mark) { return mark.palette().color(QPalette::WindowText) == kMapMarkOffColour; }

}  // namespace

void TConfigurationPanel::ConnectPanelHandlers() {
    using P = TConfigurationPanel;
    // Kept as a reference: a copy would pass on the flag as it stands at connect time, not as it
    // is when a value changes.
    const bool& quiet = States_.SettingPanelValues();
    OnClick(sbtSelectImage, &PictureCommands_, &TConfigurationPictureCommands::sbtSelectImageClick);
    OnClick(sbtDiscardImage, &PictureCommands_, &TConfigurationPictureCommands::sbtDiscardImageClick);
    OnClick(sbtAddToList, &PictureCommands_, &TConfigurationPictureCommands::sbtAddToListClick);
    OnClick(sbtImageList, &PictureCommands_, &TConfigurationPictureCommands::sbtImageListClick);
    OnClick(chbImagePreview, this, &P::chbImagePreviewClick);
    OnClick(chbHotKeysEnabled, this, &P::chbHotKeysEnabledClick);
    OnClick(chbUseImageList, this, &P::chbUseImageListClick);
    OnValueChanged(speImageChangeInterval, this, &P::speImageChangeIntervalChange, quiet);
    OnClick(rbtMin, this, &P::rbtMinMouseUp);
    OnClick(rbtTimes, this, &P::rbtTimesClick);
    OnClick(chbExitOnMouseMove, this, &P::chbExitOnMouseMoveClick);
    OnClick(chbAutoScrollOff, this, &P::chbAutoScrollOffClick);
    OnClick(chbBackAndForthForNon360, this, &P::chbBackAndForthForNon360Click);
    OnClick(chbAutoScroll, this, &P::chbAutoScrollClick);
    OnClick(rbtLeft, this, &P::rbtLeftClick);
    OnClick(rbtRight, this, &P::rbtRightClick);
    rgAutoReverse->OnClick = [this] { rgAutoReverseClick(); };
    rgOrientation->OnClick = [this] { rgOrientationClick(); };
    OnValueChanged(speTimer, this, &P::speTimerChange, quiet);
    OnValueChanged(speIncrement, this, &P::speIncrementChange, quiet);
    OnValueChanged(speReverseDelay, this, &P::speReverseDelayChange, quiet);
    OnClick(chbGlobalTimer, this, &P::chbGlobalTimerClick);
    OnClick(chbGlobalIncrement, this, &P::chbGlobalIncrementClick);
    OnActivated(cbxStretchFilter, this, &P::cbxStretchFilterChange);
    OnClick(chbMirrorImage, this, &P::chbMirrorImageClick);
    OnClick(chbSynchronizeOnFrame, this, &P::chbSynchronizeOnFrameClick);
    OnClick(chbIncrementFromScreenWidth, this, &P::chbIncrementFromScreenWidthClick);
    OnActivated(cbxLanguage, this, &P::cbxLanguageChange);
    OnClick(sbtAbout, &Dialogs_, &TConfigurationDialogs::sbtAboutClick);
    OnClick(sbtHomePage, this, &P::sbtHomePageClick);
    OnClick(sbtConfigurationComplete, this, &P::sbtConfigurationCompleteClick);
    OnClick(sbtCancel, this, &P::sbtCancelClick);
    OnClick(sbtApply, this, &P::sbtApplyClick);
    OnClick(sbtGradientSetup, &Dialogs_, &TConfigurationDialogs::sbtGradientSetupClick);
    QObject::connect(tmrGlobalStretchFilter, &QTimer::timeout, tmrGlobalStretchFilter,
                     [this] { tmrGlobalStretchFilterTimer(); });
    // A new timer is made on each call, owned by the window. The single shot gives the user 2000
    // ms to click the mark before tmrMapEnabledTimer looks at it.
    tmrMapEnabled = new QTimer(&Window());
    tmrMapEnabled->setObjectName("tmrMapEnabled");
    tmrMapEnabled->setInterval(kMapMarkMs);
    tmrMapEnabled->setSingleShot(true);
    QObject::connect(tmrMapEnabled, &QTimer::timeout, tmrMapEnabled, [this] { tmrMapEnabledTimer(); });
    // The window routes the mark's clicks.
    lblMapMark->installEventFilter(&Window());
}

// Frame buttons.

void TConfigurationPanel::sbtConfigurationCompleteClick() {
    if (sbtApply->isEnabled()) services_.Store().WriteScreenSaverSettings(TSaverSettingsWrite::All);
    services_.Windows().EndNow();
}

void TConfigurationPanel::sbtCancelClick() {
    // The edits are already in the settings object; leaving this way just does not write them, as
    // only the version sub key call is made.
    if (!ParametersMayClose()) return;
    services_.Store().WriteVersionSubKey();
    services_.Windows().EndNow();
}

void TConfigurationPanel::sbtApplyClick() {
    services_.Store().WriteScreenSaverSettings(TSaverSettingsWrite::All);
    States_.TakeSettingsSnapshot();
}

// Returns true when the key was used up. Return acts as the complete button and Escape as Cancel,
// including its question about unsaved changes.
bool TConfigurationPanel::ParametersKey(QKeyEvent* event) {
    QWidget& window = Window();
    const TVirtualDisplay& display = services_.Windows().VirtualDisplay();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: sbtConfigurationCompleteClick(); return true;
        case Qt::Key_Escape: sbtCancelClick(); return true;
        case Qt::Key_Backspace: {
            const QWidget* focus = QApplication::focusWidget();
            // In a number or text box Backspace has to delete a character, so it is passed on
            // there.
            const bool inNumberBox = qobject_cast<const QAbstractSpinBox*>(focus) != nullptr ||
                                     qobject_cast<const QLineEdit*>(focus) != nullptr;
            if (inNumberBox || !display.IsVirtualDisplayActive() || display.OpenPopupsInFirstScreen())
                return false;
            if (const QScreen* primary = QGuiApplication::primaryScreen()) {
                QRect frame = window.frameGeometry();
                frame.moveCenter(primary->geometry().center());
                window.move(frame.topLeft());
            }
            return true;
        }
        default: return false;
    }
}

// Asks only when Apply is enabled, and then only OK lets the panel close.
bool TConfigurationPanel::ParametersMayClose() {
    if (!sbtApply->isEnabled()) return true;
    return ShowMessageDialogScr(Texts().txtExitQuestion.toStdString(), kMessageWarning,
                                kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                kMessageResultCancel) == kMessageResultOk;
}

// The current picture's values.

void TConfigurationPanel::PictureValueChanged(bool statesChange) {
    // Callers have already changed the settings. They pass true for statesChange after values that
    // bear on other controls, such as AutoScroll or Orientation, and false after plain ones such
    // as ReverseDelay.
    TScreenSaverSettings& s = services_.Settings();
    if (statesChange) States_.UpdateControlStates();
    services_.PictureValues().StoreCurrentImageParameters(s.ImageFileName);
    States_.UpdateApplyButton();
}

void TConfigurationPanel::chbAutoScrollClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.AutoScroll = chbAutoScroll->isChecked();
    PictureValueChanged(true);
}

void TConfigurationPanel::rbtLeftClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.ScrollDirection = 1;
    PictureValueChanged(false);
}

void TConfigurationPanel::rbtRightClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.ScrollDirection = 0;
    PictureValueChanged(false);
}

void TConfigurationPanel::rgAutoReverseClick() {
    TScreenSaverSettings& s = services_.Settings();
    // The group's item number is not the setting's value; AutoReverseOfItem translates here and
    // ItemOfAutoReverse translates back in chbMirrorImageClick.
    s.AutoReverse = AutoReverseOfItem(rgAutoReverse->ItemIndex());
    PictureValueChanged(true);
}

void TConfigurationPanel::rgOrientationClick() {
    TScreenSaverSettings& s = services_.Settings();
    // Here the item's index is the value itself, so the order of the items in rgOrientation must
    // not change.
    s.Orientation = rgOrientation->ItemIndex();
    PictureValueChanged(true);
}

void TConfigurationPanel::chbMirrorImageClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.AddMirror = chbMirrorImage->isChecked();
    // Turning the mirror on or off can lead to another AutoReverse, so the result is put back into
    // the radio group; otherwise the panel would show the old choice.
    s.AutoReverse = AutoReverseAfterMirror(s.AddMirror, s.AutoReverse);
    rgAutoReverse->SetItemIndex(ItemOfAutoReverse(s.AutoReverse));
    PictureValueChanged(true);
}

void TConfigurationPanel::chbSynchronizeOnFrameClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.SynchronizeOnFrame = chbSynchronizeOnFrame->isChecked();
    PictureValueChanged(false);
}

void TConfigurationPanel::chbIncrementFromScreenWidthClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.IncrementFromWidth = chbIncrementFromScreenWidth->isChecked();
    PictureValueChanged(true);
}

void TConfigurationPanel::speTimerChange() {
    // One box edits two values. With GlobalTimer on, 40 goes into GlobalTimerValue and the
    // picture's own ScrollTimer keeps its number for when the global one is switched off.
    TScreenSaverSettings& s = services_.Settings();
    (s.GlobalTimer ? s.GlobalTimerValue : s.ScrollTimer) = speTimer->value();
    PictureValueChanged(false);
}

void TConfigurationPanel::speIncrementChange() {
    TScreenSaverSettings& s = services_.Settings();
    (s.GlobalIncrement ? s.GlobalIncrementValue : s.ScrollIncrement) = speIncrement->value();
    PictureValueChanged(false);
}

void TConfigurationPanel::speReverseDelayChange() {
    TScreenSaverSettings& s = services_.Settings();
    s.ReverseDelay = speReverseDelay->value();
    PictureValueChanged(false);
}

void TConfigurationPanel::chbGlobalTimerClick() {
    // Goes through States_ and not PictureValueChanged: the switch is not treated as a value of
    // the current picture, so nothing is stored under its name.
    States_.SetGlobalTimer(chbGlobalTimer->isChecked());
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::chbGlobalIncrementClick() {
    States_.SetGlobalIncrement(chbGlobalIncrement->isChecked());
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::cbxStretchFilterChange() {
    TScreenSaverSettings& s = services_.Settings();
    s.StretchFilter = StretchFilterOfComboIndex(cbxStretchFilter->currentIndex());
    PictureValueChanged(false);
}

// General options.

void TConfigurationPanel::chbImagePreviewClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.ImagePreview = chbImagePreview->isChecked();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::chbExitOnMouseMoveClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.ExitOnMouseMove = chbExitOnMouseMove->isChecked();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::chbAutoScrollOffClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.AutoScrollOff = chbAutoScrollOff->isChecked();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::chbBackAndForthForNon360Click() {
    TScreenSaverSettings& s = services_.Settings();
    s.BackAndForthForNon360 = chbBackAndForthForNon360->isChecked();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::chbHotKeysEnabledClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.HotKeysEnabled = chbHotKeysEnabled->isChecked();
    // The mark takes part only with InternetConnection 1 or 2; with another value it is left as it
    // is.
    if (s.InternetConnection == 1 || s.InternetConnection == 2) {
        lblMapMark->setVisible(s.HotKeysEnabled);
        if (s.HotKeysEnabled) tmrMapEnabled->start();
        if (!s.HotKeysEnabled) {
            QPalette palette = lblMapMark->palette();
            // Must equal kMapMarkOffColour: MapMarkOffered compares exactly, and another blue
            // would count as switched on.
            palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
            lblMapMark->setPalette(palette);
            s.ShowMapAllowed = false;
        }
    }
    States_.UpdateImageChangeControls();
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
}

// The automatic picture change.

void TConfigurationPanel::chbUseImageListClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.UseImageList = chbUseImageList->isChecked();
    // A discard switches the automatic change off by itself; remembering that would lose the
    // user's choice, which the restore needs.
    if (!PictureCommands_.Discarding()) States_.SetRememberedAutoChange(s.UseImageList);
    States_.UpdateImageChangeControls();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::speImageChangeIntervalChange() {
    TScreenSaverSettings& s = services_.Settings();
    const int value = speImageChangeInterval->value();
    // The box shows the number of times or the interval, so the flag decides where the value goes.
    // A value of 1 also switches the button's text to the singular.
    if (s.ImageChangeByTimes) {
        s.ImageChangeTimes = value;
        rbtTimes->setText(value == 1 ? Texts().txtTime : Texts().txtTimes);
    } else {
        const TInterval interval = IntervalAfterSpinChange(value, s.IntervalInSeconds);
        States_.SetIntervalInSeconds(interval.inSeconds);
        s.ImageChangeInterval = interval.value;
        // The rule may turn the typed number into another one. The blocker keeps the correction
        // from calling this handler again.
        if (interval.value != value) {
            const QSignalBlocker blocker(speImageChangeInterval);
            speImageChangeInterval->setValue(interval.value);
        }
    }
    States_.UpdateImageChangeControls();
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::rbtMinMouseUp() {
    TScreenSaverSettings& s = services_.Settings();
    // A click on this button has two meanings: coming from times it only switches back to the
    // interval; when the interval is already active it flips between minutes and seconds, so 30
    // minutes become 30 seconds.
    if (s.ImageChangeByTimes) {
        s.ImageChangeByTimes = false;
        // Needed before the maximum falls from 99 to 60: a box showing 80 would be clamped to 60,
        // and the change handler would overwrite ImageChangeInterval before it is read for the
        // box.
        const QSignalBlocker blocker(speImageChangeInterval);
        speImageChangeInterval->setMaximum(kIntervalMaximum);
        speImageChangeInterval->setValue(s.ImageChangeInterval);
        States_.UpdateControlStates();
    } else if (s.ImageChangeInterval >= 1 && s.ImageChangeInterval <= 59) {
        States_.SetIntervalInSeconds(!s.IntervalInSeconds);
    }
    States_.UpdateApplyButton();
}

void TConfigurationPanel::rbtTimesClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.ImageChangeByTimes = true;
    {
        const QSignalBlocker blocker(speImageChangeInterval);
        // The maximum goes first: with the limit still at 60, a stored 75 would be cut to 60.
        speImageChangeInterval->setMaximum(kTimesMaximum);
        speImageChangeInterval->setValue(s.ImageChangeTimes);
    }
    States_.UpdateControlStates();
    States_.UpdateApplyButton();
}

// The site.

void TConfigurationPanel::sbtHomePageClick() {
    TScreenSaverSettings& s = services_.Settings();
    const TSiteContext context = SiteContextOf(s);
    FileVersionNumbers version;
    GetFileVersionString(ExecutablePath(), 3, false, version);
    // Four parts joined by points, so 4, 2, 0 and 17 give 4.2.0.17.
    const std::string text = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                             std::to_string(version.release) + "." + std::to_string(version.build);
    OpenWithDesktop(WebUpdatePage(context.site, context.connection, SiteProgram::ScreenSaver, text,
                                  version.prerelease, s.Language));
}

// What others change while the panel is open.

// The viewer may change its global filter while the panel is open.
void TConfigurationPanel::tmrGlobalStretchFilterTimer() {
    TScreenSaverSettings& s = services_.Settings();
    const Registry registry;
    const std::string key = ProductKey(services_.Run().ProgramName());
    // A missing value counts as off, and a missing filter as 0 without passing through
    // StretchFilterFromStored.
    const bool on = registry.ReadInteger(key, "GlobalStretchFilter").value_or(0) != 0;
    const auto stored = registry.ReadInteger(key, "GlobalStretchFilterValue");
    const std::int32_t filter = stored ? std::int32_t(StretchFilterFromStored(*stored)) : 0;
    // The timer fires again and again, so an unchanged pair ends here and the panel is not
    // refreshed each time.
    if (on == s.GlobalStretchFilter && filter == s.GlobalStretchFilterValue) return;
    s.GlobalStretchFilter = on;
    s.GlobalStretchFilterValue = filter;
    States_.ShowGlobalStretchFilter();
}

// Blue: the map key is offered but off; a click turns it on, a second one
// takes the offer away.
void TConfigurationPanel::lblMapMarkClick() {
    TScreenSaverSettings& s = services_.Settings();
    QPalette palette = lblMapMark->palette();
    // First click: the mark takes the window's text colour and the map is allowed. Second click:
    // it turns blue again and is hidden, so that the next time it is shown it is an offer once
    // more.
    if (MapMarkOffered(*lblMapMark)) {
        palette.setColor(QPalette::WindowText, Window().palette().color(QPalette::WindowText));
        s.ShowMapAllowed = true;
    } else {
        palette.setColor(QPalette::WindowText, kMapMarkOffColour);
        lblMapMark->hide();
        s.ShowMapAllowed = false;
    }
    lblMapMark->setPalette(palette);
    States_.UpdateApplyButton();
}

void TConfigurationPanel::tmrMapEnabledTimer() {
    tmrMapEnabled->stop();
    // A mark clicked in time is no longer blue and stays; an untouched offer disappears.
    if (MapMarkOffered(*lblMapMark)) lblMapMark->hide();
}

}  // namespace lmv
