#include "viewer/shell/MapBrowser.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>

#include "platform/SpecialFolders.h"

// Exported by the toolkit's GUI library: the context every other context shares from.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace lmv {
namespace {

// The web engine draws with contexts shared from one made before it loads. A
// program that asks for that before it starts pays for it at every start (most
// of a second and 60 MB with software drawing); the viewer needs it only for its
// own map window, so it is made here, just before the engine loads.
void ShareContextsForTheEngine() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(qApp);
    if (!context->create()) return;
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The engine is never unloaded: its threads live until the program ends.
LmvCreateMapBrowserFunction ModuleFactory() {
    static const LmvCreateMapBrowserFunction factory = []() -> LmvCreateMapBrowserFunction {
        static QLibrary module(QString::fromStdString((ExecutableFolder() / "LmvMapBrowser.so").string()));
        ShareContextsForTheEngine();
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
