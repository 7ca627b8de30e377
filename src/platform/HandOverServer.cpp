#include <memory>
#include <string_view>

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/HandOverWire.h"
#include "platform/SingleInstance.h"

namespace lmv {
namespace {

bool PeerIsThisUser(qintptr descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
}

}  // namespace

HandOverServer::HandOverServer(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &HandOverServer::AcceptPending);
}

bool HandOverServer::Listen(const std::string& name) {
    const std::filesystem::path path = HandOverSocketPath(name);
    if (path.empty()) return false;
    server_.close();
    // Whoever left it died: the caller holds the lock of the name.
    const QString socketName = QString::fromStdString(path.string());
    QLocalServer::removeServer(socketName);
    return server_.listen(socketName);
}

void HandOverServer::AcceptPending() {
    while (server_.hasPendingConnections()) {
        QLocalSocket* peer = server_.nextPendingConnection();
        if (PeerIsThisUser(peer->socketDescriptor())) {
            Serve(peer);
        } else {
            peer->abort();
            peer->deleteLater();
        }
    }
}

void HandOverServer::Serve(QLocalSocket* peer) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    auto* timer = new QTimer(peer);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, peer, &QLocalSocket::abort);
    timer->start(readTimeoutMs_);

    auto bytes = std::make_shared<QByteArray>();
    connect(peer, &QLocalSocket::readyRead, this, [this, peer, timer, bytes] {
        bytes->append(peer->readAll());
        HandOverMessage message;
        const HandOverDecoding decoding =
            DecodeHandOver(std::string_view(bytes->constData(), std::size_t(bytes->size())), message);
        if (decoding == HandOverDecoding::NeedMore && std::size_t(bytes->size()) <= kHandOverMessageLimit) return;
        timer->stop();
        disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
        if (decoding != HandOverDecoding::Complete) {
            peer->abort();
            return;
        }
        peer->write(&kHandOverReceipt, 1);
        peer->flush();
        // The receiver may run a dialog, in which the peer can go away.
        const QPointer<QLocalSocket> alive(peer);
        const bool took = receiver_ && receiver_(message);
        if (alive.isNull()) return;
        peer->write(took ? &kHandOverHandled : &kHandOverRefused, 1);
        peer->disconnectFromServer();
    });
}

}  // namespace lmv
