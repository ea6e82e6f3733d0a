#pragma once
// Bytes the process holds through the global operator new, counted by the replacements in
// HeapCount.cpp (the usable size of each block, as the allocator hands it out). Used by bench_heap.
#include <cstddef>

namespace hwbench {

struct HeapFigures {
    size_t liveBytes = 0;
    size_t peakBytes = 0;
    size_t allocations = 0;  // blocks handed out since the start
};

HeapFigures Heap();

}  // namespace hwbench
