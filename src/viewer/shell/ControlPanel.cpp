// The control panel below the picture: scroll switch, direction, increment
// and timer buttons, the position read-outs and the frame-rate meter.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "platform/Image32View.h"
#include "shared/PixelFontLabels.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/shell/WarningSign.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {

// Creates the control panel's widgets, then connects them to the scrolling logic and to this
// window's event filter. Most controls sit on pnlScroll inside pnlControl; the increment and timer
// rows have a panel of their own with fixed coordinates. Qt parents own the widgets, so the
// members are plain pointers. ClientArea, ImageAffichee, ToolBar and lblNoPicture must exist
// before the call, since the panel is parented to the first and BindScrollControls uses them all.
void TfrmLumivista::BuildControlPanel() {
    pnlControl = new QWidget(ClientArea);
    pnlControl->setObjectName("pnlControl");
    pnlControl->setAutoFillBackground(true);
    // Only the height is fixed; the width stays free to follow the window.
    pnlControl->setFixedHeight(kControlPanelHeight);

    // One font of a fixed pixel size: the controls keep their places whatever the desktop's font.
    pnlScroll = new QWidget(pnlControl);
    pnlScroll->setObjectName("pnlScroll");
    // Child widgets inherit this font, so it is set once here and not on each control.
    pnlScroll->setFont(ArialPixels(11));
    pnlScroll->move(6, 1);

    chbAutoScroll = new QCheckBox(tr("Scroll"), pnlScroll);
    chbAutoScroll->setObjectName("chbAutoScroll");
    chbAutoScroll->setFocusPolicy(Qt::NoFocus);

    // These three get an empty rectangle, unlike the increment and timer buttons, whose places are
    // fixed in this method.
    sbtASLeft = MakeSpeedButton(pnlScroll, "sbtASLeft", QString(), {});
    sbtResetPosition = MakeSpeedButton(pnlScroll, "sbtResetPosition", QString(), {});
    sbtASRight = MakeSpeedButton(pnlScroll, "sbtASRight", QString(), {});
    // Checkable, so a direction button can stay pressed; the reset button is a plain push.
    for (QToolButton* button : {sbtASLeft, sbtASRight}) button->setCheckable(true);

    // The increment and timer rows; the value strips open over their "-", value and "+".
    pnlIncrementHorloge = new QWidget(pnlScroll);
    // Both rows share their columns: "-" covers x 74 to 95, the value 97 to 158 and "+" 160 to
    // 181, with one pixel between them. The timer row lies 29 pixels below the increment row, at y
    // 34 against 5.
    pnlIncrementHorloge->setObjectName("pnlIncrementHorloge");
    lblInc = MakeLabel(pnlIncrementHorloge, "lblInc", tr("Increment"), QRect(2, 5, 70, 22),
                       Qt::AlignRight | Qt::AlignVCenter);
    sbtMoins = MakeSpeedButton(pnlIncrementHorloge, "sbtMoins", QStringLiteral("-"), QRect(74, 5, 22, 22));
    lblScrollIncrement = MakeLabel(pnlIncrementHorloge, "lblScrollIncrement", QStringLiteral("1"),
                                   QRect(97, 5, 62, 22), Qt::AlignCenter);
    sbtPlus = MakeSpeedButton(pnlIncrementHorloge, "sbtPlus", QStringLiteral("+"), QRect(160, 5, 22, 22));
    // The sign takes x 2 to 16 and the timer label starts at 18, so they never overlap. The label
    // is 54 wide instead of 70 and both captions still end at the same x: 18 + 54 and 2 + 70 are
    // both 72.
    imgWarning = MakeLabel(pnlIncrementHorloge, "imgWarning", QString(), QRect(2, 38, 15, 14), Qt::AlignCenter);
    lblTimer = MakeLabel(pnlIncrementHorloge, "lblTimer", tr("Timer"), QRect(18, 34, 54, 22),
                         Qt::AlignRight | Qt::AlignVCenter);
    sbtTimerMoins = MakeSpeedButton(pnlIncrementHorloge, "sbtTimerMoins", QStringLiteral("-"), QRect(74, 34, 22, 22));
    lblScrollTimer = MakeLabel(pnlIncrementHorloge, "lblScrollTimer", QStringLiteral("2s"), QRect(97, 34, 62, 22),
                               Qt::AlignCenter);
    sbtTimerPlus = MakeSpeedButton(pnlIncrementHorloge, "sbtTimerPlus", QStringLiteral("+"), QRect(160, 34, 22, 22));
    for (QLabel* value : {lblScrollIncrement, lblScrollTimer}) {
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
    }
    MakeWarningSign(imgWarning);
    imgWarning->setCursor(Qt::PointingHandCursor);
    // A click on the sign opens the network settings.
    imgWarning->installEventFilter(this);
    // Hidden until something calls for the warning; it keeps its place, so showing it moves no
    // other control.
    imgWarning->hide();

    pnlPosInImage = new TPositionBar(pnlScroll);
    pnlPosition = MakeLabel(pnlScroll, "pnlPosition", QString(), {}, Qt::AlignCenter);
    pnlPosition->setFrameShape(QFrame::StyledPanel);
    pnlPosition->setFrameShadow(QFrame::Sunken);

    lblImagesPerSecond = MakeLabel(pnlScroll, "lblImagesPerSecond", QString(), {});
    prbAccuracy = new QProgressBar(pnlScroll);
    prbAccuracy->setObjectName("prbAccuracy");
    prbAccuracy->setTextVisible(false);
    // The bar's values are to be given on a scale of 0 to 100.
    prbAccuracy->setRange(0, 100);
    lblZoom = MakeLabel(pnlScroll, "lblZoom", QString(), {});
    imgDD = MakeLabel(pnlScroll, "imgDD", QStringLiteral("DD"), {}, Qt::AlignCenter);
    imgDD->setFont(ArialPixels(9, true));
    imgDD->setToolTip(tr("Direct display"));
    imgDD->hide();

    // A child of ClientArea and not of the control panel, so it is not clipped to the panel and
    // can lie over the picture.
    pnlOnScreenIncrementDisplay = new QWidget(ClientArea);
    pnlOnScreenIncrementDisplay->setObjectName("pnlOnScreenIncrementDisplay");
    pnlOnScreenIncrementDisplay->setGeometry(0, 0, 160, 30);
    // A style sheet without a selector reaches the children too, so the label inside also gets
    // white text on black.
    pnlOnScreenIncrementDisplay->setStyleSheet(QStringLiteral("background: black; color: white;"));
    lblOnScreenIncrementDisplay = MakeLabel(pnlOnScreenIncrementDisplay, "lblOnScreenIncrementDisplay", QString(),
                                            QRect(0, 0, 160, 30), Qt::AlignCenter);
    pnlOnScreenIncrementDisplay->hide();
    // Has to come last: it passes on the pointers created above and dereferences several of them.
    BindScrollControls();
}

