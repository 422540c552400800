// Giving freed memory back to the system. The C library keeps freed heap pages for the next
// allocation; after a screen is left, most of them stay unused for a long time (the next screen
// needs other sizes), and the process would hold them for nothing.
#pragma once
#include <cstddef>

namespace engine {

/// Bytes the heap holds free for later allocations (0 where the C library does not say).
size_t FreeHeapBytes();
/// Returns the heap's free pages to the system (a millisecond or so); does nothing where the C
/// library cannot.
void ReturnFreeMemory();

}  // namespace engine
