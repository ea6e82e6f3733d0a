// Global operator new and delete replaced for the whole binary: every block goes to malloc and its
// usable size is added to (and on delete taken from) the live count; the peak is kept as it rises.
#include "bench/heap/HeapCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The constructors are constexpr, so the counters are ready before any dynamic initialiser
// allocates. Relaxed order is enough, because no other data is published through them.
std::atomic<size_t> g_live{0}, g_peak{0}, g_count{0};

// Counts a block malloc or aligned_alloc just gave. Null passes through uncounted, so each caller
// picks between throwing and returning it.
void* Counted(void* p) {
    if (!p) return nullptr;
    // fetch_add returns the old total, so the block's size is added again: 1000 live plus a
    // 24-byte block gives 1024.
    const size_t live =
        g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    g_count.fetch_add(1, std::memory_order_relaxed);
    size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`, so the loop ends once this total is stored or another
    // thread has stored one at least as high.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    // The size must be read before free, while the block is still valid.
    g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* Allocate(size_t size) {
    // malloc(0) may return null, which would look like exhausted memory, so zero asks for one
    // byte.
    void* p = Counted(std::malloc(size ? size : 1));
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    // With size 100 and alignment 64 the request becomes (100 + 63) / 64 * 64 = 128 bytes.
    const size_t a = static_cast<size_t>(align);
    // aligned_alloc wants the size a multiple of the alignment.
    void* p = Counted(std::aligned_alloc(a, ((size ? size : 1) + a - 1) / a * a));
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace hwbench {

HeapFigures Heap() {
    return {g_live.load(), g_peak.load(), g_count.load()};
}

}  // namespace hwbench

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(size ? size : 1));
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(size ? size : 1));
}
void* operator new(size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

// Every form of delete ends in Release, as free takes blocks from both malloc and aligned_alloc;
// the size and alignment arguments are not needed.
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
