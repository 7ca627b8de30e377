// Toolkit variables a program sets for its own process only: the programs it
// starts (the user's browser, mail program or editor, the suite's other
// programs) get the environment as the user gave it.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

namespace lmv {

// Sets or, for nothing, removes the variable in this process, remembering
// the user's value the first time.
void SetOwnProcessVariable(const char* name, const QByteArray& value);
void UnsetOwnProcessVariable(const char* name);

// This process's environment with the user's values of those variables.
QProcessEnvironment EnvironmentForStartedPrograms();

}  // namespace lmv
