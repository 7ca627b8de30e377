// The configuration panel: its controls at their places and their handlers,
// the values they edit, the window around it and its language. What the
// controls show, what is usable and the Apply button (its states), its
// picture and list commands, the dialogs it opens (the about box and the
// gradient setup), the title-and-logo group, the bubbles group and the
// display-mode row are its parts. It exists in configuration mode only.
#pragma once

#include <memory>
#include <string>

#include "screensaver/config/ConfigurationDialogs.h"
#include "screensaver/config/ConfigurationPictureCommands.h"
#include "screensaver/config/ConfigurationStates.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/show/PictureChanges.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace lmv {

class TBubblesGroup;
class TDisplayModeChoice;
class TRadioGroup;
class TTitleLogoGroup;
struct TImageListEntry;
struct TScreenSaverTexts;

class TConfigurationPanel final : public TPanelServices {
public:
    explicit TConfigurationPanel(TSaverServices& services);
    ~TConfigurationPanel();
    TConfigurationPanel(const TConfigurationPanel&) = delete;
    TConfigurationPanel& operator=(const TConfigurationPanel&) = delete;

    // Builds the panel; before the settings are read.
    void BuildParameterPanel();
    // The places that depend on the bubbles feature, once the settings are read.
    void PlaceConfigurationControls();
    // The window around the panel, centred on the screen it opens on.
    void PlaceParameterWindow();
    // The message dialog's captions, the window's title and every caption of its controls.
    void ApplyLanguage(const TScreenSaverTexts& texts);

    TTitleLogoGroup& TitleGroup() { return *TitleGroup_; }
    TBubblesGroup& BubblesGroup() { return *BubblesGroup_; }
    TDisplayModeChoice& DisplayModeChoice() { return *DisplayModeChoice_; }
    // What the controls show and whether there is anything to apply.
    TConfigurationStates& States() { return States_; }
    // Choosing, discarding and adding the picture, and the list editor.
    TConfigurationPictureCommands& PictureCommands() { return PictureCommands_; }
    // The about box and the gradient setup.
    TConfigurationDialogs& Dialogs() { return Dialogs_; }
    // What the panel and its parts work on: the window it sits on, the working list, the texts.
    QWidget& Window() const { return services_.Windows().MainWindow(); }
    TImageList& WorkingList() const { return services_.Changes().WorkingList(); }
    const TScreenSaverTexts& Texts() const { return services_.Texts(); }

    // TPanelServices; the groups on the panel ask the states through it.
    QWidget& PanelFrame() override;
    void UpdateControlStates() override { States_.UpdateControlStates(); }
    void UpdateApplyButton() override { States_.UpdateApplyButton(); }
    void ShowPanelName(const std::string& path) override;
    void ImageListEntryChosen(const TImageListEntry& entry) override;

    void EnableConfigurationControls(bool on);
    void UpdateImageListHint();
    void SelectLanguageItem(int languageCode);
    // Closing with changes that were not applied asks first.
    bool ParametersMayClose();
    // Return, Escape and Backspace on the configuration window; true when taken.
    bool ParametersKey(QKeyEvent* event);

    // Handlers.
    void sbtConfigurationCompleteClick();
    void sbtCancelClick();
    void sbtApplyClick();
    void chbUseImageListClick();
    void speImageChangeIntervalChange();
    void rbtMinMouseUp();
    void rbtTimesClick();
    void chbAutoScrollClick();
    void rbtLeftClick();
    void rbtRightClick();
    void rgAutoReverseClick();
    void rgOrientationClick();
    void chbMirrorImageClick();
    void chbSynchronizeOnFrameClick();
    void chbIncrementFromScreenWidthClick();
    void speTimerChange();
    void speIncrementChange();
    void speReverseDelayChange();
    void chbGlobalTimerClick();
    void chbGlobalIncrementClick();
    void cbxStretchFilterChange();
    void chbImagePreviewClick();
    void chbExitOnMouseMoveClick();
    void chbHotKeysEnabledClick();
    void chbAutoScrollOffClick();
    void chbBackAndForthForNon360Click();
    void sbtHomePageClick();
    void cbxLanguageChange();
    void lblMapMarkClick();
    void tmrMapEnabledTimer();
    void tmrGlobalStretchFilterTimer();

