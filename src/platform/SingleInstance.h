// Presence of a running copy of a program and the hand-over of a message to
// it, in place of a named semaphore, a window search and WM_COPYDATA.
//
// Both live in RuntimeFolder() under the instance's name: "<name>.lock", a
// file held with flock for the life of the copy that took it (the kernel lets
// it go when that copy dies, so nothing stale is left), and "<name>.socket",
// the local socket on which that copy takes hand-overs. Only a peer of the
// same user is served.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include <QLocalServer>
#include <QObject>

class QLocalSocket;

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

inline constexpr std::size_t kHandOverBlockSize = 256;

struct HandOverMessage {
    // The window the sender looks for: the receiver takes the message only
    // when it is that window.
    std::string className;
    std::string windowTitle;
    // The command-line block: text, NUL, zeros.
    std::array<char, kHandOverBlockSize> block{};
    // The sender's working folder, for the relative paths it may hold.
    std::string workingFolder;
};

// The bytes of one message on the socket.
std::string EncodeHandOver(const HandOverMessage& message);

// The receiving side, served by the Qt event loop of its thread. For each
// message it answers a receipt at once, calls the receiver, then answers
// whether the receiver took the message.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    // True when it took the message (it is the window the sender looks for).
    using Receiver = std::function<bool(const HandOverMessage&)>;

    explicit HandOverServer(QObject* parent = nullptr);

    // Listens on the socket of that name, replacing a stale one; call only
    // while holding the InstanceLock of that name.
    bool Listen(const std::string& name);
    // Without a receiver every message is refused.
    void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    // A peer that has not sent a whole message by then is dropped.
    void SetReadTimeout(int ms) { readTimeoutMs_ = ms; }

private:
    void AcceptPending();
    void Serve(QLocalSocket* peer);

    QLocalServer server_;
    Receiver receiver_;
    int readTimeoutMs_ = 5000;
};

enum class HandOverResult {
    NoReceiver,   // nothing listens on the socket
    NotReceived,  // no receipt within the time-out, or the connection was dropped
    Refused,      // received, and the receiver is not the window looked for
    Received,     // received; its handling did not end within the time-out
    Handled,
};

struct HandOverTimeouts {
    int receiptMs = 5000;
    // The receiver may be opening a big picture or asking the user.
    int handlingMs = 60000;
};

// True when a copy takes connections on that name's socket.
bool HandOverServerAnswers(const std::string& name);
// Sends one message and waits for its receipt, then for its handling. Blocks
// the calling thread; needs no event loop.
HandOverResult SendHandOver(const std::string& name, const HandOverMessage& message,
                            const HandOverTimeouts& timeouts = {});

}  // namespace lmv
