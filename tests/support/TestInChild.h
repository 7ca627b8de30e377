// A test that needs what only a process's start sets (its system language,
// its screens) runs itself again in a copy of the test program started so.
#pragma once

#include <map>
#include <vector>

#include <QRect>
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

// True when the process's screens are these monitors, the first of them the
// primary one; else the running test runs in a copy of this program on an
// offscreen desktop of them, and this returns false.
bool OnMonitors(const std::vector<QRect>& monitors);

}  // namespace lmv::test
