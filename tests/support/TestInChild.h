// A test that needs what only a process's start sets (its system language,
// its screens) runs itself again in a copy of the test program started so.
#pragma once

#include <map>

#include <QString>
#include <QStringList>

namespace lmv::test {

// True in a copy started by RunCurrentTestInChild: a test there that still
// lacks what it needs must fail instead of starting another copy.
bool InTestChild();

// Runs the running test alone in a copy of this test program whose
// environment has these variables added and those removed; the copy's
// failure is this test's.
void RunCurrentTestInChild(const std::map<QString, QString>& added, const QStringList& removed = {});

}  // namespace lmv::test
