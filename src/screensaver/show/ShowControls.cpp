/*
 * Turns the keys, clicks and mouse moves of a run or a panorama show into actions on it. KeyAction
 * judges a key against a snapshot from InputState, and the result ends the show, changes the
 * picture, copies or moves its file, opens its map or goes to HandleDisplayKey, which fills the
 * info panel and starts the timer that hides it. The show's menu leads into the same methods.
 * CreateShowControls must come before anything that draws or uses the panel, since it sets engine_
 * and makes the widgets. InfoPanelShows_ remembers what the panel holds, so that RenewInfoPanel
 * can refresh it for a new picture.
 */
#include "screensaver/show/ShowControls.h"

#include <filesystem>

#include <QCursor>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "platform/IniFile.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "screensaver/bubbles/RunBubbles.h"
#include "screensaver/lists/ListFiles.h"
#include "screensaver/settings/SaverRun.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/show/NoPictureDisplay.h"
#include "screensaver/show/PictureChanges.h"
#include "screensaver/show/PictureCopy.h"
#include "screensaver/show/SaverScrollEngine.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "screensaver/texts/PlainMessage.h"
#include "shared/ExifData.h"
#include "shared/Gradient.h"
#include "shared/PictureInfo.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr int kInfoPanelMs = 3000;
constexpr int kInfoFontPixels = 19;

// Indexed by TShowMenuItem, so the order here must follow that enum; CreateShowMenu takes each
// entry's object name from it.
const char* const kShowMenuNames[smiCount] = {
    "mnuNextPanorama",    "mnuPreviousPanorama", "mnuIncrementPlus",     "mnuIncrementMinus", "mnuIncrementDouble",
    "mnuIncrementHalf",   "mnuShowIncrement",    "mnuShowPanoramaNumber", "mnuCopyPictureFile", "mnuMovePictureFile",
    "mnuSaveIncrement",   "mnuTerminateShow",    "mnuCloseMenu"};

}  // namespace

// Only keeps references, so the objects passed in must outlive this one. The widgets and engine_
// stay null until CreateShowControls.
TShowControls::TShowControls(QWidget& window, TSaverServices& services, TSaverRun& run, TPictureChanges& changes,
                             TRunBubbles& bubbles, const TPictureInfo& pictureInfo)
    : window_(window),
      services_(services),
      run_(run),
      changes_(changes),
      bubbles_(bubbles),
      pictureInfo_(pictureInfo) {}

const TShowTexts& TShowControls::ShowTexts() const { return services_.ShowTexts(); }

void TShowControls::CreateShowControls(TSaverScrollEngine& engine) {
    engine_ = &engine;
    pnlIncrementDisplay = new QFrame(&window_);
    pnlIncrementDisplay->setObjectName("pnlIncrementDisplay");
    pnlIncrementDisplay->setAutoFillBackground(true);
    QPalette panel = pnlIncrementDisplay->palette();
    panel.setColor(QPalette::Window, Qt::black);
    pnlIncrementDisplay->setPalette(panel);
    // The panel lies over the picture, so clicks and moves on it must fall through to the window,
    // where they end the run or open the menu.
    pnlIncrementDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblIncrementDisplay = new QLabel(pnlIncrementDisplay);
    lblIncrementDisplay->setObjectName("lblIncrementDisplay");
    // Author names and descriptions come from the picture's data; plain text keeps characters such
    // as "<" from being read as markup.
    lblIncrementDisplay->setTextFormat(Qt::PlainText);
    lblIncrementDisplay->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kInfoFontPixels);
    lblIncrementDisplay->setFont(font);
    pnlIncrementDisplay->hide();
    tmrIncrementDisplay = new QTimer(&window_);
    tmrIncrementDisplay->setObjectName("tmrIncrementDisplay");
    tmrIncrementDisplay->setInterval(kInfoPanelMs);
    // The window is the context object, so Qt drops the connection when the window goes. The
    // lambda holds this, so this object must live as long as the timer can fire.
    QObject::connect(tmrIncrementDisplay, &QTimer::timeout, &window_, [this] { tmrIncrementDisplayTimer(); });
    // Moves over the gradient and the labels reach the window.
    window_.setMouseTracking(true);
    // Qt reports moves without a pressed button only to widgets that track the mouse, and each
    // widget has its own switch, so these children need it as well as the window.
    const TNoPictureDisplay& noPicture = engine_->NoPicture();
    for (QWidget* child : {static_cast<QWidget*>(noPicture.grdNoPicture), static_cast<QWidget*>(noPicture.lblNoPicture),
                           static_cast<QWidget*>(engine_->LoadingLabel())})
        child->setMouseTracking(true);
    // A run has no menu: pumPanoramaShow stays null there, which FormMouseDown and ApplyShowTexts
    // test for.
    if (run_.PanoramaShowMode()) CreateShowMenu();
}

