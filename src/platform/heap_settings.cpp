#include "platform/heap_settings.h"

#include <malloc.h>

namespace pellavan {

void KeepLargeBlocksOutOfTheHeap() {
    // Setting the bar also stops the library from moving it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace pellavan
