/*
 * Runs the bubbles group of the configuration panel, from its controls to its folding. Each
 * handler writes its control's value into the shared settings and then has the panel update its
 * Apply button, while ShowValues goes the other way without setting off the handlers. A timer,
 * running while the bubbles are switched on, moves the group's height step by step towards folded
 * or unfolded, depending on where the pointer is. The handlers and the timer's tick return at once
 * when the feature is off.
 */
#include "screensaver/config/BubblesGroup.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/OverlayGroupRules.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"

namespace lmv {
namespace {

constexpr int kBubblesWidth = 199;
// From this height on, the group is tall enough for the bevel on the panel's bottom edge to show.
constexpr int kBevelShapeFrom = 208;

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
    // The track bar stands 14 below top and is 22 high, so words at top + 36 begin right under it.
    // For the size these are 28 for the caption, 42 for the bar and 64 for the words.
    MakeControl<QLabel>(parent, caption, QRect(8, top, 183, 15))->setAlignment(Qt::AlignHCenter);
    MakeControl<QLabel>(parent, low, QRect(8, top + 36, 90, 13));
    MakeControl<QLabel>(parent, high, QRect(100, top + 36, 91, 13))->setAlignment(Qt::AlignRight);
}

}  // namespace

TBubblesGroup::TBubblesGroup(TSaverServices& services) : services_(services) {
    // The controls must exist before the handlers are connected to them.
    BuildControls();
    ConnectHandlers();
}

void TBubblesGroup::BuildControls() {
    QWidget& panel = services_.Panel().PanelFrame();
    QGroupBox* g = grpBubbles =
        MakeControl<QGroupBox>(&panel, "grpBubbles", QRect(11, 171, kBubblesWidth, kBubblesGroupFolding.folded));
    // The unfolded group lies over other parts of the panel; without its own background they would
    // show through.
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
    shpBubblesBevel =
        MakeControl<QFrame>(&panel, "shpBubblesBevel", QRect(12, panel.height() - 2, kBubblesWidth - 2, 2));
    shpBubblesBevel->setAutoFillBackground(true);
    shpBubblesBevel->hide();
    // An explicit hide keeps the group from appearing along with the panel; ShowAt brings it out.
    g->hide();
    tmrBubblesSetup = new QTimer(&services_.Windows().MainWindow());
    tmrBubblesSetup->setObjectName("tmrBubblesSetup");
    tmrBubblesSetup->setInterval(kFoldSlowMs);
}

void TBubblesGroup::ConnectHandlers() {
    using G = TBubblesGroup;
    OnClick(chbBubbles, this, &G::chbBubblesClick);
    OnValueChanged(tbBubblesSize, this, &G::tbBubblesSizeChange);
    OnValueChanged(tbBubblesCount, this, &G::tbBubblesCountChange);
    OnValueChanged(tbBubblesSpeed, this, &G::tbBubblesSpeedChange);
    OnClick(chbRefreshBubbles, this, &G::chbRefreshBubblesClick);
    OnClick(btnBubblesDefaultValues, this, &G::btnBubblesDefaultValuesClick);
    // TBubblesGroup is no QObject, so the timer itself serves as the context and the connection
    // ends with it.
    QObject::connect(tmrBubblesSetup, &QTimer::timeout, tmrBubblesSetup, [this] { tmrBubblesSetupTimer(); });
}

bool TBubblesGroup::FeatureOn() const { return services_.Settings().BubblesEnabled; }

void TBubblesGroup::ShowValues() {
    const TScreenSaverSettings& s = services_.Settings();
    // Set quietly, since a handler running here would write values back into the settings and
    // could resize the group while the values are still being loaded.
    SetCheckedQuietly(chbBubbles, s.Bubbles);
    SetValueQuietly(tbBubblesSize, s.BubblesSize);
    SetValueQuietly(tbBubblesCount, s.BubblesCount);
    SetValueQuietly(tbBubblesSpeed, s.BubblesSpeed);
    SetCheckedQuietly(chbRefreshBubbles, s.RefreshBubbles);
}

void TBubblesGroup::ShowAt(QPoint position) {
    grpBubbles->move(position);
    grpBubbles->show();
}

void TBubblesGroup::Fold() { grpBubbles->resize(grpBubbles->width(), kBubblesGroupFolding.folded); }

