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

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include <QObject>
#include <QThread>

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
    // The kind of window the sender looks for: the receiver takes the
    // message only when its main window is of that class.
    std::string className;
    // The command-line block: text, NUL, zeros.
    std::array<char, kHandOverBlockSize> block{};
    // The sender's working folder, for the relative paths it may hold.
    std::string workingFolder;
};

// The bytes of one message on the socket.
std::string EncodeHandOver(const HandOverMessage& message);

enum class HandOverAnswer {
    Handled,  // the command ran
    Queued,   // the receiver is busy; the command runs when it is done
    Refused,  // not a message for this receiver
};

// The receiving side. Its sockets are served on a thread of its own, so that
// a receipt never waits for the receiver's thread (which may be preparing a
// big picture); each message is then handed to the receiver on the thread
// that made the server, and its answer sent back.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    // Called on the thread that made the server.
    using Receiver = std::function<HandOverAnswer(const HandOverMessage&)>;

    explicit HandOverServer(QObject* parent = nullptr);
    // Answers still on their way are sent first.
    ~HandOverServer() override;

    // Listens on the socket of that name, replacing a stale one; call only
    // while holding the InstanceLock of that name.
    bool Listen(const std::string& name);
    // Without a receiver every message is refused.
    void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    // A peer that has not sent a whole message by then is dropped.
    void SetReadTimeout(int ms);

private:
    class Connections;
    HandOverAnswer Answer(const HandOverMessage& message) const;

    QThread thread_;
    Connections* connections_;  // lives on thread_
    Receiver receiver_;
};

enum class HandOverResult {
    NoReceiver,   // nothing listens on the socket
    NotReceived,  // no receipt within the time-out, or the connection was dropped
    Refused,      // received, and the receiver is not the window looked for
    Dropped,      // received, and the receiver went away without an answer
    Received,     // received; no answer came within the time-out
    Queued,       // received; it runs when the receiver is done with what it does
    Handled,
};

struct HandOverTimeouts {
    int receiptMs = 5000;
    // The receiver may be asking the user.
    int handlingMs = 60000;
};

// True when a copy takes connections on that name's socket.
bool HandOverServerAnswers(const std::string& name);
// Sends one message and waits for its receipt, then for its handling. Blocks
// the calling thread; needs no event loop.
HandOverResult SendHandOver(const std::string& name, const HandOverMessage& message,
                            const HandOverTimeouts& timeouts = {});

}  // namespace lmv
