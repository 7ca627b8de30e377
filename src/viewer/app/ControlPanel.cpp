/*
 * Builds the panel's child widgets once, in the constructor, and leaves their behaviour to others:
 * no signal is connected here. The scroll controls, the increment and timer rows, the position bar
 * and the read-outs all sit on pnlScroll. The object names set here equal the field names, because
 * code such as TCommandEnabling finds the controls by name. Widgets given an empty rectangle get
 * no place yet.
 */
#include "viewer/app/ControlPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "shared/PixelFontLabels.h"
#include "viewer/display/PositionBar.h"
#include "viewer/texts/DialogControls.h"
#include "viewer/web/WarningSign.h"

namespace lmv {

TControlPanel::TControlPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("pnlControl");
    setAutoFillBackground(true);
    setFixedHeight(kHeight);

    // One font of a fixed pixel size: the controls keep their places whatever the desktop's font.
    pnlScroll = new QWidget(this);
    pnlScroll->setObjectName("pnlScroll");
    pnlScroll->setFont(ArialPixels(11));
    pnlScroll->move(6, 1);

    chbAutoScroll = new QCheckBox(tr("Scroll"), pnlScroll);
    chbAutoScroll->setObjectName("chbAutoScroll");
    // Without the focus the box cannot take the space key, which would toggle it.
    chbAutoScroll->setFocusPolicy(Qt::NoFocus);

    sbtASLeft = MakeSpeedButton(pnlScroll, "sbtASLeft", QString(), {});
    sbtResetPosition = MakeSpeedButton(pnlScroll, "sbtResetPosition", QString(), {});
    sbtASRight = MakeSpeedButton(pnlScroll, "sbtASRight", QString(), {});
    // No button group ties the two together, so checking one does not release the other.
    for (QToolButton* button : {sbtASLeft, sbtASRight}) button->setCheckable(true);

    // The increment and timer rows; the value strips open over their "-", value and "+".
    pnlIncrementHorloge = new QWidget(pnlScroll);
    pnlIncrementHorloge->setObjectName("pnlIncrementHorloge");
    // Both rows share their columns: the labels end at 72, the minus starts at 74, the value at 97
    // and the plus at 160, so move them together.
    lblInc = MakeLabel(pnlIncrementHorloge, "lblInc", tr("Increment"), QRect(2, 5, 70, 22),
                       Qt::AlignRight | Qt::AlignVCenter);
    sbtMoins = MakeSpeedButton(pnlIncrementHorloge, "sbtMoins", QStringLiteral("-"), QRect(74, 5, 22, 22));
    lblScrollIncrement = MakeLabel(pnlIncrementHorloge, "lblScrollIncrement", QStringLiteral("1"),
                                   QRect(97, 5, 62, 22), Qt::AlignCenter);
    sbtPlus = MakeSpeedButton(pnlIncrementHorloge, "sbtPlus", QStringLiteral("+"), QRect(160, 5, 22, 22));
    // Fits left of the timer label: 2 + 15 = 17, and the label starts at 18.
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
    // A plain label has no click signal: TfrmLumivista filters its mouse release and opens the
    // network settings.
    imgWarning->setCursor(Qt::PointingHandCursor);
    imgWarning->hide();

    pnlPosInImage = new TPositionBar(pnlScroll);
    pnlPosition = MakeLabel(pnlScroll, "pnlPosition", QString(), {}, Qt::AlignCenter);
    pnlPosition->setFrameShape(QFrame::StyledPanel);
    pnlPosition->setFrameShadow(QFrame::Sunken);

    lblImagesPerSecond = MakeLabel(pnlScroll, "lblImagesPerSecond", QString(), {});
    prbAccuracy = new QProgressBar(pnlScroll);
    prbAccuracy->setObjectName("prbAccuracy");
    prbAccuracy->setTextVisible(false);
    // The maximum is replaced in TfrmLumivista::FormCreateNormalMode by FrameRateMeter::kSeconds.
    prbAccuracy->setRange(0, 100);
    lblZoom = MakeLabel(pnlScroll, "lblZoom", QString(), {});
    imgDD = MakeLabel(pnlScroll, "imgDD", QStringLiteral("DD"), {}, Qt::AlignCenter);
    // A font set on the label itself wins over the one inherited from pnlScroll.
    imgDD->setFont(ArialPixels(9, true));
    imgDD->setToolTip(tr("Direct display"));
    imgDD->hide();
}

}  // namespace lmv
