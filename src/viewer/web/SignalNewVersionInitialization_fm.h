// The first-run question whether the viewer looks for new versions at each
// start. Results: 2 "I don't know", 7 "Off", 6 "Final", 8 "Beta".
#pragma once

#include <QDialog>

#include "viewer/texts/WebTexts.h"

class QLabel;
class QPushButton;

namespace lmv {

inline constexpr int kSignalAnswerUndefined = 2;
inline constexpr int kSignalAnswerFinal = 6;
inline constexpr int kSignalAnswerOff = 7;
inline constexpr int kSignalAnswerBeta = 8;

// The stored SignalNewVersion for an answer (0 undefined, 1 off, 2 final, 3 beta).
int SignalModeForAnswer(int answer);

class TfrmSignalNewVersionInitialization final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSignalNewVersionInitialization(QWidget* owner);
    void SetTexts(const TSignalNewVersionTexts& texts);

    QLabel* lblTitle;
    QPushButton* sbtUndefined;
    QPushButton* sbtOff;
    QPushButton* sbtFinal;
    QPushButton* sbtBeta;
    QLabel* lblUndefined;
    QLabel* lblOff;
    QLabel* lblFinal;
    QLabel* lblBeta;
    QLabel* lblMenuInfo;
    QLabel* imgWarning;
    QLabel* lblWarningInfo;

protected:
    // Without a border the window has no close box: Esc counts as "I don't know".
    void reject() override { done(kSignalAnswerUndefined); }
};

}  // namespace lmv
