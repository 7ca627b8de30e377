// Presence of a running copy of a program and the hand-over of a message to
// it, in place of a named semaphore, a window search and WM_COPYDATA.
//
// Both live in RuntimeFolder() under the instance's name: "<name>.lock", a
// file held with flock for the life of the copy that took it (the kernel lets
// it go when that copy dies, so nothing stale is left), and "<name>.socket",
// the local socket on which that copy takes hand-overs. Only a peer of the
// same user is served. The running copy is known by these two alone, never
// by a caption, which a load or an unreadable store can change.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QObject>

namespace lmv {

std::filesystem::path InstanceLockPath(const std::string& name);
std::filesystem::path HandOverSocketPath(const std::string& name);

class InstanceLock {
public:
    enum class State {
        Acquired,     // this is the first copy
        HeldByOther,  // a live copy holds it
        Unavailable,  // no lock can be made (no private runtime folder, bad name)
    };
    // Takes the lock of that name without waiting.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

// A command line may be this long; a path, even quoted with every character
// doubled, is a small part of it.
inline constexpr std::size_t kHandOverCommandLineLimit = 65536;

struct HandOverMessage {
    // The kind of window the sender looks for: the receiver takes the
    // message only when its main window is of that class.
    std::string className;
    // The sender's whole command line (at most kHandOverCommandLineLimit bytes).
    std::string commandLine;
    // The sender's working folder, for the relative paths it may hold.
    std::string workingFolder;
};

// The bytes of one message on the socket.
std::string EncodeHandOver(const HandOverMessage& message);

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

enum class HandOverResult {
    NoReceiver,   // nothing listens on the socket
    NotReceived,  // no receipt within the time-out, or the connection was dropped
    Refused,      // received, and the receiver is not the window looked for
    Dropped,      // received, and the receiver went away without an answer
    NotTaken,     // received; the receiver did not take it within the time-out (it was starting)
    Taken,        // the receiver runs it as soon as it can
};

struct HandOverTimeouts {
    int receiptMs = 5000;
    // A receiver that is starting takes messages once its window is made.
    int takingMs = 30000;
};

// True when a copy takes connections on that name's socket.
bool HandOverServerAnswers(const std::string& name);
// Sends one message and waits for its receipt, then for its taking. Blocks
// the calling thread; needs no event loop.
HandOverResult SendHandOver(const std::string& name, const HandOverMessage& message,
                            const HandOverTimeouts& timeouts = {});

}  // namespace lmv
