// The six video formats of the dimensions dialog's capture look, built in or
// redefined by the user's MovieFormats.ini, and the dimension values' limits.
#pragma once

#include <array>
#include <filesystem>

#include <QString>

namespace lmv {

struct TMovieFormat {
    QString name;
    int width = 0;
    int height = 0;
    bool visible = true;
    // The name, a line break, then width "x" height.
    QString Caption() const;
};

using TMovieFormats = std::array<TMovieFormat, 6>;

TMovieFormats BuiltInMovieFormats();
// The built-in formats with what the file says of each (sections "Button 1"
// to "Button 6"); sizes kept in 25..8192 x 25..6144. A missing file changes nothing.
TMovieFormats ReadMovieFormats(const std::filesystem::path& iniFile);

// A typed display size: not a whole number gives the fallback, any other
// value is kept in 25 .. the largest.
int DimensionFromText(const QString& text, int fallback, int largest);

}  // namespace lmv
