// What the user does during a run or a panorama show: the keys, clicks and
// mouse moves that end it or act on it, the info panel, the show's pop-up
// menu, copying or moving the current picture and opening its map.
#include <filesystem>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "platform/IniFile.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "screensaver/engine/NoPictureDisplay.h"
#include "screensaver/engine/PictureCopy.h"
#include "screensaver/engine/SaverScrollEngine.h"
#include "screensaver/engine/ShowInput.h"
#include "screensaver/engine/TitleLayout.h"
#include "screensaver/lists/ListFiles.h"
#include "screensaver/shell/MessageDialogScr_fm.h"
#include "screensaver/shell/Panorama_fm.h"
#include "screensaver/shell/PlainMessage.h"
#include "screensaver/texts/ShowTexts.h"
#include "shared/ExifData.h"
#include "shared/Gradient.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Turns keys, clicks, mouse moves and menu choices into actions on the run or the show. KeyAction
// judges a key from the snapshot made by InputState; the handlers then end the run, change the
// picture, open the map, transfer the file or pass the key to HandleDisplayKey. The menu items
// call the same methods, so both ways behave alike. Increment, number, author and description
// share one info panel, and InfoPanelShows_ tells which of them it holds, so that a new picture
// can renew the text. CreateShowControls must run before the panel or the menu is used.
constexpr int kInfoPanelMs = 3000;
constexpr int kInfoFontPixels = 19;

// Indexed by TShowMenuItem, so the order must follow that enumeration; an entry out of place would
// give the items each other's names.
const char* const kShowMenuNames[smiCount] = {
    "mnuNextPanorama",    "mnuPreviousPanorama", "mnuIncrementPlus",     "mnuIncrementMinus", "mnuIncrementDouble",
    "mnuIncrementHalf",   "mnuShowIncrement",    "mnuShowPanoramaNumber", "mnuCopyPictureFile", "mnuMovePictureFile",
    "mnuSaveIncrement",   "mnuTerminateShow",    "mnuCloseMenu"};

}  // namespace

const TShowTexts& TfrmScreenSaver::ShowTexts() const { return ShowTextsFor(Language); }

// Needs Engine_ with its no-picture display and loading label, whose widgets get mouse tracking
// here. The menu is made only for a show, so other methods have to test pumPanoramaShow for null.
void TfrmScreenSaver::CreateShowControls() {
    pnlIncrementDisplay = new QFrame(this);
    pnlIncrementDisplay->setObjectName("pnlIncrementDisplay");
    pnlIncrementDisplay->setAutoFillBackground(true);
    QPalette panel = pnlIncrementDisplay->palette();
    panel.setColor(QPalette::Window, Qt::black);
    pnlIncrementDisplay->setPalette(panel);
    // Clicks and moves over the panel go through to the window, so that they still end a run or
    // open the menu.
    pnlIncrementDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblIncrementDisplay = new QLabel(pnlIncrementDisplay);
    lblIncrementDisplay->setObjectName("lblIncrementDisplay");
    lblIncrementDisplay->setTextFormat(Qt::PlainText);
    lblIncrementDisplay->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kInfoFontPixels);
    lblIncrementDisplay->setFont(font);
    pnlIncrementDisplay->hide();
    tmrIncrementDisplay = new QTimer(this);
    tmrIncrementDisplay->setObjectName("tmrIncrementDisplay");
    tmrIncrementDisplay->setInterval(kInfoPanelMs);
    connect(tmrIncrementDisplay, &QTimer::timeout, this, &TfrmScreenSaver::tmrIncrementDisplayTimer);
    // Moves over the gradient and the labels reach the window.
    setMouseTracking(true);
    const TNoPictureDisplay& noPicture = Engine_->NoPicture();
    for (QWidget* child : {static_cast<QWidget*>(noPicture.grdNoPicture), static_cast<QWidget*>(noPicture.lblNoPicture),
                           static_cast<QWidget*>(Engine_->LoadingLabel())})
        child->setMouseTracking(true);
    if (Run_.PanoramaShowMode()) CreateShowMenu();
}

