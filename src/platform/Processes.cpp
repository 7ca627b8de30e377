#include "platform/Processes.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace lmv {
namespace {

DesktopOpener& Opener() {
    static DesktopOpener opener;
    return opener;
}

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), list);
}

bool OpenWithDesktop(const std::string& address) {
    if (Opener()) return Opener()(address);
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    DesktopOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

bool OpenWebAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return false;
    return OpenWithDesktop(address);
}

}  // namespace lmv
