#include "PrivateXServer.h"

#include <QDeadlineTimer>

namespace lmv::test {

PrivateXServer::PrivateXServer(int width, int height) {
    // The server picks a free display and writes its number on the descriptor.
    // It never resets: a reset, when its last client leaves, drops a client
    // that connects meanwhile.
    process_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                                             QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!process_.waitForStarted(10000)) {
        failure_ = "Xvfb cannot be started";
        return;
    }
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    while (!number.contains('\n') && process_.state() == QProcess::Running && !deadline.hasExpired()) {
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        number += process_.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        failure_ = "Xvfb gave no display number";
        return;
    }
    display_ = ":" + number.trimmed().toStdString();
}

PrivateXServer::~PrivateXServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
}

}  // namespace lmv::test
