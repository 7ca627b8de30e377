// The sending end of a hand-over: a later start hands its message to the
// running copy's socket (SingleInstance.h).
#pragma once

#include <string>

#include "platform/HandOverWire.h"

namespace lmv {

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
