/*
 * Builds one group box that serves two modes, title or logo, whose controls share the same row;
 * SetLogoDisplay shows one set and hides the other. Handlers write the user's change into the
 * shared settings and then have the panel refresh its Apply button and, where usability may
 * change, the control states. ShowValues goes the other way, from settings to controls. In logo
 * mode a timer folds and unfolds the group, with the steps decided by FoldTick.
 * UpdateTitleGroupStates applies the enabling rules and paints the samples.
 */
#include "screensaver/config/TitleLogoGroup.h"

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "platform/SpecialFolders.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/OverlayGroupRules.h"
#include "screensaver/config/SpinEdit.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "shared/ColourChoice.h"
#include "shared/PictureFileDialog.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr int kGroupWidth = 427;
// The second row starts at 46, below the folded height of 43, so folding hides it by clipping
// alone. Its spins end at 46 + 22 = 68, inside the unfolded height of 77.
constexpr int kRowTop = 12, kSecondRowTop = 46;
// The title row holds eight controls in one line: its captions take a
// pixel less than the panel's, and its widths are those their texts need.
constexpr int kTitleShow360Left = 357;

QFont GroupFont() {
    QFont font = PanelFont();
    font.setPixelSize(10);
    return font;
}

QSpinBox* MakeGroupSpin(QWidget* parent, const char* name, QRect geometry, int minimum, int maximum) {
    auto* spin = MakeControl<TSpinEdit>(parent, name, geometry);
    spin->setRange(minimum, maximum);
    // With tracking on, the value changes with each typed digit, so the setting follows the typing
    // and not just the end of the edit.
    spin->setKeyboardTracking(true);
    return spin;
}

QLabel* MakePercent(QWidget* parent, const char* name, QRect geometry) {
    auto* label = MakeControl<QLabel>(parent, name, geometry);
    label->setText(QStringLiteral("%"));
    return label;
}

QFrame* MakeSample(QWidget* parent, const char* name, QRect geometry) {
    auto* sample = MakeControl<QFrame>(parent, name, geometry);
    sample->setFrameShape(QFrame::Box);
    // FillSample sets only the palette's window colour, and that is painted only with this flag
    // on.
    sample->setAutoFillBackground(true);
    // Mouse events go past the sample to what lies behind it.
    sample->setAttribute(Qt::WA_TransparentForMouseEvents);
    return sample;
}

void FillSample(QFrame* sample, const QColor& colour) {
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, colour);
    sample->setPalette(palette);
}

}  // namespace

TTitleLogoGroup::TTitleLogoGroup(TSaverServices& services) : services_(services) {
    // The controls must exist before the handlers are connected to them.
    BuildControls();
    ConnectHandlers();
}

