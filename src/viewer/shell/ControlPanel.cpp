// The control panel below the picture: scroll switch, direction, increment
// and timer buttons, the position read-outs and the frame-rate meter.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "viewer/engine/PositionBar.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/WarningSign.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {

void TfrmLumivista::BuildControlPanel() {
    pnlControl = new QWidget(ClientArea);
    pnlControl->setObjectName("pnlControl");
    pnlControl->setAutoFillBackground(true);
    pnlControl->setFixedHeight(kControlPanelHeight);

    pnlScroll = new QWidget(pnlControl);
    pnlScroll->setObjectName("pnlScroll");
    pnlScroll->setGeometry(6, 1, kScrollPanelWidth, kControlPanelHeight - 2);

    chbAutoScroll = new QCheckBox(tr("Scroll"), pnlScroll);
    chbAutoScroll->setObjectName("chbAutoScroll");
    chbAutoScroll->setGeometry(4, 6, 70, 20);
    chbAutoScroll->setFocusPolicy(Qt::NoFocus);
    connect(chbAutoScroll, &QCheckBox::toggled, this, &TfrmLumivista::chbAutoScrollClick);

    sbtASLeft = MakeSpeedButton(pnlScroll, "sbtASLeft", QString(), QRect(6, 30, 24, 24));
    sbtResetPosition = MakeSpeedButton(pnlScroll, "sbtResetPosition", QString(), QRect(31, 30, 24, 24));
    sbtASRight = MakeSpeedButton(pnlScroll, "sbtASRight", QString(), QRect(56, 30, 24, 24));
    for (QToolButton* button : {sbtASLeft, sbtASRight}) button->setCheckable(true);

    pnlIncrementHorloge = new QWidget(pnlScroll);
    pnlIncrementHorloge->setObjectName("pnlIncrementHorloge");
    pnlIncrementHorloge->setGeometry(90, 0, 190, kControlPanelHeight - 2);
    lblInc = MakeLabel(pnlIncrementHorloge, "lblInc", tr("Increment"), QRect(2, 5, 70, 22));
    sbtMoins = MakeSpeedButton(pnlIncrementHorloge, "sbtMoins", QStringLiteral("-"), QRect(74, 5, 22, 22));
    lblScrollIncrement = MakeLabel(pnlIncrementHorloge, "lblScrollIncrement", QStringLiteral("1"),
                                   QRect(97, 5, 62, 22), Qt::AlignCenter);
    sbtPlus = MakeSpeedButton(pnlIncrementHorloge, "sbtPlus", QStringLiteral("+"), QRect(160, 5, 22, 22));
    lblTimer = MakeLabel(pnlIncrementHorloge, "lblTimer", tr("Timer"), QRect(2, 34, 70, 22));
    sbtTimerMoins = MakeSpeedButton(pnlIncrementHorloge, "sbtTimerMoins", QStringLiteral("-"), QRect(74, 34, 22, 22));
    lblScrollTimer = MakeLabel(pnlIncrementHorloge, "lblScrollTimer", QStringLiteral("2s"), QRect(97, 34, 62, 22),
                               Qt::AlignCenter);
    sbtTimerPlus = MakeSpeedButton(pnlIncrementHorloge, "sbtTimerPlus", QStringLiteral("+"), QRect(160, 34, 22, 22));
    for (QLabel* value : {lblScrollIncrement, lblScrollTimer}) {
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
    }

    pnlPosInImage = new TPositionBar(pnlScroll);
    pnlPosInImage->move(292, 8);
    pnlPosition = MakeLabel(pnlScroll, "pnlPosition", QString(), QRect(292, 30, 100, 24), Qt::AlignCenter);
    pnlPosition->setFrameShape(QFrame::StyledPanel);
    pnlPosition->setFrameShadow(QFrame::Sunken);

    lblImagesPerSecond = MakeLabel(pnlScroll, "lblImagesPerSecond", QString(), QRect(404, 6, 78, 20), Qt::AlignCenter);
    prbAccuracy = new QProgressBar(pnlScroll);
    prbAccuracy->setObjectName("prbAccuracy");
    prbAccuracy->setGeometry(404, 34, 90, 14);
    prbAccuracy->setTextVisible(false);
    prbAccuracy->setRange(0, 100);
    lblZoom = MakeLabel(pnlScroll, "lblZoom", QString(), QRect(482, 6, 78, 20), Qt::AlignCenter);
    imgDD = MakeLabel(pnlScroll, "imgDD", QStringLiteral("DD"), QRect(500, 32, 24, 18), Qt::AlignCenter);
    imgDD->setToolTip(tr("Direct display"));
    imgDD->hide();
    imgWarning = MakeLabel(pnlScroll, "imgWarning", QString(), QRect(528, 32, 18, 18), Qt::AlignCenter);
    MakeWarningSign(imgWarning);
    imgWarning->setCursor(Qt::PointingHandCursor);
    // A click on the sign opens the network settings.
    imgWarning->installEventFilter(this);
    imgWarning->hide();

    pnlOnScreenIncrementDisplay = new QWidget(ClientArea);
    pnlOnScreenIncrementDisplay->setObjectName("pnlOnScreenIncrementDisplay");
    pnlOnScreenIncrementDisplay->setGeometry(0, 0, 160, 30);
    pnlOnScreenIncrementDisplay->setStyleSheet(QStringLiteral("background: black; color: white;"));
    lblOnScreenIncrementDisplay = MakeLabel(pnlOnScreenIncrementDisplay, "lblOnScreenIncrementDisplay", QString(),
                                            QRect(0, 0, 160, 30), Qt::AlignCenter);
    pnlOnScreenIncrementDisplay->hide();
    BindScrollControls();
}

void TfrmLumivista::PlaceControlPanel() {
    const int free = pnlControl->width() - pnlScroll->width();
    int left = 6;
    if (ControlPanelLocation == 1) left = (free + 1) / 2;
    else if (ControlPanelLocation == 2) left = free - 6;
    pnlScroll->move(left, pnlScroll->y());
}

}  // namespace lmv
