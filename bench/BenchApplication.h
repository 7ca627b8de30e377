// The one QApplication of the benchmark program, made when a benchmark first
// needs windows.
#pragma once

class QApplication;

namespace lmv::bench {

QApplication& BenchApplication();

}  // namespace lmv::bench
