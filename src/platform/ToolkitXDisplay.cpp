/*
 * Reaches the display through the application object, so it yields nullptr before one exists.
 */
#include "platform/ToolkitXDisplay.h"

#include <QGuiApplication>

namespace lmv {

_XDisplay* ToolkitXDisplay() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace lmv
