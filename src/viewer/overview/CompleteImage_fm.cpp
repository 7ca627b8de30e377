/*
 * Shows the whole picture scaled into a dialog of fixed size and lays bevels and dotted rectangles
 * over the part in view. ShowCompleteImage builds the picture only when file, filter or
 * full-screen state differ from the last build, and SetDisplayLocation builds it again when the
 * area's size differs. ShownWidth and ShownHeight come from that build and are the measure for the
 * marker, so marker calls belong after it. Placing happens in two steps, because the real window
 * frame is known only once the window is on the screen. Clicks and most keys leave through the
 * handlers.
 */
#include "viewer/overview/CompleteImage_fm.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "platform/Image32View.h"
#include "platform/PictureLoader.h"
#include "platform/Resamplers.h"
#include "shared/PanoramaBuffer.h"
#include "viewer/overview/CompleteImageGeometry.h"
#include "viewer/window/DialogPlacement.h"

namespace lmv {
namespace {

// Handlers are optional: one that is not set is skipped, where calling an empty std::function
// would throw.
template <class F, class... Args>
void Call(const F& handler, Args... args) {
    if (handler) handler(args...);
}

QString NameOnly(const std::string& fileName) {
    return QString::fromStdString(std::filesystem::path(fileName).filename().string());
}

}  // namespace

// The frame is a child of the picture's widget, so its position counts in shown-picture pixels and
// what runs over the edge is cut off.
TFrameBevel::TFrameBevel(QWidget* parent, const char* objectName) : QWidget(parent) {
    setObjectName(QString::fromLatin1(objectName));
    // Clicks on the frame are clicks on the picture below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrameBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width(), h = height();
    // A raised frame: light outside top and left, dark outside bottom and
    // right, and the other way round one pixel inside, so that it shows on
    // bright and dark pictures alike.
    auto edges = [&](int inset, const QColor& light, const QColor& dark) {
        // The last pixel of a widget w wide is w - 1, and each ring lies one inset further in. The
        // dark lines are drawn last and so take the corners they share with the light ones.
        const int r = w - 1 - inset, b = h - 1 - inset;
        painter.setPen(light);
        painter.drawLine(inset, inset, r, inset);
        painter.drawLine(inset, inset, inset, b);
        painter.setPen(dark);
        painter.drawLine(inset, b, r, b);
        painter.drawLine(r, inset, r, b);
    };
    edges(0, Qt::white, Qt::black);
    // At a width of 2, the least a frame gets, the inner ring would run from 1 back to 0 and paint
    // over the outer one.
    if (w > 2 && h > 2) edges(1, Qt::black, Qt::white);
}

TDottedRectangle::TDottedRectangle(QWidget* parent, const char* objectName, const QColor& colour)
    : QWidget(parent), colour_(colour) {
    setObjectName(QString::fromLatin1(objectName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TDottedRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, 1, Qt::DotLine));
    // A pen one pixel wide draws a rectangle one pixel larger than its size, so without the - 1
    // the right and bottom lines would fall outside the widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

TfrmCompleteImage::TfrmCompleteImage(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("frmCompleteImage");
    setFocusPolicy(Qt::StrongFocus);
    imgCompleteImage = new Image32View(this);
    imgCompleteImage->setObjectName("imgCompleteImage");
    // Clicks arrive at the picture's widget, not at the dialog, and are caught in eventFilter.
    imgCompleteImage->installEventFilter(this);
    bvlVisiblePart1 = new TFrameBevel(imgCompleteImage, "bvlVisiblePart1");
    bvlVisiblePart2 = new TFrameBevel(imgCompleteImage, "bvlVisiblePart2");
    shpBackVisiblePartLeft = new TDottedRectangle(imgCompleteImage, "shpBackVisiblePartLeft", Qt::black);
    shpBackVisiblePartRight = new TDottedRectangle(imgCompleteImage, "shpBackVisiblePartRight", Qt::white);
    // Children hidden explicitly stay hidden when the dialog is shown, so no frame appears before
    // the marker calls ask for it.
    for (QWidget* w : {static_cast<QWidget*>(bvlVisiblePart1), static_cast<QWidget*>(bvlVisiblePart2),
                       static_cast<QWidget*>(shpBackVisiblePartLeft), static_cast<QWidget*>(shpBackVisiblePartRight)})
        w->hide();
    SetClientSize({1, 1});
}

// Without a handler the primary screen's free area serves, and without a screen a fixed size.
TCompleteImageArea TfrmCompleteImage::Area() const {
    if (handlers.area) return handlers.area();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return {screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768), false};
}

// Margins are asked for with the owner as reference, because a window not yet shown has no frame
// of its own to measure. PlaceAgainWithOwnFrame corrects the place later.
QSize TfrmCompleteImage::OuterSize() const {
    const QWidget* reference = parentWidget() ? parentWidget() : this;
    return size().grownBy(WindowFrameMargins(*this, *reference));
}

// Fixed, so the user cannot resize the window away from its picture. An empty picture leaves at
// least 1 x 1.
void TfrmCompleteImage::SetClientSize(QSize size) { setFixedSize(std::max(size.width(), 1), std::max(size.height(), 1)); }

void TfrmCompleteImage::ShowCompleteImage(const std::string& fileName, int stretchFilter, const Bitmap32* picture,
                                          int maxHeight, int maxWidth, QSize pictureSize) {
    // A window made smaller than the picture gets its size back.
    if (fileName == lastFile_ && (width() < ShownWidth || height() < ShownHeight))
        SetClientSize({ShownWidth, ShownHeight});
    if (BuildNeeded(fileName, stretchFilter))
        BuildScaledPicture(fileName, stretchFilter, picture, maxHeight, maxWidth, pictureSize);
    // Centred also when nothing was built, since the window's size may just have been set back.
    // With equal sizes this is (0 + 1) / 2 = 0.
    imgCompleteImage->move((width() - ShownWidth + 1) / 2, (height() - ShownHeight + 1) / 2);
}

// Tells a caller which size to prepare, or an empty size when no build is due. It uses the same
// steps as BuildScaledPicture, so a picture prepared this way is copied there without a second
// scaling.
QSize TfrmCompleteImage::PictureSizeToBuild(const std::string& fileName, int stretchFilter, QSize pictureSize,
                                            int maxHeight, int maxWidth) const {
    if (!BuildNeeded(fileName, stretchFilter) || pictureSize.isEmpty()) return {};
    const QSize client = ClientFor(maxHeight, maxWidth);
    return CompleteImageShownSize(pictureSize.width(), pictureSize.height(), client.width(), client.height());
}

// The area's size is not compared here: SetDisplayLocation watches it and clears lastFile_ to
// force a build.
bool TfrmCompleteImage::BuildNeeded(const std::string& fileName, int stretchFilter) const {
    return fileName != lastFile_ || Area().fullScreen != lastFullScreen_ || stretchFilter != lastFilter_;
}

QSize TfrmCompleteImage::ClientFor(int maxHeight, int maxWidth) const {
    const QWidget* reference = parentWidget() ? parentWidget() : this;
    // The limits are for the whole window, so the frame comes off first: 1920 x 1080 with margins
    // of 1 at the sides and bottom and 30 on top leaves 1918 x 1049.
    return QSize(maxWidth, maxHeight).shrunkBy(WindowFrameMargins(*this, *reference));
}

void TfrmCompleteImage::BuildScaledPicture(const std::string& fileName, int stretchFilter, const Bitmap32* picture,
                                           int maxHeight, int maxWidth, QSize pictureSize) {
    const QSize client = ClientFor(maxHeight, maxWidth);
    const StretchFilterKind filter = StretchFilterKind(std::clamp(stretchFilter, 0, kStretchFilterCount - 1));
    // Declared outside the try block, because picture points to it until the end of the method.
    Bitmap32 loaded;
    if (!picture && !fileName.empty()) {
        // Decoded in bands straight to the size shown, never whole.
        try {
            const PictureFile file(fileName);
            // The file's own size replaces the one passed in, since the caption's zoom must refer
            // to the full picture and not to the reduced one loaded here.
            pictureSize = QSize(file.Size().width, file.Size().height);
            loaded = LoadScaledPicture(
                file, CompleteImageShownSize(pictureSize.width(), pictureSize.height(), client.width(), client.height()),
                filter);
            picture = &loaded;
        } catch (const std::exception&) {
            // The file vanished or no longer decodes: nothing to show.
        }
    }
    Bitmap32& shown = imgCompleteImage->Bitmap();
    if (!picture || picture->Empty()) {
        // Zero sizes stand for no picture. The other remembered values stay as they were; clearing
        // the file name is enough to make the next call with a name build again.
        ShownWidth = ShownHeight = 0;
        shown.SetSize(0, 0);
        imgCompleteImage->BitmapChanged();
        setWindowTitle(NameOnly(fileName));
        lastFile_.clear();  // the next showing tries again
        return;
    }
    // Without a given size the picture counts as the full one. A caller with a reduced copy has to
    // pass the original size: 800 x 200 made from 4000 x 1000 then gets a zoom of 20% instead of
    // none.
    if (pictureSize.isEmpty()) pictureSize = QSize(picture->Width(), picture->Height());
    const QSize size = CompleteImageShownSize(pictureSize.width(), pictureSize.height(), client.width(), client.height());
    ShownWidth = size.width();
    ShownHeight = size.height();
    SetClientSize(size);
    setWindowTitle(CompleteImageCaption(NameOnly(fileName), size, pictureSize.width(), pictureSize.height()));
    shown.SetSize(ShownWidth, ShownHeight);
    const QRect whole(QPoint(0, 0), size);
    const QRect from(0, 0, picture->Width(), picture->Height());
    if (from.size() == size)
        shown.CopyBlock(0, 0, *picture, from);  // already scaled to the size shown
    else
        StretchDraw(shown, whole, whole, *picture, from, filter);
    imgCompleteImage->resize(size);
    imgCompleteImage->BitmapChanged();
    // Remembered only after a successful build. The area is kept with the window's frame included,
    // as SetDisplayLocation compares it, and the filter unclamped, so that the same out-of-range
    // number does not cause a build each time.
    lastFile_ = fileName;
    lastFullScreen_ = Area().fullScreen;
    lastArea_ = QSize(maxWidth, maxHeight);
    lastFilter_ = stretchFilter;
}

void TfrmCompleteImage::SetDisplayLocation(int location) {
    const TCompleteImageArea area = Area();
    if (area.rect.size() != lastArea_) {
        // Another area: build again for its size. A modal window is rebuilt
        // where it stands, since hiding it would end its modal loop.
        const std::string file = lastFile_;
        lastFile_.clear();
        const bool hideMeanwhile = isVisible() && !isModal();
        if (hideMeanwhile) {
            // Hiding may set DisplayLocation to the nearest place. That does no harm to the wanted
            // one, which is held in location and stored further down.
            hide();
            Call(handlers.hiddenAndShown);
        }
        ShowCompleteImage(file, lastFilter_, nullptr, area.rect.height(), area.rect.width());
        // The frame's length comes first, from the new picture size; SetMarkerOrientation then
        // applies it and stretches the frames over the new thickness.
        Call(handlers.relayout);
        SetMarkerOrientation(MarkerOrientation);
        if (hideMeanwhile) {
            show();
            Call(handlers.hiddenAndShown);
        }
    }
    DisplayLocation = std::clamp(location, 0, kDisplayLocationCount - 1);
    // Taken after any rebuild, because the outer size follows the new client size.
    const QPoint at = DisplayLocationTopLeft(DisplayLocation, area.rect, OuterSize());
    // Equal geometries before showing mean that the frame is not known yet and the place rests on
    // guessed margins. It is remembered for one later correction; in any other case an older one
    // is dropped.
    placedWithOwnersFrame_ = !isVisible() && frameGeometry() == geometry() ? std::optional(at) : std::nullopt;
    move(at);
}

// A window the user has moved meanwhile stays where he put it.
void TfrmCompleteImage::PlaceAgainWithOwnFrame() {
    // Waits until the first exposure has been handled and the window has a real frame, which shows
    // as a difference between the two geometries.
    if (askedWhenShown_ || !placedWithOwnersFrame_ || !isVisible() || frameGeometry() == geometry()) return;
    // Cleared before anything moves: move() below leads through moveEvent back into this method,
    // which then returns at once.
    const QPoint placed = *std::exchange(placedWithOwnersFrame_, std::nullopt);
    const QRect area = Area().rect;
    const QSize outer = OuterSize();
    if (pos() != placed) return;
    // Built with a smaller frame than the window manager gave (an owner
    // without borders): built again so that the frame fits the area.
    if (outer.width() > area.width() || outer.height() > area.height()) {
        // An invalid size equals no area, so SetDisplayLocation is forced to build, this time with
        // the margins of the real frame.
        lastArea_ = QSize();
        SetDisplayLocation(DisplayLocation);
        return;
    }
    const QPoint at = DisplayLocationTopLeft(DisplayLocation, area, outer);
    if (pos() != at) move(at);
}

bool TfrmCompleteImage::IsAtDisplayLocation() const {
    // The lmv:: prefix is needed because the member of the same name hides the free function.
    return lmv::IsAtDisplayLocation(Area().rect, OuterSize(), pos());
}

int TfrmCompleteImage::NearestDisplayLocation() const {
    return lmv::NearestDisplayLocation(Area().rect, OuterSize(), pos());
}

void TfrmCompleteImage::NextDisplayLocation() {
    // A correction still due comes first. Otherwise the window would stand beside the place
    // computed with its real frame, be taken for moved by hand and only go to the nearest place.
    PlaceAgainWithOwnFrame();
    SetDisplayLocation(lmv::NextDisplayLocation(DisplayLocation, Area().rect, OuterSize(), pos()));
}

void TfrmCompleteImage::SetVisiblePartSize(int n) {
    // At least 2, so that the mirror rectangles, one pixel shorter, never shrink to nothing.
    FrameSize = std::max(n, 2);
    const bool horizontal = MarkerOrientation == 1;
    for (QWidget* bevel : {static_cast<QWidget*>(bvlVisiblePart1), static_cast<QWidget*>(bvlVisiblePart2)})
        bevel->resize(horizontal ? FrameSize : bevel->width(), horizontal ? bevel->height() : FrameSize);
    // The two rectangles lie one pixel apart, so each is one pixel shorter and together they cover
    // exactly FrameSize.
    for (QWidget* r : {static_cast<QWidget*>(shpBackVisiblePartLeft), static_cast<QWidget*>(shpBackVisiblePartRight)})
        r->resize(horizontal ? FrameSize - 1 : r->width(), horizontal ? r->height() : FrameSize - 1);
}

void TfrmCompleteImage::SetVisiblePartPosition(int p) {
    FramePosition = p;
    const bool horizontal = MarkerOrientation == 1;
    auto place = [horizontal](QWidget* w, int at) { w->move(horizontal ? at : w->x(), horizontal ? w->y() : at); };
    place(bvlVisiblePart1, p);
    // The second frame lies one picture length earlier. With a picture 800 wide, a frame of 100 at
    // 750 shows 50 pixels at the right, and the other, at -50, shows the remaining 50 at the left.
    place(bvlVisiblePart2, p - (horizontal ? ShownWidth : ShownHeight));
    // isHidden() asks for the rectangle's own state; isVisible() would also be false while the
    // dialog is closed, and the rectangles would miss their place.
    if (!shpBackVisiblePartLeft->isHidden()) {
        const int start = MirrorRectangleStart(p, horizontal ? ShownWidth : ShownHeight, FrameSize);
        place(shpBackVisiblePartLeft, start);
        place(shpBackVisiblePartRight, start + 1);
    }
    if (DoubleBuffered) imgCompleteImage->update();
}

// Orientation 1 is horizontal. The position along the axis is kept, while the frames go to the
// edge across it and take the picture's full thickness, so this has to follow a build that changed
// the size shown.
void TfrmCompleteImage::SetMarkerOrientation(int orientation) {
    MarkerOrientation = orientation;
    if (orientation == 1) {
        bvlVisiblePart1->setGeometry(bvlVisiblePart1->x(), 0, FrameSize, ShownHeight);
        bvlVisiblePart2->setGeometry(bvlVisiblePart2->x(), 0, FrameSize, ShownHeight);
        shpBackVisiblePartLeft->setGeometry(shpBackVisiblePartLeft->x(), 0, FrameSize - 1, ShownHeight - 1);
        // Starts at 1 across the axis too, so that the light rectangle lies diagonally beside the
        // dark one and both stay inside the picture.
        shpBackVisiblePartRight->setGeometry(shpBackVisiblePartRight->x(), 1, FrameSize - 1, ShownHeight - 1);
    } else {
        bvlVisiblePart1->setGeometry(0, bvlVisiblePart1->y(), ShownWidth, FrameSize);
        bvlVisiblePart2->setGeometry(0, bvlVisiblePart2->y(), ShownWidth, FrameSize);
        shpBackVisiblePartLeft->setGeometry(0, shpBackVisiblePartLeft->y(), ShownWidth - 1, FrameSize - 1);
        shpBackVisiblePartRight->setGeometry(1, shpBackVisiblePartRight->y(), ShownWidth - 1, FrameSize - 1);
    }
}

void TfrmCompleteImage::ShowVisiblePartFrame(bool show) { bvlVisiblePart1->setVisible(show); }
void TfrmCompleteImage::ShowVisiblePartWrapFrame(bool show) { bvlVisiblePart2->setVisible(show); }
void TfrmCompleteImage::ShowMirrorFrames(bool show) {
    shpBackVisiblePartLeft->setVisible(show);
    shpBackVisiblePartRight->setVisible(show);
}

void TfrmCompleteImage::SetMarkerDoubleBuffered(bool on) { DoubleBuffered = on; }

void TfrmCompleteImage::imgCompleteImageClick(QPoint at) {
    // The view moves before the window closes, so what is redrawn on closing already uses the new
    // position.
    Call(handlers.clicked, at);
    CloseWith(QDialog::Accepted);
}

// done() ends the modal loop with the result. A modeless window has no one waiting for it; close()
// takes it through closeEvent, which reports the end.
void TfrmCompleteImage::CloseWith(int result) {
    if (isModal())
        done(result);
    else
        close();
}

bool TfrmCompleteImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && askedWhenShown_ && windowHandle()->isExposed()) {
        // Taken out at the first exposure, so this runs once for each showing. The window goes
        // back to the place asked for if the window manager put it elsewhere, and only with the
        // value cleared will PlaceAgainWithOwnFrame act.
        const QPoint asked = *std::exchange(askedWhenShown_, std::nullopt);
        if (pos() != asked) move(asked);
        PlaceAgainWithOwnFrame();
    }
    if (watched == imgCompleteImage && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The widget keeps receiving the mouse while a button is held, so a release can come from
        // outside it. Dragging off the picture thus cancels the click.
        if (mouse->button() == Qt::LeftButton && imgCompleteImage->rect().contains(mouse->position().toPoint())) {
            imgCompleteImageClick(mouse->position().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The viewer's key table, as the main and full-screen windows read it.
void TfrmCompleteImage::keyPressEvent(QKeyEvent* event) {
    // A key is looked up twice, by its code and by the character it types. Keys without text, such
    // as the arrows, have only the first. When both find nothing, QDialog gets the key.
    const TKeyAction down = KeyDownAction(TKeyWindow::CompleteImage, event->key(), {});
    const QChar character = event->text().isEmpty() ? QChar() : event->text().at(0);
    const TKeyAction press = character.isNull() ? TKeyAction{} : KeyPressAction(TKeyWindow::CompleteImage, character, {});
    if (down.command == TKeyCommand::None && press.command == TKeyCommand::None) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    // Both actions run, each doing nothing when its lookup found no command.
    RunKey(down, character);
    RunKey(press, character);
}

// Moving to the next place and closing are done by the window itself; the other commands go to the
// handlers, and a command not listed is ignored.
void TfrmCompleteImage::RunKey(const TKeyAction& action, QChar key) {
    switch (action.command) {
        case TKeyCommand::GoToStart: Call(handlers.goToStart); break;
        case TKeyCommand::GoToEnd: Call(handlers.goToEnd); break;
        case TKeyCommand::PageStep: Call(handlers.pageStep, action.direction); break;
        case TKeyCommand::ToggleScrollDirection: Call(handlers.toggleScrollDirection); break;
        case TKeyCommand::NextDisplayLocation: NextDisplayLocation(); break;
        case TKeyCommand::IncrementKey: Call(handlers.incrementKey, key); break;
        case TKeyCommand::ToggleAutoScroll: Call(handlers.toggleAutoScroll); break;
        case TKeyCommand::CloseOk: CloseWith(QDialog::Accepted); break;
        case TKeyCommand::CloseCancel: CloseWith(QDialog::Rejected); break;
        case TKeyCommand::TogglePositionFrames: Call(handlers.togglePosition); break;
        case TKeyCommand::PictureInformation: Call(handlers.imageInfo); break;
        case TKeyCommand::About: Call(handlers.about); break;
        case TKeyCommand::PictureMap: Call(handlers.imageMap); break;
        default: break;
    }
}

void TfrmCompleteImage::showEvent(QShowEvent* event) {
    // A spontaneous event comes from the window system, for instance on restoring, and must not
    // start the placing again. Installing the filter at each showing does not double it, since Qt
    // only moves a filter already installed.
    if (!event->spontaneous()) {
        askedWhenShown_ = pos();
        windowHandle()->installEventFilter(this);
    }
    QDialog::showEvent(event);
}

// CompleteImageClosed reads DisplayLocation after this and stores it in the settings.
void TfrmCompleteImage::hideEvent(QHideEvent* event) {
    // A window the user moved keeps the nearest of the nine places.
    if (!event->spontaneous() && !IsAtDisplayLocation()) DisplayLocation = NearestDisplayLocation();
    QDialog::hideEvent(event);
}

void TfrmCompleteImage::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The real frame may be known only by the time a move arrives, so the correction is tried here
    // as well. It does nothing when none is due.
    PlaceAgainWithOwnFrame();
}

void TfrmCompleteImage::closeEvent(QCloseEvent* event) {
    const bool modal = isModal();
    QDialog::closeEvent(event);  // hides the window, which keeps its place first
    // For a modal window the code that opened it does the closing work after its loop ends. A
    // close that was refused leaves the window open, so nothing is reported.
    if (!modal && event->isAccepted()) Call(handlers.closed);
}

}  // namespace lmv
