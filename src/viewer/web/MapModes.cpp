/*
 * Pure rules behind the map button, with no window of their own. A stored mode first passes
 * EffectiveMapMode, the site's answer may then swap the own window and the browser, and MapAddress
 * turns the resulting mode into an address. MapWindowPosition centres the map window and keeps it
 * in the given area, while the last two functions decide which addresses may be followed.
 */
#include "viewer/web/MapModes.h"

#include <QUrl>

namespace lmv {
namespace {

// Delphi-style division: truncation toward zero also for a negative difference.
int HalfDifference(int outer, int inner) { return (outer - inner + 1) / 2; }

// The start edge is tested first, so a window that sticks out before the area is put at its start
// whatever its length.
int IntoRange(int start, int length, int areaStart, int areaEnd) {
    if (start < areaStart) return areaStart;
    if (start + length > areaEnd) return areaEnd - length;
    return start;
}

QUrl SiteUrl(const ProductSiteSettings& site) {
    const QString address = QString::fromStdString(site.ProductSiteAddress);
    // An address stored without a scheme is taken as https, so the host and port can be read from
    // it.
    return QUrl(address.contains(QStringLiteral("://")) ? address : QStringLiteral("https://") + address);
}

}  // namespace

int EffectiveMapMode(int mode, bool viewerDebug) {
    // An unknown number becomes the browser even in debug mode, so the result stays within 0 to 4
    // and can index a table of modes.
    if (mode < mmOff || mode > mmForcedBrowser) return mmBrowser;
    if (!viewerDebug && mode != mmOff) return mmBrowser;
    return mode;
}

// Off and the two forced modes pass through unchanged, whatever the site answers.
int MapModeAfterSiteAnswer(int mode, int viewerMapOk) {
    if (viewerMapOk == 1 && mode == mmBrowser) return mmOwnWindow;
    if (viewerMapOk != 1 && mode == mmOwnWindow) return mmBrowser;
    return mode;
}

std::string MapAddress(const ProductSiteSettings& site, const WebConnection& connection, int mode,
                       const TMapRequest& request) {
    MapQuery query;
    query.latitude = request.latitude;
    query.longitude = request.longitude;
    query.marker = request.marker;
    query.mapType = request.mapType;
    query.zoom = request.zoom;
    query.language = request.language;
    if (UsesOwnMapWindow(mode)) {
        query.origin = mode == mmOwnWindow ? MapOrigin::ViewerWindow : MapOrigin::Forced;
        return MapPage(site, connection, query);
    }
    if (connection.InternetConnection == 2)
        return PublicMapPage(site, request.zoom, request.mapType, request.latitude, request.longitude);
    // Set only here, because the own window's query above must go out without the picture name.
    query.pictureName = request.pictureName;
    query.origin = mode == mmForcedBrowser ? MapOrigin::Forced : MapOrigin::ViewerBrowser;
    return MapPage(site, connection, query);
}

QPoint MapWindowPosition(const QRect& area, const QRect& infoWindow, QSize mapWindow) {
    // An information window at 100 with width 500 and a map window of 300 give 100 + 201 / 2 =
    // 200.
    const int left = infoWindow.left() + HalfDifference(infoWindow.width(), mapWindow.width());
    const int top = infoWindow.top() + HalfDifference(infoWindow.height(), mapWindow.height());
    return {IntoRange(left, mapWindow.width(), area.left(), area.left() + area.width()),
            IntoRange(top, mapWindow.height(), area.top(), area.top() + area.height())};
}

bool IsMapNavigationAllowed(const std::string& address, const ProductSiteSettings& site) {
    const QUrl url(QString::fromStdString(address));
    if (url.toString() == QStringLiteral("about:blank")) return true;
    if (!IsWebAddress(address)) return false;
    const QUrl home = SiteUrl(site);
    // Fills in the scheme's usual port, so an https address with :443 and one without a port count
    // as equal.
    const auto port = [](const QUrl& u) { return u.port(u.scheme().toLower() == "https" ? 443 : 80); };
    return url.host().compare(home.host(), Qt::CaseInsensitive) == 0 && port(url) == port(home);
}

bool IsWebAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

}  // namespace lmv
