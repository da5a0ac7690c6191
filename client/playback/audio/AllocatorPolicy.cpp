#include "AllocatorPolicy.h"

#include <QTimer>

// glibc announces itself only once one of its headers is in.
#if defined(__linux__)
#include <malloc.h>
#endif

namespace zefo {

namespace {
// The audio engine's threads wind down within a second or two of a file's close.
constexpr int kSettleMs = 4000;
} // namespace

void limitHeapArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void returnFreedHeapPages() {
#if defined(__GLIBC__)
    // Unlike a low fixed mmap threshold, which would put every large block (a list row's
    // picture, a frame's buffers) through mmap and munmap, this costs once per track.
    malloc_trim(0);
#endif
}

void returnFreedHeapPagesSoon() {
    static bool pending = false;
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(kSettleMs, [] {
        pending = false;
        returnFreedHeapPages();
    });
}

} // namespace zefo