void TTitleLogoGroup::BuildControls() {
    // The group starts at its folded height; the width never changes, only the height does.
    QGroupBox* g = gbxTitleDisplay = MakeControl<QGroupBox>(&services_.Panel().PanelFrame(), "gbxTitleDisplay",
                                                            QRect(11, 95, kGroupWidth, kTitleGroupFolding.folded));
    g->setFont(GroupFont());
    g->setAutoFillBackground(true);  // it covers the rows below while unfolded
    cbxTitle = MakeControl<QComboBox>(g, "cbxTitle", QRect(6, kRowTop, 56, 22));
    // The entries are blank here, but their number matters: index 1 stands for the logo in
    // cbxTitleChange, and ShowValues clamps to 0..7 and 0..4 for the eight positions and five
    // sizes below.
    cbxTitle->addItems({QString(), QString()});
    cbxTitleDisplay = MakeControl<QComboBox>(g, "cbxTitleDisplay", QRect(65, kRowTop, 102, 22));
    cbxTitleDisplay->addItems(QStringList(8, QString()));
    cbxTitleDisplay->setMaxVisibleItems(8);
    cbxTitleFontSize = MakeControl<QComboBox>(g, "cbxTitleFontSize", QRect(170, kRowTop, 72, 22));
    cbxTitleFontSize->addItems(QStringList(5, QString()));
    sbtTitleColor = MakeControl<QPushButton>(g, "sbtTitleColor", QRect(244, kRowTop, 42, 22));
    // The shadow sample lies under the colour sample, as the shadow under the title.
    shpTitleShadow = MakeSample(g, "shpTitleShadow", QRect(290, kRowTop + 8, 9, 9));
    // Made after the shadow sample because a later sibling is stacked on top. Standing 2 pixels
    // further left and 3 higher, it leaves the shadow's right and lower edges in view.
    shpTitleColor = MakeSample(g, "shpTitleColor", QRect(288, kRowTop + 5, 9, 9));
    chbTitleShadow = MakeControl<QCheckBox>(g, "chbTitleShadow", QRect(301, kRowTop + 2, 56, 18));
    chbShow360 = MakeControl<QCheckBox>(g, "chbShow360", QRect(kTitleShow360Left, kRowTop + 2, 68, 18));

    // The logo controls reuse the title controls' places: the name button stands where the
    // position combo is in title mode, and the auto size box starts at 301 like the shadow box.
    // The two sets must therefore not be visible together.
    sbtLogoName = MakeControl<QPushButton>(g, "sbtLogoName", QRect(64, kRowTop, 46, 22));
    chbLogoAutoSize = MakeControl<QCheckBox>(g, "chbLogoAutoSize", QRect(301, kRowTop + 2, 76, 18));
    sbtRemoveName = MakeControl<QPushButton>(g, "sbtRemoveName", QRect(378, kRowTop, 46, 22));
    QFont struck = sbtRemoveName->font();
    struck.setStrikeOut(true);
    sbtRemoveName->setFont(struck);
    // The second row: the ratio, the factory values and the margins.
    lblLogoRatio = MakeControl<QLabel>(g, "lblLogoRatio", QRect(4, kSecondRowTop + 3, 0, 16));
    speLogoRatio = MakeGroupSpin(g, "speLogoRatio", QRect(59, kSecondRowTop, 38, 22), 1, 50);
    lblLogoRatioPercent = MakePercent(g, "lblLogoRatioPercent", QRect(98, kSecondRowTop + 3, 10, 16));
    sbtLogoDefaultValues = MakeControl<QPushButton>(g, "sbtLogoDefaultValues", QRect(113, kSecondRowTop, 108, 22));
    lblLogoXMargin = MakeControl<QLabel>(g, "lblLogoXMargin", QRect(0, kSecondRowTop + 3, 0, 16));
    speLogoXMargin = MakeGroupSpin(g, "speLogoXMargin", QRect(273, kSecondRowTop, 40, 22), 0, 999);
    lblLogoXMarginPercent = MakePercent(g, "lblLogoXMarginPercent", QRect(314, kSecondRowTop + 3, 10, 16));
    lblLogoYMargin = MakeControl<QLabel>(g, "lblLogoYMargin", QRect(0, kSecondRowTop + 3, 0, 16));
    speLogoYMargin = MakeGroupSpin(g, "speLogoYMargin", QRect(374, kSecondRowTop, 40, 22), 0, 999);
    lblLogoYMarginPercent = MakePercent(g, "lblLogoYMarginPercent", QRect(415, kSecondRowTop + 3, 10, 16));
    for (QLabel* label : {lblLogoRatio, lblLogoXMargin, lblLogoYMargin})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Comes after every second-row control is made, since it reads their positions.
    PlaceTitleGroupControls();

    // Made but not started; SetLogoDisplay and RestartFolding start it, in logo mode only.
    tmrLogoDisplay = new QTimer(&services_.Windows().MainWindow());
    tmrLogoDisplay->setObjectName("tmrLogoDisplay");
    tmrLogoDisplay->setInterval(kFoldSlowMs);
}

