// Stored codes of the stretch filter (registry, parameter files, lists).
#pragma once

namespace lmv {

int StretchFilterToStored(int inMemoryFilter);
int StretchFilterFromStored(int storedCode);

}  // namespace lmv
