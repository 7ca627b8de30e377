// The screen saver's main window, one class for every mode: the preview
// inside its host's window, the run and the panorama show over the whole
// virtual screen, the configuration panel, and the password mode that never
// shows. Its methods are spread over the files of screensaver/, one file per
// concern.
#pragma once

#include <array>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QFont>
#include <QWidget>

#include "platform/Bitmap32.h"
#include "screensaver/ConfigurationRules.h"
#include "screensaver/DebugLog.h"
#include "screensaver/DisplayModeSwitch.h"
#include "screensaver/ImageList.h"
#include "screensaver/NoPictureMotion.h"
#include "screensaver/SaverMode.h"
#include "screensaver/SaverRun.h"
#include "screensaver/SaverServices.h"
#include "screensaver/ShowInput.h"
#include "screensaver/ShowTexts.h"
#include "screensaver/SystemSaverHold.h"
#include "screensaver/ScreenSaverSettings.h"
#include "screensaver/ScreenSaverSettingsStore.h"
#include "screensaver/VirtualDisplay.h"
#include "shared/PictureInfo.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPainter;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QRadioButton;
class QSpinBox;
class QTimer;
class QWindow;

namespace lmv {

class IniFile;
class Registry;
class TBubblesGroup;
class TConfigurationHelp;
class TDisplayModeChoice;
class TfrmAboutScr;
class TfrmBubbles;
class TfrmGradientSetup;
class TfrmImageList;
class TfrmLoadingList;
class TRadioGroup;
class TfrmMessageDialogScr;
class TTitleLogoGroup;
class TGradient;
class TSoundPlayer;
enum class MapOrigin;
struct TScrollRules;
struct TScrollState;
struct TScreenSaverTexts;

enum class TSaverSettingsWrite { All, ListOnly };

class TfrmScreenSaver : public QWidget,
                        public TScreenSaverSettings,
                        private TSaverServices,
                        private TWindowServices,
                        private TPictureValueServices,
                        private TPanelServices {
    Q_OBJECT
public:
    // FormCreate: builds what the chosen mode needs.
    explicit TfrmScreenSaver(TScreenSaverStartup startup);
    // FormDestroy.
    ~TfrmScreenSaver() override;

    // The creation could not go on (a preview whose host window does not
    // exist): the program ends with a failure, no window shown.
    bool StartFailed() const { return Run_.StartFailed(); }
    // Password mode did its work at creation, or a show found no picture or
    // none it could show: the program ends.
    bool EndsAtOnce() const {
        return Run_.SaverMode() == smPassword || Run_.StartFailed() || ShowListEmpty || Run_.Hidden();
    }

    // After creation, before the message loop: shows the window of the mode.
    void ShowForMode();
    // After the window shows, in a run and the configuration: asks whether
    // pictures whose files are missing go from the stored list.
    void AskRemoveMissingImages();

    // Ends a run, a show or the configuration without asking: a termination
    // signal, the end of the preview's host window.
    void EndNow();

    // Least exit of a run: any key or mouse button asks it.
    void RequestExit();

    // The mode, its switches and the window's end; the system's screen saver held off.
    TSaverRun& Run() override { return Run_; }
    TSystemSaverHold& SystemSaver() { return SystemSaver_; }
    TDisplayModeSwitch& DisplayModes() override { return DisplayModes_; }

    // Fields named as their routines know them.
    bool SkipSettingsSave = false;
    bool ShowListEmpty = false;
    std::int32_t PreviewPosition = 0;
    std::int32_t MaxBufferLength = 0;
    bool MissingImagesFound = false;
    int MissingImagesCount = 0;
    bool ScreenSaverDebug = false;
    TDebugLog DebugLog;

    // The working list and the copy taken when the configuration opens.
    TImageList WorkingList;
    TImageList SnapshotList;

    // The scroll engine: the display buffer holds the picture scaled to the
    // picture area and repeated along its axis.
    Bitmap32 DisplayBuffer;
    QRect PictureArea;
    bool VerticalPicture = false;
    std::int32_t ScaledLength = 0;
    bool ReverseAtEnds = false;
    std::int32_t BandThickness = 0;
    bool ReversePause = false;
    bool AutoScrollActive = true;  // AutoScroll, unless AutoScrollOff stopped this picture
    bool TimesModeActive = false;
    std::int32_t TimesLeft = 0;
    bool SlideChangePending = false;
    bool ChangeAtOnce = false;
    bool BackwardChange = false;
    std::string FailedImageFileName;  // stored as ImageFileName: the configuration shows it
    QString PanoramaNumberText;
    Bitmap32 TitleBitmap;  // the buffer's pixels under the title while it is drawn
    Bitmap32 LogoBitmap;
    int TitleCorner = 0;
    QPoint TitleOrigin;
    int ShadowOffset = 0;
    QString TitleText;
    QFont TitleFont;
    std::array<double, 3> GradientHues{};
    std::mt19937 Random{std::random_device{}()};

    // The current picture's information and sound from its parameter file.
    TPictureInfo PictureInfo;
    bool SoundEnabled = false;
    std::string SoundFilename;
    QString DescriptionText;  // the info panel's description of the picture

    // Input and the show's sound.
    TMouseMoveExit MouseMoveExit;
    std::string PlayingSoundFile;
    std::unique_ptr<TSoundPlayer> MediaPlayer;

    // Controls named as the window's design names them.
    QLabel* imgPreview = nullptr;
    QTimer* tmrAnimation = nullptr;
    QTimer* tmrHostWindow = nullptr;
    QTimer* tmrReverseDelay = nullptr;
    QTimer* tmrTitle = nullptr;
    QTimer* tmrImageChange = nullptr;
    QLabel* lblLoadingImage = nullptr;
    QLabel* lblNoPicture = nullptr;
    TGradient* grdNoPicture = nullptr;
    QFrame* pnlSavingData = nullptr;
    QProgressBar* prbSavingData = nullptr;

    // The configuration panel.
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
    QPushButton* sbtWebUpdate = nullptr;
    QFrame* pnlIncrementDisplay = nullptr;
    QLabel* lblIncrementDisplay = nullptr;
    QTimer* tmrIncrementDisplay = nullptr;
    QMenu* pumPanoramaShow = nullptr;
    // The configuration's help and context help (configuration mode only).
    TConfigurationHelp& ConfigurationHelp() { return *ConfigurationHelp_; }
    QFrame* pnlImageAdded = nullptr;
    QFrame* pnlCover = nullptr;  // over the panel while the list editor opens
    QTimer* tmrGlobalStretchFilter = nullptr;
    QTimer* tmrMapEnabled = nullptr;
    void tmrGlobalStretchFilterTimer();
    void lblMapMarkClick();
    void tmrMapEnabledTimer();

    // The display-mode row of the panel.
    TDisplayModeChoice& DisplayModeChoice() { return *DisplayModeChoice_; }
    // The table of the sizes the screen offers, and the panel's row of them.
    void FillDisplayModeTables();

    // What the panel compares with, and what "Discard" keeps.
    TSettingsSnapshot Snapshot;
    bool ListChanged = false;
    std::string DiscardedImageFileName;
    bool DiscardPending = false;
    bool RememberedAutoChange = false;

    // The title-and-logo group and the bubbles group of the panel.
    TTitleLogoGroup& TitleGroup() { return *TitleGroup_; }
    TBubblesGroup& BubblesGroup() { return *BubblesGroup_; }
    void ShowGroupValuesInPanel();
    // The two groups fold while a modal window of the panel is open.
    void StopGroupTimers();
    void RestartGroupTimers();

    // The gradient setup (ConfigurationGradient.cpp).
    TfrmGradientSetup* frmGradientSetup = nullptr;
    void sbtGradientSetupClick();

    // The bubbles over a run (RunBubbles.cpp).
    TfrmBubbles* frmBubbles = nullptr;
    void StartRunBubbles();
    void StopRunBubbles();
    // The bubbles window changed its shape: the frame under it is drawn again.
    void BubblesShapeChanged();
    void ExcludeInfoPanelFromBubbles(bool on);

    std::unique_ptr<TfrmMessageDialogScr> frmMessageDialogScr;  // parentless: it goes with this window
    TfrmAboutScr* frmAboutScr = nullptr;
    TfrmImageList* frmImageList = nullptr;
    std::unique_ptr<TfrmLoadingList> frmLoadingList;


    void ReadPreviewPosition();
    void WritePreviewPosition();
    // The Version sub-key of the screen saver's key.
    void WriteVersionSubKey();

    void ReadScreenSaverSettings();
    void WriteScreenSaverSettings(TSaverSettingsWrite which);
    // The picture's parameter file: with informationOnly its descriptions,
    // author, map and sound, else its display values; false without one.
    bool ReadPictureParameterFile(bool informationOnly);
    std::string CurrentParameterFileName() const;
    // The current picture's values into the first entry of that file.
    void StoreCurrentImageParameters(const std::string& file) override;
    void SaveEntryParameters(TImageListEntry& entry) const;

    // Prepares the current picture (the first call at the start of a run or
    // show), or the no-picture display when there is none.
    void LoadAndPrepareImage(bool firstCall);
    void AdvanceScrollPosition();
    void EndReverseDelay();
    void DrawFrameAt(int position);
    StretchFilterKind CurrentStretchFilter() const;
    void tmrTitleTimer();

    // Picture changes over the working list.
    bool AutomaticChangeActive() const;
    // The scroll tick's period: the global timer, except in slide mode.
    int ScrollTickInterval() const;
    void SelectNextImage(bool advance, bool backward, bool noListSave);
    void LoadEntryParameters(const TImageListEntry& entry);
    void StartImageChangeTimer();
    void tmrImageChangeTimer();

    // Input during a run or a show, the info panel and the show's menu.
    void FormKeyDown(QKeyEvent* event);
    void FormMouseDown(QMouseEvent* event);
    void FormMouseMove(QPoint globalPosition);
    void HandleDisplayKey(int key);
    void PlaceIncrementPanel();
    void tmrIncrementDisplayTimer();
    void CopyOrMovePictureFile(bool move);
    void OpenPictureMap(MapOrigin origin);
    void SaveIncrementForCurrentShow();
    void PlayShowSound();
    void MediaPlayerNotify();

    // The texts of the interface language.
    void ApplyLanguage(int languageCode);
    void SelectLanguageItem(int languageCode);
    const TScreenSaverTexts& Texts() const override;
    int AppliedLanguage() const override { return AppliedLanguage_; }

    // The configuration panel.
    void TakeSettingsSnapshot();
    void UpdateApplyButton() override;
    void UpdateControlStates() override;
    void EnableConfigurationControls(bool on);
    void UpdateImageChangeControls();
    void SetGlobalIncrement(bool on);
    void SetGlobalTimer(bool on);
    void SetIntervalInSeconds(bool on);
    void SetUseImageList(bool on);
    void SetStretchFilterCombo();
    void ShowGlobalStretchFilter();
    // The values into the panel's controls, without running their handlers.
    void ShowSettingsInPanel();
    void ShowPictureValuesInPanel();
    void ShowImageFileName();
    void UpdateImageListHint();
    void ImageListEntryChosen(const TImageListEntry& entry);
    bool IsImageInList(const std::string& file) const;
    int FindImageInList(const std::string& file, bool load);

    // Handlers of the panel.
    void sbtConfigurationCompleteClick();
    void sbtCancelClick();
    void sbtApplyClick();
    void sbtSelectImageClick();
    void sbtDiscardImageClick();
    void sbtAddToListClick();
    void sbtImageListClick();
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
    void sbtAboutClick();
    void cbxLanguageChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The services the window provides to its concerns.
    TSaverServices& Services() { return *this; }
    TScreenSaverSettings& Settings() override { return *this; }
    TWindowServices& Windows() override { return *this; }
    TPictureValueServices& PictureValues() override { return *this; }
    TPanelServices& Panel() override { return *this; }
    QWidget& MainWindow() override { return *this; }
    bool Hosted() const override { return HostWindow_ != nullptr; }
    const TVirtualDisplay& VirtualDisplay() const override { return VirtualDisplay_; }
    QWidget& PanelFrame() override { return *pnlParameters; }

    void FormCreateCommon();
    void CreatePreview();
    void CreateExecute();
    void CreateParameters();
    void CreatePassword();
    void BuildParameterPanel();
    void BuildPictureRows();
    void BuildGeneralRows();
    void BuildAutoScrollPanel();
    void BuildFrameButtons();
    void ConnectPanelHandlers();
    void PlaceConfigurationControls();
    void PlaceParameterWindow();
    // A per-picture value changed: the list entry follows, then Apply.
    void PictureValueChanged(bool statesChange);
    std::string PictureDialogStart() const;
    std::string ChoosePicture();
    void ShowCover(QFrame* cover, bool on);
    void ShowDirectionArrows(bool coloured);

    bool FormCloseQuery();
    bool ParametersMayClose();
    void FormHide();
    void tmrAnimationTimer();
    // Makes the window a child of the host's window, of that size (the
    // host's own when none is given); false when the host does not exist.
    bool AttachToHostWindow(std::uint32_t host, std::optional<QSize> size);
    void EmbedInHostWindow(QWidget& widget, QRect geometry);
    void tmrHostWindowTimer();
    void CreateEngineControls();
    QLabel* MakeRunLabel(const char* name);
    void SetLoadingTexts();
    void CentreAsInfoPanel(QWidget& widget) const;
    bool PrepareDisplayBuffer();
    void PrepareTitle();
    void PrepareLogo();
    std::string PictureDescription() const;
    TScrollRules CurrentScrollRules() const;
    bool ReverseAtEnd(TScrollState& state);
    void ShowTickFigures();
    void PaintFrame(QPainter& painter);
    void SetNoPictureDoubleBuffered(bool on);
    void StartNoPictureDisplay();
    void StopNoPictureDisplay();
    void NoPictureTick();
    void ShowNoPictureDebugText(int elapsed);
    void WriteFinishedPicturePosition(const TImageListEntry& entry);

    TSettingsScope SettingsScope() const;
    void ReadShowListIntoWorkingList();
    std::string AbsoluteLogoFilename() const;
    bool ListNumberedAsStored() const;
    bool WriteImageListToRegistry(Registry& registry);
    void ShowSavingPanel(int count);
    void AdvanceSavingPanel(int done);
    void ReadPictureSound(IniFile& ini);
    void CreateMessageDialog();
    void CreateShowControls();
    void CreateShowMenu();
    void ApplyShowTexts();
    const TShowTexts& ShowTexts() const override;
    TInputState InputState() const;
    bool ParametersKey(QKeyEvent* event);
    void ChangePictureNow(bool backward);
    void HideCursorAndRedraw();
    QString InfoPanelText(int key, int increment) const;
    static QString WithLineBreaksForPanel(QString text);
    void RenewInfoPanel();
    std::string ChooseCopyTarget(const std::filesystem::path& proposed);
    std::string WantedShowSound() const;
    void StopShowSound();
    void WriteSettingsAfterRun();

    std::uint32_t HostWindowId_ = 0;
    QWindow* HostWindow_ = nullptr;  // the window drawn into, when a host gives one
    TSaverRun Run_;
    TSystemSaverHold SystemSaver_{*this};
    TDisplayModeSwitch DisplayModes_{*this};
    TVirtualDisplay VirtualDisplay_;
    int AppliedLanguage_ = 0;
    bool SettingPanelValues_ = false;  // the panel sets its own controls: their handlers wait
    bool InDiscard_ = false;
    bool StoreUnreadable_ = false;
    int StoredListCount_ = 0;  // NumberOfImagesInList as the key holds it
    int FramePosition_ = 0;
    int FailuresInARow_ = 0;
    QSize LogoAreaSize_;
    bool NoPictureShowing_ = false;
    bool NoPictureDoubleBuffered_ = false;
    TBouncingLabel NoPictureLabel_;
    TDoubleBufferChoice DoubleBufferChoice_;
    int NoPictureTicks_ = 0;
    QElapsedTimer LastNoPictureTick_;
    enum class TInfoPanelShows { Increment, PanoramaNumber, Author, Description };
    TInfoPanelShows InfoPanelShows_ = TInfoPanelShows::Increment;
    std::array<QAction*, smiCount> ShowMenuItems_{};
    std::unique_ptr<TDisplayModeChoice> DisplayModeChoice_;
    std::unique_ptr<TConfigurationHelp> ConfigurationHelp_;
    std::unique_ptr<TTitleLogoGroup> TitleGroup_;
    std::unique_ptr<TBubblesGroup> BubblesGroup_;
};

}  // namespace lmv
