#include "runtime/Memory.h"

#include <cstddef>  // for __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc would otherwise raise it to the size of each large block freed,
    // and keep every later raster of that size in the heap after it is let go.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace rt
