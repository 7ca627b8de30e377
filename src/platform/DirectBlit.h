// The block transfer of direct display on X11: a part of a bitmap copied
// into a shared-memory image and put straight onto a window, waited for
// until the server has drawn it. It skips the toolkit's repaint, its
// backing store and the round trip that the toolkit's event thread answers,
// which cost a scroll tick more than the transfer itself.
#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace lmv {

class Bitmap32;

// What it puts is not in the toolkit's copy of the window: until the
// surface has painted that area again, an exposure of the window repaints it
// (instead of the toolkit's showing its older copy).
class DirectBlit : public QObject {
public:
    DirectBlit();
    ~DirectBlit() override;

    // Copies the part of buffer at source onto area of surface (surface
    // coordinates, the size of source). False, with nothing drawn, where it
    // cannot: not on X11, no shared memory, a window not shown or of another
    // depth, a source beyond the buffer.
    bool Put(QWidget& surface, QRect area, const Bitmap32& buffer, QPoint source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget& surface, QRect area);
    void Unwatch();

    struct Server;
    std::unique_ptr<Server> server_;
    bool unavailable_ = false;
    QPointer<QWidget> staleSurface_;
    QPointer<QWindow> staleWindow_;
    QRect staleArea_;
};

}  // namespace lmv