void TfrmLumivista::BindScrollControls() {
    TOptionWindow window;
    // The flag is set before close(), because Qt delivers the close event during that call and the
    // exit code must already see it. The callbacks here capture this, so they may run only while
    // the window exists.
    window.exitAndReset = [this] {
        ResetOnExit_ = true;
        close();
    };
    window.writeSettingsForRestart = [this] { SettingsIO_.WriteSettingsForRestart(); };
    window.cursorRests = [this](QPoint point) { FullScreenMode_.CursorRestsAt(point); };
    window.startedAfterSplash = [this] { return Start_.StartedAfterSplash; };
    // The controls are matched by position, not by name. Swapping two entries of the same type,
    // such as sbtASLeft and sbtASRight, would still compile and exchange their roles.
    Options_.Connect({ImageAffichee, chbAutoScroll, sbtASLeft, sbtASRight, sbtResetPosition, pnlPosition,
                      pnlIncrementHorloge, sbtMoins, lblScrollIncrement, sbtPlus, lblTimer, sbtTimerMoins,
                      lblScrollTimer, sbtTimerPlus, pnlPosInImage, prbAccuracy, ToolBar},
                     std::move(window));
    // Labels and progress bars have no clicked signal, so their mouse events are caught in this
    // window's event filter.
    for (QWidget* readOut : {static_cast<QWidget*>(lblScrollIncrement), static_cast<QWidget*>(lblScrollTimer),
                             static_cast<QWidget*>(lblImagesPerSecond), static_cast<QWidget*>(prbAccuracy)})
        readOut->installEventFilter(this);
    // The markers take the mouse, the rest of the position bar lets it through.
    for (QWidget* marker : {pnlPosInImage->shpScope1, pnlPosInImage->shpScope2})
        marker->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    for (QWidget* surface : {static_cast<QWidget*>(lblNoPicture), static_cast<QWidget*>(pnlPosInImage->shpScope1),
                             static_cast<QWidget*>(pnlPosInImage->shpScope2), static_cast<QWidget*>(ToolBar)})
        surface->installEventFilter(this);
    // Moves without a button serve the hidden cursor of the full-screen window.
    ImageAffichee->setMouseTracking(true);
    // Mouse tracking is not inherited by child widgets, so the picture and the area around it each
    // need it.
    ClientArea->setMouseTracking(true);
}

}  // namespace lmv
