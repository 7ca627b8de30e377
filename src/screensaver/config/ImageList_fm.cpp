/*
 * Runs the image list editor window: it edits the caller's list and settings in place and keeps a
 * copy from the opening to restore when the editor is cancelled. Commands change the list first
 * and then refill the box, which renews lines, counts, button states and the current index
 * together. File commands share a message panel that stays until both the work and a minimum time
 * are over. While such a command or the context help is active the controls are disabled, with
 * some button states remembered for later. Open has to run before the window is shown, and Close
 * after it ends.
 */
#include "screensaver/config/ImageList_fm.h"

#include <chrono>
#include <filesystem>
#include <random>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/ButtonGlyphs.h"
#include "screensaver/config/ConfigurationRules.h"
#include "screensaver/config/ConfigurationWidgets.h"
#include "screensaver/config/Filename_fm.h"
#include "screensaver/config/ImageListEditing.h"
#include "screensaver/config/ListCommands.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/lists/ListFiles.h"
#include "screensaver/lists/ListShowOptions.h"
#include "screensaver/lists/ShowList.h"
#include "screensaver/texts/ControlTexts.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "screensaver/texts/PlainMessage.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/DialogKeys.h"
#include "shared/FolderNameConv.h"
#include "shared/PictureFileDialog.h"

