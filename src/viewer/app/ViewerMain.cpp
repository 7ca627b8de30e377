/*
 * Hands the process's arguments to ViewerProgramMain and returns its exit status.
 */
#include "viewer/app/ViewerProgramMain.h"

int main(int argc, char** argv) { return lmv::ViewerProgramMain(argc, argv); }