// The ratio's and margins' captions fill the space left of their spins.
void TTitleLogoGroup::PlaceTitleGroupControls() {
    // The caption runs from the given left edge to 2 pixels before its spin. The ratio's goes from
    // 4 to 57, so it is 53 wide; the X margin's starts at 113 + 108 + 2 = 223 and is 273 - 2 - 223
    // = 48 wide.
    const auto captionBefore = [](QLabel* caption, const QWidget* spin, int from) {
        caption->setGeometry(from, caption->y(), spin->x() - 2 - from, caption->height());
    };
    captionBefore(lblLogoRatio, speLogoRatio, 4);
    captionBefore(lblLogoXMargin, speLogoXMargin, sbtLogoDefaultValues->x() + sbtLogoDefaultValues->width() + 2);
    captionBefore(lblLogoYMargin, speLogoYMargin, lblLogoXMarginPercent->x() + lblLogoXMarginPercent->width() + 4);
}

void TTitleLogoGroup::ConnectHandlers() {
    using G = TTitleLogoGroup;
    OnActivated(cbxTitle, this, &G::cbxTitleChange);
    OnActivated(cbxTitleDisplay, this, &G::cbxTitleDisplayChange);
    OnActivated(cbxTitleFontSize, this, &G::cbxTitleFontSizeChange);
    OnClick(sbtTitleColor, this, &G::sbtTitleColorClick);
    OnClick(chbTitleShadow, this, &G::chbTitleShadowClick);
    OnClick(chbShow360, this, &G::chbShow360Click);
    OnClick(sbtLogoName, this, &G::sbtLogoNameClick);
    OnClick(sbtRemoveName, this, &G::sbtRemoveNameClick);
    OnClick(chbLogoAutoSize, this, &G::chbLogoAutoSizeClick);
    // The three spins are also given settingValues_, which ShowValues raises while it fills the
    // group.
    OnValueChanged(speLogoRatio, this, &G::speLogoRatioChange, settingValues_);
    OnValueChanged(speLogoXMargin, this, &G::speLogoXMarginChange, settingValues_);
    OnValueChanged(speLogoYMargin, this, &G::speLogoYMarginChange, settingValues_);
    OnClick(sbtLogoDefaultValues, this, &G::sbtLogoDefaultValuesClick);
    // The timer is the connection's context as well as its sender, because this class is no
    // QObject; the lambda still needs the group to be alive while the timer runs.
    QObject::connect(tmrLogoDisplay, &QTimer::timeout, tmrLogoDisplay, [this] { tmrLogoDisplayTimer(); });
}

void TTitleLogoGroup::ValueChanged() {
    // For changes that can alter what is usable. Handlers for the font size and the 360 box call
    // UpdateApplyButton alone, as no enabling rule depends on them.
    services_.Panel().UpdateControlStates();
    services_.Panel().UpdateApplyButton();
}

// The settings reader's setters.
void TTitleLogoGroup::ShowValues() {
    const TScreenSaverSettings& s = services_.Settings();
    // Held up over the whole fill and lowered at the end, so a new early return in between would
    // leave it set.
    settingValues_ = true;
    // The clamp affects only what is shown: a stored 9 selects entry 7 while the setting stays 9.
    cbxTitleDisplay->setCurrentIndex(std::clamp(s.TitleDisplay, 0, 7));
    cbxTitleFontSize->setCurrentIndex(std::clamp(s.TitleFontSize, 0, 4));
    SetCheckedQuietly(chbTitleShadow, s.TitleShadow);
    SetCheckedQuietly(chbShow360, s.TitleShow360);
    // The setters write the same value back and refresh the panel each time. LogoDisplay is not
    // handled here; it has its own setter.
    SetLogoAutoSize(s.LogoAutoSize);
    SetLogoRatio(s.LogoRatio);
    SetLogoXMargin(s.LogoXMargin);
    SetLogoYMargin(s.LogoYMargin);
    ShowLogoName();
    settingValues_ = false;
}