// The items start with empty texts, and ApplyShowTexts fills them in at the end, when each slot of
// ShowMenuItems_ has its action.
void TfrmScreenSaver::CreateShowMenu() {
    pumPanoramaShow = new QMenu(this);
    pumPanoramaShow->setObjectName("pumPanoramaShow");
    const auto item = [this](TShowMenuItem which, auto action) {
        QAction* entry = pumPanoramaShow->addAction(QString());
        entry->setObjectName(kShowMenuNames[which]);
        connect(entry, &QAction::triggered, this, action);
        ShowMenuItems_[which] = entry;
    };
    // Wraps an action so that the cursor is hidden and the frame redrawn first, since opening the
    // menu has switched the arrow on. The increment items go without it, because HandleDisplayKey
    // does the same itself.
    const auto picture = [this](auto action) {
        return [this, action] {
            HideCursorAndRedraw();
            action();
        };
    };
    item(smiNextPanorama, picture([this] { ChangePictureNow(false); }));
    item(smiPreviousPanorama, picture([this] { ChangePictureNow(true); }));
    pumPanoramaShow->addSeparator();
    item(smiIncrementPlus, [this] { HandleDisplayKey(Qt::Key_Plus); });
    item(smiIncrementMinus, [this] { HandleDisplayKey(Qt::Key_Minus); });
    item(smiIncrementDouble, [this] { HandleDisplayKey(Qt::Key_Asterisk); });
    item(smiIncrementHalf, [this] { HandleDisplayKey(Qt::Key_Slash); });
    item(smiShowIncrement, [this] { HandleDisplayKey(Qt::Key_I); });
    item(smiShowPanoramaNumber, picture([this] {
             if (!Run_.Flags().ShowRandom) HandleDisplayKey(Qt::Key_P);
         }));
    pumPanoramaShow->addSeparator();
    item(smiCopyPicture, picture([this] { CopyOrMovePictureFile(false); }));
    item(smiMovePicture, picture([this] { CopyOrMovePictureFile(true); }));
    item(smiSaveIncrement, picture([this] { SaveIncrementForCurrentShow(); }));
    item(smiTerminateShow, picture([this] { RequestExit(); }));
    // The action is empty on purpose: the wrapper already hides the cursor and redraws the frame.
    item(smiCloseMenu, picture([] {}));
    // Visibility is settled at each opening, so it follows the settings of that moment. Going back
    // is not offered in either random order, while the panorama number is left out only in the
    // purely random one.
    connect(pumPanoramaShow, &QMenu::aboutToShow, this, [this] {
        ShowMenuItems_[smiPreviousPanorama]->setVisible(!Run_.Flags().ShowRandom && !Run_.Flags().ShowSequentialRandom);
        ShowMenuItems_[smiShowPanoramaNumber]->setVisible(!Run_.Flags().ShowRandom);
        ShowMenuItems_[smiSaveIncrement]->setVisible(GlobalIncrement);
        setCursor(Qt::ArrowCursor);
    });
    ApplyShowTexts();
}

// Takes the texts for the present Language, so it can be called again after a change of language.
// In a run there is no menu and nothing to do.
void TfrmScreenSaver::ApplyShowTexts() {
    if (pumPanoramaShow == nullptr) return;
    for (int i = 0; i < smiCount; ++i) ShowMenuItems_[std::size_t(i)]->setText(ShowTexts().menu[std::size_t(i)]);
}

void TfrmScreenSaver::HideCursorAndRedraw() {
    setCursor(Qt::BlankCursor);
    if (!Engine_->Frame().DisplayBuffer.Empty()) Engine_->DrawFrameAt(Engine_->ScrollState().position);
}

// Gathers what the choice of an action depends on, so that KeyAction needs no access to the
// window. The picture order comes from the command line flags in a show, but from
// RandomImageSelection in a run.
TInputState TfrmScreenSaver::InputState() const {
    const bool show = Run_.PanoramaShowMode();
    const bool random = show ? Run_.Flags().ShowRandom : RandomImageSelection == rsRandom;
    const bool sequentialRandom = show ? Run_.Flags().ShowSequentialRandom : RandomImageSelection == rsSequentialRandom;
    return {.show = show,
            .hotKeys = HotKeysEnabled,
            .automaticChange = Changes_.AutomaticChangeActive(),
            .randomOrder = random,
            .anyRandomOrder = random || sequentialRandom,
            .listEmpty = Changes_.WorkingList().empty(),
            .bubbles = Bubbles,
            .hasAuthor = !PictureInfo.AuthorName.empty(),
            .descriptionIsTitle = TitleDisplay != 0 && !LogoDisplay && !ScreenSaverDebug,
            .mapConnection = InternetConnection == 1 || InternetConnection == 2,
            .mapAllowed = ShowMapAllowed};
}

