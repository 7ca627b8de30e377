// The configuration panel: its controls at their places, the window around
// it, the texts of the interface language, and its handlers: the values its
// controls edit, the frame buttons and the site's pages.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/BubblesGroup.h"
#include "screensaver/config/ButtonGlyphs.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/config/GradientSetup_fm.h"
#include "screensaver/config/OverlayGroupRules.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/config/SitePages.h"
#include "screensaver/config/SpinEdit.h"
#include "screensaver/config/TitleLogoGroup.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/settings/ScreenSaverSettingsStore.h"
#include "screensaver/settings/VirtualDisplay.h"
#include "screensaver/texts/ControlTexts.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/FileVersionInfo.h"
#include "shared/FolderNameConv.h"
#include "shared/MessageDialog_fm.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/VexoConv.h"

namespace lmv {
namespace {

// Builds the panel's controls at fixed pixel places, puts the window around them, fills in the
// texts of the language and answers the user's clicks and edits. BuildParameterPanel comes first:
// it makes the frame, the rows, the groups and the hidden message panels and connects the handlers
// last. Handlers write into the shared settings object and then have States_ refresh the controls
// and Apply; values of the current picture also go through PictureValueChanged. The store is
// called only when the user completes, applies or cancels. ApplyLanguage needs both the controls
// and the dialogs to exist.
constexpr int kPanelWidth = 449;
constexpr int kPanelHeight = 399;
// Space on each side between the panel and the window's edge, which makes the window 449 + 10 by
// 399 + 10, thus 459 by 409.
constexpr int kPanelMargin = 5;
constexpr int kTopRowHeight = 33;
const QColor kMaroon(128, 0, 0);
// Upper limits of the one spin box: 60 while it holds an interval, 99 while it holds a number of
// times.
constexpr int kIntervalMaximum = 60;
constexpr int kTimesMaximum = 99;
const QColor kMapMarkOffColour(0, 0, 255);
constexpr int kMapMarkMs = 2000;

// Reads the mark's state from its text colour rather than from a flag. This works as long as a
// switched on mark is not painted in this blue.
bool MapMarkOffered(const QLabel& mark) { return mark.palette().color(QPalette::WindowText) == kMapMarkOffColour; }

QSpinBox* MakeSpin(QWidget* parent, const char* name, QRect geometry, int minimum, int maximum) {
    auto* spin = MakeControl<TSpinEdit>(parent, name, geometry);
    spin->setRange(minimum, maximum);
    // Reports each typed digit: 250 arrives as 2, 25 and 250, so the change handlers run on the
    // way to the final number and the settings follow at once.
    spin->setKeyboardTracking(true);
    return spin;
}

bool Prerelease() {
    FileVersionNumbers version;
    GetFileVersionString(ExecutablePath(), 0, false, version);
    return version.prerelease;
}

// Makes a raised frame with one centred label that fills it, hidden until a command shows it. The
// label's name matters: ApplyLanguage finds lblCover by it to set its text.
QFrame* MakeMessagePanel(QWidget* parent, const char* name, const char* labelName, QRect geometry, QColor colour) {
    auto* panel = MakeControl<QFrame>(parent, name, geometry);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto* label = MakeControl<QLabel>(panel, labelName, QRect(0, 0, geometry.width(), geometry.height()));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    // In pixels, like the panels' fixed sizes, so the text does not outgrow its box where points
    // are scaled up.
    font.setPixelSize(24);
    label->setFont(font);
    ColourText(label, colour, false);
    panel->hide();
    return panel;
}

}  // namespace

// The three helpers receive *this before the panel is complete, so their constructors may keep the
// reference but must not use the panel yet. The controls come later, with BuildParameterPanel.
TConfigurationPanel::TConfigurationPanel(TSaverServices& services)
    : services_(services),
      States_(services, *this),
      PictureCommands_(services, *this, States_),
      Dialogs_(services, *this, States_) {}

// Defaulted here, where the group headers are included: a std::unique_ptr can destroy its object
// only where the type is complete.
TConfigurationPanel::~TConfigurationPanel() = default;

// Builds from the outside in. pnlParameters has to come first as the parent of the rows, and
// ConnectPanelHandlers last, since it connects to controls and to a timer that must already exist.
void TConfigurationPanel::BuildParameterPanel() {
    QWidget& window = Window();
    pnlParameters =
        MakeControl<QFrame>(&window, "pnlParameters", QRect(kPanelMargin, kPanelMargin, kPanelWidth, kPanelHeight));
    pnlParameters->setFrameShape(QFrame::Panel);
    pnlParameters->setFrameShadow(QFrame::Raised);
    // A QFrame takes no focus by default; with this the panel itself can hold the keyboard focus,
    // away from its boxes.
    pnlParameters->setFocusPolicy(Qt::StrongFocus);
    pnlParameters->setFont(PanelFont());
    BuildPictureRows();
    BuildGeneralRows();
    DisplayModeChoice_ = std::make_unique<TDisplayModeChoice>(services_);
    TitleGroup_ = std::make_unique<TTitleLogoGroup>(services_);
    BubblesGroup_ = std::make_unique<TBubblesGroup>(services_);
    BuildAutoScrollPanel();
    BuildFrameButtons();
    // The two message panels are the window's, so that a disabled panel does not grey them.
    const QPoint panel = pnlParameters->pos();
    // With the panel at (5, 5) this lies at (12, 101); 435 of 449 pixels leaves 7 on either side.
    pnlImageAdded = MakeMessagePanel(&window, "pnlImageAdded", "lblImageAdded",
                                     QRect(panel + QPoint(7, 96), QSize(435, 43)), QColor(0, 128, 0));
    // Starts below the top row, so the picture's name remains in view: with the panel at (5, 5) it
    // lies at (5, 38) and is 449 by 366.
    pnlCover = MakeMessagePanel(&window, "pnlCover", "lblCover",
                                QRect(panel + QPoint(0, kTopRowHeight), QSize(kPanelWidth, kPanelHeight - kTopRowHeight)),
                                QColor(0, 0, 128));
    tmrGlobalStretchFilter = new QTimer(&window);
    tmrGlobalStretchFilter->setObjectName("tmrGlobalStretchFilter");
    // Five checks a second once the timer runs; it is not started here.
    tmrGlobalStretchFilter->setInterval(200);
    ConnectPanelHandlers();
}

// The picture, the list and the automatic change.
void TConfigurationPanel::BuildPictureRows() {
    QWidget* p = pnlParameters;
    sbtSelectImage = MakeControl<QPushButton>(p, "sbtSelectImage", QRect(6, 5, 66, 23));
    edtImageFileName = MakeControl<QLineEdit>(p, "edtImageFileName", QRect(76, 5, 282, 23));
    edtImageFileName->setReadOnly(true);
    // Lies within edtImageFileName and is made after it, so it covers the empty box. The filled
    // background hides what is below.
    lblNoPictureSelected = MakeControl<QLabel>(p, "lblNoPictureSelected", QRect(78, 7, 278, 19));
    lblNoPictureSelected->setAlignment(Qt::AlignCenter);
    lblNoPictureSelected->setAutoFillBackground(true);
    ColourText(lblNoPictureSelected, kMaroon, true);
    sbtDiscardImage = MakeControl<QPushButton>(p, "sbtDiscardImage", QRect(362, 5, 81, 23));

    sbtAddToList = MakeControl<QPushButton>(p, "sbtAddToList", QRect(6, 37, 108, 23));
    sbtImageList = MakeControl<QPushButton>(p, "sbtImageList", QRect(118, 37, 100, 23));
    chbImagePreview = MakeControl<QCheckBox>(p, "chbImagePreview", QRect(224, 39, 92, 19));
    chbHotKeysEnabled = MakeControl<QCheckBox>(p, "chbHotKeysEnabled", QRect(318, 39, 112, 19));
    lblMapMark = MakeControl<QLabel>(p, "lblMapMark", QRect(425, 39, 19, 19));
    lblMapMark->hide();

    chbUseImageList = MakeControl<QCheckBox>(p, "chbUseImageList", QRect(6, 68, 146, 19));
    // The range starts out for an interval; rbtTimesClick raises the limit to 99 and rbtMinMouseUp
    // lowers it again.
    speImageChangeInterval = MakeSpin(p, "speImageChangeInterval", QRect(154, 66, 48, 23), 0, 60);
    rbtMin = MakeControl<QRadioButton>(p, "rbtMin", QRect(206, 68, 52, 19));
    rbtTimes = MakeControl<QRadioButton>(p, "rbtTimes", QRect(260, 68, 62, 19));
    chbExitOnMouseMove = MakeControl<QCheckBox>(p, "chbExitOnMouseMove", QRect(324, 68, 120, 19));
    rbtMin->setChecked(true);
    // A click on the checked unit button toggles the unit, never the check.
    auto* units = new QButtonGroup(p);
    units->addButton(rbtMin);
    units->addButton(rbtTimes);
}

// The language, the display mode's place and the two run options.
void TConfigurationPanel::BuildGeneralRows() {
    pnlLanguage = MakeControl<QFrame>(pnlParameters, "pnlLanguage", QRect(11, 142, 200, 26));
    MakeControl<QLabel>(pnlLanguage, "lblLanguage", QRect(0, 3, 76, 20));
    cbxLanguage = MakeControl<QComboBox>(pnlLanguage, "cbxLanguage", QRect(80, 1, 118, 24));
    // The only language added here. SelectLanguageItem copes with a list of one by falling back to
    // the first item.
    cbxLanguage->addItem(QStringLiteral("English"));
    chbAutoScrollOff = MakeControl<QCheckBox>(pnlParameters, "chbAutoScrollOff", QRect(11, 174, 200, 19));
    chbBackAndForthForNon360 = MakeControl<QCheckBox>(pnlParameters, "chbBackAndForthForNon360", QRect(220, 172, 222, 23));
}

// The current picture's scroll values.
void TConfigurationPanel::BuildAutoScrollPanel() {
    // Children are placed relative to this frame, so PlaceConfigurationControls can shift the
    // whole block with one move.
    QFrame* a = pnlAutoScroll = MakeControl<QFrame>(pnlParameters, "pnlAutoScroll", QRect(5, 203, 439, 158));
    pnlAutoScroll->setFrameShape(QFrame::StyledPanel);
    chbAutoScroll = MakeControl<QCheckBox>(a, "chbAutoScroll", QRect(6, 5, 90, 19));
    // rbtLeft and rbtRight share this parent, and Qt lets only one of sibling radio buttons be
    // checked, so they need no QButtonGroup.
    rbtLeft = MakeControl<QRadioButton>(a, "rbtLeft", QRect(100, 5, 18, 19));
    imgLeftRight = MakeControl<QLabel>(a, "imgLeftRight", QRect(120, 6, 24, 16));
    imgUpDown = MakeControl<QLabel>(a, "imgUpDown", QRect(146, 2, 24, 24));
    imgUpDown->setAlignment(Qt::AlignCenter);
    rbtRight = MakeControl<QRadioButton>(a, "rbtRight", QRect(174, 5, 18, 19));
    rgAutoReverse = new TRadioGroup(a, "rgAutoReverse", 3, true);
    rgAutoReverse->setGeometry(4, 27, 210, 42);
    rgOrientation = new TRadioGroup(a, "rgOrientation", 3, true);
    rgOrientation->setGeometry(4, 70, 210, 42);
    chbMirrorImage = MakeControl<QCheckBox>(a, "chbMirrorImage", QRect(6, 115, 208, 19));
    chbSynchronizeOnFrame = MakeControl<QCheckBox>(a, "chbSynchronizeOnFrame", QRect(6, 135, 208, 19));

    lblTimer = MakeControl<QLabel>(a, "lblTimer", QRect(222, 6, 87, 19));
    // The timer starts at 1 ms, while the reverse delay below may also be 0.
    speTimer = MakeSpin(a, "speTimer", QRect(309, 4, 58, 23), 1, 60000);
    lblTimerMs = MakeControl<QLabel>(a, "lblTimerMs", QRect(368, 6, 17, 19));
    lblTimerMs->setText(QStringLiteral("ms"));
    chbGlobalTimer = MakeControl<QCheckBox>(a, "chbGlobalTimer", QRect(386, 6, 52, 19));
    lblIncrement = MakeControl<QLabel>(a, "lblIncrement", QRect(222, 31, 87, 19));
    speIncrement = MakeSpin(a, "speIncrement", QRect(309, 29, 58, 23), 1, 10000);
    // Sits over the number of speIncrement, from 311 to 355 within 309 to 367, and leaves the 12
    // pixels at the right end uncovered. Its background is filled so that the number does not show
    // through.
    lblScrSize = MakeControl<QLabel>(a, "lblScrSize", QRect(311, 31, 44, 19));
    lblScrSize->setAutoFillBackground(true);
    chbGlobalIncrement = MakeControl<QCheckBox>(a, "chbGlobalIncrement", QRect(386, 31, 52, 19));
    lblReverseDelay = MakeControl<QLabel>(a, "lblReverseDelay", QRect(222, 56, 87, 19));
    speReverseDelay = MakeSpin(a, "speReverseDelay", QRect(309, 54, 58, 23), 0, 60000);
    lblReverseDelayMs = MakeControl<QLabel>(a, "lblReverseDelayMs", QRect(368, 56, 17, 19));
    lblReverseDelayMs->setText(QStringLiteral("ms"));
    grpStretchFilter = MakeControl<QGroupBox>(a, "grpStretchFilter", QRect(220, 78, 214, 40));
    cbxStretchFilter = MakeControl<QComboBox>(grpStretchFilter, "cbxStretchFilter", QRect(42, 14, 120, 22));
    // Seven items without text yet. The position is what counts, since StretchFilterOfComboIndex
    // turns it into the setting.
    cbxStretchFilter->addItems(QStringList(7, QString()));
    lblGlobalFilter = MakeControl<QLabel>(grpStretchFilter, "lblGlobalFilter", QRect(6, 16, 54, 18));
    ColourText(lblGlobalFilter, kMaroon, true);
    lblGlobalFilter->hide();
    chbIncrementFromScreenWidth = MakeControl<QCheckBox>(a, "chbIncrementFromScreenWidth", QRect(222, 119, 214, 19));
    lblAspectRatio = MakeControl<QLabel>(a, "lblAspectRatio", QRect(240, 139, 194, 15));
    // In the aspect ratio's place: the two never show together.
    sbtGradientSetup = MakeControl<QPushButton>(a, "sbtGradientSetup", QRect(222, 137, 150, 19));
    sbtGradientSetup->hide();
}

// About, help, the site and the three buttons that end the panel.
void TConfigurationPanel::BuildFrameButtons() {
    QWidget* p = pnlParameters;
    const auto glyphButton = [&](const char* name, int left, QStyle::StandardPixmap glyph) {
        // Buttons of 25 pixels at steps of 27, so 6, 33, 60 and 87, leave gaps of 2.
        auto* button = MakeControl<QPushButton>(p, name, QRect(left, 367, 25, 25));
        button->setIcon(Window().style()->standardIcon(glyph));
        return button;
    };
    sbtAbout = glyphButton("sbtAbout", 6, glyph::kAbout);
    sbtHelp = glyphButton("sbtHelp", 33, glyph::kHelp);
    sbtExportHelp = glyphButton("sbtExportHelp", 60, glyph::kExportHelp);
    sbtContextHelp = glyphButton("sbtContextHelp", 87, glyph::kContextHelp);
    sbtContextHelp->setCheckable(true);
    sbtHomePage = MakeControl<QPushButton>(p, "sbtHomePage", QRect(116, 367, 84, 25));
    sbtConfigurationComplete = MakeControl<QPushButton>(p, "sbtConfigurationComplete", QRect(206, 367, 75, 25));
    sbtCancel = MakeControl<QPushButton>(p, "sbtCancel", QRect(286, 367, 75, 25));
    sbtApply = MakeControl<QPushButton>(p, "sbtApply", QRect(366, 367, 75, 25));
    ColourText(sbtConfigurationComplete, QColor(0, 128, 0), true);
    ColourText(sbtCancel, kMaroon, true);
    ColourText(sbtApply, Qt::black, true);
    // Nothing has been changed yet. ParametersMayClose takes a disabled Apply to mean there is
    // nothing to ask about.
    sbtApply->setEnabled(false);
}

// With bubbles their group takes the left of the run options' row, which
// move to the right; without, the rows keep their places.
void TConfigurationPanel::PlaceConfigurationControls() {
    TScreenSaverSettings& s = services_.Settings();
    if (s.BubblesEnabled) {
        BubblesGroup_->ShowAt(QPoint(11, 171));
        chbAutoScrollOff->setGeometry(220, 168, 222, 18);
        chbBackAndForthForNon360->setGeometry(220, 185, 222, 18);
        // Two pixels below its usual 203, to clear the second option, which ends at 185 + 18 =
        // 203.
        pnlAutoScroll->move(pnlAutoScroll->x(), 205);
        return;
    }
    chbAutoScrollOff->move(chbAutoScrollOff->x(), 174);
    chbBackAndForthForNon360->move(chbBackAndForthForNon360->x(), 172);
    pnlAutoScroll->move(pnlAutoScroll->x(), 203);
    pnlLanguage->move(pnlLanguage->x(), 142);
    // The language frame and the display mode share one row, hence the same 142.
    QFrame* displayMode = DisplayModeChoice_->pnlDisplayMode;
    displayMode->move(displayMode->x(), 142);
}

void TConfigurationPanel::EnableConfigurationControls(bool on) {
    TScreenSaverSettings& s = services_.Settings();
    // The panel's own enabled state keeps each control's, so on brings back what off found.
    pnlParameters->setEnabled(on);
    // The list may have grown or shrunk while the panel was off, so these are worked out anew. The
    // automatic change needs at least two pictures: with one entry the box stays disabled.
    if (on) {
        chbUseImageList->setEnabled(WorkingList().size() > 1);
        States_.UpdateControlStates();
    }
    lblMapMark->setVisible(s.HotKeysEnabled && (s.InternetConnection == 1 || s.InternetConnection == 2));
    // repaint draws at once instead of waiting for the event loop, so the greyed or restored panel
    // is seen before the caller goes on.
    pnlParameters->repaint();
}

void TConfigurationPanel::UpdateImageListHint() {
    // Holds the number of entries as text, so code that changes the working list has to call this
    // again.
    sbtImageList->setToolTip(PictureCountText(Texts(), int(WorkingList().size())));
}

QWidget& TConfigurationPanel::PanelFrame() { return *pnlParameters; }

// Changes only what is shown, not the settings. The path goes through CompressFolderName, so the
// box's text need not be a usable file name.
void TConfigurationPanel::ShowPanelName(const std::string& path) {
    edtImageFileName->setText(QString::fromStdString(CompressFolderName(path, true)));
    lblNoPictureSelected->hide();
}

// The order counts: the name goes into the settings first, then the entry's values are loaded, and
// only then do the controls show them. Shown earlier, they would still display the previous
// picture's values.
void TConfigurationPanel::ImageListEntryChosen(const TImageListEntry& entry) {
    TScreenSaverSettings& s = services_.Settings();
    s.ImageFileName = entry.Filename;
    States_.ShowImageFileName();
    services_.Changes().LoadEntryParameters(entry);
    States_.ShowPictureValuesInPanel();
}

// Meant to run before the window is shown: QWidget::setWindowFlags hides a visible window, which
// then needs another show.
void TConfigurationPanel::PlaceParameterWindow() {
    QWidget& window = Window();
    // A system menu and a close box only: the window manager then leaves the
    // title's width to the title (the French one is long).
    window.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
    window.setFixedSize(kPanelWidth + 2 * kPanelMargin, kPanelHeight + 2 * kPanelMargin);
    const TVirtualDisplay& display = services_.Windows().VirtualDisplay();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The first screen is taken only when all three conditions hold; with a null primary screen,
    // for instance, the virtual display's work area serves.
    const QRect area = display.IsVirtualDisplayActive() && display.OpenPopupsInFirstScreen() && primary
                           ? primary->geometry()
                           : display.WorkArea();
    // Centres in the area, counting from its own corner so that a screen to the left with negative
    // coordinates works too. In 1920 by 1040 from (0, 0) the 459 by 409 window goes to (730, 315).
    window.move(area.left() + (area.width() - window.width()) / 2, area.top() + (area.height() - window.height()) / 2);
}

void TConfigurationPanel::ApplyLanguage(const TScreenSaverTexts& texts) {
    const TScreenSaverSettings& s = services_.Settings();
    QWidget& window = Window();
    // Kept over ApplyControlTexts, since replacing a combo box's items can reset its selection; it
    // is set again further down.
    const int filterIndex = cbxStretchFilter->currentIndex();
    SetMessageDialogCaptions(texts.txtCaptionWarning.toStdString(), texts.txtCaptionError.toStdString(),
                             texts.txtCaptionInformation.toStdString());
    window.setWindowTitle(TitlePrefix(services_.Run().ProgramName(), Prerelease()) + texts.txtParametersCaption);
    ApplyControlTexts(window, texts.controls);
    // GradientSetup() dereferences a pointer that starts as null, so the dialogs must have been
    // made before a language is applied.
    Dialogs_.GradientSetup().ApplyLanguage(texts);
    lblMapMark->setAlignment((services_.AppliedLanguage() == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    pnlCover->findChild<QLabel*>("lblCover")->setText(texts.txtLoadingImageList);
    rbtMin->setText(s.IntervalInSeconds ? texts.txtIntervalSeconds : texts.txtIntervalMinutes);
    // Singular only for exactly 1; 0 takes the plural like 2.
    rbtTimes->setText(s.ImageChangeTimes == 1 ? texts.txtTime : texts.txtTimes);
    SelectLanguageItem(s.Language);
    UpdateImageListHint();
    {
        // The same choice is put back, not a new one, so the signals are held to keep handlers
        // from taking it for an edit.
        const QSignalBlocker blocker(cbxStretchFilter);
        cbxStretchFilter->setCurrentIndex(filterIndex);
    }
    States_.ShowGlobalStretchFilter();
    lblAspectRatio->setText(texts.txtAspectRatio + QString::number(s.AspectRatioNumerator) + QStringLiteral(" / ") +
                            QString::number(s.AspectRatioDenominator));
    // The button has two captions: restore while a discard can be taken back, discard otherwise.
    sbtDiscardImage->setText(States_.DiscardPending() ? texts.txtRestore : texts.txtDiscard);
}

void TConfigurationPanel::SelectLanguageItem(int languageCode) {
    const QSignalBlocker blocker(cbxLanguage);
    // Code 1 needs a second item: with English alone in the list it selects position 0, and so
    // does a code other than 1.
    cbxLanguage->setCurrentIndex(languageCode == 1 && cbxLanguage->count() > 1 ? 1 : 0);
}

void TConfigurationPanel::cbxLanguageChange() {
    TScreenSaverSettings& s = services_.Settings();
    // Position 1 gives code 1; the rest, including -1 for no selection, gives 0. s.Language is
    // read only after this call, so that help gets the new language.
    services_.ApplyLanguage(cbxLanguage->currentIndex() == 1 ? 1 : 0);
    s.HelpLanguage = s.Language;
    services_.Help().ApplyHelpLanguage(s.Language);
    States_.UpdateApplyButton();
}

void TConfigurationPanel::ConnectPanelHandlers() {
    using P = TConfigurationPanel;
    const bool& quiet = States_.SettingPanelValues();
    OnClick(sbtSelectImage, &PictureCommands_, &TConfigurationPictureCommands::sbtSelectImageClick);
    OnClick(sbtDiscardImage, &PictureCommands_, &TConfigurationPictureCommands::sbtDiscardImageClick);
    OnClick(sbtAddToList, &PictureCommands_, &TConfigurationPictureCommands::sbtAddToListClick);
    OnClick(sbtImageList, &PictureCommands_, &TConfigurationPictureCommands::sbtImageListClick);
    OnClick(chbImagePreview, this, &P::chbImagePreviewClick);
    OnClick(chbHotKeysEnabled, this, &P::chbHotKeysEnabledClick);
    OnClick(chbUseImageList, this, &P::chbUseImageListClick);
    OnValueChanged(speImageChangeInterval, this, &P::speImageChangeIntervalChange, quiet);
    // Uses the click and not a change of the check, as a second click on a checked button does not
    // change it but has to flip the unit.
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
    // The timer is also the context object, so the connection ends with it. The lambda holds this,
    // which means that the panel must live as long as the timer can fire.
    QObject::connect(tmrGlobalStretchFilter, &QTimer::timeout, tmrGlobalStretchFilter,
                     [this] { tmrGlobalStretchFilterTimer(); });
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
    if (!ParametersMayClose()) return;
    services_.Store().WriteVersionSubKey();
    services_.Windows().EndNow();
}

void TConfigurationPanel::sbtApplyClick() {
    services_.Store().WriteScreenSaverSettings(TSaverSettingsWrite::All);
    // Taken after the write, so the snapshot holds what was just handed to the store.
    States_.TakeSettingsSnapshot();
}

bool TConfigurationPanel::ParametersKey(QKeyEvent* event) {
    QWidget& window = Window();
    const TVirtualDisplay& display = services_.Windows().VirtualDisplay();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: sbtConfigurationCompleteClick(); return true;
        case Qt::Key_Escape: sbtCancelClick(); return true;
        case Qt::Key_Backspace: {
            const QWidget* focus = QApplication::focusWidget();
            // Backspace in a box is for editing text. A spin box is tested as well as a line edit,
            // because the focus may be reported for either.
            const bool inNumberBox = qobject_cast<const QAbstractSpinBox*>(focus) != nullptr ||
                                     qobject_cast<const QLineEdit*>(focus) != nullptr;
            // Moving is of use only if the panel may be lying on another screen than the first;
            // otherwise the key is left unhandled.
            if (inNumberBox || !display.IsVirtualDisplayActive() || display.OpenPopupsInFirstScreen())
                return false;
            if (const QScreen* primary = QGuiApplication::primaryScreen()) {
                QRect frame = window.frameGeometry();
                // frameGeometry includes the title bar, and QWidget::move expects the frame's
                // corner, so the two fit together.
                frame.moveCenter(primary->geometry().center());
                window.move(frame.topLeft());
            }
            return true;
        }
        default: return false;
    }
}

bool TConfigurationPanel::ParametersMayClose() {
    if (!sbtApply->isEnabled()) return true;
    return ShowMessageDialogScr(Texts().txtExitQuestion.toStdString(), kMessageWarning,
                                kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                kMessageResultCancel) == kMessageResultOk;
}

// The current picture's values.

void TConfigurationPanel::PictureValueChanged(bool statesChange) {
    TScreenSaverSettings& s = services_.Settings();
    // Skipped for values such as the scroll direction, whose handlers pass false. Storing comes
    // after, so that it sees the settings as UpdateControlStates left them.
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
    // Item number and setting differ, so the item is translated; the way back is ItemOfAutoReverse
    // in chbMirrorImageClick.
    s.AutoReverse = AutoReverseOfItem(rgAutoReverse->ItemIndex());
    PictureValueChanged(true);
}

void TConfigurationPanel::rgOrientationClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.Orientation = rgOrientation->ItemIndex();
    PictureValueChanged(true);
}

void TConfigurationPanel::chbMirrorImageClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.AddMirror = chbMirrorImage->isChecked();
    // Works on the new AddMirror, which is why the box is read first. SetItemIndex then brings the
    // radio group in line with the outcome.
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
    TScreenSaverSettings& s = services_.Settings();
    (s.GlobalTimer ? s.GlobalTimerValue : s.ScrollTimer) = speTimer->value();
    PictureValueChanged(false);
}