void TTitleLogoGroup::SetLogoDisplay(bool on) {
    // Stored first, because ShowLogoName below reads it to decide whether the remove button is
    // visible.
    services_.Settings().LogoDisplay = on;
    cbxTitle->setCurrentIndex(on ? 1 : 0);
    for (QWidget* title : std::initializer_list<QWidget*>{cbxTitleFontSize, sbtTitleColor, shpTitleColor,
                                                          shpTitleShadow, chbTitleShadow})
        title->setVisible(!on);
    for (QWidget* logo : std::initializer_list<QWidget*>{sbtLogoName, chbLogoAutoSize, lblLogoRatio, speLogoRatio,
                                                         lblLogoRatioPercent, sbtLogoDefaultValues, lblLogoXMargin,
                                                         speLogoXMargin, lblLogoXMarginPercent, lblLogoYMargin,
                                                         speLogoYMargin, lblLogoYMarginPercent})
        logo->setVisible(on);
    // In logo mode the 360 box moves to 229, just right of the position combo, which then ends at
    // 113 + 108 = 221. This frees the space from 301 on for the auto size box and the remove
    // button.
    chbShow360->setGeometry(on ? 229 : kTitleShow360Left, chbShow360->y(), on ? 71 : 68, chbShow360->height());
    cbxTitle->resize(56, cbxTitle->height());
    cbxTitleDisplay->setGeometry(on ? 113 : 65, cbxTitleDisplay->y(), on ? 108 : 102, cbxTitleDisplay->height());
    ShowLogoName();
    // Title mode has no second row, so nothing needs to unfold. The height is left as it is;
    // cbxTitleChange or Fold sets it.
    if (on) tmrLogoDisplay->start();
    else tmrLogoDisplay->stop();
    ValueChanged();
}

void TTitleLogoGroup::SetLogoAutoSize(bool on) {
    services_.Settings().LogoAutoSize = on;
    // Handlers, ShowValues and the factory button all come through this setter and the three like
    // it. The control is set by the quiet helper because its own handler leads back here.
    SetCheckedQuietly(chbLogoAutoSize, on);
    ValueChanged();
}

void TTitleLogoGroup::SetLogoRatio(int percent) {
    services_.Settings().LogoRatio = percent;
    SetValueQuietly(speLogoRatio, percent);
    ValueChanged();
}

void TTitleLogoGroup::SetLogoXMargin(int percent) {
    services_.Settings().LogoXMargin = percent;
    SetValueQuietly(speLogoXMargin, percent);
    ValueChanged();
}

void TTitleLogoGroup::SetLogoYMargin(int percent) {
    services_.Settings().LogoYMargin = percent;
    SetValueQuietly(speLogoYMargin, percent);
    ValueChanged();
}

void TTitleLogoGroup::ShowLogoName() {
    const TScreenSaverSettings& s = services_.Settings();
    const bool named = !s.LogoFilename.empty();
    // The tooltip is the bare name without folder or extension: "logos/firm.png" shows as "firm".
    sbtLogoName->setToolTip(named ? QString::fromStdString(fs::path(s.LogoFilename).stem().string()) : QString());
    sbtRemoveName->setVisible(named && s.LogoDisplay);
    // Follows the name button's present state, which UpdateTitleGroupStates sets, so it gives the
    // same answer as the removeName rule once the states are up to date.
    sbtRemoveName->setEnabled(named && sbtLogoName->isEnabled());
}

