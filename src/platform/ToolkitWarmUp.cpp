#include "platform/ToolkitWarmUp.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QStringList>

namespace lmv {

// The font database, the plugin loader and the bus connections are safe to use from any thread.
TToolkitWarmUp::TToolkitWarmUp()
    : fonts_([] { QFontDatabase::families(); }),
      imageFormats_([] { QImageReader::supportedImageFormats(); }) {
    // Other platforms (offscreen, minimal) leave the bus alone.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        sessionBus_ = std::thread([] { QDBusConnection::sessionBus(); });
}

TToolkitWarmUp::~TToolkitWarmUp() {
    for (std::thread* thread : {&fonts_, &imageFormats_, &sessionBus_})
        if (thread->joinable()) thread->join();
}

}  // namespace lmv
