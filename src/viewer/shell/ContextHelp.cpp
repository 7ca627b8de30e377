// Context help: in context-help mode a command shows its help topic instead
// of running. The mode and the help window arrive with the help feature;
// until then no command is intercepted.
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {

bool TfrmLumivista::CheckContextHelp(const char* /*helpLabel*/) { return false; }

}  // namespace lmv
