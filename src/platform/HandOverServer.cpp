#include <atomic>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

    // Messages for a main window of that class are taken from now on.
    void Accept(const std::string& className) {
        accepted_ = className;
        std::vector<std::pair<QPointer<QLocalSocket>, HandOverMessage>> waiting;
        waiting.swap(waiting_);
        // A sender that gave up meanwhile has closed its end: its message is not run.
        for (auto& [peer, message] : waiting)
            if (!peer.isNull() && peer->state() == QLocalSocket::ConnectedState) Decide(peer, std::move(message));
    }

    std::atomic<int> readTimeoutMs{5000};

private:
    // Taken (the sender answered at once, the message on its way to the
    // receiver's thread) or refused; kept until it is known which window takes messages.
    void Decide(QLocalSocket* peer, HandOverMessage message) {
        if (!accepted_) {
            waiting_.emplace_back(peer, std::move(message));
            return;
        }
        const bool taken = message.className == *accepted_;
        if (taken)
            QMetaObject::invokeMethod(&owner_, [owner = &owner_, message = std::move(message)] { owner->Deliver(message); });
        const char answer = taken ? kHandOverTaken : kHandOverRefused;
        peer->write(&answer, 1);
        peer->flush();
        peer->disconnectFromServer();
    }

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
            Decide(peer, std::move(message));
        });
    }

    HandOverServer& owner_;
    QLocalServer server_;
    std::optional<std::string> accepted_;
    std::vector<std::pair<QPointer<QLocalSocket>, HandOverMessage>> waiting_;
};

HandOverServer::HandOverServer(QObject* parent) : QObject(parent), connections_(new Connections(*this)) {
    thread_.setObjectName(QStringLiteral("hand-over"));
    connections_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, connections_, &QObject::deleteLater);
    thread_.start();
}

HandOverServer::~HandOverServer() {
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

void HandOverServer::SetReceiver(const std::string& className, Receiver receiver) {
    receiver_ = std::move(receiver);
    QMetaObject::invokeMethod(connections_, [this, className] { connections_->Accept(className); });
}

void HandOverServer::SetReadTimeout(int ms) { connections_->readTimeoutMs = ms; }

void HandOverServer::Deliver(const HandOverMessage& message) const {
    if (receiver_) receiver_(message);
}

}  // namespace lmv
