// Replaces the global allocation functions of this test binary to count allocations, so tests can
// show that a code path allocates nothing. Every form is replaced (plain, array, nothrow, aligned),
// so whatever form allocates, the matching release goes through the same heap functions.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// One running total for the whole binary, shared by all threads and never reset, so a test takes
// the difference of two readings. Relaxed ordering is enough because nothing else is synchronised
// through the number.
std::atomic<long> g_allocations{0};

// The count rises before the heap is asked, so a request that fails is counted too. Zero bytes are
// asked for as one, because malloc(0) may return null, which the throwing forms would take for
// exhaustion.
void* Allocate(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(a);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc may demand: 100
    // bytes at alignment 64 give (100 + 63) / 64 * 64 = 128, and zero bytes give 64.
    return std::aligned_alloc(align, ((n ? n : 1) + align - 1) / align * align);
}

}  // namespace

long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array counts once.
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
