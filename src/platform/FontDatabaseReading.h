// The toolkit reads the system's fonts at the first text a program measures
// or draws, some 10 ms on the main thread. A window that measures text soon
// after it starts has them read on a thread of its own while it builds its
// controls: the first text then finds them read, or waits for the rest.
#pragma once

#include <thread>

namespace lmv {

class TFontDatabaseReading {
public:
    // Starts the reading; the application must exist.
    TFontDatabaseReading();
    // Waits for the reading to end: the fonts belong to the application.
    ~TFontDatabaseReading();
    TFontDatabaseReading(const TFontDatabaseReading&) = delete;
    TFontDatabaseReading& operator=(const TFontDatabaseReading&) = delete;

private:
    std::thread thread_;
};

}  // namespace lmv
