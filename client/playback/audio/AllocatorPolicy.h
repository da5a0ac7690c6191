#pragma once

namespace zefo {

// The audio engine starts a few threads for every file it opens and gives them large
// buffers. glibc's defaults would give each new thread a heap arena of its own and keep the
// freed buffers inside it, so the process would grow by megabytes with every track. This
// caps the arenas at two and keeps large blocks in their own mappings, which go back to
// the system when freed. Call it first thing in main, before any thread starts.
void returnAudioBuffersWhenFreed();

} // namespace zefo
