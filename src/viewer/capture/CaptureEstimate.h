// The arithmetic of a capture: how many pictures, in how many files, of what
// size on disk; the names of the numbered files; the read-outs of the
// capture dialog. The dialog and the capture run apply the results.
#pragma once

#include <cstdint>
#include <string>

#include <QChar>
#include <QString>

namespace lmv {

struct TCaptureSizing {
    bool video = false;
    int start = 0;
    int end = 0;
    int step = 1;
    int width = 0;   // one picture
    int height = 0;
    std::int64_t clusterSize = 0;  // 0 when unknown
};

struct TCaptureEstimate {
    std::int64_t totalBytes = 0;  // on disk
    int pictureCount = 0;
    int fileCount = 0;            // video files
    std::int64_t framesPerFile = 0;
    int numberDigits = 1;         // of the numbered file names
};

TCaptureEstimate EstimateCaptureSize(const TCaptureSizing& sizing);

// Decimal digits of n, at least 1.
int DecimalDigits(std::int64_t n);

// stem + "_" + n with leading zeros to digits + extension.
std::string NumberedFileName(const std::string& stem, int n, int digits, const std::string& extension);
// The video file n of count: the name itself when one file suffices, else
// numbered after the name without its extension.
std::string VideoFileName(const std::string& aviFileName, int n, int count, int digits);
// The base of numbered bitmaps from a file name: without its extension, and
// without a "_" and digits that end it (pano_003.bmp gives pano, pano3.bmp pano3).
std::string BmpBaseName(const std::string& fileName);
// A path for a one-line field: past 53 characters, the first 25, " ... " and the last 25.
QString ShortenPath(const QString& path);

// The frame rate of a frame duration: whole above 10, one decimal from 1,
// two below (trailing zeros dropped).
QString CaptureFrameRateText(int frameDurationMs, QChar decimalSeparator);
// "1h 02min 05s", "3min 07s", "45s" of milliseconds, to the nearest second.
QString CaptureDurationText(std::int64_t milliseconds);

// Width of the red bar in a disk bar of innerWidth: the share of the free
// space the capture takes, less than full when it fits, at least 1.
int DiskBarWidth(int innerWidth, std::int64_t total, std::int64_t free);

}  // namespace lmv
