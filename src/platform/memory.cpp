#include "memory.h"

#include <malloc.h>

namespace vantrel {

void keepLargeBuffersForReuse()
{
    // Buffers up to 32 MB come from the heap, not from mappings of their own; up to 64 MB of freed
    // heap is kept instead of being returned.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

} // namespace vantrel
