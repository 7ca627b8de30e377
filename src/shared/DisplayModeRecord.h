// The record of the display mode the viewer switched to for full screen,
// kept for the screen saver under the shipped product key (whatever the
// program's own name). A lock held while the mode is switched tells a
// record of a viewer that is gone from one a running viewer holds.
#pragma once

#include <memory>

namespace lmv {

class FileLock;

class DisplayModeRecord {
public:
    DisplayModeRecord();
    ~DisplayModeRecord();
    DisplayModeRecord(const DisplayModeRecord&) = delete;
    DisplayModeRecord& operator=(const DisplayModeRecord&) = delete;

    // Writes the five values (NonDefaultMode and the switched mode) and holds the lock.
    bool Write(int width, int height, int depth, int frequency);
    // Deletes the five values and lets the lock go.
    void Erase();

    // At start: a record that no running viewer holds is deleted.
    static void ClearStale();

private:
    std::unique_ptr<FileLock> lock_;
};

}  // namespace lmv