void TTitleLogoGroup::UpdateTitleGroupStates() {
    const TScreenSaverSettings& s = services_.Settings();
    // A picture counts as set as soon as its file name is not empty; the file itself is not looked
    // for.
    const TTitleGroupStates states = TitleGroupStatesFor(s, !s.ImageFileName.empty());
    for (QWidget* control : std::initializer_list<QWidget*>{cbxTitleFontSize, chbTitleShadow, sbtTitleColor})
        control->setEnabled(states.fontSize);
    chbShow360->setEnabled(states.show360);
    // While the title's colour cannot be chosen, both samples take the button face and fade into
    // the group.
    const QColor face = services_.Windows().MainWindow().palette().color(QPalette::Button);
    FillSample(shpTitleColor, states.samplesShowColours ? ColourFromStored(int(states.colourSample)) : face);
    FillSample(shpTitleShadow, states.samplesShowColours ? ColourFromStored(int(states.shadowSample)) : face);
    for (QWidget* control : std::initializer_list<QWidget*>{sbtLogoName, chbLogoAutoSize, lblLogoXMargin,
                                                            speLogoXMargin, lblLogoXMarginPercent, lblLogoYMargin,
                                                            speLogoYMargin, lblLogoYMarginPercent})
        control->setEnabled(states.name);
    sbtRemoveName->setEnabled(states.removeName);
    // The ratio has a rule of its own: it also needs auto size to be on, unlike the margins above.
    for (QWidget* control : std::initializer_list<QWidget*>{lblLogoRatio, speLogoRatio, lblLogoRatioPercent})
        control->setEnabled(states.ratio);
    sbtLogoDefaultValues->setEnabled(states.logoFactory);
}

void TTitleLogoGroup::SetPictureControlsEnabled(bool on) {
    cbxTitle->setEnabled(on);
    // The timer reads this combo's enabled state too, so disabling it also makes an open group
    // fold.
    cbxTitleDisplay->setEnabled(on);
}

// Folds in one step and leaves the timer alone; if it is running with the pointer inside, the
// group opens again.
void TTitleLogoGroup::Fold() { gbxTitleDisplay->resize(gbxTitleDisplay->width(), kTitleGroupFolding.folded); }

void TTitleLogoGroup::cbxTitleChange() {
    // Runs before the resize, which reads the setting it stores. Choosing the logo opens the group
    // at once, and the timer folds it after the pointer leaves.
    SetLogoDisplay(cbxTitle->currentIndex() == 1);
    gbxTitleDisplay->resize(gbxTitleDisplay->width(), services_.Settings().LogoDisplay ? kTitleGroupFolding.unfolded
                                                                                       : kTitleGroupFolding.folded);
}

void TTitleLogoGroup::cbxTitleDisplayChange() {
    services_.Settings().TitleDisplay = cbxTitleDisplay->currentIndex();
    // Position 0 counts as no title position in TitleGroupStatesFor, so a change here can enable
    // or disable most of the group.
    ValueChanged();
}

void TTitleLogoGroup::cbxTitleFontSizeChange() {
    services_.Settings().TitleFontSize = cbxTitleFontSize->currentIndex();
    services_.Panel().UpdateApplyButton();
}

void TTitleLogoGroup::sbtTitleColorClick() {
    TScreenSaverSettings& s = services_.Settings();
    const QColor chosen = ChooseColour(&services_.Windows().MainWindow(), ColourFromStored(s.TitleColor));
    // An invalid colour means nothing was chosen; the setting and the samples stay.
    if (!chosen.isValid()) return;
    s.TitleColor = StoredFromColour(chosen);
    // Repaints both samples, as the shadow's black or white depends on the title colour.
    UpdateTitleGroupStates();
    services_.Panel().UpdateApplyButton();
}

void TTitleLogoGroup::chbTitleShadowClick() {
    services_.Settings().TitleShadow = chbTitleShadow->isChecked();
    // Switches the shadow sample between its contrast colour and the title's colour.
    UpdateTitleGroupStates();
    services_.Panel().UpdateApplyButton();
}

void TTitleLogoGroup::chbShow360Click() {
    services_.Settings().TitleShow360 = chbShow360->isChecked();
    services_.Panel().UpdateApplyButton();
}

