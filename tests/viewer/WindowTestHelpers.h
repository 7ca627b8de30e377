// Small helpers shared by the tests of the viewer's main window.
#pragma once

#include <cmath>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include "platform/Bitmap32.h"
#include "platform/Threads.h"
#include "viewer/display/ViewerThreads.h"

namespace lmv::test {

// One scroll tick, handled at once, as the scroll thread sends it.
inline void SendScrollTick(QObject& window) {
    ThreadMessageEvent tick(kMsgScrollTick);
    QCoreApplication::sendEvent(&window, &tick);
}

// The entry just above an item of a menu (a separator, say); none for the first.
inline QAction* ItemAbove(QAction* item) {
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            const auto entries = menu->actions();
            const auto index = entries.indexOf(item);
            return index > 0 ? entries[index - 1] : nullptr;
        }
    return nullptr;
}

// A picture whose last column runs on into its first, so that it scrolls
// round without a seam.
inline Bitmap32 MakeClosedPanorama(int width, int height) {
    Bitmap32 bitmap(width, height);
    constexpr double kTurn = 6.283185307179586;
    for (int x = 0; x < width; ++x) {
        const double angle = kTurn * x / width;
        for (int y = 0; y < height; ++y)
            bitmap.SetPixel(x, y, MakeColor32(int(128 + 100 * std::sin(angle)), int(128 + 100 * std::cos(angle)),
                                              (2 * y) & 0xFF));
    }
    return bitmap;
}

// Every copy after the first repeats it, so a position past the scaled length
// shows the same pixels as the same position in the first copy.
inline void ExpectTiledCopies(const Bitmap32& buffer, int scaledLength) {
    ASSERT_GT(scaledLength, 0);
    for (int y = 0; y < buffer.Height(); y += 7)
        for (int x = scaledLength; x < buffer.Width(); ++x)
            ASSERT_EQ(buffer.Pixel(x, y), buffer.Pixel(x - scaledLength, y)) << "x " << x << " y " << y;
}

}  // namespace lmv::test
