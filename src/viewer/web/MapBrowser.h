// The browser control of the viewer's own map window. It lives in a module
// of its own (LmvMapBrowser.so beside the program), so the viewer starts
// without the web engine and loads it at the first own map.
#pragma once

#include <functional>
#include <memory>

#include <QString>

class QWidget;

namespace lmv {

class TMapBrowser {
public:
    virtual ~TMapBrowser() = default;
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QString& address) = 0;
    virtual QString Address() const = 0;
    virtual QString Title() const = 0;
};

struct TMapBrowserHooks {
    // Whether the page itself may become this address.
    std::function<bool(const QString&)> mayNavigate;
    // A new window the page asks for (link targets, scripts): its address.
    std::function<void(const QString&)> openExternally;
    std::function<void(bool ok)> loadFinished;
};

// Bumped whenever TMapBrowser or TMapBrowserHooks change.
inline constexpr int kMapBrowserInterface = 1;

// The control inside parent; nothing when the module is missing or does not fit.
std::unique_ptr<TMapBrowser> CreateMapBrowser(QWidget* parent, TMapBrowserHooks hooks);

}  // namespace lmv

// The module's entry points.
extern "C" {
using LmvMapBrowserInterfaceFunction = int (*)();
using LmvCreateMapBrowserFunction = lmv::TMapBrowser* (*)(QWidget* parent, const lmv::TMapBrowserHooks* hooks);
}