namespace lmv {
namespace {

constexpr int kWidth = 449;
constexpr int kHeight = 366;
// Has to match the limit in ShortenImageName, so that the pop-up appears for just those lines the
// box cuts.
constexpr int kLongNameFrom = 50;  // display paths of this length are shortened, and shown whole in the pop-up
const QColor kBlue(0, 0, 255);
const QColor kListFileColour(0xFF, 0xFF, 0x80);  // $80FFFF
const QColor kScreenSaverColour(0xC0, 0xFF, 0xFF);  // $FFFFC0

QString DisplayPath(const std::string& path) { return QString::fromStdString(CompressFolderName(path, true)); }

namespace fs = std::filesystem;

constexpr const char* kListSaveFilter = "Lumivista Screensaver List|*.lmq";
constexpr const char* kListOpenFilter = "Screen saver list files|*.lmq";
constexpr int kListMessageMs = 2000;
constexpr int kAddMessageMs = 1000;
constexpr int kAddedCountMs = 1500;

// The remembered folder when it still exists, else the product folder.
std::string DialogFolder(const std::string& remembered) {
    // A failed check counts as "no folder" and does not throw.
    std::error_code error;
    if (!remembered.empty() && fs::is_directory(remembered, error)) return remembered;
    return ProductFolder().string();
}

// Gives the later parent_path and filename calls a full path to work on, whatever form the dialog
// returned.
std::string LongPath(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

// The local loop keeps the window alive during the wait, unlike a sleep, but it also lets other
// events in before the caller goes on.
void WaitShowing(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// Settings_ and List_ are references to the owner's objects, which must outlive this window. The
// pop-up is a child of the dialog, and Popup_ is another name for the same object as frmFilename.
TfrmImageList::TfrmImageList(QWidget* owner, TScreenSaverSettings& settings, TImageList& list)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      frmFilename(new TfrmFilename(this)),
      Popup_(*frmFilename),
      Settings_(settings),
      List_(list) {
    setObjectName("frmImageList");
    setWindowTitle(QStringLiteral("Image List"));
    setFixedSize(kWidth, kHeight);
    BuildControls();
    ConnectHandlers();
    Popup_.OnClick = [this](Qt::KeyboardModifiers modifiers) { PopupClicked(modifiers); };
    Popup_.OnDoubleClick = [this] { lbImagesDblClick(); };
    // Keys typed while the pop-up has the focus are handed to the editor. This path carries a text
    // and no key code, which is enough for the "?" test in keyPressEvent.
    Popup_.OnKeyPress = [this](const QString& text) {
        Popup_.SetPopupVisible(false);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        keyPressEvent(&press);
    };
    // This path carries a key code and no text, as the Delete and Insert cases need. Calling
    // keyPressEvent directly bypasses the event filter.
    Popup_.OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        Popup_.SetPopupVisible(false);
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        keyPressEvent(&press);
    };
}

// Places the controls at fixed positions. Nearly all are direct children of pnlImageList, and
// SetListControlsEnabled finds them by that, so a control put deeper would not be switched with
// the rest.
void TfrmImageList::BuildControls() {
    pnlImageList = MakeControl<QFrame>(this, "pnlImageList", QRect(0, 0, kWidth, kHeight));
    pnlImageList->setFrameShape(QFrame::Panel);
    pnlImageList->setFrameShadow(QFrame::Raised);
    setFont(PanelFont());
    QWidget* p = pnlImageList;

    lblListFile = MakeControl<QLabel>(p, "lblListFile", QRect(4, 4, kWidth - 8, 18));
    lblListFile->setTextFormat(Qt::PlainText);
    lblListFile->setAutoFillBackground(true);
    QPalette labelPalette = lblListFile->palette();
    labelPalette.setColor(QPalette::Window, labelPalette.color(QPalette::Dark));
    lblListFile->setPalette(labelPalette);
    QFont bold = lblListFile->font();
    bold.setBold(true);
    lblListFile->setFont(bold);

    lbImages = MakeControl<QListWidget>(p, "lbImages", QRect(10, 25, 429, 199));
    // Several lines can be selected with Ctrl and Shift, the same rules SelectionAfterPopupClick
    // follows for clicks on the pop-up.
    lbImages->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbImages->setUniformItemSizes(true);
    // Without tracking, move events would come only with a button held, and the pop-up would not
    // follow the pointer.
    lbImages->setMouseTracking(true);
    QFont courier(QStringLiteral("Liberation Mono"));
    courier.setPixelSize(12);
    lbImages->setFont(courier);
    // The 13 pixels have to equal kListLineHeight, from which the hovered line and the pop-up's
    // position are computed.
    lbImages->setStyleSheet(QStringLiteral("QListWidget::item { height: 13px; padding: 0px; }"));

    sbtLoadList = MakeControl<QPushButton>(p, "sbtLoadList", QRect(10, 229, 100, 23));
    sbtSaveList = MakeControl<QPushButton>(p, "sbtSaveList", QRect(114, 229, 100, 23));
    cbxSaveShowParameters = MakeControl<QCheckBox>(p, "cbxSaveShowParameters", QRect(218, 231, 130, 19));
    sbtClearList = MakeControl<QPushButton>(p, "sbtClearList", QRect(352, 229, 87, 23));

    sbtAddImages = MakeControl<QPushButton>(p, "sbtAddImages", QRect(10, 256, 100, 23));
    sbtRemoveImages = MakeControl<QPushButton>(p, "sbtRemoveImages", QRect(114, 256, 100, 23));
    sbtRemoveImages->setEnabled(false);
    sbtMakeCurrent = MakeControl<QPushButton>(p, "sbtMakeCurrent", QRect(218, 256, 110, 23));
    lblToggleExtNameColor = MakeControl<QLabel>(p, "lblToggleExtNameColor", QRect(334, 259, 66, 17));
    chkExtendedNameColored = MakeControl<QCheckBox>(p, "chkExtendedNameColored", QRect(334, 276, 105, 17));

    rgSortBy = new TRadioGroup(p, "rgSortBy", 2, true);
    rgSortBy->setGeometry(10, 284, 132, 38);
    // Index 1 stands for sorting by name, as in rgSortByClick and SetSortByName.
    rgSortBy->SetItemIndex(1);
    sbtShuffle = MakeControl<QPushButton>(p, "sbtShuffle", QRect(146, 296, 60, 23));
    sbtSortUp = MakeControl<QPushButton>(p, "sbtSortUp", QRect(208, 296, 60, 23));
    sbtSortDown = MakeControl<QPushButton>(p, "sbtSortDown", QRect(270, 296, 60, 23));
    for (QPushButton* button : {sbtShuffle, sbtSortUp, sbtSortDown}) button->setEnabled(false);

    rgRandom = new TRadioGroup(p, "rgRandom", 3, true);
    rgRandom->setGeometry(10, 324, 196, 38);
    rgRandom->SetItemIndex(1);
    lblImageCount = MakeControl<QLabel>(p, "lblImageCount", QRect(212, 330, 90, 15));
    lblImageCount->setText(QStringLiteral("999999 images"));
    lblSelectedCount = MakeControl<QLabel>(p, "lblSelectedCount", QRect(212, 346, 100, 15));
    lblSelectedCount->setText(QStringLiteral("(999999 selec.)"));

    const auto glyphButton = [&](const char* name, int left, QStyle::StandardPixmap glyph) {
        auto* button = MakeControl<QPushButton>(p, name, QRect(left, 333, 28, 28));
        button->setIcon(style()->standardIcon(glyph));
        return button;
    };
    sbtContextHelp = glyphButton("sbtContextHelp", 347, glyph::kContextHelp);
    // Checkable, so that the button stays down while the help mode lasts; SetContextHelpMode keeps
    // its state in step.
    sbtContextHelp->setCheckable(true);
    sbtOk = glyphButton("sbtOk", 379, glyph::kOk);
    sbtCancel = glyphButton("sbtCancel", 411, glyph::kCancel);

    // A child of the window and not of pnlImageList, so it stays enabled while the list controls
    // are off.
    pnlMessage = MakeControl<QFrame>(this, "pnlMessage", QRect(36, 64, 377, 126));
    pnlMessage->setFrameShape(QFrame::Panel);
    pnlMessage->setFrameShadow(QFrame::Raised);
    pnlMessage->setAutoFillBackground(true);
    lblMessage = MakeControl<QLabel>(pnlMessage, "lblMessage", QRect(4, 4, 369, 90));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    QFont big = lblMessage->font();
    big.setPixelSize(24);
    lblMessage->setFont(big);
    ColourText(lblMessage, QColor(0, 0, 128), false);
    lblMessage->setText(QStringLiteral("Load / save"));
    prbMessage = MakeControl<QProgressBar>(pnlMessage, "prbMessage", QRect(10, 100, 357, 16));
    prbMessage->setTextVisible(false);
    pnlMessage->hide();
    tmrMessage = new QTimer(this);
    tmrMessage->setObjectName("tmrMessage");
    // Only a starting value: BeginFileOperation passes its own interval to start.
    tmrMessage->setInterval(3000);
    tmrMessage->setSingleShot(true);
    // Mouse moves over the lines arrive at the list box's viewport, while keys arrive at the list
    // box itself, so both are watched. The label is watched because a QLabel has no clicked
    // signal.
    for (QObject* watched : {static_cast<QObject*>(pnlImageList), static_cast<QObject*>(lbImages),
                             static_cast<QObject*>(lbImages->viewport()), static_cast<QObject*>(lblToggleExtNameColor)})
        watched->installEventFilter(this);
}

// The check boxes use clicked, which Qt sends for the user's clicks and not for setChecked, so the
// setters below do not call their handlers again.
void TfrmImageList::ConnectHandlers() {
    connect(lbImages, &QListWidget::itemClicked, this, [this] { lbImagesClick(); });
    connect(lbImages, &QListWidget::itemDoubleClicked, this, [this] { lbImagesDblClick(); });
    connect(sbtLoadList, &QPushButton::clicked, this, &TfrmImageList::sbtLoadListClick);
    connect(sbtSaveList, &QPushButton::clicked, this, &TfrmImageList::sbtSaveListClick);
    connect(sbtAddImages, &QPushButton::clicked, this, &TfrmImageList::sbtAddImagesClick);
    connect(sbtRemoveImages, &QPushButton::clicked, this, &TfrmImageList::sbtRemoveImagesClick);
    connect(sbtMakeCurrent, &QPushButton::clicked, this, &TfrmImageList::sbtMakeCurrentClick);
    connect(sbtShuffle, &QPushButton::clicked, this, &TfrmImageList::sbtShuffleClick);
    connect(sbtSortUp, &QPushButton::clicked, this, &TfrmImageList::sbtSortUpClick);
    connect(sbtSortDown, &QPushButton::clicked, this, &TfrmImageList::sbtSortDownClick);
    rgSortBy->OnClick = [this] { rgSortByClick(); };
    rgRandom->OnClick = [this] { rgRandomClick(); };
    connect(sbtClearList, &QPushButton::clicked, this, &TfrmImageList::sbtClearListClick);
    connect(cbxSaveShowParameters, &QCheckBox::clicked, this, &TfrmImageList::cbxSaveShowParametersClick);
    connect(chkExtendedNameColored, &QCheckBox::clicked, this, &TfrmImageList::chkExtendedNameColoredClick);
    connect(sbtContextHelp, &QPushButton::clicked, this, &TfrmImageList::sbtContextHelpClick);
    connect(sbtOk, &QPushButton::clicked, this, &TfrmImageList::sbtOkClick);
    connect(sbtCancel, &QPushButton::clicked, this, &TfrmImageList::sbtCancelClick);
    connect(tmrMessage, &QTimer::timeout, this, &TfrmImageList::tmrMessageTimer);
}

// The middle of the button's upper edge in window coordinates; for a button at x = 379, y = 333
// and 28 pixels wide that is (393, 333).
QPoint TfrmImageList::OkButtonPosition() const {
    return sbtOk->mapTo(this, QPoint(sbtOk->width() / 2, 0));
}

// The file label and the picture count are put together in code from the language's texts, so they
// are written again after the fixed control texts.
void TfrmImageList::ApplyLanguage(const TScreenSaverTexts& texts) {
    ApplyControlTexts(*this, texts.listEditorControls);
    SetCurrentListFilename(CurrentListFilename);
    ShowPictureCount();
}

// Opening and closing.

void TfrmImageList::Open(bool noPicture, bool imagePreview) {
    // Filling comes before the copy below: it marks the first entry as current when none is, and
    // that must not count as a change by the user.
    FillImageListBox(true);
    NoPictureAtOpening_ = noPicture;
    NoPicture_ = noPicture;
    ImagePreview = imagePreview;
    Opening_ = {Options(), noPicture, List_};
}

// The commands have worked on the owner's list and settings directly, so accepting needs nothing
// more and cancelling puts the opening state back. The options go through the setters so that the
// controls follow too.
void TfrmImageList::Close(bool accepted) {
    if (accepted) return;
    ApplyOptions(Opening_.options);
    List_ = Opening_.list;
}

// The values fill TListOptions by position. Three of them are bool, so the compiler would not
// notice an exchanged order.
TListOptions TfrmImageList::Options() const {
    return {Settings_.SortByName, Settings_.AltExtNameColors, Settings_.SaveShowParameters,
            Settings_.RandomImageSelection};
}

void TfrmImageList::ApplyOptions(const TListOptions& options) {
    SetSortByName(options.SortByName);
    SetAltExtNameColors(options.AltExtNameColors);
    SetSaveShowParameters(options.SaveShowParameters);
    SetRandomImageSelection(options.RandomImageSelection);
}

// Each showing starts without a list file name. The scroll position is set again after the base
// class, when the list box has its real range.
void TfrmImageList::showEvent(QShowEvent* event) {
    SetCurrentListFilename({});
    QDialog::showEvent(event);
    ScrollToTopLine(TopLine_);
}

// A hidden list has no scroll range yet: the line is kept for the showing.
void TfrmImageList::ScrollToTopLine(int line) {
    TopLine_ = line;
    // Lays out the new lines at once; otherwise the scroll bar would still have its old range and
    // setValue would cut the line to it.
    lbImages->doItemsLayout();
    lbImages->verticalScrollBar()->setValue(line);
}

void TfrmImageList::hideEvent(QHideEvent* event) {
    // The pop-up stands at a screen position of its own and is hidden together with the editor.
    Popup_.SetPopupVisible(false);
    pnlImageList->setFocus();
    QDialog::hideEvent(event);
}

void TfrmImageList::sbtOkClick() {
    const int current = CurrentEntryIndex(List_);
    // The chosen entry is handed over before accept, while the window is still open. An empty list
    // has no current entry and reports nothing.
    if (current >= 0 && OnEntryChosen) OnEntryChosen(List_[std::size_t(current)]);
    OkPressed_ = true;
    accept();
}

void TfrmImageList::sbtCancelClick() { reject(); }

// OK, Cancel and other ways of closing end here. Closing counts as accepted only after sbtOkClick
// has set OkPressed_; otherwise a changed list or option brings up the question.
void TfrmImageList::done(int result) {
    // Left first, because the help mode watches the events of the whole application and has the
    // controls disabled.
    SetContextHelpMode(false);
    const bool ok = OkPressed_ && result == Accepted;
    // The order matters: after OK, or with nothing changed, no question appears. Returning without
    // QDialog::done keeps the editor open.
    if (!ok && !EditorUnchanged(Opening_, Options(), NoPicture_, List_) &&
        !Ask(ScreenSaverTextsFor(Settings_.Language).txtExitQuestion))
        return;
    Popup_.SetPopupVisible(false);
    QDialog::done(ok ? Accepted : Rejected);
}

// Anything but the OK result counts as a refusal.
bool TfrmImageList::Ask(const QString& question) const {
    return ShowMessageDialogScr(question.toStdString(), kMessageWarning, kMessageButtonOk | kMessageButtonCancel,
                                false, false, -1, kMessageResultCancel) == kMessageResultOk;
}

// The list box.

void TfrmImageList::ShowPictureCount() {
    lblImageCount->setText(PictureCountText(ScreenSaverTextsFor(Settings_.Language), int(List_.size())));
}

// Rebuilds the box from List_ after every change of its entries or their order. The selection is
// lost with the old lines, so its count, label and remove button are reset as well.
void TfrmImageList::FillImageListBox(bool clearCurrent) {
    ShowPictureCount();
    SelectionCount_ = 0;
    // Switched off before SetListControlsEnabled(false), which remembers this state and brings it
    // back at the end.
    sbtRemoveImages->setEnabled(false);
    lblSelectedCount->hide();
    SetListControlsEnabled(false);
    ColourText(sbtMakeCurrent, kBlue, false);
    if (clearCurrent) CurrentIndex_ = -1;
    // OK pressed earlier no longer counts once the list has been filled anew.
    OkPressed_ = false;
    lbImages->clear();
    const QStringList lines = ImageListLines(List_, CurrentIndex_);
    lbImages->addItems(lines);
    // ImageListLines has just set CurrentIndex_, so this scrolls to the current entry's new place.
    ScrollToTopLine(TopLineFor(CurrentIndex_));
    SetListControlsEnabled(true);
    const int count = int(List_.size());
    sbtSaveList->setEnabled(count >= 1);
    cbxSaveShowParameters->setEnabled(count >= 1);
    sbtClearList->setEnabled(count >= 1);
    // With fewer than two entries there is no order to change.
    for (QPushButton* button : {sbtSortUp, sbtSortDown, sbtShuffle}) button->setEnabled(count > 1);
    sbtMakeCurrent->setEnabled(count >= 1);
    sbtMakeCurrent->setToolTip(CurrentIndex_ >= 0 ? MakeCurrentHint(CurrentIndex_, -1) : QString());
}

// Switches the panel's controls off and on as a whole. Six buttons have states that depend on the
// list or the selection; these are saved when switching off and restored when switching on, while
// the other controls simply become enabled.
void TfrmImageList::SetListControlsEnabled(bool on) {
    const std::vector<QWidget*> remembered = {sbtSaveList,  sbtRemoveImages, sbtMakeCurrent,
                                              sbtShuffle, sbtSortUp,       sbtSortDown};
    if (!on) {
        // Calls may nest, as when a file command has disabled the controls and BeginFileOperation
        // does so again. A second pass would save "disabled" for all six buttons.
        if (ControlsDisabled_) return;
        RememberedStates_.clear();
        for (QWidget* control : remembered) RememberedStates_.push_back(control->isEnabled());
        // Direct children suffice, since Qt disables a widget's children along with it. The file
        // name label is left out and so keeps its normal look.
        for (QWidget* control : pnlImageList->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control != lblListFile) control->setEnabled(false);
        ControlsDisabled_ = true;
        return;
    }
    if (!ControlsDisabled_) return;
    for (QWidget* control : pnlImageList->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->setEnabled(true);
    // The states are matched by position, so both passes rely on the same order of the list above.
    for (std::size_t i = 0; i < remembered.size(); ++i) remembered[i]->setEnabled(RememberedStates_[i]);
    ControlsDisabled_ = false;
}

// An empty name means that the list belongs to the screen saver itself and not to a file; text and
// colour change together.
void TfrmImageList::SetCurrentListFilename(const std::string& name) {
    CurrentListFilename = name;
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    if (name.empty()) {
        lblListFile->setText(texts.txtCurrentScreenSaver);
        ColourText(lblListFile, kScreenSaverColour, true);
        return;
    }
    lblListFile->setText(texts.txtFileLabel + WithFirstAmpersandDoubled(QString::fromStdString(name)));
    ColourText(lblListFile, kListFileColour, true);
}

std::vector<bool> TfrmImageList::Selection() const {
    std::vector<bool> selected(std::size_t(lbImages->count()), false);
    for (int i = 0; i < lbImages->count(); ++i) selected[std::size_t(i)] = lbImages->item(i)->isSelected();
    return selected;
}

// Stops at the shorter of the two, so a vector from another list length is harmless here and
// leaves the remaining lines as they are.
void TfrmImageList::SetSelection(const std::vector<bool>& selected) {
    for (int i = 0; i < lbImages->count() && i < int(selected.size()); ++i)
        lbImages->item(i)->setSelected(selected[std::size_t(i)]);
}

int TfrmImageList::FirstSelected() const {
    for (int i = 0; i < lbImages->count(); ++i)
        if (lbImages->item(i)->isSelected()) return i;
    return -1;
}

// Finds the line under the pointer and lays the pop-up over it when the box shows its path
// shortened. A path of 49 characters or fewer changes nothing in the pop-up.
void TfrmImageList::lbImagesMouseMove(const QPoint& position) {
    const int top = lbImages->verticalScrollBar()->value();
    // Kept even when it lies past the last entry. A click then takes it as the anchor, and
    // SelectionAfterPopupClick treats such a value as no anchor.
    HoverIndex_ = HoverIndex(position.y(), top);
    if (HoverIndex_ < 0 || HoverIndex_ >= int(List_.size())) return;
    const QString path = DisplayPath(List_[std::size_t(HoverIndex_)].Filename);
    if (path.size() < kLongNameFrom) return;
    const QPoint window = mapToGlobal(QPoint(0, 0));
    Popup_.move(lbImages->x() + window.x() + 12, (HoverIndex_ - top) * kListLineHeight + lbImages->y() + window.y() + 2);
    Popup_.ShowFullFilename(path);
    Popup_.SetSelectedLook(lbImages->item(HoverIndex_)->isSelected());
    Popup_.SetPopupVisible(true);
    Popup_.raise();
}

// The pop-up covers the line and takes its clicks, so the selection is worked out here as the list
// box would do it, and then lbImagesClick updates the rest.
void TfrmImageList::PopupClicked(Qt::KeyboardModifiers modifiers) {
    SetSelection(SelectionAfterPopupClick(Selection(), AnchorIndex_, HoverIndex_, modifiers & Qt::ControlModifier,
                                          modifiers & Qt::ShiftModifier));
    lbImagesClick();
}

void TfrmImageList::lbImagesClick() {
    AnchorIndex_ = HoverIndex_;
    const std::vector<bool> selected = Selection();
    SelectionCount_ = int(std::count(selected.begin(), selected.end(), true));
    const int first = FirstSelected();
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    if (SelectionCount_ != 0) {
        sbtRemoveImages->setEnabled(true);
        lblSelectedCount->setText(QStringLiteral("(") + QString::number(SelectionCount_) + texts.txtSelected);
        lblSelectedCount->show();
        ColourText(sbtMakeCurrent, Qt::black, false);
    } else {
        lblSelectedCount->hide();
        ColourText(sbtMakeCurrent, kBlue, false);
    }
    // With nothing selected first is -1, and the hint shows the current entry's number alone.
    sbtMakeCurrent->setToolTip(MakeCurrentHint(CurrentIndex_, first));
}

void TfrmImageList::lbImagesDblClick() { sbtMakeCurrentClick(); }

// Passes an empty name when no entry is current.
void TfrmImageList::ShowCurrentInPanel() {
    const int current = CurrentEntryIndex(List_);
    if (OnPanelNameShown) OnPanelNameShown(current >= 0 ? List_[std::size_t(current)].Filename : std::string());
}

// Commands.

void TfrmImageList::sbtRemoveImagesClick() {
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    // The count is the one from the last click, kept in SelectionCount_; the text puts it between
    // its two halves.
    const QString question = SelectionCount_ < 2 ? texts.txtRemoveOneQuestion
                                                 : texts.txtRemoveSeveralQuestion + QString::number(SelectionCount_) +
                                                       texts.txtRemoveSeveralQuestionEnd;
    if (!Ask(question)) return;
    if (OnPanelNameShown) OnPanelNameShown({});
    // The selection is read from the box before the refill, while line i still stands for entry i.
    RemoveSelectedEntries(List_, Selection());
    FillImageListBox(false);
    if (!List_.empty()) ShowCurrentInPanel();
}

void TfrmImageList::sbtClearListClick() {
    if (!Ask(ScreenSaverTextsFor(Settings_.Language).txtClearListQuestion)) return;
    List_.clear();
    FillImageListBox(true);
    if (OnPanelNameShown) OnPanelNameShown({});
}

void TfrmImageList::sbtShuffleClick() {
    // Seeded from the clock at each click, so repeated shuffles give different orders.
    std::mt19937 random(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    ShuffleImageList(List_, random);
    FillImageListBox(false);
}

// The Current mark is part of the entry and moves with it; the refill then finds its new index and
// scrolls there.
void TfrmImageList::SortList(bool ascending) {
    SortImageList(List_, Settings_.SortByName, ascending);
    FillImageListBox(false);
}

void TfrmImageList::sbtSortUpClick() { SortList(true); }
void TfrmImageList::sbtSortDownClick() { SortList(false); }

// Does two things, depending on the selection: with none it scrolls back to the current entry,
// otherwise the first selected entry becomes the current one. A double click in the list or on the
// pop-up ends here too.
void TfrmImageList::sbtMakeCurrentClick() {
    Popup_.SetPopupVisible(false);
    const int first = FirstSelected();
    if (first < 0) {
        lbImages->clearSelection();
        ScrollToTopLine(TopLineFor(CurrentIndex_));
    } else {
        if (OnPanelNameShown) OnPanelNameShown({});
        // first was taken before the selection is cleared and the box refilled, so it still names
        // the right entry.
        MakeOnlyCurrent(List_, first);
        lbImages->clearSelection();
        FillImageListBox(false);
        ShowCurrentInPanel();
        // Choosing an entry ends the "no picture" state. EditorUnchanged compares that state too,
        // so cancelling afterwards asks even when the same entry was chosen again.
        NoPicture_ = false;
    }
    pnlImageList->setFocus();
}

void TfrmImageList::rgSortByClick() { Settings_.SortByName = rgSortBy->ItemIndex() == 1; }
void TfrmImageList::rgRandomClick() { Settings_.RandomImageSelection = rgRandom->ItemIndex(); }
void TfrmImageList::cbxSaveShowParametersClick() { Settings_.SaveShowParameters = cbxSaveShowParameters->isChecked(); }

void TfrmImageList::chkExtendedNameColoredClick() { SetAltExtNameColors(chkExtendedNameColored->isChecked()); }

void TfrmImageList::lblToggleExtNameColorClick() {
    // The click reaches the label through the event filter, so the check box's state decides
    // whether it counts while the controls are off.
    if (chkExtendedNameColored->isEnabled()) SetAltExtNameColors(!Settings_.AltExtNameColors);
}

// Setters of the settings reader.

void TfrmImageList::SetSortByName(bool on) {
    Settings_.SortByName = on;
    rgSortBy->SetItemIndex(on ? 1 : 0);
}

// The setting, the check box and the pop-up's colours have to change together; the click handlers
// and ApplyOptions all come through here.
void TfrmImageList::SetAltExtNameColors(bool on) {
    Settings_.AltExtNameColors = on;
    chkExtendedNameColored->setChecked(on);
    Popup_.SetColourScheme(on);
}

void TfrmImageList::SetSaveShowParameters(bool on) {
    Settings_.SaveShowParameters = on;
    cbxSaveShowParameters->setChecked(on);
}

void TfrmImageList::SetRandomImageSelection(int mode) {
    // The group has three buttons, so a stored 5 becomes 2 and a stored -1 becomes 0.
    Settings_.RandomImageSelection = std::clamp(mode, 0, 2);
    rgRandom->SetItemIndex(Settings_.RandomImageSelection);
}

void TfrmImageList::SetFadeStep(int percent) {
    // Kept at 1 or more, so that a stored 0 cannot stop the fading; 250 becomes 100.
    Settings_.ExtNameFadeSpeed = std::clamp(percent, 1, 100);
    Popup_.SetFadeStep(Settings_.ExtNameFadeSpeed);
}

// The message panel of the file commands.

void TfrmImageList::BeginFileOperation(const QString& text, int intervalMs, int progressMaximum) {
    SetListControlsEnabled(false);
    ShowFileMessage(text);
    // A maximum of 0 makes Qt show a busy bar without a percentage, for work whose size is not
    // known yet.
    prbMessage->setRange(0, progressMaximum);
    prbMessage->setValue(0);
    pnlMessage->show();
    pnlMessage->raise();
    OperationRunning_ = true;
    OperationChangedList_ = false;
    tmrMessage->start(intervalMs);
    // Lets the panel be painted now, before the caller's work holds up the event loop.
    QCoreApplication::processEvents();
}

// The texts break their lines with "\r", which a label shows as a blank.
void TfrmImageList::ShowFileMessage(const QString& text) {
    lblMessage->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// The work and the timer each report their end, and the one that comes second hides the panel. A
// save of 0.3 s with an interval of 2000 ms stays visible until the timer; one of 5 s lets the
// timer pass first and is hidden here.
void TfrmImageList::EndFileOperation(bool listChanged) {
    // Stored, because the refill may have to wait until the timer calls HideFileMessage.
    OperationChangedList_ = listChanged;
    if (OperationRunning_) {
        OperationRunning_ = false;  // the timer hides the panel
        return;
    }
    HideFileMessage();
}

void TfrmImageList::tmrMessageTimer() {
    tmrMessage->stop();
    // The work is still going on: clearing the flag tells EndFileOperation that the minimum time
    // is over.
    if (OperationRunning_) {
        OperationRunning_ = false;
        return;
    }
    HideFileMessage();
}

void TfrmImageList::HideFileMessage() {
    pnlMessage->hide();
    // Adding pictures makes the panel smaller, so the usual size is set again for the next
    // command.
    pnlMessage->setGeometry(36, 64, 377, 126);
    // Has to come before the refill. FillImageListBox switches the remove button off, and with the
    // controls still disabled the older remembered state would replace that.
    SetListControlsEnabled(true);
    if (OperationChangedList_) FillImageListBox(false);
    OperationChangedList_ = false;
}

// The file commands: the list saved with its show options and export file,
// lists loaded and merged, pictures added with their values.

void TfrmImageList::sbtSaveListClick() {
    SetListControlsEnabled(false);
    // The dialog proposes the list's present file name, and starts in the folder of the last list
    // as long as that folder exists.
    const std::vector<std::string> chosen = ChooseFiles(this, {.folder = DialogFolder(LastListFolder),
                                                               .proposedName = CurrentListFilename,
                                                               .filter = kListSaveFilter,
                                                               .save = true});
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    // ListFileNameFor turns the choice into the name really written, and the question about
    // overwriting has to ask about that one.
    const fs::path file = chosen.empty() ? fs::path() : ListFileNameFor(LongPath(chosen.front()));
    std::error_code error;
    if (chosen.empty() || (fs::exists(file, error) &&
                           !Ask(texts.txtOverwriteFile + WithFirstAmpersandDoubled(QString::fromStdString(file.string())) +
                                QStringLiteral("\" ?")))) {
        SetListControlsEnabled(true);
        return;
    }
    // From here on the label and the next dialog use the new name and folder.
    SetCurrentListFilename(file.filename().string());
    LastListFolder = file.parent_path().string();
    BeginFileOperation(texts.txtSavingListFile + QStringLiteral("\r") + QString::fromStdString(file.filename().string()),
                       kListMessageMs, int(List_.size()));
    Registry registry;
    const TListShowOptions options = ShowOptionsToSave(Settings_.SaveShowParameters, registry, ProgramName, file);
    // Each call carries the number done so far, which fits the bar's maximum of List_.size().
    const bool written = WriteListFile(file, List_, options, [this](int done) {
        prbMessage->setValue(done);
        QCoreApplication::processEvents();
    });
    // The message names the list file and its export file, since a save involves both.
    if (!written) ShowPlainMessage(ListSaveFailureMessage({file, ExportFileNameFor(file)}));
    EndFileOperation(false);
}

void TfrmImageList::sbtLoadListClick() {
    prbMessage->setRange(0, 0);
    SetListControlsEnabled(false);
    std::vector<std::string> chosen = ChooseFiles(this, {.folder = DialogFolder(LastListFolder),
                                                         .proposedName = CurrentListFilename,
                                                         .filter = kListOpenFilter,
                                                         .multiple = true});
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    if (chosen.empty() ||
        (!List_.empty() && !Ask(chosen.size() == 1 ? texts.txtReplaceByOneQuestion : texts.txtReplaceBySeveralQuestion))) {
        SetListControlsEnabled(true);
        return;
    }
    // Full paths are needed before the name and the folder are taken from them below.
    for (std::string& file : chosen) file = LongPath(file);
    if (OnPanelNameShown) OnPanelNameShown({});
    lbImages->clear();
    SetCurrentListFilename(chosen.size() == 1 ? fs::path(chosen.front()).filename().string() : std::string());
    lblImageCount->hide();
    const auto message = [&](const std::string& file) {
        return texts.txtLoadingListFile + QStringLiteral("\r") + QString::fromStdString(fs::path(file).filename().string());
    };
    BeginFileOperation(message(chosen.front()), kListMessageMs, 0);
    // List_ stays empty while events are processed during the reading, and receives the finished
    // result in one move afterwards.
    List_.clear();
    int total = 0;
    for (const std::string& file : chosen) total += ListFilePictureCount(file);
    // Replaces the busy bar once the total is known: files with 40 and 25 pictures give a range of
    // 0 to 65.
    prbMessage->setRange(0, total);
    LastListFolder = fs::path(chosen.front()).parent_path().string();
    TListLoadEvents events{.fileStarted = [&](const std::string& file) { ShowFileMessage(message(file)); },
                           .entryRead = [this] {
                               prbMessage->setValue(prbMessage->value() + 1);
                               QCoreApplication::processEvents();
                           }};
    TListsLoaded loaded = LoadListFiles(chosen, events);
    // One message for each unreadable file; the entries of the others are still taken over.
    for (std::size_t i = 0; i < loaded.unreadable.size(); ++i) ShowPlainMessage(" Impossible to load list file");
    List_ = std::move(loaded.list);
    ShowPictureCount();
    lblImageCount->show();
    // The list box was emptied above, so it needs the refill even when nothing could be loaded.
    EndFileOperation(true);
    if (!List_.empty() && OnPanelNameShown) OnPanelNameShown(List_.front().Filename);
}

void TfrmImageList::sbtAddImagesClick() {
    SetListControlsEnabled(false);
    // Taken before AddImageFiles, since afterwards it could no longer be told whether the list had
    // been empty.
    const bool wasEmpty = List_.empty();
    if (wasEmpty && OnPanelNameShown) OnPanelNameShown({});
    std::vector<std::string> chosen = ChooseFiles(this, {.folder = DialogFolder(LastImageFolder),
                                                         .filter = kPictureFileFilter,
                                                         .multiple = true,
                                                         .picturePreview = ImagePreview});
    if (chosen.empty()) {
        SetListControlsEnabled(true);
        return;
    }
    for (std::string& file : chosen) file = LongPath(file);
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Settings_.Language);
    // The text is built anew for each count, because one picture and several need different
    // wording.
    const auto countText = [&](int added) {
        return PictureCountText(texts, added) + QStringLiteral("\r") +
               (added == 1 ? texts.txtAddedToListOne : texts.txtAddedToListSeveral);
    };
    BeginFileOperation(countText(0), kAddMessageMs, 0);
    pnlMessage->setGeometry(36, 77, 377, 100);
    lblImageCount->hide();
    // The last chosen file decides the folder, while loading a list takes the first.
    LastImageFolder = fs::path(chosen.back()).parent_path().string();
    // All pictures of one command get the same starting values and the same time, both taken once
    // before the adding begins.
    const TImagesAdded added = AddImageFiles(List_, chosen, NewPictureValues(Settings_),
                                             QDateTime::currentDateTime(), [&](int count) {
                                                 ShowFileMessage(countText(count));
                                                 QCoreApplication::processEvents();
                                             });
    for (std::size_t i = 0; i < added.unreadableParameterFiles.size(); ++i)
        ShowPlainMessage(" Impossible to read configuration file");
    ShowPictureCount();
    lblImageCount->show();
    ShowFileMessage(countText(added.added));
    // Leaves the final count on show for 1.5 s before the panel goes.
    WaitShowing(kAddedCountMs);
    EndFileOperation(added.added > 0);
    if (wasEmpty && !List_.empty() && OnPanelNameShown) OnPanelNameShown(List_.front().Filename);
}

// Keys and context help.

void TfrmImageList::keyPressEvent(QKeyEvent* event) {
    // Tested by its text and not by a key code, since the key for "?" differs between keyboard
    // layouts.
    if (event->text() == QStringLiteral("?")) {
        SetContextHelpMode(!ContextHelpMode_);
        return;
    }
    if (RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { sbtCancelClick(); })) return;
    switch (event->key()) {
        case Qt::Key_Delete:
            // The handler is called directly, which a disabled button would not prevent, so the
            // button's state is checked here. This stops Delete during a file command.
            if (SelectionCount_ > 0 && sbtRemoveImages->isEnabled()) sbtRemoveImagesClick();
            return;
        case Qt::Key_Insert:
            if (sbtAddImages->isEnabled()) sbtAddImages->click();
            return;
        default: QDialog::keyPressEvent(event);
    }
}

void TfrmImageList::sbtContextHelpClick() { SetContextHelpMode(!ContextHelpMode_); }

// Turns the help mode on or off, with three things that belong together: disabled controls, the
// help cursor and the watch on the application's events.
void TfrmImageList::SetContextHelpMode(bool on) {
    // Already in the wanted state: only the button is put right, since a click has changed its
    // check mark by itself. Going on would save the controls' states or install the filter again.
    if (ContextHelpMode_ == on) {
        sbtContextHelp->setChecked(on);
        return;
    }
    ContextHelpMode_ = on;
    // Disabled controls take no clicks: the application's events are watched
    // while the mode lasts, so that a click anywhere in the window counts.
    if (on) {
        SetListControlsEnabled(false);
        setCursor(Qt::WhatsThisCursor);
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        SetListControlsEnabled(true);
        unsetCursor();
    }
    // The button was disabled along with the other controls but must stay usable to leave the
    // mode.
    sbtContextHelp->setEnabled(true);
    sbtContextHelp->setChecked(on);
    // The pointer moves a pixel and back, so that its shape changes at once.
    const QPoint pointer = QCursor::pos();
    QCursor::setPos(pointer + QPoint(1, 0));
    QCursor::setPos(pointer);
}

// Returns the help label for the first control in the table whose area holds the point, given in
// window coordinates, or null between the controls.
const char* TfrmImageList::ContextHelpTopicAt(const QPoint& position) const {
    const auto inside = [&](const QWidget* control) {
        // mapTo gives the position in the window at whatever depth the control lies. Both edges
        // are included: a control at x = 352 with a width of 87 covers 352 to 438.
        const QRect r(control->mapTo(this, QPoint(0, 0)), control->size());
        return position.x() >= r.left() && position.x() <= r.left() + r.width() - 1 && position.y() >= r.top() &&
               position.y() <= r.top() + r.height() - 1;
    };
    // Vectors: a pair would keep only a dangling view of an initializer list.
    const std::pair<std::vector<const QWidget*>, const char*> topics[] = {
        {{lbImages, lblImageCount, lblSelectedCount}, "lblHelp218"},
        {{sbtLoadList}, "lblHelp218_02"},
        {{sbtSaveList}, "lblHelp218_01"},
        {{cbxSaveShowParameters}, "lblHelp218_04"},
        {{sbtClearList}, "lblHelp218_03"},
        {{sbtAddImages}, "lblHelp218_0"},
        {{sbtRemoveImages}, "lblHelp218_1"},
        {{sbtMakeCurrent}, "lblHelp218_2"},
        {{rgSortBy}, "lblHelp218_3"},
        {{sbtShuffle}, "lblHelp218_4"},
        {{sbtSortUp}, "lblHelp218_5"},
        {{sbtSortDown}, "lblHelp218_6"},
        {{rgRandom}, "lblHelp218_7"},
        {{sbtCancel}, "lblHelp218_8"},
        {{sbtOk}, "lblHelp218_9"},
        {{sbtContextHelp}, "lblHelp205"},
        {{lblToggleExtNameColor, chkExtendedNameColored}, "lblHelp218_10"},
    };
    for (const auto& [controls, label] : topics)
        for (const QWidget* control : controls)
            if (inside(control)) return label;
    return nullptr;
}

void TfrmImageList::pnlImageListClick(const QPoint& position) {
    if (!ContextHelpMode_) return;
    // Leaving the mode comes first, so the controls work again and the application is no longer
    // watched when OnShowHelp runs. A click beside all controls just ends the mode.
    SetContextHelpMode(false);
    if (const char* topic = ContextHelpTopicAt(position); topic && OnShowHelp) OnShowHelp(topic);
}

bool TfrmImageList::eventFilter(QObject* watched, QEvent* event) {
    // In context-help mode every click in the window asks for its topic, the
    // context-help button's own too.
    auto* widget = qobject_cast<QWidget*>(watched);
    // While the mode lasts the filter sees the events of all windows of the application; this
    // limits it to widgets of the editor.
    const bool here = ContextHelpMode_ && widget && widget->window() == this;
    if (here && event->type() == QEvent::MouseButtonRelease) {
        // The event may come from any widget, so its screen position is converted to the window's
        // coordinates, which ContextHelpTopicAt expects.
        pnlImageListClick(mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        return true;
    }
    // The press is swallowed as well, so that no control starts a click of its own; the topic is
    // asked for at the release.
    if (here && event->type() == QEvent::MouseButtonPress) return true;
    // The window sees the keys before its list box, which would take "?" for a search.
    if (watched == lbImages && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral("?")) {
        SetContextHelpMode(!ContextHelpMode_);
        return true;
    }
    // These two events are only observed; they go on to the base class and to their widget as
    // usual.
    if (watched == lbImages->viewport() && event->type() == QEvent::MouseMove) {
        lbImagesMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (watched == lblToggleExtNameColor && event->type() == QEvent::MouseButtonRelease) {
        lblToggleExtNameColorClick();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lmv
