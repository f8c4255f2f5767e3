// A build with a C library other than glibc: prepareHeap leaves the heap as it is, and a start's
// buffers, small and of megabytes, are made, used and freed as ever.
#include "platform/memory.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

int main()
{
    vantrel::prepareHeap();
    for (std::size_t size : {std::size_t(16), std::size_t(4096), std::size_t(64) << 20}) {
        void *block = std::malloc(size);
        if (!block)
            return 1;
        std::memset(block, 1, size);
        std::free(block);
    }
    return 0;
}
