#pragma once

namespace vantrel {

// Settings files, packages and documents pass through buffers of megabytes that are made and
// freed with every save and load. By default the C library gives each such buffer fresh pages
// from the system and hands them back when it is freed, so every save pays again for faulting
// in every page it writes. Called once at start, before any large buffer: freed buffers stay with
// the program (up to a few tens of megabytes) and the next save or load reuses their pages.
void keepLargeBuffersForReuse();

} // namespace vantrel
