// What a key, a click or a mouse move does in a run or a panorama show:
// end it, or act on the show. Plain rules, so that the window only gathers
// its state and carries the action out.
#pragma once

#include <optional>

#include <QPoint>
#include <Qt>

namespace lmv {

enum class TInputAction {
    None,
    Exit,
    NextPicture,
    PreviousPicture,
    ChangeIncrement,  // + - * / and I
    ShowPanoramaNumber,
    ShowAuthor,
    ShowDescription,
    OpenMap,
    CopyPicture,
    MovePicture,
};

// The state the rules look at.
struct TInputState {
    bool show = false;                 // panorama show (else a run)
    bool hotKeys = false;              // HotKeysEnabled
    bool automaticChange = false;      // automatic change over the list is active
    bool randomOrder = false;          // random order (not sequential random)
    bool anyRandomOrder = false;       // random or sequential random
    bool listEmpty = true;
    bool bubbles = false;              // Bubbles
    bool hasAuthor = false;
    bool descriptionIsTitle = false;   // a title position, no logo, no debug flag
    bool mapConnection = false;        // InternetConnection 1 or 2
    bool mapAllowed = false;           // ShowMapAllowed (runs only)
};

TInputAction KeyAction(int key, Qt::KeyboardModifiers modifiers, const TInputState& state);

// "+", "-", "*", "/" change the increment within 1..10000; any other key keeps it.
int NextIncrement(int increment, int key);

// The mouse move that ends a run: beyond 5 pixels in x or y from the last
// position seen. The first position seen (or a remembered 0, 0) only sets it;
// the move after an exit is ignored.
class TMouseMoveExit {
public:
    // True when this move ends the run.
    bool Moved(QPoint position);
    // A position reached otherwise (after a dialog), which must not count as a move.
    void Remember(QPoint position) { last_ = position; }
    QPoint Last() const { return last_; }

private:
    QPoint last_;
    bool ignoreNext_ = false;
};

}  // namespace lmv