// The display actions share one branch, because HandleDisplayKey tells them apart by the key
// itself.
void TfrmScreenSaver::FormKeyDown(QKeyEvent* event) {
    if (Run_.PanoramaShowMode()) setCursor(Qt::BlankCursor);
    const int key = event->key();
    switch (KeyAction(key, event->modifiers(), InputState())) {
        case TInputAction::Exit: RequestExit(); break;
        case TInputAction::NextPicture: ChangePictureNow(false); break;
        case TInputAction::PreviousPicture: ChangePictureNow(true); break;
        case TInputAction::ChangeIncrement:
        case TInputAction::ShowPanoramaNumber:
        case TInputAction::ShowAuthor:
        case TInputAction::ShowDescription: HandleDisplayKey(key); break;
        case TInputAction::OpenMap:
            OpenPictureMap(Run_.PanoramaShowMode() ? MapOrigin::PanoramaShow : MapOrigin::Forced);
            break;
        case TInputAction::CopyPicture: CopyOrMovePictureFile(false); break;
        case TInputAction::MovePicture: CopyOrMovePictureFile(true); break;
        case TInputAction::None: break;
    }
}

// In a run any button ends it. In a show the left button only hides the cursor, and the right one
// opens the menu.
void TfrmScreenSaver::FormMouseDown(QMouseEvent* event) {
    if (!Run_.PanoramaShowMode()) {
        RequestExit();
    } else if (event->button() == Qt::LeftButton) {
        setCursor(Qt::BlankCursor);
    } else if (event->button() == Qt::RightButton && pumPanoramaShow != nullptr) {
        pumPanoramaShow->popup(event->globalPosition().toPoint());
    }
}

void TfrmScreenSaver::FormMouseMove(QPoint globalPosition) {
    if (Run_.PanoramaShowMode() || !ExitOnMouseMove) return;
    // The place that moves are compared with is set anew by Remember after the copy dialogs.
    if (MouseMoveExit.Moved(globalPosition)) RequestExit();
}

void TfrmScreenSaver::ChangePictureNow(bool backward) {
    Changes_.ChangePicture(backward);
}

// The increment is used only in the default case, which is why RenewInfoPanel can pass 0 for the
// other keys.
QString TfrmScreenSaver::InfoPanelText(int key, int increment) const {
    switch (key) {
        case Qt::Key_P: return Changes_.PanoramaNumberText();
        case Qt::Key_A:
            return ShowTexts().txtAuthor + QStringLiteral(": ") + QString::fromStdString(PictureInfo.AuthorName);
        case Qt::Key_D: return DescriptionText;
        default:
            return (GlobalIncrement ? ShowTexts().txtGlobalIncrement : ShowTexts().txtIncrement) +
                   QString::number(increment);
    }
}

void TfrmScreenSaver::HandleDisplayKey(int key) {
    HideCursorAndRedraw();
    // Worked out for any key but stored only in the default branch, so P, A and D leave the
    // increment as it is. Value read and value written are the same one: the global increment when
    // it is in force, otherwise ScrollIncrement.
    const int increment = NextIncrement(GlobalIncrement ? GlobalIncrementValue : ScrollIncrement, key);
    switch (key) {
        case Qt::Key_P: InfoPanelShows_ = TInfoPanelShows::PanoramaNumber; break;
        case Qt::Key_A: InfoPanelShows_ = TInfoPanelShows::Author; break;
        case Qt::Key_D: InfoPanelShows_ = TInfoPanelShows::Description; break;
        default:
            InfoPanelShows_ = TInfoPanelShows::Increment;
            (GlobalIncrement ? GlobalIncrementValue : ScrollIncrement) = increment;
            break;
    }
    lblIncrementDisplay->setText(WithLineBreaksForPanel(InfoPanelText(key, increment)));
    PlaceIncrementPanel();
    pnlIncrementDisplay->show();
    pnlIncrementDisplay->raise();
    // Starting a running timer begins its three seconds anew, so with repeated keys the panel
    // stays until three seconds after the last one.
    tmrIncrementDisplay->start();
}

