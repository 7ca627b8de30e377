// The desktop's monitors watched: a change of their number, their sizes or
// their usable areas (a resolution change, a monitor plugged in) runs the
// handler once, after the changes that come together.
#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

class QScreen;

namespace lmv {

class TScreenChanges : public QObject {
public:
    explicit TScreenChanges(std::function<void()> changed);

private:
    void Watch(QScreen* screen);

    std::function<void()> changed_;
    // One change of the desktop reaches the program as several signals.
    QTimer settle_;
};

}  // namespace lmv
