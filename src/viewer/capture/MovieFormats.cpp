/*
 * Supplies the table of video sizes and keeps sizes from a settings file or typed text within
 * bounds. ReadMovieFormats starts from the built-in table and lays the file's values over it, so a
 * value the file leaves out keeps its built-in setting.
 */
#include "viewer/capture/MovieFormats.h"

#include <algorithm>

#include "platform/IniFile.h"

namespace lmv {

QString TMovieFormat::Caption() const {
    return name + QLatin1Char('\n') + QString::number(width) + QLatin1Char('x') + QString::number(height);
}

// The order matters: ReadMovieFormats matches entry 0 with section "Button 1", entry 1 with
// "Button 2" and so on.
TMovieFormats BuiltInMovieFormats() {
    return {{{QStringLiteral("DV PAL"), 720, 576},
             {QStringLiteral("DV NTSC"), 720, 480},
             {QStringLiteral("SVCD PAL"), 480, 576},
             {QStringLiteral("SVCD NTSC"), 480, 480},
             {QStringLiteral("VCD PAL"), 352, 288},
             {QStringLiteral("VCD NTSC"), 352, 240}}};
}

TMovieFormats ReadMovieFormats(const std::filesystem::path& iniFile) {
    TMovieFormats formats = BuiltInMovieFormats();
    std::error_code error;
    if (!std::filesystem::exists(iniFile, error)) return formats;
    const IniFile ini(iniFile);
    for (std::size_t n = 0; n < formats.size(); ++n) {
        TMovieFormat& format = formats[n];
        const std::string section = "Button " + std::to_string(n + 1);
        const std::string name = ini.ReadString(section, "Name", "");
        if (!name.empty()) format.name = QString::fromStdString(name);
        format.width = std::clamp(ini.ReadInteger(section, "Width", format.width), 25, 8192);
        format.height = std::clamp(ini.ReadInteger(section, "Height", format.height), 25, 6144);
        format.visible = ini.ReadBool(section, "Visible", true);
    }
    return formats;
}

int DimensionFromText(const QString& text, int fallback, int largest) {
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    if (!ok) return fallback;
    // With a largest of 1000, "10" gives 25 and "5000" gives 1000. The inner max keeps the upper
    // bound from falling below 25, which std::clamp does not allow.
    return int(std::clamp<long long>(value, 25, std::max(largest, 25)));
}

}  // namespace lmv
