// The own map window's browser on a real X display (the test suite's Xvfb):
// it shows the map page of the local product site and stays there.
#include <cstdlib>

#include <QProcess>
#include <gtest/gtest.h>

#include "BuildFolders.h"
#include "LocalHttpServer.h"

namespace lmv::test {
namespace {

// Runs a separate probe program against two local servers, one playing the product site and one a
// foreign site. The map page's script tries to leave by a new window, another address and a local
// file. The probe prints what its browser did, and the test judges by those lines and by the
// requests the foreign server received.
const QString kProbe = QString::fromStdString((BuildFolder() / "tests" / "lmv_map_probe").string());

TEST(MapWindowBrowser, ShowsTheSitesMapPageAndRefusesToLeaveTheSite) {
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') GTEST_SKIP() << "needs an X display";
    LocalHttpServer elsewhere(HttpReply(200, "<html><title>Elsewhere</title></html>"));
    const std::string away = elsewhere.Address();
    LocalHttpServer site([away](const RecordedRequest& request) {
        if (request.target.rfind("/gmap.php?", 0) != 0) return HttpReply(404, "");
        // The attempts are spaced 50, 150 and 250 ms after the script runs, so that they come one
        // after another.
        return HttpReply(200, "<html><head><title>Map of Lake</title><script>"
                              "setTimeout(function () { window.open('" + away + "/popup'); }, 50);"
                              "setTimeout(function () { location.href = '" + away + "/away'; }, 150);"
                              "setTimeout(function () { location.href = 'file:///etc/passwd'; }, 250);"
                              "</script></head><body>map</body></html>");
    });
    const std::string mapPage = site.Address() + "/gmap.php?lat=46.5&long=7.9&sp=1&mt=1&z=13&lng=en&from=lm&uc=";

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    environment.insert("LMV_PROBE_SITE", QString::fromStdString(site.Address()));
    environment.insert("LMV_PROBE_MAP", QString::fromStdString(mapPage));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start(kProbe, {});
    ASSERT_TRUE(probe.waitForStarted(10000));
    // A probe that hangs is killed after a minute and waited for; what it printed until then is
    // still read and shown by the failing checks.
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished(5000);
    }
    const std::string output = probe.readAllStandardOutput().toStdString();
    const std::string errors = probe.readAllStandardError().toStdString();

    EXPECT_NE(output.find("loaded Map of Lake\nurl " + mapPage + "\n"), std::string::npos) << output << errors;
    // The page's new window went to the window's way to the browser, its own attempts to leave were refused.
    EXPECT_NE(output.find("external " + away + "/popup\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("unwatched "), std::string::npos) << output;
    // The page's address directly before the result line shows that the browser was still on the
    // map at the end.
    EXPECT_NE(output.find("url " + mapPage + "\nresult 1\n"), std::string::npos) << output << errors;
    // The popup's address was only passed on by name: neither it nor the other page was ever
    // fetched.
    EXPECT_TRUE(elsewhere.Requests().empty());
}

}  // namespace
}  // namespace lmv::test
