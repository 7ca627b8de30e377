// A desktop of the test's own: a private X server with a window manager
// (openbox), and an X client that reads how the window manager stacks the
// windows and sends real keys and clicks, which go where a person's would:
// to the focused window, and to the window on top at the pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QProcess>
#include <QRect>

#include "PrivateXServer.h"

struct xcb_connection_t;

namespace lmv::test {

struct ManagedWindow {
    std::uint32_t id = 0;
    std::string title;
    QRect geometry;  // the client area, in screen coordinates
    bool fullScreen = false;
};

// Polls until the condition holds or the time is up; the windows it looks at
// belong to other programs, so no event loop of its own runs meanwhile.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 15000);

class ManagedDesktop {
public:
    // Monitors given split the screen, as on a desktop of several monitors.
    explicit ManagedDesktop(int width, int height, const std::vector<QRect>& monitors = {});
    ~ManagedDesktop();
    ManagedDesktop(const ManagedDesktop&) = delete;
    ManagedDesktop& operator=(const ManagedDesktop&) = delete;

    bool Running() const { return connection_ != nullptr; }
    // Why it did not come up.
    const std::string& Failure() const { return failure_; }
    // ":NN", for the programs shown on it.
    const std::string& DisplayName() const { return server_.DisplayName(); }

    // The windows the window manager manages, from the bottom to the top.
    std::vector<ManagedWindow> Stacking() const;
    // The managed window that a click at that point of the screen reaches; 0 when none.
    std::uint32_t WindowAt(QPoint at) const;
    // The window that the window manager gave the keyboard to; 0 when none.
    std::uint32_t ActiveWindow() const;
    // The window manager's frame around the window, in screen coordinates; empty when none.
    QRect FrameGeometry(std::uint32_t window) const;

    // Press and release of a key, by its keysym (XK_Return, 'c' ...).
    void Key(std::uint32_t keysym);
    // The key held down, and let go.
    void KeyDown(std::uint32_t keysym);
    void KeyUp(std::uint32_t keysym);
    // Lower-case letters and digits, one key each.
    void Type(const std::string& text);
    void Click(QPoint at);
    // A drag: the first button pressed at a point, the pointer moved with it held, and released.
    void ButtonDown(QPoint at);
    void MoveTo(QPoint at);
    void ButtonUp();

private:
    std::uint32_t Atom(const char* name) const;
    std::uint32_t TopLevelOf(std::uint32_t window) const;
    // The key code that gives the keysym unshifted; 0 when none does.
    std::uint8_t KeyCode(std::uint32_t keysym) const;
    void Fake(std::uint8_t type, std::uint8_t detail);
    void Sync() const;

    PrivateXServer server_;
    QProcess windowManager_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::string failure_;
};

}  // namespace lmv::test
