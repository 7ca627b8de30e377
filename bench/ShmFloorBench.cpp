// The least that presenting one scroll frame on X11 without a GPU costs:
// a small client of its own copies the visible 1920 x 1080 part of a long
// buffer into a shared-memory image, puts it on a window and waits for the
// server to have done so. bench/scroll.sh sets the viewer's tick beside it.
#include <benchmark/benchmark.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <string>

#include "BenchViewer.h"
#include "platform/Bitmap32.h"

// Last: the X headers define names such as None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

using lmv::bench::BenchViewer;

// A mapped window with a shared-memory image of its size.
class ShmWindow {
public:
    ShmWindow(int width, int height) {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) {
            problem_ = "no X display";
            return;
        }
        if (!XShmQueryExtension(display_)) {
            problem_ = "the X server has no shared-memory images";
            return;
        }
        const int screen = DefaultScreen(display_);
        Visual* visual = DefaultVisual(display_, screen);
        const int depth = DefaultDepth(display_, screen);
        if (depth != 24 && depth != 32) {
            problem_ = "the screen's depth is " + std::to_string(depth) + ", not 24";
            return;
        }
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, width, height, 0, 0, 0);
        XSelectInput(display_, window_, StructureNotifyMask);
        XMapWindow(display_, window_);
        for (XEvent event;;) {
            XNextEvent(display_, &event);
            if (event.type == MapNotify) break;
        }
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        image_ = XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &shm_, width, height);
        if (image_ == nullptr) {
            problem_ = "no shared-memory image";
            return;
        }
        shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * height, IPC_CREAT | 0600);
        if (shm_.shmid < 0) {
            problem_ = "no shared-memory segment";
            return;
        }
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display_, &shm_);
        XSync(display_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides let go
        attached_ = true;
    }
    ~ShmWindow() {
        if (attached_) XShmDetach(display_, &shm_);
        if (image_ != nullptr) {
            image_->data = nullptr;  // the segment is not Xlib's to free
            XDestroyImage(image_);
        }
        if (shm_.shmaddr != nullptr && shm_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm_.shmaddr);
        if (gc_ != nullptr) XFreeGC(display_, gc_);
        if (window_ != 0) XDestroyWindow(display_, window_);
        if (display_ != nullptr) XCloseDisplay(display_);
    }

    const std::string& Problem() const { return problem_; }
    char* Row(int y) { return image_->data + std::size_t(y) * image_->bytes_per_line; }

    void Present() {
        XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, image_->width, image_->height, False);
        XSync(display_, False);
    }

private:
    Display* display_ = nullptr;
    Window window_ = 0;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool attached_ = false;
    std::string problem_;
};

void BM_ShmPresentFloor(benchmark::State& state) {
    constexpr int kWidth = BenchViewer::kVisibleWidth, kHeight = BenchViewer::kVisibleHeight;
    ShmWindow window(kWidth, kHeight);
    if (!window.Problem().empty()) return state.SkipWithError(window.Problem().c_str());
    lmv::Bitmap32 buffer(9600 + kWidth, kHeight);
    std::memset(buffer.Bits(), 0x5A, std::size_t(buffer.Width()) * kHeight * sizeof(lmv::Color32));
    int position = 0;
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(window.Row(y), buffer.ScanLine(y) + position, kWidth * sizeof(lmv::Color32));
        window.Present();
        position = (position + 1) % 9600;
    }
}
BENCHMARK(BM_ShmPresentFloor)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
