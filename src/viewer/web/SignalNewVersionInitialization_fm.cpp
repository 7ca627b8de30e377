/*
 * Builds a borderless dialog with four answer buttons, each with an explanation beside it, and
 * translates the chosen answer into the stored mode. A click ends the dialog with that button's
 * answer code, which the caller passes to SignalModeForAnswer. The labels are made empty, so
 * SetTexts has to run before the dialog is shown.
 */
#include "viewer/web/SignalNewVersionInitialization_fm.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "viewer/texts/DialogControls.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/web/WarningSign.h"

namespace lmv {
namespace {

constexpr int kWidth = 500;

}  // namespace

// Answer codes and stored modes are numbered differently: 7 gives 1, 6 gives 2 and 8 gives 3. The
// code 2, like any unknown one, gives 0.
int SignalModeForAnswer(int answer) {
    switch (answer) {
    case kSignalAnswerOff: return 1;
    case kSignalAnswerFinal: return 2;
    case kSignalAnswerBeta: return 3;
    default: return 0;
    }
}

TfrmSignalNewVersionInitialization::TfrmSignalNewVersionInitialization(QWidget* owner) : QDialog(owner) {
    setObjectName("frmSignalNewVersionInitialization");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, 300);
    // The window has no border of its own, so this frame draws its edge.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(rect());
    lblTitle = MakeLabel(this, "lblTitle", {}, QRect(12, 10, kWidth - 24, 40));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    // These arrays are matched by index, so a change of order must be made in all of them. The
    // addresses of the members let the loop fill them in.
    const std::pair<QPushButton**, const char*> buttons[] = {
        {&sbtUndefined, "sbtUndefined"}, {&sbtOff, "sbtOff"}, {&sbtFinal, "sbtFinal"}, {&sbtBeta, "sbtBeta"}};
    QLabel** explanations[] = {&lblUndefined, &lblOff, &lblFinal, &lblBeta};
    const char* explanationNames[] = {"lblUndefined", "lblOff", "lblFinal", "lblBeta"};
    const int answers[] = {kSignalAnswerUndefined, kSignalAnswerOff, kSignalAnswerFinal, kSignalAnswerBeta};
    for (int i = 0; i < 4; ++i) {
        // The rows start at 62, 96, 130 and 164; the last ends at 192, just above the menu hint at
        // 200.
        const int top = 62 + 34 * i;
        QPushButton* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(buttons[i].second));
        button->setGeometry(20, top, 110, 28);
        button->setAutoDefault(false);
        *buttons[i].first = button;
        // Copied for the lambda, which runs long after the loop has ended.
        const int answer = answers[i];
        connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        *explanations[i] = MakeLabel(this, explanationNames[i], {}, QRect(142, top, kWidth - 152, 28));
    }
    sbtFinal->setDefault(true);
    lblMenuInfo = MakeLabel(this, "lblMenuInfo", {}, QRect(12, 200, kWidth - 24, 36));
    lblMenuInfo->setAlignment(Qt::AlignCenter);
    imgWarning = MakeLabel(this, "imgWarning", {}, QRect(40, 250, 18, 18));
    MakeWarningSign(imgWarning);
    lblWarningInfo = MakeLabel(this, "lblWarningInfo", {}, QRect(66, 242, kWidth - 74, 52));
}

void TfrmSignalNewVersionInitialization::SetTexts(const TSignalNewVersionTexts& texts) {
    lblTitle->setText(texts.lblTitle);
    sbtUndefined->setText(texts.sbtUndefined);
    sbtOff->setText(texts.sbtOff);
    sbtFinal->setText(texts.sbtFinal);
    sbtBeta->setText(texts.sbtBeta);
    lblUndefined->setText(texts.lblUndefined);
    lblOff->setText(texts.lblOff);
    lblFinal->setText(texts.lblFinal);
    lblBeta->setText(texts.lblBeta);
    lblMenuInfo->setText(texts.lblMenuInfo);
    lblWarningInfo->setText(texts.lblWarningInfo);
    imgWarning->move(texts.imgWarningLeft, imgWarning->y());
    // The text follows the sign with a gap of 8. For a sign 18 wide at 40 it starts at 66 and is
    // 500 - 66 - 8 = 426 wide, as in the constructor.
    const int textLeft = texts.imgWarningLeft + imgWarning->width() + 8;
    lblWarningInfo->setGeometry(textLeft, lblWarningInfo->y(), kWidth - textLeft - 8, lblWarningInfo->height());
}

}  // namespace lmv