// Builds the entries without texts and files each under its TShowMenuItem; ApplyShowTexts fills in
// the words at the end. What depends on the current order or settings is decided each time the
// menu opens.
void TShowControls::CreateShowMenu() {
    pumPanoramaShow = new QMenu(&window_);
    pumPanoramaShow->setObjectName("pumPanoramaShow");
    const auto item = [this](TShowMenuItem which, auto action) {
        QAction* entry = pumPanoramaShow->addAction(QString());
        entry->setObjectName(kShowMenuNames[which]);
        QObject::connect(entry, &QAction::triggered, &window_, action);
        ShowMenuItems_[which] = entry;
    };
    // Wraps an action so that the cursor is hidden and the frame redrawn first, clearing what the
    // menu left on the picture.
    const auto picture = [this](auto action) {
        return [this, action] {
            HideCursorAndRedraw();
            action();
        };
    };
    item(smiNextPanorama, picture([this] { ChangePictureNow(false); }));
    item(smiPreviousPanorama, picture([this] { ChangePictureNow(true); }));
    pumPanoramaShow->addSeparator();
    // The increment entries pass the key a user would press. They need no wrapper, because
    // HandleDisplayKey hides the cursor and redraws by itself.
    item(smiIncrementPlus, [this] { HandleDisplayKey(Qt::Key_Plus); });
    item(smiIncrementMinus, [this] { HandleDisplayKey(Qt::Key_Minus); });
    item(smiIncrementDouble, [this] { HandleDisplayKey(Qt::Key_Asterisk); });
    item(smiIncrementHalf, [this] { HandleDisplayKey(Qt::Key_Slash); });
    item(smiShowIncrement, [this] { HandleDisplayKey(Qt::Key_I); });
    item(smiShowPanoramaNumber, picture([this] {
             if (!run_.Flags().ShowRandom) HandleDisplayKey(Qt::Key_P);
         }));
    pumPanoramaShow->addSeparator();
    item(smiCopyPicture, picture([this] { CopyOrMovePictureFile(false); }));
    item(smiMovePicture, picture([this] { CopyOrMovePictureFile(true); }));
    item(smiSaveIncrement, picture([this] { SaveIncrementForCurrentShow(); }));
    item(smiTerminateShow, picture([this] { services_.Windows().RequestExit(); }));
    // The empty action is enough: Qt closes the menu on a choice, and the wrapper hides the cursor
    // and redraws.
    item(smiCloseMenu, picture([] {}));
    // The entries are hidden by the same conditions that make the keys do nothing: no way back in
    // either random order, no number in random order. Saving the increment makes sense only while
    // the global one is in force.
    QObject::connect(pumPanoramaShow, &QMenu::aboutToShow, &window_, [this] {
        const TScreenSaverSettings& s = services_.Settings();
        ShowMenuItems_[smiPreviousPanorama]->setVisible(!run_.Flags().ShowRandom && !run_.Flags().ShowSequentialRandom);
        ShowMenuItems_[smiShowPanoramaNumber]->setVisible(!run_.Flags().ShowRandom);
        ShowMenuItems_[smiSaveIncrement]->setVisible(s.GlobalIncrement);
        window_.setCursor(Qt::ArrowCursor);
    });
    // Must follow the last item() call, since it goes through all smiCount entries and uses each
    // pointer.
    ApplyShowTexts();
}