void TConfigurationPanel::speIncrementChange() {
    // With GlobalIncrement on, a change to 5 goes to GlobalIncrementValue and ScrollIncrement
    // stays; with it off it is the other way round.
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
    if (s.InternetConnection == 1 || s.InternetConnection == 2) {
        lblMapMark->setVisible(s.HotKeysEnabled);
        if (s.HotKeysEnabled) tmrMapEnabled->start();
        // Unticking takes back the whole offer: the mark is blue again and the map not allowed, so
        // the next ticking starts afresh.
        if (!s.HotKeysEnabled) {
            QPalette palette = lblMapMark->palette();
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
    // Only a choice by the user is remembered. During a discard the automatic change is switched
    // off by the program, and the earlier choice must survive for the restore.
    if (!PictureCommands_.Discarding()) States_.SetRememberedAutoChange(s.UseImageList);
    States_.UpdateImageChangeControls();
    States_.UpdateApplyButton();
}

void TConfigurationPanel::speImageChangeIntervalChange() {
    TScreenSaverSettings& s = services_.Settings();
    const int value = speImageChangeInterval->value();
    if (s.ImageChangeByTimes) {
        s.ImageChangeTimes = value;
        rbtTimes->setText(value == 1 ? Texts().txtTime : Texts().txtTimes);
    } else {
        const TInterval interval = IntervalAfterSpinChange(value, s.IntervalInSeconds);
        States_.SetIntervalInSeconds(interval.inSeconds);
        s.ImageChangeInterval = interval.value;
        if (interval.value != value) {
            // Stops setValue from entering this method a second time with the corrected number.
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
    if (s.ImageChangeByTimes) {
        s.ImageChangeByTimes = false;
        // Going from 99 to 60 clamps a box at 75 to 60. Without the blocker that would be taken as
        // an edit of the interval, as ImageChangeByTimes is already false.
        const QSignalBlocker blocker(speImageChangeInterval);
        speImageChangeInterval->setMaximum(kIntervalMaximum);
        speImageChangeInterval->setValue(s.ImageChangeInterval);
        States_.UpdateControlStates();
    } else if (s.ImageChangeInterval >= 1 && s.ImageChangeInterval <= 59) {
        // The second click on an active button: 15 minutes turn into 15 seconds, and back with the
        // next one. At 0 and 60 the unit stays.
        States_.SetIntervalInSeconds(!s.IntervalInSeconds);
    }
    States_.UpdateApplyButton();
}

void TConfigurationPanel::rbtTimesClick() {
    TScreenSaverSettings& s = services_.Settings();
    s.ImageChangeByTimes = true;
    {
        const QSignalBlocker blocker(speImageChangeInterval);
        // Raised before the value is set; setValue would cut a stored 75 to the old limit of 60.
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
    const bool on = registry.ReadInteger(key, "GlobalStretchFilter").value_or(0) != 0;
    const auto stored = registry.ReadInteger(key, "GlobalStretchFilterValue");
    const std::int32_t filter = stored ? std::int32_t(StretchFilterFromStored(*stored)) : 0;
    // Compares both values with the settings, which hold the last ones taken over, so States_ is
    // asked to show them only after a real change.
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
    // The colour decides which click this is. Offered: take the window's text colour and allow the
    // map. Already on: paint it blue again and hide it, so a later showing begins as an offer.
    if (MapMarkOffered(*lblMapMark)) {
        palette.setColor(QPalette::WindowText, Window().palette().color(QPalette::WindowText));
        s.ShowMapAllowed = true;
    } else {
        palette.setColor(QPalette::WindowText, kMapMarkOffColour);
        lblMapMark->hide();
        s.ShowMapAllowed = false;
    }
    // Only a copy was changed so far; without this the colour, and with it the state, would not
    // take effect.
    lblMapMark->setPalette(palette);
    States_.UpdateApplyButton();
}

void TConfigurationPanel::tmrMapEnabledTimer() {
    tmrMapEnabled->stop();
    // After a click in time the mark is not blue any more and remains visible.
    if (MapMarkOffered(*lblMapMark)) lblMapMark->hide();
}

}  // namespace lmv
