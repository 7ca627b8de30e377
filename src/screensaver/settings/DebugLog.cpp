/*
 * Appends timed lines about lists read, pictures not found and lists written, through one function
 * that does nothing while logging is off or no path is set.
 */
#include "screensaver/settings/DebugLog.h"

#include <fstream>

#include <QDateTime>
#include <QLocale>

namespace lmv {
namespace {

std::string Now() { return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString(); }

}  // namespace

void TDebugLog::Append(const std::string& text) {
    if (!enabled_ || path_.empty()) return;
    // Opened and closed for each line, so the line has left the stream when the call returns; a
    // failed open drops it silently.
    std::ofstream log(path_, std::ios::app);
    log << text << "\n";
}

void TDebugLog::ReadList(const char* modeWord, int storedCount) {
    Append("");
    Append(Now() + "   Read list (" + modeWord + "): " + std::to_string(storedCount) + " images");
}

void TDebugLog::ImageNotFound(const std::string& path) { Append(Now() + "  Image " + path + " not found."); }

void TDebugLog::WriteList(const char* modeWord, int count) {
    Append(Now() + "  Write list (" + modeWord + "): " + std::to_string(count) + " images");
}

}  // namespace lmv
