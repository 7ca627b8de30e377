// Helpers for the tests of the windows that talk to the product site: the
// site moved onto a local server, the addresses opened in the browser
// recorded, and replies of the site.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "shared/FileVersionInfo.h"
#include "shared/ProductSiteSettings.h"
#include "platform/SpecialFolders.h"

namespace lmv::test {

// The product site of every window the test makes.
inline void UseProductSite(const std::string& address) {
    ASSERT_TRUE(Registry().WriteString(kProductSiteKey, "ProductSiteAddress", address));
}

// What the viewer says when no browser opened a page.
inline constexpr const char* kNoBrowserMessage =
    "No web browser could open the page.\rPlease install a web browser or\rchoose the desktop's default browser.";
// And when no mail program opened a mail address.
inline constexpr const char* kNoMailMessage =
    "No mail program could open the address.\rPlease install a mail program or\rchoose the desktop's default mail "
    "program.";

// The addresses the program hands to the desktop's browser, in order; with
// opens false no program takes them, as on a machine without a browser.
class OpenedAddresses {
public:
    explicit OpenedAddresses(bool opens = true)
        : previous_(SetDesktopOpener([this, opens](const std::string& address) {
              list.push_back(address);
              return opens;
          })) {}
    ~OpenedAddresses() { SetDesktopOpener(std::move(previous_)); }
    OpenedAddresses(const OpenedAddresses&) = delete;
    OpenedAddresses& operator=(const OpenedAddresses&) = delete;
    std::vector<std::string> list;

private:
    DesktopOpener previous_;
};

// A desktop handler of the test's own in place of xdg-open, first on the
// path: it writes each address it is given to a file and ends with the
// given status (3 is xdg-open's "no program can open it").
class StandInDesktopHandler {
public:
    explicit StandInDesktopHandler(int exitStatus = 0)
        : folder_(TestFolder() / "desktop-handler"),
          path_("PATH", folder_.string() + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "")) {
        std::filesystem::create_directories(folder_);
        const std::filesystem::path script = folder_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Log().string() << "'\nexit "
                              << exitStatus << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // The addresses it was given so far, in order.
    std::vector<std::string> Addresses() const {
        std::vector<std::string> lines;
        std::ifstream log(Log());
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path Log() const { return folder_ / "opened.txt"; }
    std::filesystem::path folder_;
    ScopedEnvironment path_;
};

// The test program's own version, as the version check reads it.
inline FileVersionNumbers OwnVersion() {
    FileVersionNumbers own;
    GetFileVersionString(ExecutablePath(), 0, true, own);
    return own;
}

// A current-versions reply for a viewer of that version, with sibling builds 0
// so that missing siblings never count as behind.
inline std::string CurrentVersionsReply(int major, int minor, int release, int build, int viewerMapOk = 0,
                                        int infoToolBuild = 0) {
    return "[Misc]\r\nBetaVersion=0\r\nViewerMapOk=" + std::to_string(viewerMapOk) + "\r\n[ExeVersions]\r\nMajor=" +
           std::to_string(major) + "\r\nMinor=" + std::to_string(minor) + "\r\nRelease=" + std::to_string(release) +
           "\r\nBuild=" + std::to_string(build) + "\r\nYear=2025\r\n[ScrVersions]\r\nBuild=0\r\n[LmvInfoVersions]\r\nBuild=" +
           std::to_string(infoToolBuild) + "\r\n";
}

// Runs action once the modal window of that name shows (for the tests that show a window for real).
inline void WhenModalShows(const char* objectName, std::function<void(QWidget&)> action) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, objectName, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String(objectName) || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        action(*modal);
    });
    poll->start();
}

}  // namespace lmv::test
