#include <atomic>
#include <memory>
#include <string_view>

#include <QLocalServer>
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

char AnswerByte(HandOverAnswer answer) {
    switch (answer) {
        case HandOverAnswer::Handled: return kHandOverHandled;
        case HandOverAnswer::Queued: return kHandOverQueued;
        case HandOverAnswer::Refused: break;
    }
    return kHandOverRefused;
}

}  // namespace

// The socket side of the server, on the server's own thread.
class HandOverServer::Connections : public QObject {
public:
    explicit Connections(HandOverServer& owner) : owner_(owner), server_(this) {
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        connect(&server_, &QLocalServer::newConnection, this, &Connections::AcceptPending);
    }

    bool Listen(const QString& socketName) {
        server_.close();
        // Whoever left it died: the caller holds the lock of the name.
        QLocalServer::removeServer(socketName);
        return server_.listen(socketName);
    }

    std::atomic<int> readTimeoutMs{5000};

private:
    void AcceptPending() {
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

    void Serve(QLocalSocket* peer) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        auto* timer = new QTimer(peer);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, peer, &QLocalSocket::abort);
        timer->start(readTimeoutMs);

        auto bytes = std::make_shared<QByteArray>();
        connect(peer, &QLocalSocket::readyRead, this, [this, peer, timer, bytes] {
            bytes->append(peer->readAll());
            HandOverMessage message;
            const HandOverDecoding decoding =
                DecodeHandOver(std::string_view(bytes->constData(), std::size_t(bytes->size())), message);
            if (decoding == HandOverDecoding::NeedMore && std::size_t(bytes->size()) <= kHandOverMessageLimit)
                return;
            timer->stop();
            disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
            if (decoding != HandOverDecoding::Complete) {
                peer->abort();
                return;
            }
            peer->write(&kHandOverReceipt, 1);
            peer->flush();
            // The receiver's thread answers when it gets to it (the peer may be gone by then), and
            // goes on only once the answer is out: it may be closing the program.
            const QPointer<QLocalSocket> alive(peer);
            QMetaObject::invokeMethod(&owner_, [this, alive, message] {
                const char answer = AnswerByte(owner_.Answer(message));
                QMetaObject::invokeMethod(this, [alive, answer] {
                    if (alive.isNull()) return;
                    alive->write(&answer, 1);
                    alive->flush();
                    alive->disconnectFromServer();
                }, Qt::BlockingQueuedConnection);
            });
        });
    }

    HandOverServer& owner_;
    QLocalServer server_;
};

HandOverServer::HandOverServer(QObject* parent) : QObject(parent), connections_(new Connections(*this)) {
    thread_.setObjectName(QStringLiteral("hand-over"));
    connections_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, connections_, &QObject::deleteLater);
    thread_.start();
}

HandOverServer::~HandOverServer() {
    // Answers are posted to the thread in order: this one comes after them.
    QMetaObject::invokeMethod(connections_, [] {}, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

bool HandOverServer::Listen(const std::string& name) {
    const std::filesystem::path path = HandOverSocketPath(name);
    if (path.empty()) return false;
    const QString socketName = QString::fromStdString(path.string());
    bool listening = false;
    QMetaObject::invokeMethod(
        connections_, [&] { listening = connections_->Listen(socketName); }, Qt::BlockingQueuedConnection);
    return listening;
}

void HandOverServer::SetReadTimeout(int ms) { connections_->readTimeoutMs = ms; }

HandOverAnswer HandOverServer::Answer(const HandOverMessage& message) const {
    return receiver_ ? receiver_(message) : HandOverAnswer::Refused;
}

}  // namespace lmv
