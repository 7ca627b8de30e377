/*
 * Computes the figures, file names and read-outs of a capture from its arguments alone, keeping no
 * state and touching no file. The size estimate counts the pictures first, then splits them into
 * files and rounds each file up to whole disk clusters. The digit count it returns is meant for
 * the naming functions, so that numbered files sort in order.
 */
#include "viewer/capture/CaptureEstimate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/AviWriter.h"
#include "platform/DibPixels.h"

namespace lmv {
namespace {

constexpr std::int64_t kDefaultClusterSize = 4096;
constexpr std::int64_t kBmpHeaderBytes = 14 + kDibInfoHeaderSize;

// For a value of at least 0 and a unit above 0: 4097 in units of 4096 gives 8192, while 4096 stays
// as it is.
std::int64_t RoundUp(std::int64_t value, std::int64_t unit) { return (value + unit - 1) / unit * unit; }

// Needs a text with a decimal point: "2.0" becomes "2", but a plain "10" would become "1".
QString WithoutTrailingZeros(QString text) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

}  // namespace

TCaptureEstimate EstimateCaptureSize(const TCaptureSizing& s) {
    TCaptureEstimate e;
    e.framesPerFile = std::numeric_limits<int>::max();
    // A step of 0 would divide by zero below. The result then has no pictures and a frame limit
    // that no count exceeds.
    if (s.step <= 0) return e;
    // Both ends count: from 0 to 4999 in steps of 1000 gives 4 + 1 = 5 pictures, the last at 4000.
    const int count = (s.end - s.start) / s.step + 1;
    e.pictureCount = count;
    const std::int64_t cluster = s.clusterSize > 0 ? s.clusterSize : kDefaultClusterSize;
    if (s.video) {
        const std::int64_t frame = AviWriter::FrameBytes(s.width, s.height);
        e.framesPerFile = AviWriter::FramesPerFile(s.width, s.height);
        const auto fileBytes = [&](std::int64_t frames) {
            return RoundUp(RoundUp(frames * frame, 512) + AviWriter::kHeaderBytes, cluster);
        };
        const std::int64_t fullFiles = count / e.framesPerFile;
        // With 1000 frames a file, 2500 pictures make two full files and one of 500. An exact
        // multiple adds no further file.
        const std::int64_t rest = count % e.framesPerFile;
        e.fileCount = int(fullFiles + (rest ? 1 : 0));
        e.totalBytes = fullFiles * fileBytes(e.framesPerFile) + (rest ? fileBytes(rest) : 0);
        e.numberDigits = DecimalDigits(e.fileCount);
    } else {
        // Each bitmap is a file of its own, so the rounding comes before the multiplication, which
        // is done in 64 bits.
        e.totalBytes = std::int64_t(count) * RoundUp(kBmpHeaderBytes + Dib24ImageSize(s.width, s.height), cluster);
        e.numberDigits = DecimalDigits(count);
    }
    return e;
}

int DecimalDigits(std::int64_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

std::string NumberedFileName(const std::string& stem, int n, int digits, const std::string& extension) {
    std::string number = std::to_string(n);
    // Pads but never cuts: 7 with three digits gives 007, and 1234 keeps its four.
    if (int(number.size()) < digits) number.insert(0, std::size_t(digits) - number.size(), '0');
    return stem + "_" + number + extension;
}

std::string VideoFileName(const std::string& aviFileName, int n, int count, int digits) {
    if (count <= 1) return aviFileName;
    const std::size_t slash = aviFileName.find_last_of('/');
    const std::size_t dot = aviFileName.find_last_of('.');
    // A dot before the last slash belongs to a folder, so /a.b/film has no extension. Film 2 of 12
    // from film.avi is film_02.avi.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return NumberedFileName(hasExtension ? aviFileName.substr(0, dot) : aviFileName, n, digits, ".avi");
}

std::string BmpBaseName(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string base = fileName;
    const std::size_t dot = base.find_last_of('.');
    // A dot that begins the name is not taken for an extension, so ".bmp" stays whole.
    if (dot != std::string::npos && dot > nameStart) base.erase(dot);
    std::size_t digitsStart = base.size();
    while (digitsStart > nameStart && std::isdigit(static_cast<unsigned char>(base[digitsStart - 1]))) --digitsStart;
    // A name that is only "_" and digits keeps them.
    if (digitsStart < base.size() && digitsStart > nameStart + 1 && base[digitsStart - 1] == '_') base.erase(digitsStart - 1);
    return base;
}

QString ShortenPath(const QString& path) {
    if (path.size() <= 53) return path;
    return path.left(25) + QStringLiteral(" ... ") + path.right(25);
}

QString CaptureFrameRateText(int frameDurationMs, QChar decimalSeparator) {
    // The lower bound of 1 ms avoids a division by zero.
    const double rate = 1000.0 / std::max(frameDurationMs, 1);
    QString text;
    // Whole rates skip the trimming of zeros, which would turn 10 into 1. 40 ms gives 25, 150 ms
    // gives 6.7, and 2000 ms gives 0.50, shortened to 0.5.
    if (rate >= 10)
        text = QString::number(std::nearbyint(rate), 'f', 0);
    else
        text = WithoutTrailingZeros(QString::number(rate, 'f', rate >= 1 ? 1 : 2));
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString CaptureDurationText(std::int64_t milliseconds) {
    // Rounded before it is split, so that 59600 ms carries over to "1min 00s" and never shows 60
    // seconds.
    const std::int64_t seconds = (milliseconds + 500) / 1000;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    const std::int64_t rest = seconds % 60;
    const auto padded = [](std::int64_t v, bool twoDigits) {
        return QString::number(v).rightJustified(twoDigits ? 2 : 1, QLatin1Char('0'));
    };
    QString text;
    if (hours) text += QString::number(hours) + QStringLiteral("h ");
    if (hours || minutes) text += padded(minutes, hours != 0) + QStringLiteral("min ");
    return text + padded(rest, hours || minutes) + QLatin1Char('s');
}

int DiskBarWidth(int innerWidth, std::int64_t total, std::int64_t free) {
    // Adding half of the divisor rounds to the nearest pixel. No free space fills the bar.
    std::int64_t width = free > 0 ? (std::int64_t(innerWidth) * total + free / 2) / free : innerWidth;
    width = std::min<std::int64_t>(width, innerWidth);
    // With 999 of 1000 bytes and a width of 200 the rounding gives 200; this makes it 199, so a
    // full bar always means that the capture does not fit.
    if (total < free) width = std::min<std::int64_t>(width, innerWidth - 1);
    return int(std::max<std::int64_t>(width, 1));
}

}  // namespace lmv
