// The window that tests one display mode: it covers the switched screen,
// names the mode and counts ten seconds down; without an answer it ends as
// Cancel, so a mode the monitor cannot show reverts by itself.
#pragma once

#include <QTimer>

#include "viewer/texts/ViewerDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace lmv {

class TfrmFullScreenTest final : public TViewerDialog {
    Q_OBJECT
public:
    // The window's results.
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kAbort = 3;
    // Ticks of 100 ms before the time-out.
    static constexpr int kCountdownTicks = 100;
    static constexpr int kTickMs = 100;

    explicit TfrmFullScreenTest(QWidget* owner);

    // Covers the screen of the mode from its top left corner, the panel centred.
    void PlaceForMode(int width, int height, const QString& modeInfo);
    // "Set all modes" shows the button that ends the whole run in place of the stop button.
    void ShowEndProcess(bool show);

    void StartTestCountdown();
    void StopTestCountdown();
    void SetTestCountdown(int n);
    int TestCount() const { return TestCount_; }

    void reject() override { done(kCancel); }

private:
    void tmrFullScreenTestTimer();
    void sbtStopTimerClick() { StopTestCountdown(); }

    QWidget* pnlFullScreenTest;
    QLabel* imgSample;
    QLabel* lblGraphModeInfo;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;
    QPushButton* sbtStopTimer;
    QPushButton* sbtEndProcess;
    QProgressBar* pbrTimer;
    QTimer tmrFullScreenTest;
    int TestCount_ = 0;
};

}  // namespace lmv
