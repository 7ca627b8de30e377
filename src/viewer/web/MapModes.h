// The map modes and what the map button does with them, without windows:
// the mode rule outside debug mode, the site's say on the viewer's own map
// window, the address to open, where the map window stands and which pages
// it may show.
#pragma once

#include <optional>
#include <string>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {

enum TMapMode { mmOff = 0, mmOwnWindow = 1, mmBrowser = 2, mmForcedOwnWindow = 3, mmForcedBrowser = 4 };

// Outside viewer debug only "off" and "browser" exist: every other mode becomes the browser.
int EffectiveMapMode(int mode, bool viewerDebug);

// The site's ViewerMapOk answer turns the browser into the own window and back.
int MapModeAfterSiteAnswer(int mode, int viewerMapOk);

inline bool UsesOwnMapWindow(int mode) { return mode == mmOwnWindow || mode == mmForcedOwnWindow; }

// What the map button opens for the picture.
struct TMapRequest {
    std::string pictureName;
    double latitude = 0;
    double longitude = 0;
    bool marker = true;
    int mapType = 1;
    int zoom = 13;
    int language = 0;
};
// The product site's map page without the picture name for the own window;
// for the browser the public map service when the site is not to be used
// (internet mode 2), else the map page with the picture name.
std::string MapAddress(const ProductSiteSettings& site, const WebConnection& connection, int mode,
                       const TMapRequest& request);

// The map window centred over the information window, then moved inside the area.
QPoint MapWindowPosition(const QRect& area, const QRect& infoWindow, QSize mapWindow);

// Whether the own map window may show this address as its page: the empty
// page, or an http(s) address on the product site's host and port.
bool IsMapNavigationAllowed(const std::string& address, const ProductSiteSettings& site);
// Addresses handed to the desktop browser: http and https only.
bool IsWebAddress(const std::string& address);

}  // namespace lmv
