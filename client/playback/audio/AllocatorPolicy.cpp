#include "AllocatorPolicy.h"

// glibc announces itself only once one of its headers is in.
#if defined(__linux__)
#include <malloc.h>
#endif

namespace zefo {

void returnAudioBuffersWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    // A fixed threshold also stops glibc from raising it after the first large block is
    // freed, which would move later large buffers into the arenas.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

} // namespace zefo
