// The configuration panel's title-and-logo group: the title's position, size,
// colour and shadow, or the logo's file, size and margins, in a group that
// unfolds while the pointer rests on it when the logo is chosen.
#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace lmv {

class TSaverServices;

class TTitleLogoGroup {
public:
    // Builds the group on the panel, folded.
    explicit TTitleLogoGroup(TSaverServices& services);
    TTitleLogoGroup(const TTitleLogoGroup&) = delete;
    TTitleLogoGroup& operator=(const TTitleLogoGroup&) = delete;

    // The settings into the group's controls, without running their handlers.
    void ShowValues();
    void UpdateTitleGroupStates();
    // The position and the title or logo choice follow whether a picture is set.
    void SetPictureControlsEnabled(bool on);
    void Fold();
    // The group folds while a modal window of the panel is open.
    void StopFolding();
    void RestartFolding();

    void SetLogoDisplay(bool on);
    void SetLogoAutoSize(bool on);
    void SetLogoRatio(int percent);
    void SetLogoXMargin(int percent);
    void SetLogoYMargin(int percent);
    void ShowLogoName();

    void cbxTitleChange();
    void cbxTitleDisplayChange();
    void cbxTitleFontSizeChange();
    void sbtTitleColorClick();
    void chbTitleShadowClick();
    void chbShow360Click();
    void sbtLogoNameClick();
    void sbtRemoveNameClick();
    void chbLogoAutoSizeClick();
    void speLogoRatioChange();
    void speLogoXMarginChange();
    void speLogoYMarginChange();
    void sbtLogoDefaultValuesClick();
    void tmrLogoDisplayTimer();

    QGroupBox* gbxTitleDisplay = nullptr;
    QComboBox* cbxTitle = nullptr;
    QComboBox* cbxTitleDisplay = nullptr;
    QComboBox* cbxTitleFontSize = nullptr;
    QPushButton* sbtTitleColor = nullptr;
    QFrame* shpTitleColor = nullptr;
    QFrame* shpTitleShadow = nullptr;
    QCheckBox* chbTitleShadow = nullptr;
    QCheckBox* chbShow360 = nullptr;
    QPushButton* sbtLogoName = nullptr;
    QPushButton* sbtRemoveName = nullptr;
    QCheckBox* chbLogoAutoSize = nullptr;
    QLabel* lblLogoRatio = nullptr;
    QSpinBox* speLogoRatio = nullptr;
    QLabel* lblLogoRatioPercent = nullptr;
    QPushButton* sbtLogoDefaultValues = nullptr;
    QLabel* lblLogoXMargin = nullptr;
    QSpinBox* speLogoXMargin = nullptr;
    QLabel* lblLogoXMarginPercent = nullptr;
    QLabel* lblLogoYMargin = nullptr;
    QSpinBox* speLogoYMargin = nullptr;
    QLabel* lblLogoYMarginPercent = nullptr;
    QTimer* tmrLogoDisplay = nullptr;

private:
    void BuildControls();
    void PlaceTitleGroupControls();
    void ConnectHandlers();
    // A value of the group changed: the panel follows.
    void ValueChanged();

    TSaverServices& services_;
    bool settingValues_ = false;  // the group sets its own controls: their handlers wait
};

}  // namespace lmv
