#pragma once
// Same-size blocks carved from 64 KiB chunks, by 16-byte size class; larger sizes go to the heap.
// Freed blocks are reused by the next allocation of their class. Thread-safe.
#include <cstddef>

namespace engine {

class SmallObjectPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size);
};

}  // namespace engine
