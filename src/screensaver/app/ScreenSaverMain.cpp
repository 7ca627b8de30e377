/*
 * Hands the command line to lmv::ScreenSaverProgramMain() and returns its result as the exit code.
 */
#include "screensaver/app/ScreenSaverProgramMain.h"

int main(int argc, char** argv) { return lmv::ScreenSaverProgramMain(argc, argv); }