void TBubblesGroup::StopFolding() { tmrBubblesSetup->stop(); }

void TBubblesGroup::RestartFolding() {
    // With the bubbles switched off there is nothing to unfold, so the timer stays stopped.
    if (services_.Settings().Bubbles && FeatureOn()) tmrBubblesSetup->start();
}

void TBubblesGroup::EnableBubblesControls() {
    if (!FeatureOn()) return;
    for (QWidget* control : grpBubbles->findChildren<QWidget*>()) control->setEnabled(true);
    // Comes after the loop, which has just enabled the defaults button along with the other
    // controls.
    UpdateBubblesFactoryButton();
}

void TBubblesGroup::UpdateBubblesFactoryButton() {
    btnBubblesDefaultValues->setEnabled(!BubblesAtFactoryValues(tbBubblesSize->value(), tbBubblesCount->value(),
                                                                tbBubblesSpeed->value(),
                                                                chbRefreshBubbles->isChecked()));
}

void TBubblesGroup::chbBubblesClick() {
    if (!FeatureOn()) return;
    // Stores the new state in the settings and keeps it for the steps below.
    const bool on = services_.Settings().Bubbles = chbBubbles->isChecked();
    // The click jumps to the full height or the folded one at once; the timer's small steps only
    // take over afterwards.
    grpBubbles->resize(grpBubbles->width(), on ? kBubblesGroupFolding.unfolded : kBubblesGroupFolding.folded);
    if (on) grpBubbles->raise();
    shpBubblesBevel->setVisible(grpBubbles->height() >= kBevelShapeFrom);
    if (on) tmrBubblesSetup->start();
    else tmrBubblesSetup->stop();
    services_.Panel().UpdateApplyButton();
}

void TBubblesGroup::tbBubblesSizeChange() {
    if (!FeatureOn()) return;
    // The slider's position, 0 to 10, is stored as it is; BubbleParameters receives it with the
    // window's size when a run starts.
    services_.Settings().BubblesSize = tbBubblesSize->value();
    services_.Panel().UpdateApplyButton();
}

void TBubblesGroup::tbBubblesCountChange() {
    if (!FeatureOn()) return;
    services_.Settings().BubblesCount = tbBubblesCount->value();
    services_.Panel().UpdateApplyButton();
}

void TBubblesGroup::tbBubblesSpeedChange() {
    if (!FeatureOn()) return;
    services_.Settings().BubblesSpeed = tbBubblesSpeed->value();
    services_.Panel().UpdateApplyButton();
}

void TBubblesGroup::chbRefreshBubblesClick() {
    if (!FeatureOn()) return;
    services_.Settings().RefreshBubbles = chbRefreshBubbles->isChecked();
    services_.Panel().UpdateApplyButton();
}

void TBubblesGroup::btnBubblesDefaultValuesClick() {
    if (!FeatureOn()) return;
    tbBubblesSize->setValue(kBubblesFactorySize);
    tbBubblesCount->setValue(kBubblesFactoryCount);
    tbBubblesSpeed->setValue(kBubblesFactorySpeed);
    chbRefreshBubbles->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to store the setting. The
    // sliders need no such call, as setValue reports each change of value.
    chbRefreshBubblesClick();
    services_.Panel().UpdateApplyButton();
}

void TBubblesGroup::tmrBubblesSetupTimer() {
    if (!FeatureOn()) return;
    // A disabled check box counts as the pointer being away, so the group folds even under the
    // pointer.
    const bool unfold = PointerInside(grpBubbles) && chbBubbles->isEnabled();
    const TFoldStep step = FoldTick(kBubblesGroupFolding, grpBubbles->height(), tmrBubblesSetup->interval(), unfold);
    // Raised only while growing, when it starts to cover its neighbours; folding leaves the
    // stacking as it is.
    if (step.height > grpBubbles->height()) grpBubbles->raise();
    grpBubbles->resize(grpBubbles->width(), step.height);
    // Each step also sets the wait before the next one, and that interval goes back into FoldTick
    // on the next tick.
    tmrBubblesSetup->setInterval(step.intervalMs);
    shpBubblesBevel->setVisible(grpBubbles->height() >= kBevelShapeFrom);
}

}  // namespace lmv
