/*
 * Keeps one process-wide responder behind a mutex. AnswerModal calls a copy of it, and ExecModal
 * runs the real dialog when there is none.
 */
#include "platform/ModalResponder.h"

#include <mutex>

#include <QDialog>

namespace lmv {
namespace {

std::mutex g_mutex;
ModalResponder g_responder;

}  // namespace

ModalResponder SetModalResponder(ModalResponder responder) {
    const std::lock_guard lock(g_mutex);
    // After the swap the parameter holds the previous responder.
    std::swap(g_responder, responder);
    return responder;
}

std::optional<ModalAnswer> AnswerModal(const ModalRequest& request) {
    ModalResponder responder;
    {
        const std::lock_guard lock(g_mutex);
        responder = g_responder;
    }
    // Called without the lock, so that a responder may itself install another.
    if (!responder) return std::nullopt;
    return responder(request);
}

int ExecModal(QDialog& dialog, const ModalRequest& request) {
    if (const auto answer = AnswerModal(request)) {
        // Sets the result only: the dialog is not run and emits neither accepted nor finished.
        dialog.setResult(answer->result);
        return answer->result;
    }
    return dialog.exec();
}

}  // namespace lmv
