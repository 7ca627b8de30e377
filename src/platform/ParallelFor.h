// Splits a range of independent items (rows of a picture) over the cores.
#pragma once

#include <functional>

namespace lmv {

// Cores this process may run on.
int WorkerCount();

// Calls body(begin, end) on consecutive chunks of [0, count), each at least
// minChunk items long (the last may be shorter), on up to WorkerCount()
// threads; the calling thread takes part. Returns when every chunk is done.
// Chunks are handed out as threads become free, so a busy core delays
// only its own chunk.
void ParallelFor(int count, int minChunk, const std::function<void(int begin, int end)>& body);

}  // namespace lmv
