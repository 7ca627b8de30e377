// The updater's program entry: one running copy, its window and message loop.
#pragma once

namespace lmv {

int UpdaterProgramMain(int argc, char** argv);

}  // namespace lmv
