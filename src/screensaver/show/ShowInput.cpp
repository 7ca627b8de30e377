/*
 * Decides what a key or a mouse move means, without touching the window. KeyAction picks the rules
 * of a show or of a run with hot keys; NextIncrement works out a changed step, and TMouseMoveExit
 * compares each move with the last position it kept.
 */
#include "screensaver/show/ShowInput.h"

#include <cstdlib>

namespace lmv {
namespace {

constexpr int kMoveThreshold = 5;
constexpr int kMaxIncrement = 10000;

bool IsModifierOnly(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock: return true;
        default: return false;
    }
}

TInputAction ShowKey(int key, bool control, const TInputState& s) {
    switch (key) {
        case Qt::Key_Space: return TInputAction::NextPicture;
        case Qt::Key_Backspace: return s.anyRandomOrder ? TInputAction::None : TInputAction::PreviousPicture;
        case Qt::Key_Plus:
        case Qt::Key_Minus:
        case Qt::Key_Asterisk:
        case Qt::Key_Slash:
        case Qt::Key_I: return TInputAction::ChangeIncrement;
        case Qt::Key_P: return s.randomOrder || s.listEmpty ? TInputAction::None : TInputAction::ShowPanoramaNumber;
        case Qt::Key_A: return s.hasAuthor ? TInputAction::ShowAuthor : TInputAction::None;
        case Qt::Key_D: return s.descriptionIsTitle ? TInputAction::None : TInputAction::ShowDescription;
        case Qt::Key_M: return s.mapConnection ? TInputAction::OpenMap : TInputAction::None;
        case Qt::Key_C: return TInputAction::CopyPicture;
        case Qt::Key_X: return control ? TInputAction::MovePicture : TInputAction::None;
        case Qt::Key_Escape: return TInputAction::Exit;
        default: return TInputAction::None;
    }
}

// Stricter than ShowKey: Backspace and the increment keys do nothing in a run, a picture change
// needs the automatic change to be active, and the panel keys are off while bubbles are shown.
TInputAction RunHotKey(int key, bool control, const TInputState& s) {
    switch (key) {
        case Qt::Key_Space: return s.automaticChange ? TInputAction::NextPicture : TInputAction::None;
        case Qt::Key_P:
            return s.automaticChange && !s.randomOrder && !s.listEmpty && !s.bubbles ? TInputAction::ShowPanoramaNumber
                                                                                    : TInputAction::None;
        case Qt::Key_A: return s.hasAuthor && !s.bubbles ? TInputAction::ShowAuthor : TInputAction::None;
        case Qt::Key_D:
            return !s.descriptionIsTitle && !s.bubbles ? TInputAction::ShowDescription : TInputAction::None;
        case Qt::Key_M: return s.mapConnection && s.mapAllowed ? TInputAction::OpenMap : TInputAction::None;
        case Qt::Key_C: return TInputAction::CopyPicture;
        case Qt::Key_X: return control ? TInputAction::MovePicture : TInputAction::None;
        case Qt::Key_Escape: return TInputAction::Exit;
        default: return TInputAction::None;
    }
}

}  // namespace

TInputAction KeyAction(int key, Qt::KeyboardModifiers modifiers, const TInputState& state) {
    // Comes before the modifier test, so without hot keys even Shift alone ends a run.
    if (!state.show && !state.hotKeys) return TInputAction::Exit;
    // Pressing Ctrl on the way to Ctrl+X must not count as a key of its own.
    if (IsModifierOnly(key)) return TInputAction::None;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    return state.show ? ShowKey(key, control, state) : RunHotKey(key, control, state);
}

// Halving rounds up, so 7 gives 4 and 1 stays 1, never 0. Doubling stops at the limit: 4999 gives
// 9998, 5000 and above give 10000.
int NextIncrement(int n, int key) {
    switch (key) {
        case Qt::Key_Slash: return (n + 1) / 2;
        case Qt::Key_Minus: return n > 1 ? n - 1 : n;
        case Qt::Key_Plus: return n < kMaxIncrement ? n + 1 : n;
        case Qt::Key_Asterisk: return n > kMaxIncrement / 2 - 1 ? kMaxIncrement : 2 * n;
        default: return n;
    }
}

bool TMouseMoveExit::Moved(QPoint position) {
    if (ignoreNext_) {
        ignoreNext_ = false;
        return false;
    }
    // A null point, (0, 0), stands for "no position yet", so the first move cannot end a run.
    if (last_.isNull()) {
        last_ = position;
        return false;
    }
    // Each axis counts alone: 5 pixels in both still pass, 6 in one end the run.
    if (std::abs(position.x() - last_.x()) > kMoveThreshold || std::abs(position.y() - last_.y()) > kMoveThreshold) {
        ignoreNext_ = true;
        return true;
    }
    // The comparison moves along with the mouse, so a slow drift in small steps does not end the
    // run.
    last_ = position;
    return false;
}

}  // namespace lmv