void TShowControls::ApplyShowTexts() {
    if (pumPanoramaShow == nullptr) return;
    for (int i = 0; i < smiCount; ++i) ShowMenuItems_[std::size_t(i)]->setText(ShowTexts().menu[std::size_t(i)]);
}

// Redraws the frame at the current scroll position without advancing it. With an empty display
// buffer there is no frame yet, and only the cursor changes.
void TShowControls::HideCursorAndRedraw() {
    window_.setCursor(Qt::BlankCursor);
    if (!engine_->Frame().DisplayBuffer.Empty()) engine_->DrawFrameAt(engine_->ScrollState().position);
}

// Collects the state afresh for each key, so a changed setting or list counts at once. A show
// takes its order from the run's flags, a run from RandomImageSelection; anyRandomOrder covers
// both kinds of random order.
TInputState TShowControls::InputState() const {
    const TScreenSaverSettings& s = services_.Settings();
    const bool show = run_.PanoramaShowMode();
    const bool random = show ? run_.Flags().ShowRandom : s.RandomImageSelection == rsRandom;
    const bool sequentialRandom = show ? run_.Flags().ShowSequentialRandom : s.RandomImageSelection == rsSequentialRandom;
    return {.show = show,
            .hotKeys = s.HotKeysEnabled,
            .automaticChange = changes_.AutomaticChangeActive(),
            .randomOrder = random,
            .anyRandomOrder = random || sequentialRandom,
            .listEmpty = changes_.WorkingList().empty(),
            .bubbles = s.Bubbles,
            .hasAuthor = !pictureInfo_.AuthorName.empty(),
            .descriptionIsTitle = s.TitleDisplay != 0 && !s.LogoDisplay && !services_.DebugMode(),
            .mapConnection = s.InternetConnection == 1 || s.InternetConnection == 2,
            .mapAllowed = s.ShowMapAllowed};
}

// Carries out what KeyAction decides. The increment, number, author and description actions share
// one path, since HandleDisplayKey tells them apart again by the key itself.
void TShowControls::FormKeyDown(QKeyEvent* event) {
    if (run_.PanoramaShowMode()) window_.setCursor(Qt::BlankCursor);
    const int key = event->key();
    switch (KeyAction(key, event->modifiers(), InputState())) {
        case TInputAction::Exit: services_.Windows().RequestExit(); break;
        case TInputAction::NextPicture: ChangePictureNow(false); break;
        case TInputAction::PreviousPicture: ChangePictureNow(true); break;
        case TInputAction::ChangeIncrement:
        case TInputAction::ShowPanoramaNumber:
        case TInputAction::ShowAuthor:
        case TInputAction::ShowDescription: HandleDisplayKey(key); break;
        case TInputAction::OpenMap:
            OpenPictureMap(run_.PanoramaShowMode() ? MapOrigin::PanoramaShow : MapOrigin::Forced);
            break;
        case TInputAction::CopyPicture: CopyOrMovePictureFile(false); break;
        case TInputAction::MovePicture: CopyOrMovePictureFile(true); break;
        case TInputAction::None: break;
    }
}

// In a run any button ends it. In a show the left button only hides the cursor again after the
// menu or a dialog, and the right one opens the menu.
void TShowControls::FormMouseDown(QMouseEvent* event) {
    if (!run_.PanoramaShowMode()) {
        services_.Windows().RequestExit();
    } else if (event->button() == Qt::LeftButton) {
        window_.setCursor(Qt::BlankCursor);
    } else if (event->button() == Qt::RightButton && pumPanoramaShow != nullptr) {
        pumPanoramaShow->popup(event->globalPosition().toPoint());
    }
}

void TShowControls::FormMouseMove(QPoint globalPosition) {
    const TScreenSaverSettings& s = services_.Settings();
    // Returns before Moved, so in these cases no position is recorded either.
    if (run_.PanoramaShowMode() || !s.ExitOnMouseMove) return;
    if (MouseMoveExit.Moved(globalPosition)) services_.Windows().RequestExit();
}

void TShowControls::ChangePictureNow(bool backward) {
    changes_.ChangePicture(backward);
}

