// The configuration panel's bubbles group: whether a run shows bubbles, their
// size, count and speed, and whether they refresh the picture, in a group
// that unfolds while the pointer rests on it. Without the bubbles feature
// (BubblesEnabled) it stays hidden and does nothing.
#pragma once

class QCheckBox;
class QFrame;
class QGroupBox;
class QPoint;
class QPushButton;
class QSlider;
class QTimer;

namespace lmv {

class TSaverServices;

class TBubblesGroup {
public:
    // Builds the group on the panel, folded and hidden.
    explicit TBubblesGroup(TSaverServices& services);
    TBubblesGroup(const TBubblesGroup&) = delete;
    TBubblesGroup& operator=(const TBubblesGroup&) = delete;

    // The settings into the group's controls, without running their handlers.
    void ShowValues();
    void EnableBubblesControls();
    void UpdateBubblesFactoryButton();
    // With the feature the group takes the left of the run options' row.
    void ShowAt(QPoint position);
    void Fold();
    // The group folds while a modal window of the panel is open.
    void StopFolding();
    void RestartFolding();

    void chbBubblesClick();
    void tbBubblesSizeChange();
    void tbBubblesCountChange();
    void tbBubblesSpeedChange();
    void chbRefreshBubblesClick();
    void btnBubblesDefaultValuesClick();
    void tmrBubblesSetupTimer();

    QGroupBox* grpBubbles = nullptr;
    QCheckBox* chbBubbles = nullptr;
    QSlider* tbBubblesSize = nullptr;
    QSlider* tbBubblesCount = nullptr;
    QSlider* tbBubblesSpeed = nullptr;
    QCheckBox* chbRefreshBubbles = nullptr;
    QPushButton* btnBubblesDefaultValues = nullptr;
    QFrame* shpBubblesBevel = nullptr;
    QTimer* tmrBubblesSetup = nullptr;

private:
    void BuildControls();
    void ConnectHandlers();
    bool FeatureOn() const;

    TSaverServices& services_;
};

}  // namespace lmv
