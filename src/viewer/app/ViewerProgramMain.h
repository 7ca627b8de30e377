// The viewer's program entry: hand-over to a running viewer, the one-shot
// commands, or the main window and its message loop.
#pragma once

namespace lmv {

int ViewerProgramMain(int argc, char** argv);

}  // namespace lmv