// The increment matters only in the default case; callers that ask for the number, author or
// description may pass anything, and RenewInfoPanel passes 0.
QString TShowControls::InfoPanelText(int key, int increment) const {
    const TScreenSaverSettings& s = services_.Settings();
    switch (key) {
        case Qt::Key_P: return changes_.PanoramaNumberText();
        case Qt::Key_A:
            return ShowTexts().txtAuthor + QStringLiteral(": ") + QString::fromStdString(pictureInfo_.AuthorName);
        case Qt::Key_D: return DescriptionText;
        default:
            return (s.GlobalIncrement ? ShowTexts().txtGlobalIncrement : ShowTexts().txtIncrement) +
                   QString::number(increment);
    }
}

// Shows the panel for a key and, for an increment key, stores the new step first. Key_I takes the
// same branch as plus and minus, but NextIncrement leaves its number alone, so the current value
// is merely shown.
void TShowControls::HandleDisplayKey(int key) {
    TScreenSaverSettings& s = services_.Settings();
    HideCursorAndRedraw();
    // The global increment, when enabled, takes the place of the picture's own, both for reading
    // here and for storing below. With the global value at 8, "*" stores 16 there and leaves
    // ScrollIncrement untouched.
    const int increment = NextIncrement(s.GlobalIncrement ? s.GlobalIncrementValue : s.ScrollIncrement, key);
    switch (key) {
        case Qt::Key_P: InfoPanelShows_ = TInfoPanelShows::PanoramaNumber; break;
        case Qt::Key_A: InfoPanelShows_ = TInfoPanelShows::Author; break;
        case Qt::Key_D: InfoPanelShows_ = TInfoPanelShows::Description; break;
        default:
            InfoPanelShows_ = TInfoPanelShows::Increment;
            (s.GlobalIncrement ? s.GlobalIncrementValue : s.ScrollIncrement) = increment;
            break;
    }
    lblIncrementDisplay->setText(WithLineBreaksForPanel(InfoPanelText(key, increment)));
    PlaceIncrementPanel();
    pnlIncrementDisplay->show();
    pnlIncrementDisplay->raise();
    // Starting a running timer begins its interval again, so repeated keys keep the panel up for
    // three seconds after the last one.
    tmrIncrementDisplay->start();
}

