// The keys every dialog of the programs shares: Enter confirms and Esc
// cancels, and number fields refuse other characters.
#pragma once

#include <functional>

#include <QStringView>

class QKeyEvent;

namespace lmv {

// Runs ok for Enter and cancel for Esc and takes the key; false for any other key.
bool RunDialogKey(QKeyEvent& key, const std::function<void()>& ok, const std::function<void()>& cancel);

// True when the key types a printable character that is neither a digit nor
// one of alsoAccepted (editing and navigation keys are never refused).
bool RefusesCharacter(const QKeyEvent& key, QStringView alsoAccepted = {});

}  // namespace lmv
