#pragma once

namespace zefo {

// The audio engine starts a few threads for every file it opens and gives them large
// buffers. glibc's defaults would give each new thread a heap arena of its own, and the
// buffers freed when a file closes would stay inside the heaps, so the process would grow
// by megabytes with every track.

// Caps the heap arenas at two. Call it first thing in main, before any thread starts.
void limitHeapArenas();

// Hands the pages of freed heap blocks back to the system, in every arena.
void returnFreedHeapPages();

// The same, a few seconds from now, once the audio engine has let go of what a closed file
// held; calls in the meantime share the one return. Call it from the main thread.
void returnFreedHeapPagesSoon();

} // namespace zefo
