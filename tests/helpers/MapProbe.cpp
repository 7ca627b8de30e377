// Shows the viewer's own map window on a real display, as the map button
// does, for the test of its browser: LMV_PROBE_SITE is the product site,
// LMV_PROBE_MAP the map page. Prints "loaded <title>" and "url <address>"
// once the page is there, "external <address>" for every page handed to the
// way to the browser the window is given ("unwatched <address>" for one
// handed to the desktop's browser any other way), "url <address>" again
// after the page had time to try to leave, answers the window with Enter and
// prints "result <n>".
#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/Application.h"
#include "platform/Processes.h"
#include "viewer/web/GMap_fm.h"

int main(int argc, char** argv) {
    lmv::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    lmv::SetDesktopOpener([](const std::string& address) {
        std::cout << "unwatched " << address << std::endl;
        return true;
    });
    lmv::TfrmGMap map(nullptr, [](const std::string& address) { std::cout << "external " << address << std::endl; });
    lmv::ProductSiteSettings site;
    site.ProductSiteAddress = std::getenv("LMV_PROBE_SITE");
    map.SetProductSite(site);
    map.setWindowTitle("Probe on the map");

    QTimer poll;
    poll.setInterval(50);
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!map.PageLoaded()) return;
        if (waited == 0) {
            std::cout << "loaded " << map.PageTitle().toStdString() << "\nurl " << map.PageAddress().toStdString()
                      << std::endl;
        }
        // The page's scripts try to leave meanwhile.
        if (++waited < 30) return;
        poll.stop();
        std::cout << "url " << map.PageAddress().toStdString() << std::endl;
        QTest::keyClick(&map, Qt::Key_Return);
    });
    poll.start();
    const int result = map.ShowMap(std::getenv("LMV_PROBE_MAP"));
    std::cout << "result " << result << std::endl;
    return 0;
}