void TTitleLogoGroup::sbtLogoNameClick() {
    TScreenSaverSettings& s = services_.Settings();
    // The dialog opens at the present logo if there is one, else in the last logo folder, else in
    // the product folder.
    const TLogoDialogStart start = LogoDialogStart(s.LogoFilename, s.LastLogoPath, ProductFolder().string());
    // Cleared before the dialog opens, so a folder that is gone is forgotten even when nothing is
    // chosen.
    if (start.forgetLastPath) s.LastLogoPath.clear();
    const TFileDialogRequest request{.folder = start.folder,
                                     .proposedName = start.proposedName,
                                     .filter = kPictureFileFilter,
                                     .picturePreview = s.ImagePreview};
    const std::vector<std::string> chosen = ChooseFiles(&services_.Windows().MainWindow(), request);
    if (!chosen.empty()) {
        // Only the first file counts. The path is made absolute and cleaned of dot parts, so
        // "/a/../b.png" is stored as "/b.png".
        s.LogoFilename = fs::absolute(chosen.front()).lexically_normal().string();
        std::error_code error;
        // The error_code form reports an unreachable path as false instead of throwing. The name
        // is then emptied, while the last folder keeps its old value.
        if (fs::is_regular_file(s.LogoFilename, error))
            s.LastLogoPath = fs::path(s.LogoFilename).parent_path().string();
        else
            s.LogoFilename.clear();
    }
    ShowLogoName();
    ValueChanged();
}

void TTitleLogoGroup::sbtRemoveNameClick() {
    // LastLogoPath stays, so the next dialog starts in the folder of the removed logo.
    services_.Settings().LogoFilename.clear();
    ShowLogoName();
    ValueChanged();
}

void TTitleLogoGroup::chbLogoAutoSizeClick() { SetLogoAutoSize(chbLogoAutoSize->isChecked()); }
// The spin already holds the new value; the setter stores it and refreshes the panel.
void TTitleLogoGroup::speLogoRatioChange() { SetLogoRatio(speLogoRatio->value()); }
void TTitleLogoGroup::speLogoXMarginChange() { SetLogoXMargin(speLogoXMargin->value()); }
void TTitleLogoGroup::speLogoYMarginChange() { SetLogoYMargin(speLogoYMargin->value()); }

void TTitleLogoGroup::sbtLogoDefaultValuesClick() {
    // Goes through the setters so that settings, controls and panel change together. After the
    // fourth call LogoAtFactoryValues is true, which makes this button unusable at the next state
    // update.
    SetLogoAutoSize(true);
    SetLogoRatio(kLogoFactoryRatio);
    SetLogoXMargin(kLogoFactoryXMargin);
    SetLogoYMargin(kLogoFactoryYMargin);
}

void TTitleLogoGroup::tmrLogoDisplayTimer() {
    // Opens only while the position combo is usable; otherwise the group folds even under the
    // pointer.
    const bool unfold = PointerInside(gbxTitleDisplay) && cbxTitleDisplay->isEnabled();
    // The widget's height and the timer's interval are the only folding state, so a pointer that
    // leaves halfway reverses the movement from the present height.
    const TFoldStep step = FoldTick(kTitleGroupFolding, gbxTitleDisplay->height(), tmrLogoDisplay->interval(), unfold);
    // Raised only while growing, so that the larger box covers its sibling controls below.
    if (step.height > gbxTitleDisplay->height()) gbxTitleDisplay->raise();
    gbxTitleDisplay->resize(gbxTitleDisplay->width(), step.height);
    // Takes effect on the running timer: 10 ms steps while moving, 100 ms checks at rest.
    tmrLogoDisplay->setInterval(step.intervalMs);
}

// Keeps the present height; a caller that wants the group closed calls Fold as well.
void TTitleLogoGroup::StopFolding() { tmrLogoDisplay->stop(); }

void TTitleLogoGroup::RestartFolding() {
    // The same condition as in SetLogoDisplay, so a title group does not start to unfold after a
    // modal window closes.
    if (services_.Settings().LogoDisplay) tmrLogoDisplay->start();
}

}  // namespace lmv
