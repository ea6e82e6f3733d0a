/*
 * Hands out small blocks from per-class free lists, cutting new ones from a chunk when the list is
 * empty. One mutex guards all classes, and sizes above kMaxSize bypass the pool. Blocks carry no
 * header, so Free must be given the size passed to Allocate to find the right class.
 */
#include "engine/core/SmallObjectPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxSize = 1024;
constexpr std::size_t kChunk = 64 * 1024;

// The link is stored in the freed block itself, which at 16 bytes or more has room for it.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kMaxSize / kGranule + 1> free{};
    std::array<char*, kMaxSize / kGranule + 1> cursor{};
    std::array<std::size_t, kMaxSize / kGranule + 1> left{};
    std::vector<std::unique_ptr<char[]>> chunks;  // never returned: the pool lives for the process
};

Pool& P() {
    static Pool* pool = new Pool();  // outlives every static object that may still free into it
    return *pool;
}
}  // namespace

void* SmallObjectPool::Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kMaxSize) return ::operator new(size);
    // Rounds up: 20 bytes gives class 2, a 32-byte block.
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    const std::size_t bytes = cls * kGranule;
    Pool& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (FreeBlock* b = p.free[cls]) {
        p.free[cls] = b->next;
        return b;
    }
    // A tail too short for one block is abandoned: 48-byte blocks fit 1365 times into a chunk and
    // leave 16 bytes.
    if (p.left[cls] < bytes) {
        p.chunks.push_back(std::make_unique<char[]>(kChunk));
        p.cursor[cls] = p.chunks.back().get();
        p.left[cls] = kChunk;
    }
    void* out = p.cursor[cls];
    p.cursor[cls] += bytes;
    p.left[cls] -= bytes;
    return out;
}

void SmallObjectPool::Free(void* ptr, std::size_t size) {
    if (!ptr) return;
    if (size == 0) size = 1;
    if (size > kMaxSize) {
        ::operator delete(ptr);
        return;
    }
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    Pool& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.free[cls];
    p.free[cls] = b;
}

}  // namespace engine
