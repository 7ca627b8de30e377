// The screen saver's debug log, LumivistaScr.log in the product folder of
// the documents folder: lines appended while the screen-saver debug flag is
// on, each after the date and time in the system's short format.
#pragma once

#include <filesystem>
#include <string>

namespace lmv {

class TDebugLog {
public:
    void SetPath(std::filesystem::path path) { path_ = std::move(path); }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    const std::filesystem::path& Path() const { return path_; }

    // An empty line, then "   Read list (<mode>): <count> images".
    void ReadList(const char* modeWord, int storedCount);
    // "  Image <path> not found."
    void ImageNotFound(const std::string& path);
    // "  Write list (<mode>): <count> images".
    void WriteList(const char* modeWord, int count);

private:
    void Append(const std::string& text);

    std::filesystem::path path_;
    bool enabled_ = false;
};

}  // namespace lmv
