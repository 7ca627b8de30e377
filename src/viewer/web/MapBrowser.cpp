#include "viewer/web/MapBrowser.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>

#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

// The web engine draws with contexts shared from one made before it loads. A
// program that asks for that before it starts pays for it at every start (most
// of a second and 60 MB with software drawing); the viewer needs it only for its
// own map window, so it is made here, just before the engine loads, through the
// setter the toolkit exports for its own modules. Without it the engine would
// end the program, so the module is then not loaded at all.
bool ShareContextsForTheEngine() {
    if (QOpenGLContext::globalShareContext()) return true;
    using Setter = void (*)(QOpenGLContext*);
    const auto setter = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "_Z30qt_gl_set_global_share_contextP14QOpenGLContext"));
    if (!setter) return false;
    auto* context = new QOpenGLContext(qApp);
    if (!context->create()) {
        delete context;
        return false;
    }
    setter(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}

// The engine is never unloaded: its threads live until the program ends.
LmvCreateMapBrowserFunction ModuleFactory() {
    static const LmvCreateMapBrowserFunction factory = []() -> LmvCreateMapBrowserFunction {
        static QLibrary module(QString::fromStdString((ExecutableFolder() / "LmvMapBrowser.so").string()));
        if (!ShareContextsForTheEngine() || !module.load()) return nullptr;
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
