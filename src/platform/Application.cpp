#include "platform/Application.h"

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/MadeOnUse.h"
#include "platform/ProgramEnvironment.h"

namespace lmv {

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const TWindowUnavailable&) {
        return false;
    }
}

QByteArray PlatformForSession(const QProcessEnvironment& environment) {
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty()) return {};
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         environment.value(QStringLiteral("XDG_SESSION_TYPE")).compare(u"wayland", Qt::CaseInsensitive) == 0;
    return wayland ? QByteArrayLiteral("xcb;wayland") : QByteArray();
}

void PrepareApplicationEnvironment() {
    if (const QByteArray platform = PlatformForSession(QProcessEnvironment::systemEnvironment()); !platform.isEmpty())
        SetOwnProcessVariable("QT_QPA_PLATFORM", platform);
    SetOwnProcessVariable("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The fonts keep the 96-dpi sizes the windows keep, whatever density the
    // desktop sets (Xft.dpi on X11): larger ones would not fit the controls.
    SetOwnProcessVariable("QT_FONT_DPI", "96");
    UnsetOwnProcessVariable("QT_SCALE_FACTOR");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

bool UseToolkitTexts(const QLocale& locale) {
    // The one in use before leaves the application as it goes.
    static std::unique_ptr<QTranslator> translator;
    translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(translator.get());
}

}  // namespace lmv