    // Controls named as the window's design names them.
    QFrame* pnlParameters = nullptr;
    QLineEdit* edtImageFileName = nullptr;
    QLabel* lblNoPictureSelected = nullptr;
    QPushButton* sbtSelectImage = nullptr;
    QPushButton* sbtDiscardImage = nullptr;
    QPushButton* sbtAddToList = nullptr;
    QPushButton* sbtImageList = nullptr;
    QCheckBox* chbImagePreview = nullptr;
    QCheckBox* chbHotKeysEnabled = nullptr;
    QLabel* lblMapMark = nullptr;
    QCheckBox* chbUseImageList = nullptr;
    QSpinBox* speImageChangeInterval = nullptr;
    QRadioButton* rbtMin = nullptr;
    QRadioButton* rbtTimes = nullptr;
    QCheckBox* chbExitOnMouseMove = nullptr;
    QFrame* pnlLanguage = nullptr;
    QComboBox* cbxLanguage = nullptr;
    QCheckBox* chbAutoScrollOff = nullptr;
    QCheckBox* chbBackAndForthForNon360 = nullptr;
    QFrame* pnlAutoScroll = nullptr;
    QCheckBox* chbAutoScroll = nullptr;
    QRadioButton* rbtLeft = nullptr;
    QRadioButton* rbtRight = nullptr;
    QLabel* imgLeftRight = nullptr;
    QLabel* imgUpDown = nullptr;
    TRadioGroup* rgAutoReverse = nullptr;
    TRadioGroup* rgOrientation = nullptr;
    QLabel* lblTimer = nullptr;
    QSpinBox* speTimer = nullptr;
    QLabel* lblTimerMs = nullptr;
    QCheckBox* chbGlobalTimer = nullptr;
    QLabel* lblIncrement = nullptr;
    QSpinBox* speIncrement = nullptr;
    QLabel* lblScrSize = nullptr;
    QCheckBox* chbGlobalIncrement = nullptr;
    QLabel* lblReverseDelay = nullptr;
    QSpinBox* speReverseDelay = nullptr;
    QLabel* lblReverseDelayMs = nullptr;
    QGroupBox* grpStretchFilter = nullptr;
    QComboBox* cbxStretchFilter = nullptr;
    QLabel* lblGlobalFilter = nullptr;
    QCheckBox* chbMirrorImage = nullptr;
    QCheckBox* chbSynchronizeOnFrame = nullptr;
    QCheckBox* chbIncrementFromScreenWidth = nullptr;
    QLabel* lblAspectRatio = nullptr;
    QPushButton* sbtGradientSetup = nullptr;
    QPushButton* sbtAbout = nullptr;
    QPushButton* sbtHelp = nullptr;
    QPushButton* sbtExportHelp = nullptr;
    QPushButton* sbtContextHelp = nullptr;
    QPushButton* sbtHomePage = nullptr;  // "Web update"
    QPushButton* sbtConfigurationComplete = nullptr;
    QPushButton* sbtCancel = nullptr;
    QPushButton* sbtApply = nullptr;
    // The window's, so that a disabled panel does not grey them.
    QFrame* pnlImageAdded = nullptr;
    QFrame* pnlCover = nullptr;  // over the panel while the list editor opens
    QTimer* tmrGlobalStretchFilter = nullptr;
    QTimer* tmrMapEnabled = nullptr;

private:
    void BuildPictureRows();
    void BuildGeneralRows();
    void BuildAutoScrollPanel();
    void BuildFrameButtons();
    void ConnectPanelHandlers();
    // A per-picture value changed: the list entry follows, then Apply.
    void PictureValueChanged(bool statesChange);

    TSaverServices& services_;
    std::unique_ptr<TTitleLogoGroup> TitleGroup_;
    std::unique_ptr<TBubblesGroup> BubblesGroup_;
    std::unique_ptr<TDisplayModeChoice> DisplayModeChoice_;
    TConfigurationStates States_;
    TConfigurationPictureCommands PictureCommands_;
    TConfigurationDialogs Dialogs_;
};

}  // namespace lmv