// The texts separate lines with a carriage return, while the label breaks plain text at a newline.
QString TShowControls::WithLineBreaksForPanel(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Ends the display: the bubbles may use the area again, and the last redraw covers the place where
// the panel was. The timer would repeat, so it is stopped here. Going back to Increment leaves
// RenewInfoPanel nothing to renew.
void TShowControls::tmrIncrementDisplayTimer() {
    bubbles_.ExcludeInfoPanelFromBubbles(false, pnlIncrementDisplay->geometry());
    tmrIncrementDisplay->stop();
    pnlIncrementDisplay->hide();
    InfoPanelShows_ = TInfoPanelShows::Increment;
    if (!engine_->Frame().DisplayBuffer.Empty()) engine_->DrawFrameAt(engine_->ScrollState().position);
}

// Fits the panel to its text. The order matters: the label must have its new size before the panel
// is measured from it, and the panel its final place before its geometry goes to the bubbles. A
// label of 100 by 20 gives a panel of 115 by 27, with margins of 7 and 8 across, 3 and 4 down.
void TShowControls::PlaceIncrementPanel() {
    lblIncrementDisplay->adjustSize();
    const QSize label = lblIncrementDisplay->size();
    pnlIncrementDisplay->resize(label.width() + 15, label.height() + 7);
    lblIncrementDisplay->move(7, 3);
    engine_->CentreAsInfoPanel(*pnlIncrementDisplay);
    if (InfoPanelShows_ != TInfoPanelShows::Increment)
        bubbles_.ExcludeInfoPanelFromBubbles(true, pnlIncrementDisplay->geometry());
}

void TShowControls::RepaintInfoPanel() {
    if (pnlIncrementDisplay) pnlIncrementDisplay->repaint();
}

// May be called before CreateShowControls, when there is no timer yet.
void TShowControls::StopIncrementDisplay() {
    if (tmrIncrementDisplay) tmrIncrementDisplay->stop();
}

// A new picture: a number, author or description on the panel follows it.
void TShowControls::RenewInfoPanel() {
    const TScreenSaverSettings& s = services_.Settings();
    QPalette palette = lblIncrementDisplay->palette();
    // Set before the early return below, so a panel that is hidden now has the right colour when a
    // key next shows it.
    palette.setColor(QPalette::WindowText, s.TitleShow360 && engine_->Frame().ReverseAtEnds ? Qt::white : Qt::yellow);
    lblIncrementDisplay->setPalette(palette);
    // An increment does not belong to a picture, so that panel stays as it is.
    if (!pnlIncrementDisplay->isVisible() || InfoPanelShows_ == TInfoPanelShows::Increment) return;
    // Turns the kind of panel back into the key that called it up, which is what InfoPanelText
    // goes by.
    const int key = InfoPanelShows_ == TInfoPanelShows::PanoramaNumber ? Qt::Key_P
                    : InfoPanelShows_ == TInfoPanelShows::Author       ? Qt::Key_A
                                                                       : Qt::Key_D;
    const bool empty = key == Qt::Key_A ? pictureInfo_.AuthorName.empty() : key == Qt::Key_D && DescriptionText.isEmpty();
    // The new picture has no author or description to show. The timer keeps running, and its tick
    // does the rest of the tidying.
    if (empty) {
        pnlIncrementDisplay->hide();
        return;
    }
    // The timer is not restarted here: a renewed panel disappears when the original three seconds
    // are over.
    lblIncrementDisplay->setText(WithLineBreaksForPanel(InfoPanelText(key, 0)));
    PlaceIncrementPanel();
}

// Writes the global increment into the show's list file, so that it is kept with the list. Nothing
// happens when the list is not a regular file; a failed write is reported in a message.
void TShowControls::SaveIncrementForCurrentShow() {
    const TScreenSaverSettings& s = services_.Settings();
    std::error_code error;
    if (!fs::is_regular_file(s.CurrentImageListFilename, error)) return;
    IniFile list{fs::path(s.CurrentImageListFilename)};
    // The forms with a leading dash are removed first, so the file does not hold them beside the
    // plain keys written next.
    list.DeleteKey(kShowSection, "-GlobalIncrement");
    list.DeleteKey(kShowSection, "-GlobalIncrementValue");
    list.WriteBool(kShowSection, "GlobalIncrement", true);
    list.WriteInteger(kShowSection, "GlobalIncrementValue", s.GlobalIncrementValue);
    if (!list.UpdateFile()) ShowPlainMessage(ListSaveFailureMessage({s.CurrentImageListFilename}));
}

// Returns the chosen path, or an empty string when the user cancels. The filter admits only the
// picture's own extension, such as "(*.jpg)".
std::string TShowControls::ChooseCopyTarget(const fs::path& proposed) {
    const QString extension = QString::fromStdString(proposed.extension().string());
    const QString filter = QStringLiteral("(*") + extension + QStringLiteral(")");
    QFileDialog dialog(&window_, QString(), QString::fromStdString(proposed.parent_path().string()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the question is our own
    dialog.selectFile(QString::fromStdString(proposed.filename().string()));
    // An answer supplied by AnswerModal replaces the dialog, which is then never opened; without
    // one the user is asked.
    if (const auto answer = AnswerModal({modal_kind::kSaveFile, "", proposed.string(), {filter.toStdString()}, &dialog}))
        return answer->result == QDialog::Accepted ? answer->text : std::string();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

// Asks before a move, then for the target, then before replacing a file, and only then transfers.
// Refusing at any point leaves the picture where it is, but the cursor and the mouse position are
// still put right at the end.
void TShowControls::CopyOrMovePictureFile(bool move) {
    TScreenSaverSettings& s = services_.Settings();
    if (s.ImageFileName.empty()) return;
    const fs::path picture = fs::absolute(s.ImageFileName).lexically_normal();
    const fs::path folder = CopyFolderFor(picture, s.CopiedFilePath);
    std::error_code error;
    fs::create_directories(folder, error);
    // The dialogs need a visible cursor.
    window_.setCursor(Qt::ArrowCursor);
    const bool proceed = !move || ShowMessageDialogScr(ShowTexts().txtMoveWarning.toStdString(), kMessageWarning,
                                                       kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                                       kMessageResultCancel) == kMessageResultOk;
    const std::string chosen = proceed ? ChooseCopyTarget(folder / picture.filename()) : std::string();
    if (!chosen.empty()) {
        fs::path target = fs::absolute(chosen).lexically_normal();
        // The picture keeps its format whatever name was typed: for a.jpg, a chosen b.png becomes
        // b.jpg. The overwrite question therefore has to be asked about this name, not the typed
        // one.
        target.replace_extension(picture.extension());
        // Choosing the picture itself leaves nothing to transfer.
        if (target != picture) {
            const QString question = ShowTexts().txtOverwriteFile + QString::fromStdString(target.filename().string()) +
                                     QStringLiteral("\" ?");
            const bool replace = !fs::exists(target, error) ||
                                 ShowMessageDialogScr(question.toStdString(), kMessageWarning,
                                                      kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                                      kMessageResultCancel) == kMessageResultOk;
            if (replace) TransferPictureWithParameters(picture, target, move);
        }
        // The folder is remembered for next time even if the user declined to overwrite a file in
        // it.
        s.CopiedFilePath = target.parent_path().string();
    }
    window_.setCursor(Qt::BlankCursor);
    // The mouse was moved in the dialogs; without this the next small move would be measured from
    // the old position and could end a run.
    MouseMoveExit.Remember(QCursor::pos());
}

// Builds the query from the picture's own map data, or else from its EXIF coordinates if the
// settings allow that. With neither, no map is opened.
void TShowControls::OpenPictureMap(MapOrigin origin) {
    const TScreenSaverSettings& s = services_.Settings();
    if (s.MapEnabled <= 0 || s.ImageFileName.empty()) return;
    MapQuery query;
    if (pictureInfo_.ShowMap) {
        query.latitude = pictureInfo_.Latitude;
        query.longitude = pictureInfo_.Longitude;
        query.mapType = pictureInfo_.MapType;
        query.marker = pictureInfo_.Marker;
        query.zoom = pictureInfo_.ZoomLevel;
    } else if (s.UseExifCoordinates) {
        ExifInfo.NoInfoIfZero = s.NoExifInfoIfCoordinatesZero;
        ExifInfo.LoadExifCoordinates(s.ImageFileName);
        if (!ExifInfo.CoordinatesValid) return;
        query.latitude = ExifInfo.Latitude;
        query.longitude = ExifInfo.Longitude;
        query.mapType = s.ExifMapType;
        query.marker = s.ExifMarker;
        query.zoom = s.ExifZoomLevel;
    } else {
        return;
    }
    // The global values come last, so they override the type, marker and zoom from either source,
    // but not the coordinates.
    if (s.GlobalMapTypeEnabled) query.mapType = s.GlobalMapTypeValue;
    if (s.GlobalShowMarkerEnabled) query.marker = s.GlobalShowMarkerValue;
    if (s.GlobalZoomLevelEnabled) query.zoom = s.GlobalZoomLevelValue;
    query.pictureName = fs::path(s.ImageFileName).stem().string();
    query.language = s.Language;
    query.origin = origin;
    const ProductSiteSettings site = ReadProductSiteSettings(Registry());
    WebConnection connection;
    connection.InternetConnection = s.InternetConnection;
    connection.UserCode = s.UserCode;
    // Connection 1 leads to the product site's page with the whole query; otherwise the public map
    // page gets only zoom, type and coordinates.
    const std::string address = s.InternetConnection == 1 ? MapPage(site, connection, query)
                                                        : PublicMapPage(site, query.zoom, query.mapType,
                                                                        query.latitude, query.longitude);
    // The browser must come over the window.
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // Changing a window flag makes Qt hide the window, so it must be shown again.
    window_.show();
    OpenWithDesktop(address);
}

}  // namespace lmv
