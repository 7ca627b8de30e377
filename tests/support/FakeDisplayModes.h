// Display modes kept in memory, installed for the life of a test: a list of
// offered modes, the mode in force, and modes the "display" refuses.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/DisplayModes.h"

namespace lmv::test {

// Stands in for the system's display modes and records what is asked of it. SwitchMode logs the
// request, looks for it among the offered modes, checks the refused ones, and then changes
// current. The first successful switch keeps the earlier mode in original, which RestoreMode puts
// back and clears, so Switched tells whether a switch is still in force. The lists and counters
// are public so that a test can change the refusals and read the requests.
class FakeDisplayModes : public DisplayModes {
public:
    FakeDisplayModes(std::vector<DisplayMode> offered, DisplayMode desktop)
        : offered(std::move(offered)), current(desktop) {}

    std::vector<DisplayMode> ListModes() override {
        ++listings;
        return offered;
    }
    int DesktopBitsPerPixel() override { return current.bitsPerPixel; }

    bool SwitchMode(const DisplayMode& wanted, std::string& error) override {
        // Logged before the outcome is known, so refused requests are in the list too.
        requests.push_back(wanted);
        // A zero depth or rate in the request matches any. A request for 800 by 600 with depth 0
        // and rate 60 takes the first offered 800 by 600 mode at 60, whatever its depth.
        auto matches = [&wanted](const DisplayMode& mode) {
            return mode.width == wanted.width && mode.height == wanted.height &&
                   (wanted.bitsPerPixel == 0 || mode.bitsPerPixel == wanted.bitsPerPixel) &&
                   (wanted.refreshRate == 0 || mode.refreshRate == wanted.refreshRate);
        };
        // A refused entry's zero depth or rate stands for any.
        auto refuses = [&wanted](const DisplayMode& mode) {
            return mode.width == wanted.width && mode.height == wanted.height &&
                   (mode.bitsPerPixel == 0 || mode.bitsPerPixel == wanted.bitsPerPixel) &&
                   (mode.refreshRate == 0 || mode.refreshRate == wanted.refreshRate);
        };
        const auto found = std::find_if(offered.begin(), offered.end(), matches);
        if (found == offered.end() || std::any_of(refused.begin(), refused.end(), refuses)) {
            error = "refused";
            return false;
        }
        // Kept at the first switch and not at later ones, so two switches in a row still restore
        // to the mode before both.
        if (!original) original = current;
        current = *found;
        return true;
    }

    bool RestoreMode(std::string&) override {
        // Counts calls, including those made with nothing to restore.
        ++restores;
        if (original) current = *original;
        original.reset();
        return true;
    }

    bool Switched() const { return original.has_value(); }

    std::vector<DisplayMode> offered;
    std::vector<DisplayMode> refused;
    DisplayMode current;
    std::optional<DisplayMode> original;
    std::vector<DisplayMode> requests;
    int restores = 0;
    int listings = 0;
};

// Installs the fake for a scope and puts the earlier object back at its end. Nested scopes must
// therefore end in reverse order, as local variables do.
class ScopedFakeDisplayModes {
public:
    ScopedFakeDisplayModes(std::vector<DisplayMode> offered, DisplayMode desktop)
        : modes_(std::make_shared<FakeDisplayModes>(std::move(offered), desktop)),
          previous_(SetSystemDisplayModes(modes_)) {}
    ~ScopedFakeDisplayModes() { SetSystemDisplayModes(previous_); }
    ScopedFakeDisplayModes(const ScopedFakeDisplayModes&) = delete;
    ScopedFakeDisplayModes& operator=(const ScopedFakeDisplayModes&) = delete;

    FakeDisplayModes& operator*() const { return *modes_; }
    FakeDisplayModes* operator->() const { return modes_.get(); }

private:
    // Must be declared before previous_: members are initialised in this order, and previous_ is
    // set by a call that passes modes_.
    std::shared_ptr<FakeDisplayModes> modes_;
    std::shared_ptr<DisplayModes> previous_;
};

}  // namespace lmv::test
