// The overview of the whole picture with the visible part framed. It holds
// no reference to the main window: the main window gives it its handlers
// once at creation, and keeps the frames in step through its setters.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "platform/Bitmap32.h"
#include "viewer/display/KeyTable.h"

namespace lmv {

class Image32View;

// A raised bevel frame: a light and a dark line on each side, nothing inside.
class TFrameBevel : public QWidget {
public:
    TFrameBevel(QWidget* parent, const char* objectName);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A dotted rectangle outline in one colour.
class TDottedRectangle : public QWidget {
public:
    TDottedRectangle(QWidget* parent, const char* objectName, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

// Where the overview may stand: the full-screen window while it shows, else the work area.
struct TCompleteImageArea {
    QRect rect;
    bool fullScreen = false;
};

class TfrmCompleteImage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCompleteImage(QWidget* owner);

    // Set once by the main window; an empty handler does nothing.
    struct Handlers {
        std::function<TCompleteImageArea()> area;
        std::function<void()> togglePosition;   // P: TogglePositionInCompleteImage
        std::function<void()> relayout;         // ResizeCompleteImageMarker
        std::function<void()> hiddenAndShown;   // RefreshDisplay
        std::function<void()> closed;           // CompleteImageClosed, when shown without being modal
        std::function<void(QPoint)> clicked;    // a click on the picture, in its own pixels
        std::function<void()> goToStart;        // Home, R
        std::function<void()> goToEnd;          // End
        std::function<void(int)> pageStep;      // PgUp 0, PgDn 1
        std::function<void()> toggleAutoScroll;       // Space
        std::function<void()> toggleScrollDirection;  // Ctrl
        std::function<void(QChar)> incrementKey;      // * + - /
        std::function<void()> imageInfo;        // N
        std::function<void()> about;            // A
        std::function<void()> imageMap;         // M
    };
    Handlers handlers;

    // Builds the scaled picture when the file, the full-screen state or the
    // filter changed since the last build: from the given picture, else from
    // the file; nothing is shown when the file cannot be loaded. A given
    // picture may already be scaled (to PictureSizeToBuild): pictureSize is
    // then the picture's own size (empty: the given picture's).
    void ShowCompleteImage(const std::string& fileName, int stretchFilter, const Bitmap32* picture, int maxHeight,
                           int maxWidth, QSize pictureSize = QSize());
    // The size at which ShowCompleteImage would show a picture of this size,
    // so that the display preparation, which decodes the picture anyway, can
    // hand it over at that size; empty when it would not build again.
    QSize PictureSizeToBuild(const std::string& fileName, int stretchFilter, QSize pictureSize, int maxHeight,
                             int maxWidth) const;
    void SetDisplayLocation(int location);
    bool IsAtDisplayLocation() const;
    int NearestDisplayLocation() const;
    void SetVisiblePartSize(int n);
    void SetVisiblePartPosition(int p);
    void SetMarkerOrientation(int orientation);
    void ShowVisiblePartFrame(bool show);
    void ShowVisiblePartWrapFrame(bool show);
    void ShowMirrorFrames(bool show);
    int CompleteImageWidth() const { return ShownWidth; }
    int CompleteImageHeight() const { return ShownHeight; }
    void SetMarkerDoubleBuffered(bool on);
    // Nothing to show: the last build found no picture.
    bool Empty() const { return ShownWidth == 0 || ShownHeight == 0; }

    int ShownWidth = 0;
    int ShownHeight = 0;
    int FrameSize = 2;
    int FramePosition = 0;
    int MarkerOrientation = 1;
    bool DoubleBuffered = false;
    int DisplayLocation = 4;

    Image32View* imgCompleteImage = nullptr;
    TFrameBevel* bvlVisiblePart1 = nullptr;
    TFrameBevel* bvlVisiblePart2 = nullptr;
    TDottedRectangle* shpBackVisiblePartLeft = nullptr;
    TDottedRectangle* shpBackVisiblePartRight = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BuildNeeded(const std::string& fileName, int stretchFilter) const;
    // The client size of a window of that outer size.
    QSize ClientFor(int maxHeight, int maxWidth) const;
    void BuildScaledPicture(const std::string& fileName, int stretchFilter, const Bitmap32* picture, int maxHeight,
                            int maxWidth, QSize pictureSize);
    void SetClientSize(QSize size);
    QSize OuterSize() const;
    TCompleteImageArea Area() const;
    void imgCompleteImageClick(QPoint at);
    void RunKey(const TKeyAction& action, QChar key);
    // Enter gives OK, Esc and C Cancel; shown without being modal it closes.
    void CloseWith(int result);
    void NextDisplayLocation();
    // Placed before its first showing, the window's frame was taken from its
    // owner's; once the window manager has framed it, it stands again where
    // its own frame puts it.
    void PlaceAgainWithOwnFrame();

    // Where it was asked to stand when shown, until it first shows on the
    // screen: a move meanwhile is the window manager's, which keeps a window
    // it maps on one monitor, not the user's, who cannot reach it before.
    std::optional<QPoint> askedWhenShown_;
    // Where it was placed before its first showing, until its own frame is known.
    std::optional<QPoint> placedWithOwnersFrame_;
    // What the last build was made from.
    std::string lastFile_;
    bool lastFullScreen_ = false;
    QSize lastArea_;
    int lastFilter_ = -1;
    bool mirrorFramesShown_ = false;
};

}  // namespace lmv
