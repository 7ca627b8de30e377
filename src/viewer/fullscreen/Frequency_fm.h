// The display-modes dialog: per offered mode a label, a test button and the
// list of its refresh rates; the rule that picks a rate, and the test of one
// mode or of every mode in the full-screen test window.
#pragma once

#include <array>
#include <functional>

#include "viewer/fullscreen/DisplayModeTables.h"
#include "viewer/texts/ViewerDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace lmv {

class TfrmFullScreenTest;

class TfrmFrequency final : public TViewerDialog {
    Q_OBJECT
public:
    TfrmFrequency(QWidget* owner, TfrmFullScreenTest& testWindow);

    // Asked when Cancel would drop changed values; true lets the dialog close.
    std::function<bool()> ConfirmDiscard;
    // Told when the display refused a mode under test (the test counts as refused).
    std::function<void(const QString& mode)> ReportSwitchFailure;
    // The two explanations of "Set all modes": choosing rates, or checking modes.
    QString txtRateSettingProcedure;
    QString txtModeCheckProcedure;

    // The rate lists from the screen's modes, once the settings are read.
    void FillRefreshRates();
    void SetFrequencyType(int type);
    int FrequencyType() const { return FrequencyType_; }
    bool SomeModeHasTwoRates() const { return SomeModeHasTwoRates_; }

    int TypeAtOpen = 0;
    TRefreshRateTable TableAtOpen{};
    TRefreshRateTable WorkTable{};

    QPushButton* OkButton() const { return sbtOk; }
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct ModeControls {
        QLabel* label = nullptr;
        QToolButton* test = nullptr;
        QComboBox* rates = nullptr;
    };

    void FindModeControls();
    void rgDisplayFrequencyTypeClick();
    void SelectRates();
    void cbxGMChange(int mode);
    void HideDisabledModeButtons();
    void GraphicModeTestClick(int mode);
    void sbtSetAllModesClick();
    void sbtConfirmTestClick();
    void sbtCancelTestClick();
    void EnableFrequencyControls(bool on);
    void TestAllModes();
    // The rate of the list item that the rule tests.
    int RateToTest(int mode) const;
    // Switches to the mode and shows the test window; the window's result,
    // or Cancel when the display refused the mode.
    int TestRate(int mode, int rate);
    void SelectItem(int mode, int index);
    void ShrinkWindows();
    void RestoreWindows();
    void RestoreDisplayMode();

    TfrmFullScreenTest& TestWindow;
    std::array<ModeControls, kGraphicModeCount> Modes{};
    int FrequencyType_ = 0;
    bool SomeModeHasTwoRates_ = false;
    QRect MainGeometry;
    QRect OwnGeometry;

    QGroupBox* rgDisplayFrequencyType;
    std::array<QRadioButton*, 3> TypeButtons{};
    QPushButton* sbtSetAllModes;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;
    QWidget* pnlConfirmSetAllModes;
    QLabel* lblModeSetting;
    QPushButton* sbtConfirmTest;
    QPushButton* sbtCancelTest;
};

}  // namespace lmv
