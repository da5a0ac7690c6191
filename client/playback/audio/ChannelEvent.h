#pragma once

#include <QString>

namespace zefo {

// The standard media events an output channel delivers, on the client's event loop.
enum class ChannelEvent {
    Play,           // playback was requested to start
    Pause,          // playback paused (also at the end of the track)
    Waiting,        // playback stalls for lack of data
    Playing,        // playback actually runs
    TimeUpdate,     // the playback time changed (periodically while playing, after seeks)
    LoadedMetadata, // the duration is known
    Ended,          // the track played to its end
    Error,          // the source failed to load or decode
    NoOutput,       // no audio output could be opened: no track would play
};

// The event's lower-case name: "play", "timeupdate", "loadedmetadata", ...
QString channelEventName(ChannelEvent event);

} // namespace zefo
