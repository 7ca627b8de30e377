/*
 * Folds a burst of screen signals into one call by restarting a 50 ms single-shot timer at each
 * signal.
 */
#include "viewer/window/ScreenChanges.h"

#include <utility>

#include <QGuiApplication>
#include <QScreen>

namespace lmv {

TScreenChanges::TScreenChanges(std::function<void()> changed) : changed_(std::move(changed)) {
    settle_.setSingleShot(true);
    settle_.setInterval(50);
    connect(&settle_, &QTimer::timeout, this, [this] { changed_(); });
    // Starting a running timer restarts it, so signals at 0, 20 and 40 ms give one call at about
    // 90 ms.
    const auto later = [this] { settle_.start(); };
    connect(qApp, &QGuiApplication::screenAdded, this, [this, later](QScreen* screen) {
        Watch(screen);
        later();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, later);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, later);
    // Screens already present send no screenAdded.
    for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
}

void TScreenChanges::Watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { settle_.start(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { settle_.start(); });
}

}  // namespace lmv
