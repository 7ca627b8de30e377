// A window that its owner makes at the window's first use instead of at its
// own creation, so that a program starts without the windows nobody sees yet.
// The holder stands where the pointer stood: frmX->Method(), *frmX and frmX
// passed as a pointer all make the window the first time. A window that cannot
// be made is reported in a plain message box and ends the command that asked
// for it: TWindowUnavailable, which the application's event dispatch stops.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include <QPointer>

namespace lmv {

class TWindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shows that the window could not be made and why; returns the exception to throw.
TWindowUnavailable ReportUnmadeWindow(const char* name, const char* reason);

template <class T>
class TMadeOnUse {
public:
    using Maker = std::function<T*()>;
    using SetUp = std::function<void(T&)>;

    // name: the window's object name, for the report.
    explicit TMadeOnUse(const char* name) : name_(name) {}
    TMadeOnUse(const TMadeOnUse&) = delete;
    TMadeOnUse& operator=(const TMadeOnUse&) = delete;

    // The maker only makes the window; setUp then finds it here already, so
    // that what it calls may use the window through the holder.
    void SetMaker(Maker maker, SetUp setUp = {}) {
        maker_ = std::move(maker);
        setUp_ = std::move(setUp);
    }

    T* Get() const {
        if (!window_) Make();
        return window_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }

    const char* Name() const { return name_; }

    // Without making it: nothing until it is made.
    T* IfMade() const { return window_; }
    bool IsVisible() const { return window_ && window_->isVisible(); }

private:
    void Make() const {
        if (making_ || !maker_) throw ReportUnmadeWindow(name_, making_ ? "used while it is made" : "no maker");
        making_ = true;
        try {
            window_ = maker_();
            if (!window_) throw std::runtime_error("not made");
            making_ = false;
            if (setUp_) setUp_(*window_);
        } catch (const TWindowUnavailable&) {
            making_ = false;
            delete window_.data();
            throw;  // reported by the window that failed
        } catch (const std::exception& error) {
            making_ = false;
            delete window_.data();
            throw ReportUnmadeWindow(name_, error.what());
        }
    }

    const char* name_;
    Maker maker_;
    SetUp setUp_;
    // Owned by its parent window: gone with it.
    mutable QPointer<T> window_;
    mutable bool making_ = false;
};

}  // namespace lmv
