// The screen saver's program entry: the mode from the first argument, the
// main window of that mode and its message loop.
#pragma once

namespace lmv {

int ScreenSaverProgramMain(int argc, char** argv);

}  // namespace lmv
