/*
 * Runs a dialog's confirm or cancel action for its key, and judges typed text by its first
 * character.
 */
#include "shared/DialogKeys.h"

#include <QKeyEvent>

namespace lmv {

bool RunDialogKey(QKeyEvent& key, const std::function<void()>& ok, const std::function<void()>& cancel) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: ok(); break;
        case Qt::Key_Escape: cancel(); break;
        default: return false;
    }
    key.accept();
    return true;
}

bool RefusesCharacter(const QKeyEvent& key, QStringView alsoAccepted) {
    const QString text = key.text();
    // Navigation keys give no text, and Backspace, Tab and Delete give control characters, so
    // these pass.
    if (text.isEmpty() || text.front() < QLatin1Char(' ') || text.front() == QChar(0x7f)) return false;
    return !text.front().isDigit() && !alsoAccepted.contains(text.front());
}

}  // namespace lmv
