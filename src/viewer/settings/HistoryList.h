// The picture history as a list, apart from the window: most recent first,
// eleven entries of which the menu shows ten; names compare without regard
// to case.
#pragma once

#include <string>

#include "viewer/picture/ParameterFile.h"
#include "viewer/settings/ViewerSettings.h"

namespace lmv {

// The picture now current leaves the list (or the last entry goes when it
// is not in it); the picture left behind (left.Name, empty for none)
// becomes entry 1. Nothing changes when the two names are the same.
void PushToHistory(TOldFiles& history, const std::string& current, const TOldFileParameters& left);
// Entry n (1..11) goes; the entries below move up.
void RemoveFromHistory(TOldFiles& history, int n);
// The display state an entry restores.
TImageParameters DisplayStateOfHistoryEntry(const TOldFileParameters& entry);
// Every entry empty, with the information defaults of a picture without any.
void ClearHistory(TOldFiles& history);

}  // namespace lmv
