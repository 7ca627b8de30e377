/*
 * Holds the desktop's screen saver back on request, and can make a program the user's choice in
 * xscreensaver. A request to switch the saver off goes first to the session bus service, which
 * answers with a cookie, and falls back to an X server suspension while no cookie is held;
 * switching it on releases both. One process-wide slot keeps the control in use and fills itself
 * with the desktop one when first asked. Choosing a program is separate from all this: it reads
 * the settings file, edits the text and writes it back.
 */
#include "platform/ScreenSaverControl.h"

#include <filesystem>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include "platform/TextFiles.h"
#include "platform/ToolkitXDisplay.h"
#include "platform/XScreenSaverSettings.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace lmv {
namespace {

constexpr const char* kRunArgument = "/s";
constexpr std::size_t kMaxSettingsBytes = 4u << 20;

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";

bool SessionBusHasService() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // A service that the bus could start on demand but that is not running counts as absent, since
    // only a name with a current owner is registered.
    return bus.isConnected() && bus.interface() != nullptr && bus.interface()->isServiceRegistered(kService).value();
}

// The service keeps the hold until UnInhibit or until this process leaves the bus.
class DBusInhibit {
public:
    void Hold() {
        if (cookie_ != 0 && SessionBusHasService()) return;
        cookie_ = 0;
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
        const QString application = QCoreApplication::applicationName();
        call << (application.isEmpty() ? QStringLiteral("Lumivista") : application)
             << QStringLiteral("Showing panoramas");
        const QDBusReply<uint> reply = QDBusConnection::sessionBus().call(call);
        // A failed call leaves the cookie at 0, which stands for no hold, so Holding() sends the
        // caller on to the X suspension.
        if (reply.isValid()) cookie_ = reply.value();
    }
    void Release() {
        if (cookie_ == 0) return;
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "UnInhibit");
        call << cookie_;
        // Sent without waiting for an answer, so a slow service cannot stall the release, which
        // also runs in the control's destructor.
        QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
        cookie_ = 0;
    }
    bool Holding() const { return cookie_ != 0; }

private:
    uint cookie_ = 0;
};

// Suspensions count per client and end when the client's connection closes,
// so the hold is one suspension on a connection that lasts while it holds:
// the toolkit's own where the program has one (a connection of its own
// costs the start a handshake with the server), else one kept for it.
class XSuspend {
public:
    ~XSuspend() { Release(); }
    void Hold() {
        if (display_ != nullptr) return;
        Display* toolkit = ToolkitXDisplay();
        Display* display = toolkit != nullptr ? toolkit : XOpenDisplay(nullptr);
        if (display == nullptr) return;
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // XScreenSaverSuspend needs version 1.1 of the extension: 1.0 is turned away here, 1.1 and
        // 2.0 pass.
        if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase) ||
            !XScreenSaverQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 1)) {
            if (toolkit == nullptr) XCloseDisplay(display);
            return;
        }
        XScreenSaverSuspend(display, True);
        // Xlib only buffers the request; without the flush it could wait until the connection is
        // next used.
        XFlush(display);
        display_ = display;
        own_ = toolkit == nullptr;
    }
    void Release() {
        if (display_ == nullptr) return;
        // The toolkit's connection may have closed already, and the suspension with it.
        if (own_ || ToolkitXDisplay() == display_) {
            XScreenSaverSuspend(display_, False);
            XFlush(display_);
        }
        if (own_) XCloseDisplay(display_);
        display_ = nullptr;
    }

private:
    Display* display_ = nullptr;
    bool own_ = false;
};

class DesktopScreenSaverControl : public ScreenSaverControl {
public:
    // DBusInhibit has no destructor of its own, so this call is what hands its cookie back.
    ~DesktopScreenSaverControl() override { SetSystemScreenSaverActive(true); }

    void SetSystemScreenSaverActive(bool active) override {
        if (active) {
            bus_.Release();
            x_.Release();
            return;
        }
        if (SessionBusHasService()) bus_.Hold();
        if (!bus_.Holding()) x_.Hold();
    }

private:
    DBusInhibit bus_;
    XSuspend x_;
};

std::shared_ptr<ScreenSaverControl>& Installed() {
    static std::shared_ptr<ScreenSaverControl> control;
    return control;
}

}  // namespace

std::unique_ptr<ScreenSaverControl> MakeDesktopScreenSaverControl() {
    return std::make_unique<DesktopScreenSaverControl>();
}

// The reference is good only while this control stays installed. The slot has no lock, so calls
// that read or replace it must not overlap.
ScreenSaverControl& SystemScreenSaverControl() {
    auto& control = Installed();
    if (!control) control = MakeDesktopScreenSaverControl();
    return *control;
}

std::shared_ptr<ScreenSaverControl> SetSystemScreenSaverControl(std::shared_ptr<ScreenSaverControl> control) {
    // A hold in force is not carried over to the new control; a desktop control lets its hold go
    // when the last owner of the returned pointer drops it.
    auto previous = std::move(Installed());
    Installed() = std::move(control);
    return previous;
}

TSystemScreenSaverSelection SelectSystemScreenSaver(const std::string& path) {
    if (!XScreenSaverIsUsersScreenSaver()) return {TSystemScreenSaverChoice::NoneToChoose, {}};
    const std::filesystem::path file = XScreenSaverSettingsFile();
    const auto failed = [&](const std::string& what) {
        return TSystemScreenSaverSelection{TSystemScreenSaverChoice::NotWritten, what + " " + file.string()};
    };
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    const std::optional<std::string> text = exists ? ReadWholeFile(file, kMaxSettingsBytes) : std::string();
    // A file that cannot be read is never replaced: the user's settings would be lost.
    if (!text) return failed("Cannot read");
    const std::filesystem::path defaultsFile = XScreenSaverSystemDefaultsFile();
    // Defaults that cannot be read count as empty text and do not stop the choice, unlike the
    // user's own file above.
    const std::string defaults =
        defaultsFile.empty() ? std::string() : ReadWholeFile(defaultsFile, kMaxSettingsBytes).value_or(std::string());
    // The entry's name is the file name without its last extension: "/opt/pano/viewer.bin" gives
    // "viewer".
    const std::optional<std::string> chosen = WithXScreenSaverProgramChosen(
        *text, defaults, std::filesystem::path(path).stem().string(), path, kRunArgument);
    if (!chosen) return failed("Cannot name " + path + " in");
    // Text that comes back unchanged is not written again and still counts as Chosen.
    if (*chosen != *text && !WriteFileAtomically(file, *chosen)) return failed("Cannot write");
    return {TSystemScreenSaverChoice::Chosen, {}};
}

}  // namespace lmv
