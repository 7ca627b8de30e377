#include "viewer/shell/MapBrowser.h"

#include <QLibrary>

#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

// The engine is never unloaded: its threads live until the program ends.
LmvCreateMapBrowserFunction ModuleFactory() {
    static const LmvCreateMapBrowserFunction factory = []() -> LmvCreateMapBrowserFunction {
        static QLibrary module(QString::fromStdString((ExecutableFolder() / "LmvMapBrowser.so").string()));
        if (!module.load()) return nullptr;
        const auto version = reinterpret_cast<LmvMapBrowserInterfaceFunction>(module.resolve("LmvMapBrowserInterface"));
        if (!version || version() != kMapBrowserInterface) return nullptr;
        return reinterpret_cast<LmvCreateMapBrowserFunction>(module.resolve("LmvCreateMapBrowser"));
    }();
    return factory;
}

}  // namespace

std::unique_ptr<TMapBrowser> CreateMapBrowser(QWidget* parent, TMapBrowserHooks hooks) {
    const LmvCreateMapBrowserFunction factory = ModuleFactory();
    if (!factory) return nullptr;
    return std::unique_ptr<TMapBrowser>(factory(parent, &hooks));
}

}  // namespace lmv
