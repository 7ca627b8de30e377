/*
 * Passes the command line to UpdaterProgramMain and returns its exit code.
 */
#include "updater/UpdaterProgramMain.h"

int main(int argc, char** argv) { return lmv::UpdaterProgramMain(argc, argv); }