QString TfrmScreenSaver::WithLineBreaksForPanel(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Undoes all that came with the panel: the bubbles get its area back, and InfoPanelShows_ returns
// to the increment, so that RenewInfoPanel no longer looks for a text. The QTimer would go on
// repeating if it were not stopped.
void TfrmScreenSaver::tmrIncrementDisplayTimer() {
    RunBubbles_.ExcludeInfoPanelFromBubbles(false, pnlIncrementDisplay->geometry());
    tmrIncrementDisplay->stop();
    pnlIncrementDisplay->hide();
    InfoPanelShows_ = TInfoPanelShows::Increment;
    if (!Engine_->Frame().DisplayBuffer.Empty()) Engine_->DrawFrameAt(Engine_->ScrollState().position);
}

// The order matters: the label is fitted to its text, the panel to the label, and only then is the
// panel centred by its size. A label of 100 by 20 gives a panel of 115 by 27, with margins of 7
// left, 8 right, 3 above and 4 below.
void TfrmScreenSaver::PlaceIncrementPanel() {
    lblIncrementDisplay->adjustSize();
    const QSize label = lblIncrementDisplay->size();
    pnlIncrementDisplay->resize(label.width() + 15, label.height() + 7);
    lblIncrementDisplay->move(7, 3);
    Engine_->CentreAsInfoPanel(*pnlIncrementDisplay);
    // For the increment no area is reported, so the bubbles keep clear only of the number, author
    // and description.
    if (InfoPanelShows_ != TInfoPanelShows::Increment)
        RunBubbles_.ExcludeInfoPanelFromBubbles(true, pnlIncrementDisplay->geometry());
}

void TfrmScreenSaver::RepaintInfoPanel() {
    if (pnlIncrementDisplay) pnlIncrementDisplay->repaint();
}

// A new picture: a number, author or description on the panel follows it.
void TfrmScreenSaver::RenewInfoPanel() {
    QPalette palette = lblIncrementDisplay->palette();
    // White marks a picture that turns at its ends; with TitleShow360 off the text stays yellow.
    palette.setColor(QPalette::WindowText, TitleShow360 && Engine_->Frame().ReverseAtEnds ? Qt::white : Qt::yellow);
    lblIncrementDisplay->setPalette(palette);
    // An increment does not belong to a picture, so the panel can stay as it is.
    if (!pnlIncrementDisplay->isVisible() || InfoPanelShows_ == TInfoPanelShows::Increment) return;
    const int key = InfoPanelShows_ == TInfoPanelShows::PanoramaNumber ? Qt::Key_P
                    : InfoPanelShows_ == TInfoPanelShows::Author       ? Qt::Key_A
                                                                       : Qt::Key_D;
    // For the panorama number this comes out false, as only an author or a description can be
    // lacking.
    const bool empty = key == Qt::Key_A ? PictureInfo.AuthorName.empty() : key == Qt::Key_D && DescriptionText.isEmpty();
    if (empty) {
        // The timer goes on running, and tmrIncrementDisplayTimer still resets InfoPanelShows_ and
        // frees the area for the bubbles.
        pnlIncrementDisplay->hide();
        return;
    }
    lblIncrementDisplay->setText(WithLineBreaksForPanel(InfoPanelText(key, 0)));
    // The new text may need another size. The timer is not restarted: after two seconds of the old
    // text, the new one has one second left.
    PlaceIncrementPanel();
}

// Works only on a list file that already exists; no new one is made. Writing true is right because
// the menu offers this only while GlobalIncrement is on.
void TfrmScreenSaver::SaveIncrementForCurrentShow() {
    std::error_code error;
    if (!fs::is_regular_file(CurrentImageListFilename, error)) return;
    IniFile list{fs::path(CurrentImageListFilename)};
    // The forms with a leading dash go first, so that they do not stand in the section beside the
    // values written below.
    list.DeleteKey(kShowSection, "-GlobalIncrement");
    list.DeleteKey(kShowSection, "-GlobalIncrementValue");
    list.WriteBool(kShowSection, "GlobalIncrement", true);
    list.WriteInteger(kShowSection, "GlobalIncrementValue", GlobalIncrementValue);
    if (!list.UpdateFile()) ShowPlainMessage(ListSaveFailureMessage({CurrentImageListFilename}));
}

// Returns the path as chosen, or an empty string when the user gives up. The overwrite question
// and the right extension are left to CopyOrMovePictureFile.
std::string TfrmScreenSaver::ChooseCopyTarget(const fs::path& proposed) {
    const QString extension = QString::fromStdString(proposed.extension().string());
    const QString filter = QStringLiteral("(*") + extension + QStringLiteral(")");
    QFileDialog dialog(this, QString(), QString::fromStdString(proposed.parent_path().string()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the question is our own
    dialog.selectFile(QString::fromStdString(proposed.filename().string()));
    // An answer given here takes the place of the dialog, which is then not opened.
    if (const auto answer = AnswerModal({modal_kind::kSaveFile, "", proposed.string(), {filter.toStdString()}, &dialog}))
        return answer->result == QDialog::Accepted ? answer->text : std::string();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

// A refusal at the move warning, the file dialog or the overwrite question leaves the picture
// untouched, yet the way out still hides the cursor and notes the mouse position.
void TfrmScreenSaver::CopyOrMovePictureFile(bool move) {
    if (ImageFileName.empty()) return;
    const fs::path picture = fs::absolute(ImageFileName).lexically_normal();
    const fs::path folder = CopyFolderFor(picture, CopiedFilePath);
    std::error_code error;
    fs::create_directories(folder, error);
    setCursor(Qt::ArrowCursor);
    const bool proceed = !move || ShowMessageDialogScr(ShowTexts().txtMoveWarning.toStdString(), kMessageWarning,
                                                       kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                                       kMessageResultCancel) == kMessageResultOk;
    const std::string chosen = proceed ? ChooseCopyTarget(folder / picture.filename()) : std::string();
    if (!chosen.empty()) {
        fs::path target = fs::absolute(chosen).lexically_normal();
        // The contents keep their format, so the extension has to stay too: for beach.jpg, a
        // chosen shore.png becomes shore.jpg.
        target.replace_extension(picture.extension());
        // Both paths are absolute and normalised, so a detour such as a/../beach.jpg is still
        // recognised as the picture itself, which must not be copied onto itself.
        if (target != picture) {
            const QString question = ShowTexts().txtOverwriteFile + QString::fromStdString(target.filename().string()) +
                                     QStringLiteral("\" ?");
            const bool replace = !fs::exists(target, error) ||
                                 ShowMessageDialogScr(question.toStdString(), kMessageWarning,
                                                      kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                                      kMessageResultCancel) == kMessageResultOk;
            if (replace) TransferPictureWithParameters(picture, target, move);
        }
        // Remembered even when overwriting was refused, so that the next copy can start from the
        // folder chosen last.
        CopiedFilePath = target.parent_path().string();
    }
    setCursor(Qt::BlankCursor);
    // The mouse was moved to work the dialogs. Noting where the pointer is now keeps that distance
    // from counting as a move that ends the run.
    MouseMoveExit.Remember(QCursor::pos());
}

// Coordinates in PictureInfo go before those in the picture's Exif data; with neither, nothing is
// opened. The global map type, marker and zoom are applied last and so override both sources.
void TfrmScreenSaver::OpenPictureMap(MapOrigin origin) {
    if (MapEnabled <= 0 || ImageFileName.empty()) return;
    MapQuery query;
    if (PictureInfo.ShowMap) {
        query.latitude = PictureInfo.Latitude;
        query.longitude = PictureInfo.Longitude;
        query.mapType = PictureInfo.MapType;
        query.marker = PictureInfo.Marker;
        query.zoom = PictureInfo.ZoomLevel;
    } else if (UseExifCoordinates) {
        ExifInfo.NoInfoIfZero = NoExifInfoIfCoordinatesZero;
        ExifInfo.LoadExifCoordinates(ImageFileName);
        if (!ExifInfo.CoordinatesValid) return;
        query.latitude = ExifInfo.Latitude;
        query.longitude = ExifInfo.Longitude;
        query.mapType = ExifMapType;
        query.marker = ExifMarker;
        query.zoom = ExifZoomLevel;
    } else {
        return;
    }
    if (GlobalMapTypeEnabled) query.mapType = GlobalMapTypeValue;
    if (GlobalShowMarkerEnabled) query.marker = GlobalShowMarkerValue;
    if (GlobalZoomLevelEnabled) query.zoom = GlobalZoomLevelValue;
    // The name goes without folder and extension: pictures/beach.jpg gives beach.
    query.pictureName = fs::path(ImageFileName).stem().string();
    query.language = Language;
    query.origin = origin;
    const ProductSiteSettings site = ReadProductSiteSettings(Registry());
    WebConnection connection;
    connection.InternetConnection = InternetConnection;
    connection.UserCode = UserCode;
    const std::string address = InternetConnection == 1 ? MapPage(site, connection, query)
                                                        : PublicMapPage(site, query.zoom, query.mapType,
                                                                        query.latitude, query.longitude);
    // The browser must come over the window.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // Qt hides a window when its flags are changed, so it has to be shown again or the picture
    // would be gone.
    show();
    OpenWithDesktop(address);
}

}  // namespace lmv
