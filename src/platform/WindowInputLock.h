// A window that takes no input for a while, as a disabled window of the
// Windows programs: its own widgets get no keys, clicks, wheel turns, drops
// or shortcuts, while the windows it owns (a message asking about the work
// that locked it) stay fully usable. Nothing changes the widgets' enabled
// state, so no control or menu item comes back enabled when the lock ends.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

class QWidget;

namespace lmv {

class WindowInputLock : public QObject {
public:
    explicit WindowInputLock(QWidget& window);
    ~WindowInputLock() override;

    void SetLocked(bool locked);
    bool Locked() const { return locked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BelongsToWindow(QObject* receiver, QEvent::Type type) const;

    QPointer<QWidget> window_;
    bool locked_ = false;
};

}  // namespace lmv
