// Every modal question and file dialog of the programs asks here first, so
// that tests can answer it without showing anything. With no responder
// installed the real dialog runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace lmv {

// Kinds of request; a dialog of a kind not listed names its own.
namespace modal_kind {
inline constexpr const char* kMessage = "message";            // message dialog: choices are the button captions
inline constexpr const char* kOpenFile = "open-file";         // choices are the file filters
inline constexpr const char* kSaveFile = "save-file";
inline constexpr const char* kChooseFolder = "choose-folder";
}  // namespace modal_kind

struct ModalRequest {
    std::string kind;
    std::string caption;
    std::string text;                  // message, or the proposed file or folder
    std::vector<std::string> choices;  // buttons in order, filters, list entries ...
    QWidget* window = nullptr;         // the dialog as it would be shown, when there is one
    // A dialog that ends by itself: after that many milliseconds (when 0 or
    // more), with that result.
    int timeOutMs = -1;
    int timeOutResult = 0;
};

struct ModalAnswer {
    int result = 0;    // the dialog's modal result
    std::string text;  // the chosen file, folder or typed text
    std::vector<std::string> files;  // the chosen files of a dialog that takes several
};

using ModalResponder = std::function<ModalAnswer(const ModalRequest&)>;

// Installs a responder for the whole process (an empty one removes it) and
// returns the one it replaces.
ModalResponder SetModalResponder(ModalResponder responder);

// The installed responder's answer, or nothing when none is installed.
std::optional<ModalAnswer> AnswerModal(const ModalRequest& request);

// The responder's result for the dialog (also set as the dialog's result), or
// else the result of running the dialog modally.
int ExecModal(QDialog& dialog, const ModalRequest& request);

// Installs a responder for the life of a scope.
class ScopedModalResponder {
public:
    explicit ScopedModalResponder(ModalResponder responder) : previous_(SetModalResponder(std::move(responder))) {}
    ~ScopedModalResponder() { SetModalResponder(std::move(previous_)); }
    ScopedModalResponder(const ScopedModalResponder&) = delete;
    ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;

private:
    ModalResponder previous_;
};

}  // namespace lmv
