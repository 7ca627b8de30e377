#include "platform/DirectBlit.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#include <QGuiApplication>
#include <QPaintEvent>
#include <QWindow>

#include "platform/Bitmap32.h"

namespace lmv {
// Named before the X headers, which define Expose as a macro.
constexpr QEvent::Type kExposeEvent = QEvent::Expose;
}  // namespace lmv

// Last: the X headers define names such as None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace lmv {
namespace {

bool errorSeen = false;
int NoteError(Display*, XErrorEvent*) {
    errorSeen = true;
    return 0;
}

}  // namespace

// A connection of its own, so that the wait for the server is answered on
// this thread; one shared-memory image of the size last put.
struct DirectBlit::Server {
    Display* display = nullptr;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    Window checkedWindow = 0;
    bool windowFits = false;

    ~Server() {
        FreeImage();
        if (gc != nullptr) XFreeGC(display, gc);
        if (display != nullptr) XCloseDisplay(display);
    }

    void FreeImage() {
        if (image == nullptr) return;
        XShmDetach(display, &shm);
        XSync(display, False);
        image->data = nullptr;  // the segment is not the library's to free
        XDestroyImage(image);
        image = nullptr;
        shmdt(shm.shmaddr);
        shm = {};
    }

    // An image of that size in 32-bit pixels laid out as Bitmap32's.
    bool Image(int width, int height) {
        if (image != nullptr && image->width == width && image->height == height) return true;
        FreeImage();
        const int screen = DefaultScreen(display);
        XImage* made = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                       nullptr, &shm, unsigned(width), unsigned(height));
        if (made == nullptr) return false;
        if (made->bits_per_pixel != 32 || made->byte_order != LSBFirst || made->red_mask != 0xFF0000 ||
            made->green_mask != 0xFF00 || made->blue_mask != 0xFF) {
            XDestroyImage(made);
            return false;
        }
        shm.shmid = shmget(IPC_PRIVATE, std::size_t(made->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
        if (shm.shmid < 0) {
            XDestroyImage(made);
            return false;
        }
        shm.shmaddr = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shmctl(shm.shmid, IPC_RMID, nullptr);  // freed once both sides let go
        if (shm.shmaddr == reinterpret_cast<char*>(-1)) {
            XDestroyImage(made);
            shm = {};
            return false;
        }
        made->data = shm.shmaddr;
        shm.readOnly = False;
        // A server on another machine cannot attach the segment: that is an error of the server.
        errorSeen = false;
        const auto previous = XSetErrorHandler(NoteError);
        XShmAttach(display, &shm);
        XSync(display, False);
        XSetErrorHandler(previous);
        image = made;
        if (errorSeen) {
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
            shmdt(shm.shmaddr);
            shm = {};
            return false;
        }
        return true;
    }

    // The window takes the image as it is: the screen's depth and visual.
    bool Fits(Window window) {
        if (window == checkedWindow) return windowFits;
        XWindowAttributes attributes{};
        errorSeen = false;
        const auto previous = XSetErrorHandler(NoteError);
        const bool known = XGetWindowAttributes(display, window, &attributes) != 0;
        XSetErrorHandler(previous);
        checkedWindow = window;
        const int screen = DefaultScreen(display);
        windowFits = known && !errorSeen && attributes.depth == DefaultDepth(display, screen) &&
                     attributes.visual == DefaultVisual(display, screen);
        return windowFits;
    }
};

DirectBlit::DirectBlit() = default;
DirectBlit::~DirectBlit() { Unwatch(); }

bool DirectBlit::Put(QWidget& surface, QRect area, const Bitmap32& buffer, QPoint sourceAt) {
    const QRect source(sourceAt, area.size());
    if (unavailable_) return false;
    if (!server_) {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            unavailable_ = true;
            return false;
        }
        auto server = std::make_unique<Server>();
        server->display = XOpenDisplay(nullptr);
        if (server->display == nullptr || !XShmQueryExtension(server->display)) {
            unavailable_ = true;
            return false;
        }
        server->gc = XCreateGC(server->display, DefaultRootWindow(server->display), 0, nullptr);
        server_ = std::move(server);
    }
    const QWidget* top = surface.window();
    if (source.isEmpty() || !QRect(0, 0, buffer.Width(), buffer.Height()).contains(source) || !top->isVisible() ||
        top->windowHandle() == nullptr)
        return false;
    const auto window = static_cast<Window>(top->winId());
    if (!server_->Fits(window) || !server_->Image(source.width(), source.height())) return false;
    XImage& image = *server_->image;
    const std::size_t rowBytes = std::size_t(source.width()) * sizeof(Color32);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(image.data + std::size_t(y) * std::size_t(image.bytes_per_line),
                    buffer.ScanLine(source.y() + y) + source.x(), rowBytes);
    const QPoint onWindow = surface.mapTo(top, area.topLeft());
    XShmPutImage(server_->display, window, server_->gc, &image, 0, 0, onWindow.x(), onWindow.y(),
                 unsigned(source.width()), unsigned(source.height()), False);
    // The image is written again at the next put: the server must have read it.
    XSync(server_->display, False);
    Watch(surface, area);
    return true;
}

void DirectBlit::Watch(QWidget& surface, QRect area) {
    if (staleSurface_ == &surface && staleArea_ == area) return;
    Unwatch();
    staleSurface_ = &surface;
    staleWindow_ = surface.window()->windowHandle();
    staleArea_ = area;
    surface.installEventFilter(this);
    if (staleWindow_) staleWindow_->installEventFilter(this);
}

void DirectBlit::Unwatch() {
    if (staleSurface_) staleSurface_->removeEventFilter(this);
    if (staleWindow_) staleWindow_->removeEventFilter(this);
    staleSurface_ = nullptr;
    staleWindow_ = nullptr;
}

bool DirectBlit::eventFilter(QObject* watched, QEvent* event) {
    // Marked before the toolkit handles the exposure, which then paints the area anew.
    if (watched == staleWindow_ && event->type() == kExposeEvent && staleSurface_) staleSurface_->update(staleArea_);
    if (watched == staleSurface_ && event->type() == QEvent::Paint &&
        (QRegion(staleArea_) - static_cast<QPaintEvent*>(event)->region()).isEmpty())
        Unwatch();
    return false;
}

}  // namespace lmv
