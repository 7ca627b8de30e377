// The list editor: a modal window over the configuration panel that edits
// the working list in place, with its four list options and its file
// commands (lists saved and loaded, pictures added).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "screensaver/config/ImageListEditing.h"
#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/ScreenSaverSettings.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace lmv {

class TfrmFilename;
class TRadioGroup;
struct TScreenSaverTexts;

class TfrmImageList : public QDialog {
    Q_OBJECT
public:
    // The editor works on the panel's list and options.
    TfrmImageList(QWidget* owner, TScreenSaverSettings& settings, TImageList& list);

    // Before it shows: the panel's "no picture" state and preview choice;
    // the list is shown and its copy taken. After it closed: without OK the
    // list and the options are as they were.
    void Open(bool noPicture, bool imagePreview);
    void Close(bool accepted);
    bool NoPicture() const { return NoPicture_; }
    QPoint OkButtonPosition() const;  // the middle of the OK button's top edge

    void ApplyLanguage(const TScreenSaverTexts& texts);
    void FillImageListBox(bool clearCurrent);
    void SetListControlsEnabled(bool on);
    void SetCurrentListFilename(const std::string& name);
    void SetContextHelpMode(bool on);

    // The settings reader's setters: the value and its control.
    void SetSortByName(bool on);
    void SetAltExtNameColors(bool on);
    void SetSaveShowParameters(bool on);
    void SetRandomImageSelection(int mode);
    void SetFadeStep(int percent);

    // The message panel of the file commands: shown for at least intervalMs
    // and until the command ends.
    void BeginFileOperation(const QString& text, int intervalMs, int progressMaximum);
    void EndFileOperation(bool listChanged);

    // The panel's name box follows the list while the editor is open (an
    // empty path clears it and hides its mark).
    std::function<void(const std::string& path)> OnPanelNameShown;
    // OK with a current entry.
    std::function<void(const TImageListEntry& entry)> OnEntryChosen;
    // A click in context-help mode on a control with a help topic.
    std::function<void(const char* label)> OnShowHelp;

    std::string ProgramName;  // whose viewer key a saved list takes its show options from
    std::string CurrentListFilename;
    std::string LastListFolder;
    std::string LastImageFolder;
    bool ImagePreview = false;

    // The pop-up that shows long names whole. The editor owns it, so that it
    // takes the mouse while the editor is modal.
    TfrmFilename* const frmFilename;
    QLabel* lblListFile;
    QListWidget* lbImages;
    QPushButton* sbtLoadList;
    QPushButton* sbtSaveList;
    QCheckBox* cbxSaveShowParameters;
    QPushButton* sbtClearList;
    QPushButton* sbtAddImages;
    QPushButton* sbtRemoveImages;
    QPushButton* sbtMakeCurrent;
    QLabel* lblToggleExtNameColor;
    QCheckBox* chkExtendedNameColored;
    TRadioGroup* rgSortBy;
    QPushButton* sbtShuffle;
    QPushButton* sbtSortUp;
    QPushButton* sbtSortDown;
    TRadioGroup* rgRandom;
    QLabel* lblImageCount;
    QLabel* lblSelectedCount;
    QPushButton* sbtContextHelp;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;
    QFrame* pnlImageList;  // the background panel
    QFrame* pnlMessage;
    QLabel* lblMessage;
    QProgressBar* prbMessage;
    QTimer* tmrMessage;

    // Handlers.
    void lbImagesClick();
    void lbImagesDblClick();
    void lbImagesMouseMove(const QPoint& position);
    void sbtRemoveImagesClick();
    void sbtMakeCurrentClick();
    void sbtShuffleClick();
    void sbtSortUpClick();
    void sbtSortDownClick();
    void rgSortByClick();
    void rgRandomClick();
    void sbtClearListClick();
    void cbxSaveShowParametersClick();
    void chkExtendedNameColoredClick();
    void lblToggleExtNameColorClick();
    void sbtContextHelpClick();
    void pnlImageListClick(const QPoint& position);
    void tmrMessageTimer();
    void sbtOkClick();
    void sbtCancelClick();
    void sbtLoadListClick();
    void sbtSaveListClick();
    void sbtAddImagesClick();

    // The help topic of the control at that point of the window, or nullptr.
    const char* ContextHelpTopicAt(const QPoint& position) const;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void PopupClicked(Qt::KeyboardModifiers modifiers);
    void ShowPictureCount();
    void SortList(bool ascending);
    std::vector<bool> Selection() const;
    void SetSelection(const std::vector<bool>& selected);
    int FirstSelected() const;
    void ShowCurrentInPanel();
    void ShowFileMessage(const QString& text);
    void HideFileMessage();
    void ScrollToTopLine(int line);
    TListOptions Options() const;
    void ApplyOptions(const TListOptions& options);
    bool Ask(const QString& question) const;

    TfrmFilename& Popup_;  // *frmFilename
    TScreenSaverSettings& Settings_;
    TImageList& List_;
    TEditorOpening Opening_;
    int CurrentIndex_ = -1;
    int TopLine_ = 0;
    int HoverIndex_ = -1;
    int AnchorIndex_ = -1;
    int SelectionCount_ = 0;
    bool NoPictureAtOpening_ = false;
    bool NoPicture_ = false;
    bool OkPressed_ = false;
    bool ContextHelpMode_ = false;
    bool OperationRunning_ = false;
    bool OperationChangedList_ = false;
    std::vector<QWidget*> RememberedControls_;
    std::vector<bool> RememberedStates_;
    bool ControlsDisabled_ = false;
};

}  // namespace lmv
