#include "memory.h"

#include <cstdint>
#include <cstdlib>

// The tuning below is glibc's; with another C library (or VANTREL_PLAIN_HEAP, which the tests
// build to show that such a build starts) the heap is left as the C library makes it.
#if defined(__GLIBC__) && !defined(VANTREL_PLAIN_HEAP)
#define VANTREL_TUNED_HEAP 1
#include <malloc.h>
#endif

#include <sys/mman.h>

namespace vantrel {

void prepareHeap()
{
#ifdef VANTREL_TUNED_HEAP
    // Buffers up to 32 MB come from the heap, not from mappings of their own; up to 64 MB of freed
    // heap is kept instead of being returned.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // Every thread allocates from this one heap: the few threads the program starts allocate
    // little, and a heap of their own would be filled 4 KB at a time, not from the large pages below.
    mallopt(M_ARENA_MAX, 1);

    // The first megabytes of heap are grown now and given back to the heap at once, asking the
    // system to back them with large pages where it can: filling them then costs a fault per
    // 2 MB rather than per 4 KB.
    constexpr std::size_t FirstHeap = 16 * 1024 * 1024;
    void *block = std::malloc(FirstHeap);
    if (!block)
        return;
    backWithLargePages(block, FirstHeap);
    std::free(block);
#endif
}

void backWithLargePages(void *buffer, std::size_t size)
{
    constexpr std::uintptr_t LargePage = 2 * 1024 * 1024;
    const auto begin = (reinterpret_cast<std::uintptr_t>(buffer) + LargePage - 1) & ~(LargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(LargePage - 1);
    if (begin < end)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace vantrel
