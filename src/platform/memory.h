#pragma once

#include <cstddef>

namespace vantrel {

// Called once at start, before anything else is allocated.
//
// Settings files, packages and documents pass through buffers of megabytes that are made and
// freed with every save and load. By default the C library gives each such buffer fresh pages
// from the system and hands them back when it is freed, so every save pays again for faulting
// in every page it writes. Freed buffers now stay with the program (up to a few tens of
// megabytes) and the next save or load reuses their pages.
//
// The first megabytes of the heap, which start-up fills with windows and restored lists, are
// offered large pages where the system gives them on request: one fault per 2 MB instead of one
// per 4 KB. Every thread allocates from that heap.
//
// Measured on start-ups in a fresh process: without it, a start with no settings file took about
// 14% longer and one with seven lists of 10,000 names about 39% longer. This is glibc's heap; built
// with another C library it does nothing.
void prepareHeap();

// Asks the system to back the whole 2 MB pages within a buffer with large pages where it gives them
// on request: filling a buffer of megabytes then costs a fault per 2 MB instead of per 4 KB, which
// on some machines costs more than the copy itself.
void backWithLargePages(void *buffer, std::size_t size);

} // namespace vantrel
