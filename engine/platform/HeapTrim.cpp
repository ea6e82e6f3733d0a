/*
 * Compares SceneManager's change counter with the last value seen, so several scene changes in one
 * frame cost a single trim.
 */
#include "engine/platform/HeapTrim.h"

#include <cstdint>

#include "engine/core/SceneManager.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::HeapTrim {

namespace {
uint64_t g_seenChanges = 0;
int g_trims = 0;
}  // namespace

void AfterFrame() {
    const uint64_t changes = SceneManager::changeCount();
    if (changes == g_seenChanges) return;
    g_seenChanges = changes;
    // Counted on every platform, although malloc_trim exists only with glibc.
    ++g_trims;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int Count() {
    return g_trims;
}

}  // namespace engine::HeapTrim
