// The receiving end of a hand-over: the running copy takes the messages of
// later starts on its socket (SingleInstance.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>

#include "platform/HandOverWire.h"

namespace lmv {

// The receiving side. Its sockets are served on a thread of its own, which
// takes each message and answers its sender at once, whatever the
// receiver's thread is doing (preparing a big picture, waiting for the user,
// waiting for a web site); the messages taken then wait, in their order, for
// the receiver on the thread that made the server.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    // Called on the thread that made the server, for each message taken.
    using Receiver = std::function<void(const HandOverMessage&)>;

    explicit HandOverServer(QObject* parent = nullptr);
    ~HandOverServer() override;

    // Listens on the socket of that name, replacing a stale one; call only
    // while holding the InstanceLock of that name.
    bool Listen(const std::string& name);
    // From now on a message for a main window of that class is taken and
    // handed to the receiver, and any other refused. A message that came
    // before is kept, its sender waiting, and decided now.
    void SetReceiver(const std::string& className, Receiver receiver);
    // A peer that has not sent a whole message by then is dropped.
    void SetReadTimeout(int ms);

private:
    class Connections;
    void Deliver(const HandOverMessage& message) const;

    std::unique_ptr<Connections> connections_;  // served by a thread of its own
    Receiver receiver_;
};

}  // namespace lmv
